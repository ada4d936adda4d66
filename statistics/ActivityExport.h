#pragma once

#include "ActivityStyle.h"

#include <QStringList>

// The activity export file: comma-separated text for a spreadsheet.
namespace Activity {

// The file's lines, without their ends: the title, the dates, an empty line, the header
// ("Date", a caption per column, "Total Food Service", "Total Payments", "Total"), three lines
// per period (amounts, families, people), an empty line and the three totals lines. `data` is
// tallied without folding, so every category has a column; columns beyond the categories have
// no caption, empty cells and totals of 0. No field is quoted: commas are taken out of the
// captions and the cells. Totals are plain numbers with "." (money 1234.5).
QStringList exportLines(const ActivityData& data, const ReportStyle& style, int reportType, const QDate& start,
                        const QDate& end);

// Writes the lines to a new file of a unique name ending ".csv" in the temporary folder, as
// UTF-8 with a byte-order mark, each line ended by CR LF, and returns its path; the file stays
// for the program that opens it. Throws TovaroError when no file can be made or written, and
// leaves nothing behind then.
QString writeExportFile(const QStringList& lines);

} // namespace Activity
