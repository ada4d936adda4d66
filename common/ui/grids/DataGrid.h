#pragma once

#include "ui/grids/DataGridColumn.h"
#include "ui/grids/GridCellSource.h"

#include <QTableView>

class DataGridDelegate;
class DataGridModel;
class QKeyEvent;

// The editable grid of the criteria grid, the quick-entry windows and the export dialog.
// It is filled row by row with texts; each column has a name, a caption, a data field and
// an editor style (free text with optional mask and length limit, or a drop-down list whose
// entries carry item data). An add row after the last data row takes new rows.
//
// Edits go to the current row at once (each keystroke announces change()), and the row
// holds them uncommitted until it is committed: by leaving it for another row, or by
// commitRow(). A commit runs beforeUpdate, which may cancel it (the current cell then stays
// on the row), and afterUpdate; while they run, the row being committed is the current row,
// also when the user is leaving it for another. The user's first edit of the add row makes it a new row,
// counted among the rows, with a fresh add row after it; cancelling drops it again, and so does
// a commit once the user has emptied its cells again. The current row's header shows the row
// marker.
// Programmatic writes (setText, setCellText) announce nothing; written into the add row
// without an edit of the user, they are dropped when the row is left.
//
// Rows count from 0 among the data rows; the add row comes after them. Widths are in twips.
// A bad column or row throws TovaroError 381. Connect the signals that pass a reference
// directly (the default within one thread).
class DataGrid : public QTableView {
    Q_OBJECT
public:
    using Style = DataGridColumn::Style;

    explicit DataGrid(QWidget* parent = nullptr);

    // Columns
    int cols() const;
    void setCols(int count);
    // The first column whose name matches without regard to case; -1 when none does.
    int columnIndex(const QString& name) const;
    QString columnName(int col) const;
    void setColumnName(int col, const QString& name);
    QString caption(int col) const;
    void setCaption(int col, const QString& caption);
    QString dataField(int col) const;
    void setDataField(int col, const QString& field);
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    void setColAlignment(int col, Qt::Alignment alignment);
    Style style(int col) const;
    void setStyle(int col, Style style);
    bool locked(int col) const;
    void setLocked(int col, bool locked);
    bool colVisible(int col) const;
    void setColVisible(int col, bool visible);
    void setMaxLength(int col, int characters);
    void setInputMask(int col, const QString& mask);
    void setCurrency(int col, bool currency);

    // The drop-down list of a column
    void clearList(int col);
    // Returns the entry's index.
    int addListItem(int col, const QString& text, qlonglong itemData = 0);
    int listCount(int col) const;
    QString listText(int col, int index) const;
    qlonglong listItemData(int col, int index) const;
    // The entry chosen at the user's last change of a cell of the column; -1 when the text
    // was typed and matches no entry.
    int listIndex(int col) const;

    // Rows
    bool allowAddNew() const;
    void setAllowAddNew(bool allow);
    // The data rows, a new row being edited included; the add row is not counted.
    int rows() const;
    void removeAll();
    // One row from its cells' texts separated by tab characters, after the last data row.
    void addItem(const QString& cells);
    // Replaces every row with `count` rows whose texts `source` gives (row and column from 0)
    // as they are shown or read, so that a long list fills at once; a row that is written or
    // edited keeps texts of its own from then on. To draw a cell the source is asked for only
    // enough of its text to show `shownLength` characters; for the whole text the length is
    // WholeCellText. The first row becomes current.
    void setRowSource(int count, GridCellSource source);
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);

    // The current cell; -1 for each when there is none. After removeAll and filling, the
    // first row is current.
    int currentRow() const;
    int currentCol() const;
    void setCurrentCell(int row, int col);
    // The current row is the add row, or a new row being edited.
    bool isAddRow() const;
    // The current row counted from the top row shown.
    int visibleRow() const;
    // The row shown at the top; setting it scrolls.
    int firstRow() const;
    void setFirstRow(int row);
    // The cell of the current row.
    QString text(int col) const;
    void setText(int col, const QString& text);

    // The current row holds uncommitted edits of the user.
    bool rowChanged() const;
    // The user changed this cell of the current row since the row's last commit.
    bool colChanged(int col) const;
    // Takes a cell edit in progress, then commits the current row when it holds edits.
    // False when beforeUpdate cancelled the commit.
    bool commitRow();
    // Drops the current row's edits: its cells show what they showed before them.
    void cancelRow();

    // Opens the current cell's editor, as a click into it does.
    void editCurrentCell();
    // Opens the current cell's editor with its list dropped down.
    void dropDown();
    // Places a widget of the host (a sibling of the grid or any widget outside it) exactly
    // over the current cell, in front, shown and with the focus.
    void placeOverCurrentCell(QWidget* widget);

    // Off: nothing repaints until it is switched on again.
    void setRedraw(bool on);

Q_SIGNALS:
    // Once, when the grid is first shown.
    void initColumnProps();
    // The current cell moved; where it was before (-1 for none).
    void rowColChange(int lastRow, int lastCol);
    // The user changed the current cell.
    void change();
    // Before a commit of the current row; set cancel to keep the row uncommitted.
    void beforeUpdate(bool& cancel);
    void afterUpdate();
    void headClick(int col);
    void dblClick();
    // A character key (Enter 13, Esc 27, Backspace 8, or the character); set keyAscii to 0
    // to swallow the key.
    void keyPress(int& keyAscii);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A key typed into a cell that takes no typing (a locked column) beeps: the grid's keys fill
    // cells, they never search for another row to go to.
    void keyboardSearch(const QString& search) override;

private:
    friend class DataGridDelegate;

    DataGridColumn& column(int col);
    const DataGridColumn& column(int col) const;
    void checkRow(int row) const;
    int rowCountWithAddRow() const;
    // Announces a key; true when a handler swallowed it.
    bool announceKey(QKeyEvent* event);
    // For the delegate: announces a key typed into an editor, so that the grid does not
    // announce it again when the editor passes it on.
    bool announceEditorKey(QKeyEvent* event);
    void editorClosed();
    void closeOpenEditor(bool commit);
    // Makes a cell current without committing or announcing anything.
    void setCurrentQuietly(int row, int col);

    DataGridModel* m_model;
    DataGridDelegate* m_delegate;
    bool m_initialised = false;
    bool m_quiet = false;
    bool m_firstRowPending = false; // after removeAll: the first row added becomes current
    int m_moves = 0;
    bool m_mousePressing = false;
    bool m_dropDownOnRelease = false; // dropDown() was asked for during a mouse press
    const QKeyEvent* m_editorKey = nullptr;
};
