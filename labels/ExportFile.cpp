/*
 * Streams a query's rows into a delimited text file. The headings are written first and also
 * looked up in the dictionary, which decides how each column's values are formatted. Rows are then
 * written one at a time, and the file is committed at the end.
 */
#include "ExportFile.h"

#include "core/DelimitedFile.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "query/clsTableMaster.h"
#include "ui/basTovaroBinding.h"

namespace ExportFile {

namespace {

// Appends the value between double quotes, its inner double quotes doubled.
void appendQuoted(QString& line, QStringView text)
{
    line += QLatin1Char('"');
    for (qsizetype from = 0;;) {
        const qsizetype quote = text.indexOf(QLatin1Char('"'), from);
        // Copies up to and including the next quote, then adds a second one: a"b becomes "a""b".
        // Empty text gives just the two outer quotes.
        line += text.sliced(from, (quote < 0 ? text.size() : quote + 1) - from);
        if (quote < 0)
            break;
        line += QLatin1Char('"');
        from = quote + 1;
    }
    line += QLatin1Char('"');
}

} // namespace

bool write(Connection& connection, const QString& sql, const QVariantList& params, const QString& path,
           QChar delimiter, const clsTableMaster& dictionary, const QString& mainTable)
{
    const std::unique_ptr<Recordset> rs = Recordset::openUntrusted(connection, sql, params);
    // Tested before the file is opened, so an empty result leaves an existing file alone.
    if (rs->eof())
        return false;

    const int columns = rs->fieldCount();
    QString line;
    QStringList shownAs; // the main table's field that each column shows
    for (int col = 0; col < columns; ++col) {
        const QString heading = rs->field(col).name();
        shownAs << dictionary.GetFieldName(mainTable, heading);
        if (col > 0)
            line += delimiter;
        line += heading;
    }
    DelimitedFile file(path);
    file.writeLine(line);
    for (; !rs->eof(); rs->moveNext()) {
        line.resize(0); // keeps its room for the next line
        for (int col = 0; col < columns; ++col) {
            if (col > 0)
                line += delimiter;
            const QString text = basTovaro::GetFieldValue(rs->field(col));
            // Empty text skips the formatting, so a Null stays empty.
            appendQuoted(line, text.isEmpty() ? text : basTovaro::FormatValue(shownAs[col], text));
        }
        file.writeLine(line);
    }
    // Comes after the last row, since the old file may only be replaced by a whole one.
    file.commit();
    return true;
}

} // namespace ExportFile
