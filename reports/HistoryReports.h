#pragma once

#include "engine/ReportDefinition.h"
#include "engine/RowSet.h"

#include <optional>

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
QString InDates(const QString& column, const QString& startDate, const QString& endDate);
// The conditions joined with And, the empty ones left out; " WHERE " before them unless there
// are none.
QString Where(const QStringList& conditions);

// The condition that the date in `column` of `table` lies in the range, as InDates, written so
// that SQLite reads the rows the cheaper way: through the index on the date for a range that
// holds a small part of the dates on file, straight through the table for one that holds much
// of them (looking a million rows up from the index costs five times as much as reading the
// whole table). Throws TovaroError as InDates does, or when the table cannot be read.
QString InDatesRead(const QString& table, const QString& column, const QString& startDate, const QString& endDate);

// The food service rows dated in the range that meet `clients` (a condition on
// FoodService.ClientID; empty: every client), in no order (a person's rows are put in order of
// FoodServiceDate when related to the person): FoodServiceID, ClientID, FoodServiceDate,
// FoodServiceTypeDescription (empty where the type is not set), NumberOfBags and Comments.
// Throws TovaroError as InDatesRead does.
QString FoodServiceRows(const QString& startDate, const QString& endDate, const QString& clients);
// The payments likewise (`clients` a condition on Payments.ClientID; in order of PaymentDate
// when related): PaymentID, ClientID, PaymentDate, PaymentTypeDescription, AmountPaid,
// AmountRequested and Comments.
QString PaymentRows(const QString& startDate, const QString& endDate, const QString& clients);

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
QString ParentColumns(const People& people);
// Those columns of the people of the records-to-report code, by last name. Throws TovaroError
// when the code needs a key that is no whole number.
QString ParentQuery(const People& people, int reportType, const QString& sql, const QString& id);

// A total of the history rows of each person.
struct HistoryTotal {
    QString name;        // "TotalBags"
    report::Aggregate aggregate;
    QString field;       // "NumberOfBags"
};

// The rows of `parentQuery` with their rows of `historyQuery` as the chapter `chapter`, related
// by `key` and each person's in order of the date `dateField`, and the totals over each
// chapter; only the people for whom the first total counts a value (a Sum that is not Null, a
// Count above 0) stay. Nothing when the opening service failed (it has reported why).
std::optional<report::RowSet> PeopleWithHistory(const QString& parentQuery, const QString& chapter,
                                                const QString& historyQuery, const QString& key,
                                                const QString& dateField, const std::vector<HistoryTotal>& totals);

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
