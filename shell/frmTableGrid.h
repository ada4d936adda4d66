#pragma once

#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"

#include <QWidget>
#include <memory>

class QKeyEvent;
class QModelIndex;
class Recordset;
namespace Ui {
class frmTableGrid;
}

// The lookup-table editor: one lookup list (or the zip codes) in a grid, edited in place,
// with a last row marked "*" for a new entry. Enter after an entry, or Tab from the last cell of
// a new one, goes on to the next new entry: an entry typed whole into the "*" row opens a fresh
// "*" row below it, so that entries are typed one after the other, each staying in the grid
// without its key until Save; a new entry not whole yet waits in its first empty cell. Save
// writes every changed row in one transaction; Delete refuses an entry that records still refer
// to, and takes a new entry out of the grid.
//
// The keys are a spreadsheet's: Tab and Shift+Tab go to the next and the previous cell, Up and
// Down to the row above and below (a closed State list chooses nothing with them), a character
// typed with no editor open replaces the cell's text, and Esc puts back the cell's text and
// drops a new entry that is not whole.
class frmTableGrid final : public QWidget,
                           public ChildWindows::Activation,
                           public DataWindow::HasDataChanged,
                           public DataWindow::CanQueryUnload {
    Q_OBJECT

public:
    explicit frmTableGrid(QWidget* parent = nullptr);
    ~frmTableGrid() override;

    // The main window sets the table before it shows the window; showing it with another
    // table switches the window to that table.
    QString TableCaption;
    QString TableName;
    QString TableKeyName;
    // Per data column from column 1: an optional alignment mark, the caption, a comma and the
    // width in twips, the columns separated by "|".
    QString ColumnHeaders;

    bool DataChanged() const override { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }

    void Form_Activate() override;
    // Asks whether to save unsaved edits; false when the user stays with them.
    bool QueryUnload() override;
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Table {
        QString caption, name, keyName, headers;
        bool operator==(const Table&) const = default;
    };
    Table requestedTable() const;
    void setRequestedTable(const Table& table);

    void Form_Load();
    void SwitchTable();
    void OpenTable();
    void PopulateGrid();

    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    bool SaveOrDropEdits();
    bool SaveChangedRows();
    bool UpdateRow(int Row);
    int ColumnsFilled(int Row) const;
    // A row typed into the grid and not saved yet: it has no key.
    bool IsNewEntry(int Row) const;
    // A new entry with every cell after the key filled.
    bool IsWholeEntry(int Row) const;

    void grdData_CurrentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void grdData_LeaveCell(int Row);
    void grdData_EnterCell();
    void grdData_SelChange();
    // True when the click is dropped.
    bool grdData_MouseDown(const QPoint& pos);
    void grdData_Click();

    void txtEditBox_Change();
    bool txtEditBox_Validate();
    bool txtEditBox_KeyDown(const QKeyEvent* event);
    void cboEditBox_Click();
    bool cboEditBox_KeyDown(const QKeyEvent* event);
    void CommitStateChoice();
    // Leaving the State list by Tab or for another control keeps the state chosen in it.
    void KeepStateChoice();

    // Validates the text editor when it is open; false when it refuses its text.
    bool LeaveEditor();
    void HideEditors();
    // Tab, Shift+Tab, Up or Down from the cell whose editor has been left.
    void MoveFromCell(const QKeyEvent* event);
    void MoveToNextColumn();
    void MoveToPreviousColumn();
    // The same column of the row `step` rows below (above when negative); the same cell,
    // entered again, past the first or last row.
    void MoveToRow(int step);
    // Opens the current cell's editor and hands it the character typed; a beep in the key column.
    bool TypeIntoCurrentCell(QKeyEvent* event);
    // A new entry with some but not all of its cells filled goes (DropNewEntry).
    void DropUnfinishedEntry(int Row);
    // Takes a new entry out of the grid (the "*" row is emptied), the keyboard to the "*" row.
    void DropNewEntry(int Row);
    // A stored entry, or a new one holding text.
    bool CanDelete(int Row) const;
    // After the edit of a cell of `Row` was committed by Enter: a new entry not whole yet goes on
    // to its first empty cell, any other entry to the next new one.
    void FollowEntry(int Row);
    // The first cell of the "*" row, with its editor open; when `Row` is that row, its entry
    // stays in the grid and a fresh "*" row follows it.
    void GoToNextEntry(int Row);
    void MarkRowChanged(int Row);
    void EnableSave(bool enabled);
    void EnableDelete(bool enabled);
    // Save and Delete off, and nothing counted as changed, as after a save; Save stays on while
    // a row holds edits not saved.
    void ClearChanges();
    void HighlightOff();
    bool HasUnsavedEdits() const;
    // When the window opens on a table and after a save the next entry is typed at once: the
    // editor of the new-entry row's first text is open, with the keyboard (after a save the
    // focus would otherwise fall to Cancel as Save turns itself off).
    void GoToNewEntryRow();
    // GoToNewEntryRow once the window is shown, unless a cell was entered before.
    void ReadyNewEntryRow();
    // The editor of the first cell after the key that the row leaves empty.
    void GoToFirstEmptyCell(int Row);
    void GoToCell(int Row, int Col);

    // The marker cell of the row into which a new entry is typed.
    static inline const QString NewEntryMarker = QStringLiteral("*");
    // The one table whose State column (4) is edited in a list of the state codes.
    static inline const QString ZipCodeTable = QStringLiteral("ZipCode");
    static constexpr int StateColumn = 4;
    // The first column typed into: the marker and the key (the database's) before it take none.
    static constexpr int FirstTextColumn = 2;

    std::unique_ptr<Ui::frmTableGrid> ui;
    std::unique_ptr<Recordset> m_rs;
    Table m_shown; // the table the grid holds
    bool m_dataChanged = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_dropEdits = false; // set by Cancel: close without asking
    // A key moved the State list's selection: only Enter commits it.
    bool m_stateKeyed = false;
    // The cell the open editor edits, and its text before the edit.
    int m_editRow = 0;
    int m_editCol = 0;
    QString m_undoText;
};
