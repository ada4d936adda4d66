#pragma once

#include <QChar>
#include <QString>
#include <QVariantList>

class Connection;
class clsTableMaster;

// The file of a data export: a line of column headings (the result's column names, unquoted),
// then one line per row with every value in double quotes, inner double quotes doubled. A value
// reads as the record windows show it: empty for Null, dates "mm/dd/yyyy", numbers and money
// as plain numbers, line breaks as blanks. A column whose heading is the display name of a
// field of the main table is shown as that field is (Social Security and telephone numbers by
// their digits, Yes/No flags as "Yes" or "No"); other Yes/No values read "True" or "False".
namespace ExportFile {

// Runs the statement (Jet SQL with "?" parameters bound in order) as one read-only SELECT and
// writes its rows to `path` (DelimitedFile: UTF-8, CR LF, the old file replaced only when the
// new one is whole). Returns false, writing nothing, when the statement gives no row. Throws
// TovaroError when the statement is refused or the file cannot be written.
bool write(Connection& connection, const QString& sql, const QVariantList& params, const QString& path,
           QChar delimiter, const clsTableMaster& dictionary, const QString& mainTable);

} // namespace ExportFile
