#pragma once

#include <QString>

#include <array>
#include <vector>

// Where mailing labels go on their sheets, apart from any printer: what printing draws and
// what the tests read.
namespace LabelPlacement {

// A label template's geometry (table LabelDetails), in inches from the top left corner of the
// printer's drawing area, its labels across and down a sheet, and the size of a label (0 where
// the template gives none).
struct Sheet {
    float topMargin = 0;
    float sideMargin = 0;
    float verticalPitch = 0;
    float horizontalPitch = 0;
    int across = 0;
    int down = 0;
    float width = 0;
    float height = 0;
};

// The text lines a label prints below its empty first line: the name, two address lines and
// the city line.
using LabelLines = std::array<QString, 4>;

// The label of one person. The name is "Last, First M" (no comma without a last name; the blank
// before the middle initial always stands). The address gives its first two lines, whatever
// line breaks it holds; when its second line is empty, the city line ("City, ST 12345") moves
// up into it. The city line's comma and blank stand only between parts that are there, so a
// person without city, state and zip code has no city line.
LabelLines addressLines(const QString& lastName, const QString& firstName, const QString& middleInitial,
                        const QString& address, const QString& city, const QString& state,
                        const QString& zipCode);

struct PlacedLabel {
    int row = 0;     // on its sheet, from 1
    int column = 0;  // from 1
    double left = 0; // inches: SideMargin + (column - 1) x HorizontalPitch
    double top = 0;  // inches: TopMargin + (row - 1) x VerticalPitch
    // The room of the label's text, in inches: the template's width and height where it gives
    // them, but never into the next label across or down; infinite where nothing bounds it
    // (the paper's edge does).
    double width = 0;
    double height = 0;
    LabelLines lines;
};
using PlacedSheet = std::vector<PlacedLabel>;

// The sheets of a run: `copies` labels of each record in turn, on the label positions counted
// across, then down, through the sheets, starting at position `start` (from 1; a start beyond
// the first sheet counts on into the next). Only sheets that receive a label are given, so the
// run ends with its last label. With `namesOnly` a label keeps only its name line. Throws
// TovaroError when copies, start, across or down is below 1.
std::vector<PlacedSheet> place(const Sheet& sheet, const std::vector<LabelLines>& records, int copies,
                               qint64 start, bool namesOnly);

} // namespace LabelPlacement
