/*
 * Turns person records into label text and gives each copy its place on a sheet, by arithmetic
 * alone. addressLines builds the four lines of one record. place then walks one running position
 * through records and copies, and derives sheet, row, column, offsets and text room from it.
 * Nothing is kept between calls.
 */
#include "LabelPlacement.h"

#include "core/LineBreaks.h"
#include "core/TovaroError.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace LabelPlacement {

namespace {

// A label's size where the template gives one, but no more than the pitch to a label beside it.
double room(float size, float pitch, bool neighbour)
{
    // Infinity lets std::min below take the pitch when no size is given: size 0 and pitch 2.75
    // give 2.75 beside a neighbour, but stay infinite in the last column or row.
    double room = size > 0 ? double(size) : std::numeric_limits<double>::infinity();
    if (neighbour && pitch > 0)
        room = std::min(room, double(pitch));
    return room;
}

} // namespace

LabelLines addressLines(const QString& lastName, const QString& firstName, const QString& middleInitial,
                        const QString& address, const QString& city, const QString& state,
                        const QString& zipCode)
{
    LabelLines lines;
    lines[0] = (lastName.isEmpty() ? QString() : lastName + QStringLiteral(", ")) + firstName + QLatin1Char(' ')
               + middleInitial;
    // An address of three lines loses its third; value() gives an empty string for a line that is
    // not there.
    const QStringList addressLines = WithLineFeeds(address).split(QLatin1Char('\n'));
    QString cityLine = city;
    if (!city.isEmpty() && !state.isEmpty())
        cityLine += QStringLiteral(", ");
    // "TX" and "75001" without a city give "TX 75001"; "Austin" and "75001" without a state give
    // "Austin 75001".
    cityLine += state;
    if (!cityLine.isEmpty() && !zipCode.isEmpty())
        cityLine += QLatin1Char(' ');
    cityLine += zipCode;
    lines[1] = addressLines.value(0);
    lines[2] = addressLines.value(1);
    if (lines[2].isEmpty())
        lines[2] = cityLine;
    else
        lines[3] = cityLine;
    return lines;
}

std::vector<PlacedSheet> place(const Sheet& sheet, const std::vector<LabelLines>& records, int copies,
                               qint64 start, bool namesOnly)
{
    if (copies < 1 || start < 1 || sheet.across < 1 || sheet.down < 1)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("Labels need at least 1 copy, a start position of at least 1 and "
                                         "at least 1 label across and down."));
    const qint64 perSheet = qint64(sheet.across) * sheet.down;
    std::vector<PlacedSheet> sheets;
    // With 3 across, 10 down and start 35, position is 34 and firstSheet 1, so the first label
    // gets sheet index 0, onSheet 4, row 2 and column 2.
    const qint64 firstSheet = (start - 1) / perSheet;
    qint64 position = start - 1; // counted from 0 through the run
    for (const LabelLines& record : records) {
        LabelLines lines = record;
        if (namesOnly)
            lines = {record[0], QString(), QString(), QString()};
        for (int copy = 0; copy < copies; ++copy, ++position) {
            const qint64 onSheet = position % perSheet;
            const size_t sheetIndex = size_t(position / perSheet - firstSheet);
            // The position grows by 1 per label, so the index is at most one past the last sheet
            // and a single new sheet is enough.
            if (sheetIndex == sheets.size())
                sheets.emplace_back();
            PlacedLabel label;
            label.row = int(onSheet / sheet.across) + 1;
            label.column = int(onSheet % sheet.across) + 1;
            label.left = double(sheet.sideMargin) + (label.column - 1) * double(sheet.horizontalPitch);
            label.top = double(sheet.topMargin) + (label.row - 1) * double(sheet.verticalPitch);
            label.width = room(sheet.width, sheet.horizontalPitch, label.column < sheet.across);
            label.height = room(sheet.height, sheet.verticalPitch, label.row < sheet.down);
            label.lines = lines;
            sheets[sheetIndex].push_back(std::move(label));
        }
    }
    return sheets;
}

} // namespace LabelPlacement
