// In-place editing of the lookup-table editor's grid: entering and leaving cells, the text
// editor with its validation, and the State list of the zip code table.
#include "frmTableGrid.h"

#include "ui_frmTableGrid.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "db/Recordset.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/windows/basFormControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Up and Down move between the rows, as in a spreadsheet.
int rowStep(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return 0;
    return event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
}

bool movesBetweenCells(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool typesACharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool frmTableGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ui->txtEditBox)
            return txtEditBox_KeyDown(key);
        if (watched == ui->cboEditBox)
            return cboEditBox_KeyDown(key);
        // A key that the open editor leaves alone would reach the grid and move to another
        // cell past the validation, dropping the edit.
        if (watched == ui->grdData->viewport())
            return !ui->txtEditBox->isHidden() || !ui->cboEditBox->isHidden();
        // A character typed with no editor open (after Escape) replaces the cell's text, as in
        // an editor just opened; the grid would go to the entry it begins instead. The key
        // column takes none.
        if (watched == ui->grdData && typesACharacter(key))
            return TypeIntoCurrentCell(key);
        // Tab and Shift+Tab go from cell to cell with or without an editor open; the grid would
        // hand the keyboard to the buttons, where the next blank presses Cancel.
        if (watched == ui->grdData && movesBetweenCells(key)) {
            MoveFromCell(key);
            return true;
        }
    } else if ((event->type() == QEvent::Resize || event->type() == QEvent::Show)
               && watched == ui->grdData) {
        if (!m_loading)
            ignoreErrors([this] { basTovaro::ResizeGridColumns(ui->grdData); });
    } else if (event->type() == QEvent::FocusIn && watched == ui->txtEditBox) {
        ui->txtEditBox->selectAll();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui->cboEditBox)
            m_stateKeyed = false;
        else if (watched == ui->grdData->viewport())
            return grdData_MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The grid ----

void frmTableGrid::grdData_CurrentCellChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (m_loading)
        return;
    if (previous.isValid() && previous.row() + 1 < ui->grdData->rows())
        grdData_LeaveCell(previous.row() + 1);
    if (!current.isValid())
        return;
    grdData_EnterCell();
    grdData_SelChange();
}

void frmTableGrid::grdData_LeaveCell(int Row)
{
    reportErrors(QStringLiteral("frmTableGrid.grdData_LeaveCell"), [this, Row] {
        if (ui->grdData->textMatrix(Row, 0) != NewEntryMarker)
            basTovaro::MarkGridRow(ui->grdData, Row, false);
    });
}

void frmTableGrid::grdData_EnterCell()
{
    FlexGrid* grid = ui->grdData;
    basFormControl::LockWindow(this);
    m_loading = true;
    reportErrors(QStringLiteral("frmTableGrid.grdData_EnterCell"), [&] {
        HideEditors();
        const QModelIndex cell = grid->currentIndex();
        if (!cell.isValid())
            return;
        const int row = cell.row() + 1;
        const int col = cell.column() + 1;
        if (grid->textMatrix(row, 0) != NewEntryMarker)
            basTovaro::MarkGridRow(grid, row, true);
        // The key is the database's.
        if (col <= 1)
            return;
        m_editRow = row;
        m_editCol = col;
        m_undoText = grid->textMatrix(row, col);
        const QRect rect = grid->visualRect(cell);
        QWidget* editor = nullptr;
        if (TableName == ZipCodeTable && col == StateColumn) {
            QComboBox* list = ui->cboEditBox;
            list->setGeometry(rect.left(), rect.top(), rect.width(), list->sizeHint().height());
            // An empty cell, or a code that table States lacks, selects nothing.
            list->setCurrentIndex(list->findText(m_undoText, Qt::MatchFixedString | Qt::MatchCaseSensitive));
            m_stateKeyed = false;
            editor = list;
        } else {
            QLineEdit* text = ui->txtEditBox;
            text->setGeometry(rect);
            text->setText(m_undoText);
            text->selectAll();
            editor = text;
        }
        editor->raise();
        editor->show();
        editor->setFocus();
    });
    m_loading = false;
    basFormControl::UnlockWindow();
}

