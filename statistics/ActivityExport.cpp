/*
 * Turns tallied activity data into comma-separated text and puts that text into a temporary file.
 * exportLines builds its lines in memory by appending one field after another, so the place of a
 * value depends on the commas written before it, those of empty fields included. writeExportFile
 * takes finished lines and knows nothing of columns; whatever has to line up must do so before it
 * is called.
 */
#include "ActivityExport.h"

#include "ReportDates.h"
#include "core/DelimitedFile.h"
#include "core/Money.h"
#include "core/TovaroError.h"
#include "core/basCommonFunctions.h"

#include <QFile>

namespace Activity {

namespace {

// A comma left inside a value would push the fields after it one column to the right: "Food, dry"
// becomes "Food dry".
QString withoutCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

// A column's total as a plain number; a column without a category adds up to 0.
QString columnTotal(const Cell& cell)
{
    return cell.payments ? Money::plain(cell.money) : QString::number(cell.bags);
}

} // namespace

QStringList exportLines(const ActivityData& data, const ReportStyle& style, int reportType, const QDate& start,
                        const QDate& end)
{
    const QString comma = QStringLiteral(",");
    QString header = QStringLiteral("Date");
    for (int column = 1; column <= data.columnCount; ++column) {
        // The comma comes before the test for a category, so a column without one still takes its
        // place in the header.
        header += comma;
        if (column <= int(data.categories.size()))
            header += withoutCommas(data.categories[size_t(column - 1)].description);
    }
    QStringList lines{title(style, reportType), ReportDates::ForDates(start, end), QString(),
                      header + QStringLiteral(",Total Food Service,Total Payments,Total")};

    for (const PeriodRow& period : data.periods) {
        QString amounts = withoutCommas(periodText(style, period.date));
        QString families = QStringLiteral("Families");
        QString people = QStringLiteral("People");
        for (const Cell& cell : period.cells) {
            const bool served = cell.served();
            amounts += comma + withoutCommas(amountText(cell));
            families += comma + (served ? QString::number(cell.families) : QString());
            people += comma + (served ? QString::number(cell.people) : QString());
        }
        const Cell& total = period.total;
        amounts += comma + (reportType != 2 ? QString::number(total.bags) : QString()) + comma
            + (reportType != 1 ? withoutCommas(Money::shown(total.money)) : QString()) + QStringLiteral(",,");
        // The three commas step over the food service and payments columns, which puts these
        // totals under "Total".
        lines << amounts << families + QStringLiteral(",,,") + QString::number(total.families)
              << people + QStringLiteral(",,,") + QString::number(total.people);
    }

    QString amounts = QStringLiteral("Totals");
    QString families = QStringLiteral("Families");
    QString people = QStringLiteral("People");
    // Unlike the families and people of a period's unserved cells, a 0 is written out here.
    for (const Cell& cell : data.columnTotals) {
        amounts += comma + columnTotal(cell);
        families += comma + QString::number(cell.families);
        people += comma + QString::number(cell.people);
    }
    lines << QString()
          << amounts + comma + QString::number(data.total.bags) + comma + Money::plain(data.total.money) + QStringLiteral(",,")
          << families + QStringLiteral(",,,") + QString::number(data.total.families)
          << people + QStringLiteral(",,,") + QString::number(data.total.people);
    return lines;
}

QString writeExportFile(const QStringList& lines)
{
    const QString path = basCommonFunctions::CreateTempFileName(QStringLiteral(".csv"));
    if (path.isEmpty())
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("No file for the export could be made in the temporary folder."));
    try {
        DelimitedFile file(path);
        for (const QString& line : lines)
            file.writeLine(line);
        file.commit();
    } catch (const TovaroError&) {
        // Unwinding has already destroyed the DelimitedFile, so its destructor has run before the
        // file is removed.
        QFile::remove(path);
        throw;
    }
    return path;
}

} // namespace Activity
