#pragma once

#include "ui/grids/GridCells.h"

#include <QTableView>
#include <QtGlobal>

class FlexGridModel;

// The grid that lists records. Addressed like a flex grid: row 0 is the fixed header row and
// column 0 the fixed marker column (shown as the view's headers); data rows count from 1 and
// each carries an integer of row data. Widths are in twips. A bad row or column throws
// TovaroError 381.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    enum class Highlight { Never, Always, WithFocus };

    explicit FlexGrid(QWidget* parent = nullptr);

    // Counts include the fixed row and column; at least 1 each. The row count is that of every
    // row, also of those still to be read.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    int rowData(int row) const;
    void setRowData(int row, int data);
    // The first data row whose row data is `data`, 0 when none: rows still to be read are read
    // only as far as it.
    int rowWithData(int data) const;
    // Removes a data row; the rows below move up.
    void removeRow(int row);

    // Rows 1 onward show the recordset's rows: each row's data is its first field as a whole
    // number, and a cell's text is made by `text` when the cell is shown or asked for. Rows the
    // recordset has not read yet follow from the event loop (once the grid has painted, when it
    // is not on screen yet), a failure then being reported under `procedure`; a call that needs
    // every row (the row count, a sort) reads them first.
    // A key that is no whole number throws, the rows before it staying.
    void showRecords(std::unique_ptr<Recordset> records, GridCells::RecordText text, const QString& procedure);
    // Orders the data rows by the texts of column `col`: numbers as numbers, then dates as
    // dates, then other texts without regard to case. Rows keep their row data and markers;
    // the current row and the selection stay where they were.
    void sortRows(int col, Qt::SortOrder order);

    // "|<Name|^Age|>ID": one entry per column from column 0, a caption with an optional
    // alignment mark for the column's cells ("<" left, "^" centred, ">" right). Sets the
    // column count and row 0's captions, and fits each column's width to its caption.
    void setFormatString(const QString& format);

    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    // The fixed row's captions.
    void setHeaderStyle(bool bold, Qt::Alignment alignment);
    bool headerBold() const;
    Qt::Alignment headerAlignment() const;

    // The current row, 0 when no data row is current. Making a row current selects it whole.
    int row() const;
    void setRow(int row);
    // The current column, 0 when no cell is current.
    int col() const;
    // Makes column `col` (1 onward) current from row 1 and selects it down to the last row, as
    // a click on its header asks; the column a sort by the current column then takes.
    void selectColumn(int col);
    // The data row at the top of the visible rows (0 without data rows); setting it scrolls
    // the rows, as far as the rows below allow.
    int topRow() const;
    void setTopRow(int row);
    // Whether the whole row lies within the grid's height.
    bool rowIsVisible(int row) const;
    // rowIsVisible of the last row, reading the rows still to come only while those held fit.
    bool lastRowIsVisible() const;
    // Widens column 0 to show the row numbers up to `lastRow` whole: its designed width was
    // measured for another font.
    void fitRowNumbers(int lastRow);

    Highlight highlight() const { return m_highlight; }
    void setHighlight(Highlight mode);
    // Off: nothing repaints and changed cells are not announced until it is switched on.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // The width of one grid line, in twips.
    static int gridLineWidth();

Q_SIGNALS:
    // The current row or the selection changed.
    void selChange();
    // A data row (a cell or its marker) was double-clicked.
    void rowDoubleClicked(int row);
    // The header caption of column `col` was double-clicked.
    void headerDoubleClicked(int col);
    // A mouse button went down or up over the grid, at grid row and column (row 0 the header,
    // column 0 the marker column, -1 past the last row or column). A press comes before the
    // selection change it causes; the second press of a double click is no press.
    void mouseDown(int row, int col);
    void mouseUp(int row, int col);

protected:
    // The rows of a grid shown before it was on screen are read on once it has painted.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkRow(int row, int first = 0) const;
    void checkCol(int col) const;
    void applyColWidth(int col);
    void applyHighlight();
    // The grid row and column under a point of one of the grid's viewports; false for a
    // widget that is none of them.
    bool cellAt(const QObject* viewport, const QPoint& point, int& row, int& col) const;

    FlexGridModel* m_model;
    std::vector<int> m_colWidths; // twips, per grid column
    Highlight m_highlight = Highlight::Always;
    bool m_redraw = true;
};