void frmTableGrid::grdData_SelChange()
{
    reportErrors(QStringLiteral("frmTableGrid.grdData_SelChange"), [this] {
        const int row = ui->grdData->row();
        if (row <= 0)
            return;
        const QString key = ui->grdData->textMatrix(row, 1);
        if (!key.isEmpty() && m_rs && !basDatabase::FindRecord(*m_rs, TableKeyName, key))
            prompter().message(QStringLiteral("Error locating record in database."),
                               QStringLiteral("Application Error"), Prompter::Critical);
        EnableDelete(CanDelete(row));
    });
}

// A click into the grid leaves the text editor, and a refused text keeps it there (the click
// is then dropped). A click on the current cell enters it again, so that its editor reopens.
bool frmTableGrid::grdData_MouseDown(const QPoint& pos)
{
    if (!LeaveEditor())
        return true;
    const QModelIndex cell = ui->grdData->indexAt(pos);
    if (cell.isValid() && cell == ui->grdData->currentIndex()) {
        grdData_EnterCell();
        grdData_SelChange();
    }
    return false;
}

void frmTableGrid::grdData_Click()
{
    ui->grdData->setHighlight(FlexGrid::Highlight::WithFocus);
}

// ---- The text editor ----

void frmTableGrid::txtEditBox_Change()
{
    if (m_loading)
        return;
    ignoreErrors([this] {
        ui->grdData->setTextMatrix(m_editRow, m_editCol, ui->txtEditBox->text());
        m_dataChanged = true;
        EnableSave(true);
        EnableDelete(CanDelete(m_editRow));
    });
}

bool frmTableGrid::txtEditBox_KeyDown(const QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        ignoreErrors([this] { ui->grdData->setTextMatrix(m_editRow, m_editCol, m_undoText); });
        HighlightOff();
        HideEditors();
        DropUnfinishedEntry(m_editRow);
        return true;
    }
    if (isEnter(key)) {
        const int row = m_editRow;
        if (LeaveEditor()) {
            HighlightOff();
            FollowEntry(row);
        }
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || rowStep(event) != 0) {
        if (txtEditBox_Validate())
            MoveFromCell(event);
        return true;
    }
    return false;
}

bool frmTableGrid::txtEditBox_Validate()
{
    return reportErrors(QStringLiteral("frmTableGrid.txtEditBox_Validate"), false, [&] {
        const QString text = ui->txtEditBox->text();
        // A cell passed through as it was is no entry of the user's: the empty first cell of a
        // fresh "*" row is left as freely as it was entered.
        if (!m_dataChanged || text == m_undoText) {
            HideEditors();
            return true;
        }
        if (text.isEmpty()) {
            prompter().message(QStringLiteral("Field cannot be empty."), QStringLiteral("Required Field"),
                               Prompter::Warning);
            ui->txtEditBox->setText(m_undoText);
            ui->txtEditBox->setFocus();
            return false;
        }
        if (!m_rs)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("The table is not open."));
        QString message;
        if (!basDatabase::FieldIsValid(m_rs->field(m_editCol - 1), text, message)) {
            prompter().message(ui->grdData->textMatrix(0, m_editCol) + message,
                               QStringLiteral("Data Entry Error"), Prompter::Warning);
            ui->txtEditBox->setFocus();
            return false;
        }
        MarkRowChanged(m_editRow);
        EnableSave(true);
        HideEditors();
        return true;
    });
}

// ---- The State list ----

bool frmTableGrid::cboEditBox_KeyDown(const QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        m_stateKeyed = false;
        ignoreErrors([this] { ui->grdData->setTextMatrix(m_editRow, m_editCol, m_undoText); });
        HideEditors();
        DropUnfinishedEntry(m_editRow);
        return true;
    }
    if (isEnter(key)) {
        m_stateKeyed = false;
        const int row = m_editRow;
        CommitStateChoice();
        FollowEntry(row);
        return true;
    }
    // Up and Down leave the closed list for the row above or below, choosing nothing; Alt+Down
    // opens it, and within the open list they choose.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || rowStep(event) != 0) {
        m_stateKeyed = false;
        KeepStateChoice();
        MoveFromCell(event);
        return true;
    }
    // The selection that this key moves is committed by Enter, by Tab or by leaving the list;
    // a key that drops the list down leaves the choice to it.
    m_stateKeyed = !(event->modifiers() & Qt::AltModifier) && key != Qt::Key_F4;
    return false;
}

void frmTableGrid::KeepStateChoice()
{
    if (ui->cboEditBox->currentIndex() >= 0 && ui->cboEditBox->currentText() != m_undoText)
        CommitStateChoice();
    else
        HideEditors();
}

