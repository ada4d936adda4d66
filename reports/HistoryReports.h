#pragma once

#include "UnreadRows.h"
#include "db/ProgramSql.h"
#include "engine/ReportDefinition.h"
#include "engine/RowSet.h"

#include <memory>
#include <optional>

class Connection;

// What the history reports (food service, payment history, volunteer service) and the client
// activity report share: the date range, the parent rows of their people, and a layout in which
// each person's band (light yellow, with the captions of the history columns under it) is
// followed by the person's rows and totals.
namespace HistoryReports {

// Captions lblDates of the page header (Section2) with the range: "For Dates: 01-Jun-05  To
// 30-Jun-05"; for an empty start date "All Dates", and the range becomes 1/1/1900 to
// 12/31/9999. Throws TovaroError for a date that is not written m/d/yyyy.
void SetDates(report::ReportDefinition& definition, QString& startDate, QString& endDate);
// Shows or hides the Social Security number: its caption lblSSN in the page header and its
// value txtSSN in the group header (Section6).
void ShowSSN(report::ReportDefinition& definition, bool show);
// The condition that the date in `column` lies in the range (ReportDates::InRange), from its
// two dates written m/d/yyyy. Throws TovaroError for a date that is not written so.
ProgramSql InDates(const QString& column, const QString& startDate, const QString& endDate);
// The conditions joined with And, the empty ones left out; " WHERE " before them unless there
// are none.
QString Where(const QStringList& conditions);

// The history rows of one table, as a report reads them a person at a time.
struct History {
    UnreadRows::Table rows; // the table, its key, the date that places a row in the range, its person
    ProgramSql select;  // the columns of a history row (its key, its person, its date among them), and FROM
    ProgramSql inDates; // the condition that a row lies in the range
    ProgramSql orderBy; // a person's rows in this order: the date, then the row's key
};
// The food service rows of the dates: FoodServiceID, ClientID, FoodServiceDate,
// FoodServiceTypeDescription (empty where the type is not set), NumberOfBags and Comments.
// Throws TovaroError for a date that is not written m/d/yyyy.
History FoodServiceRows(const QString& startDate, const QString& endDate);
// The payments likewise: PaymentID, ClientID, PaymentDate, PaymentTypeDescription, AmountPaid,
// AmountRequested and Comments.
History PaymentRows(const QString& startDate, const QString& endDate);
// The rows of `history` whose `key` (a column of its table) is among the values "%1" stands for,
// ordered by the key, each person's in the history's order: the rows of a batch of people, as
// ShapeCommand::relateOnDemand reads them.
ProgramSql RowsOfPeople(const History& history, const QString& key);
// Whether the row of `rows` (read by RowsOfPeople) has a date that is a day: a row whose date
// is none is left out of the report, and noted in `unread`.
bool IsDated(const History& history, const report::RowSet& rows, int row, UnreadValues& unread);
// Notes in `unread` the rows of `history` that no reading of its people takes: a date without
// the form of one among `people` (all when empty), a person's key that is no number in the range.
// Reads on `reading` as a LongRead. Throws TovaroError.
void NoteUnplaced(Connection& reading, const History& history, const UnreadRows::People& people, UnreadValues& unread);
// The people of `rows`, whose keys are their `key` field; everyone for the records-to-report
// code 0 (all records).
UnreadRows::People PeopleOf(const report::RowSet& rows, const QString& key, int reportType);
// Whose history it is: the parent rows' table and key, and the captions and values of their
// columns.
struct People {
    QString table;   // "Client"
    QString key;     // "ClientID"
    bool hasSSN;     // clients: the Social Security number ends the parent columns
};
extern const People clients;
extern const People volunteers;

// "SELECT" and the parent rows' columns: the key, FullName, FullAddress and (clients)
// SocialSecurityNumber, each qualified with the table.
ProgramSql ParentColumns(const People& people);
// The keys of the people of the records-to-report code, by last name. Throws TovaroError when
// the code needs a key that is no whole number.
QString ParentKeys(const People& people, int reportType, const QString& sql, const QString& id);
// The parent rows' columns of the people whose keys "%1" stands for, by key: read as the report
// is laid out (ShapeCommand::fieldsOnDemand).
ProgramSql ParentsOf(const People& people);

// The people of `parentKeys` (in its order) each with its rows of `history` as the chapter
// `chapter`: those with rows in the dates that hold a value of the history's column `counted`
// that can be read (a Sum over them that is not Null, or a Count above 0), or with any row in
// them when it is empty. The rows whose date is no day are left out, and noted in `unread` with
// those no reading of a person takes (NoteUnplaced).
// The people's columns and rows are read as the report is laid out, a batch of people at a time
// (RowSet::relateOnDemand), and a person without such rows is passed over then: the memory holds
// the keys. Read on `reading`; nothing when the opening service failed (it has reported why) or
// the user cancelled.
std::optional<report::RowSet> PeopleWithHistory(const std::shared_ptr<Connection>& reading, const People& people,
                                                const QString& parentKeys, int reportType, const QString& chapter,
                                                const History& history, const QString& counted,
                                                const std::shared_ptr<UnreadValues>& unread);

// A caption of a history column: bold navy, 210 twips high.
report::Control Caption(const QString& name, const QString& text, int left, int width,
                        report::Alignment alignment = report::Alignment::Left);
// A history column of the detail band, navy, reading the chapter `member`.
report::Control Column(const QString& name, const QString& member, const QString& field, int left, int width);
// A total, Sum of `field` of the chapter `member` (empty: the top rows): bold maroon,
// right-aligned. Its caption likewise.
report::Control Total(const QString& name, const QString& member, const QString& field, int left, int width,
                      int top = 60);
report::Control TotalCaption(const QString& name, const QString& text, int left, int width, int top = 60,
                             int height = 210);

// A history report's layout. The page header holds the frame, the title, the date range and
// the captions of the people's columns; the group header a person's values on light yellow
// with the history captions under them; the detail the history columns; the group footer the
// person's totals; the report footer the number of people listed, followed by " client records
// listed." (clients) or "records listed." (volunteers), and the grand totals.
struct Layout {
    QString name;
    QString caption;
    QString title;
    int reportWidth = 9360;
    const People* people = nullptr;
    std::vector<report::Control> captions;        // of the history columns
    std::vector<report::Control> columns;         // the detail band's
    int groupFooterHeight = 0;
    std::vector<report::Control> groupTotals;
    int reportFooterHeight = 360;
    std::vector<report::Control> reportTotals;   // beside the count
    QString dateName = QStringLiteral("lblDate"); // the page footer's "%D"
};
report::ReportDefinition Definition(Layout layout);

} // namespace HistoryReports
