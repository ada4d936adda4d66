#pragma once

#include <QString>
#include <memory>

class FlexGrid;
class Recordset;

// The routines that run every record list: column 0 is a 300-twip marker column, each data
// row's row data is its record key, and a grid always keeps at least one data row (blank,
// with row data 0, when there are no records). The grid's "tag" property describes its
// header: per shown column a caption (optionally led by "<", "^" or ">" for the cells'
// alignment), a comma and a width in twips that may be empty, the columns separated by "|".
// Errors are reported under "basTovaro.<routine>" unless noted.
namespace basTovaro {

// The marker of the current row in column 0.
inline const QString RowMarker = QStringLiteral("\u25B6");

// Lays out the header from the grid's tag; leaves the header and one blank data row.
void FormatDataGrid(FlexGrid* Grid);

// Blanks the grid, then fills it from the query (run as one read-only SELECT): each row's
// data is the first field as a whole number, columns 1 onward show the other fields as text
// (empty for Null). An empty SQL only blanks it.
void PopulateDataGrid(FlexGrid* Grid, const QString& SQL);
// The same from the rows of a query the caller has opened (with Fetch::FirstRows, the grid
// reads the rest from the event loop); the grid owns them.
void PopulateDataGrid(FlexGrid* Grid, std::unique_ptr<Recordset> Records);

// The chooser grids: the rows of rs, each numbered in column 0, its data the first field as a
// whole number, and column k showing field k as FormatValue shows it. With no rows one blank data
// row stays. The grid owns rs (with Fetch::FirstRows, it reads the rest from the event loop).
// Errors are reported under `procedure`.
void PopulateChooserGrid(FlexGrid* Grid, std::unique_ptr<Recordset> rs, const QString& procedure);

// Removes a data row; the only data row left is blanked instead (its marker stays).
void RemoveGridRow(FlexGrid* Grid, int Row);

// Makes the row current and shows it highlighted across every column.
void SelectRow(FlexGrid* Grid, int Row);

// Shows or clears the row marker in column 0 and stops showing the selection until
// SelectRow. Errors end it silently.
void MarkGridRow(FlexGrid* Grid, int Row, bool Marked);

// Scales columns 1 onward so that all columns fill the grid's width; column 0 keeps its
// width. Errors are ignored.
void ResizeGridColumns(FlexGrid* Grid);

} // namespace basTovaro