void frmTableGrid::cboEditBox_Click()
{
    if (std::exchange(m_stateKeyed, false))
        return;
    CommitStateChoice();
}

void frmTableGrid::CommitStateChoice()
{
    reportErrors(QStringLiteral("frmTableGrid.cboEditBox_Click"), [this] {
        ui->grdData->setTextMatrix(m_editRow, m_editCol, ui->cboEditBox->currentText());
        HideEditors();
        HighlightOff();
        MarkRowChanged(m_editRow);
        m_dataChanged = true;
        EnableSave(true);
    });
}

// ---- Helpers ----

bool frmTableGrid::LeaveEditor()
{
    if (!ui->txtEditBox->isHidden())
        return txtEditBox_Validate();
    if (!ui->cboEditBox->isHidden())
        KeepStateChoice();
    HideEditors();
    return true;
}

void frmTableGrid::HideEditors()
{
    // Hiding the editor that has the focus would pass the focus on along the tab order.
    if (ui->txtEditBox->hasFocus() || ui->cboEditBox->hasFocus())
        ui->grdData->setFocus();
    ui->txtEditBox->hide();
    ui->cboEditBox->hide();
}

void frmTableGrid::MoveFromCell(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab)
        MoveToNextColumn();
    else if (event->key() == Qt::Key_Backtab)
        MoveToPreviousColumn();
    else
        MoveToRow(rowStep(event));
}

// One column to the right unless the current one is the last; the cell is entered either way.
// From the last cell of a new entry the keys go on where the entry needs them: to the next
// entry when it is whole, else to its first empty cell, rather than into the list just left.
void frmTableGrid::MoveToNextColumn()
{
    FlexGrid* grid = ui->grdData;
    const QModelIndex cell = grid->currentIndex();
    if (cell.isValid() && cell.column() + 1 < grid->model()->columnCount()) {
        grid->setCurrentIndex(cell.siblingAtColumn(cell.column() + 1));
        return;
    }
    const int row = cell.row() + 1;
    if (!cell.isValid() || !IsNewEntry(row))
        grdData_EnterCell();
    else if (IsWholeEntry(row))
        GoToNextEntry(row);
    else
        GoToFirstEmptyCell(row);
}

void frmTableGrid::MoveToPreviousColumn()
{
    FlexGrid* grid = ui->grdData;
    const QModelIndex cell = grid->currentIndex();
    // Before the first text of a row comes the last cell of the row above.
    if (cell.isValid() && cell.column() + 1 > FirstTextColumn)
        grid->setCurrentIndex(cell.siblingAtColumn(cell.column() - 1));
    else if (cell.isValid() && cell.row() > 0)
        grid->setCurrentIndex(cell.sibling(cell.row() - 1, grid->model()->columnCount() - 1));
    else
        grdData_EnterCell();
}

void frmTableGrid::MoveToRow(int step)
{
    FlexGrid* grid = ui->grdData;
    const QModelIndex cell = grid->currentIndex();
    const int row = cell.row() + step;
    if (cell.isValid() && row >= 0 && row < grid->model()->rowCount())
        grid->setCurrentIndex(cell.siblingAtRow(row));
    else
        grdData_EnterCell();
}

bool frmTableGrid::TypeIntoCurrentCell(QKeyEvent* event)
{
    if (ui->grdData->currentIndex().column() + 1 < FirstTextColumn) {
        prompter().beep();
        return true;
    }
    grdData_EnterCell();
    QWidget* editor = ui->txtEditBox->isHidden() ? static_cast<QWidget*>(ui->cboEditBox) : ui->txtEditBox;
    if (!editor->isHidden())
        QCoreApplication::sendEvent(editor, event);
    return true;
}

void frmTableGrid::FollowEntry(int Row)
{
    if (IsNewEntry(Row) && !IsWholeEntry(Row))
        GoToFirstEmptyCell(Row);
    else
        GoToNextEntry(Row);
}

void frmTableGrid::GoToNextEntry(int Row)
{
    FlexGrid* grid = ui->grdData;
    if (Row == grid->rows() - 1) {
        grid->setRows(Row + 2);
        grid->setTextMatrix(Row, 0, QString());
        grid->setTextMatrix(Row + 1, 0, NewEntryMarker);
        grid->setRowData(Row + 1, 0);
    }
    GoToNewEntryRow();
}
