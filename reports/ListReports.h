#pragma once

#include "engine/ReportDefinition.h"
#include "engine/RowSet.h"
#include "engine/ShapeCommand.h"

#include <optional>

// What the four list reports share: the query of the client or volunteer list for a
// records-to-report code, its grouping by city or ZIP code, and the layout of the plain and
// the grouped definitions.
namespace ListReports {

// Whose list it is.
struct People {
    QString table;      // "Client", also the grouped list's chapter
    QString key;        // "ClientID"
    QString columns;    // the columns after the full name and address
};
extern const People clients;
extern const People volunteers;

// The list's rows: every record by last name (code 0), the rows of the calling window's query
// `sql` by last name (1), or the one record whose key is `id` (any other code), with the key,
// FullName, FullAddress and the people's columns. The keys (and the column `also`) are read at
// once, the other columns as the pages are laid out (RecordsQuery::Keys). Throws TovaroError
// when `id` is needed and is no whole number.
report::ShapeCommand Records(const People& people, int reportType, const QString& sql, const QString& id,
                             const QString& also = {});

// Sets the grouped list's captions for `groupBy` (1 city, any other value ZIP code): the
// title lblTitle2, the group caption lblGroup and the field of txtGroup; then groups the
// records of the code (as Records gives them), read on the report's connection `reading`, by
// that field, each group's rows in the chapter named after the table. Nothing when the opening
// service failed (it has reported why) or the user cancelled.
std::optional<report::RowSet> GroupedRows(report::ReportDefinition& definition, const People& people, int groupBy,
                                          int reportType, const QString& sql, const QString& id,
                                          const std::shared_ptr<Connection>& reading);

// A column caption: bold navy, 210 twips high.
report::Control ColumnCaption(const QString& name, const QString& text, int left, int top, int width);
// A column of the detail band, navy in the report's font, 210 twips high.
report::Control Column(const QString& name, const QString& field, int left, int width);

// The layout both definitions of a kind share.
struct Layout {
    QString name;               // rptClientList
    QString caption;            // the preview's title
    QString listTitle;          // lblTitle1: "Client List"
    QRect listTitleRect;
    std::vector<report::Control> captions;  // the column captions
    std::vector<report::Control> columns;   // the detail band's text boxes
};

// The plain list: title "Not Grouped", the column captions in the page header, the count of
// records listed at the end.
report::ReportDefinition PlainDefinition(const People& people, Layout layout);
// The grouped list: a light yellow band with the group's caption and value and the column
// captions before each group, its count (" client(s)" or " volunteer(s)") after it, the total
// at the end. The columns read the group's chapter.
report::ReportDefinition GroupedDefinition(const People& people, Layout layout, const QString& countCaption,
                                           int countWidth);

} // namespace ListReports
