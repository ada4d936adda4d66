// The lookup-table editor: loading a table, switching tables, saving and deleting.
#include "frmTableGrid.h"

#include "ui_frmTableGrid.h"

#include "LookupTableReferences.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "core/basRegistry.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/DataWindowRules.h"
#include "ui/windows/basFormControl.h"

#include <QCloseEvent>
#include <QTimer>
#include <optional>

frmTableGrid::frmTableGrid(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmTableGrid>())
{
    ui->setupUi(this);
    // The editors lie over the cell they edit.
    ui->txtEditBox->setParent(ui->grdData->viewport());
    ui->cboEditBox->setParent(ui->grdData->viewport());
    HideEditors();
    ui->txtEditBox->installEventFilter(this);
    ui->cboEditBox->installEventFilter(this);
    ui->grdData->viewport()->installEventFilter(this);
    // The columns follow the grid's own size, which the layout gives it only as it is shown:
    // scaled to the designed size first, they fell short of the width after (see
    // tst_tablegrid::columnsFillTheGrid).
    ui->grdData->installEventFilter(this);

    connect(ui->cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(ui->cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui->txtEditBox, &QLineEdit::textChanged, this, [this] { txtEditBox_Change(); });
    connect(ui->cboEditBox, &QComboBox::activated, this, [this] { cboEditBox_Click(); });
    connect(ui->grdData->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmTableGrid::grdData_CurrentCellChanged);
    connect(ui->grdData, &QAbstractItemView::clicked, this, [this] { grdData_Click(); });
}

frmTableGrid::~frmTableGrid() = default;

frmTableGrid::Table frmTableGrid::requestedTable() const
{
    return {TableCaption, TableName, TableKeyName, ColumnHeaders};
}

void frmTableGrid::setRequestedTable(const Table& table)
{
    TableCaption = table.caption;
    TableName = table.name;
    TableKeyName = table.keyName;
    ColumnHeaders = table.headers;
}

// Loads at the first show; a later show with another table switches to it.
void frmTableGrid::setVisible(bool visible)
{
    if (visible && !m_unloaded) {
        if (!m_loaded)
            Form_Load();
        else if (requestedTable() != m_shown)
            SwitchTable();
    }
    QWidget::setVisible(visible);
}

void frmTableGrid::Form_Load()
{
    m_loaded = true;
    m_loading = true;
    m_dataChanged = false;
    HideEditors();
    reportErrors(QStringLiteral("frmTableGrid.Form_Load"), [this] {
        basFormControl::RestoreFormPosition(this, basRegistry::SettingsKey(),
                                            basFormControl::DefaultFormPosition(objectName()));
        // Always at the top-left corner of the work area; only the stored size is used.
        ChildWindows::Frame(this)->move(0, 0);
        OpenTable();
    });
    // Counted as open also when its table could not be read.
    DataWindowRules::Loaded();
    m_loading = false;
    ReadyNewEntryRow();
}

void frmTableGrid::SwitchTable()
{
    if (HasUnsavedEdits()) {
        // The edits are saved into the table they were made in.
        const Table requested = requestedTable();
        setRequestedTable(m_shown);
        if (!SaveOrDropEdits())
            return;
        setRequestedTable(requested);
    }
    m_loading = true;
    HideEditors();
    ClearChanges();
    reportErrors(QStringLiteral("frmTableGrid.Form_Load"), [this] { OpenTable(); });
    m_loading = false;
    ignoreErrors([this] { basTovaro::ResizeGridColumns(ui->grdData); });
    ReadyNewEntryRow();
}

void frmTableGrid::ReadyNewEntryRow()
{
    // Once the window is on the screen, where the editor can lie over its cell.
    QTimer::singleShot(0, this, [this] {
        if (m_rs && !m_unloaded && !ui->grdData->currentIndex().isValid())
            GoToNewEntryRow();
    });
}

// Asks what becomes of unsaved edits. True when the caller may go on: saved, or dropped by
// the user's choice; false to stay with them (cancelled, or the save did not go through).
bool frmTableGrid::SaveOrDropEdits()
{
    if (!HasUnsavedEdits())
        return true;
    const Prompter::Answer answer = prompter().message(
        QStringLiteral("The entries of %1 have changed. Do you want to save them?").arg(m_shown.caption),
        QStringLiteral("Save Records?"), Prompter::Question, Prompter::YesNoCancel);
    if (answer == Prompter::Yes)
        cmdSave_Click();
    return answer == Prompter::No || (answer == Prompter::Yes && !HasUnsavedEdits());
}

// The requested table's caption, header, State list and rows. Throws when the table cannot be
// read; the grid then shows the header alone.
void frmTableGrid::OpenTable()
{
    basDatabase::CloseRecordset(m_rs);
    m_shown = requestedTable();
    FlexGrid* grid = ui->grdData;
    grid->selectionModel()->clearCurrentIndex();
    grid->setProperty("tag", ColumnHeaders);
    basTovaro::FormatDataGrid(grid);
    grid->setRows(1);
    setWindowTitle(TableCaption);
    ui->sbrStatusBar->clearMessage();
    ui->cboEditBox->clear();
    if (TableName == ZipCodeTable)
        basTovaro::PopulateDataCombo(ui->cboEditBox, QStringLiteral("States"),
                                     QStringLiteral("StateID"), QStringLiteral("StateCode"));
    // Shown before a table was chosen: nothing to read.
    if (TableName.isEmpty())
        return;
    m_rs = Recordset::open(basDatabase::connection(), ProgramSql("SELECT * from %1").arg(TableName), {},
                           Recordset::Lock::Optimistic);
    PopulateGrid();
}

void frmTableGrid::PopulateGrid()
{
    const bool wasLoading = std::exchange(m_loading, true);
    reportErrors(QStringLiteral("frmTableGrid.PopulateGrid"), [this] {
        FlexGrid* grid = ui->grdData;
        grid->selectionModel()->clearCurrentIndex();
        const int records = m_rs->recordCount();
        const int fields = m_rs->fieldCount();
        grid->setRows(records + 2);
        grid->setCols(fields + 1);
        for (int row = 1; !m_rs->eof(); ++row, m_rs->moveNext()) {
            grid->setTextMatrix(row, 0, QString());
            for (int field = 0; field < fields; ++field)
                grid->setTextMatrix(row, field + 1, basTovaro::NullToString(m_rs->field(field).value()));
        }
        const int newRow = grid->rows() - 1;
        grid->setTextMatrix(newRow, 0, NewEntryMarker);
        for (int col = 1; col < grid->cols(); ++col)
            grid->setTextMatrix(newRow, col, QString());
        for (int row = 0; row < grid->rows(); ++row)
            grid->setRowData(row, 0);
    });
    m_loading = wasLoading;
}

void frmTableGrid::Form_Activate()
{
    reportErrors(QStringLiteral("frmTableGrid.Form_Activate"), [this] {
        DataWindowRules::Activated(this, DataWindowRules::Kind::LookupEditor, m_dataChanged, false);
    });
}

// Cancel means "leave without saving"; the close box, File > Close and Exit ask first.
bool frmTableGrid::QueryUnload()
{
    return m_unloaded || !m_loaded || m_dropEdits || SaveOrDropEdits();
}

void frmTableGrid::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (!m_loaded)
        return;
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    basDatabase::CloseRecordset(m_rs);
    ignoreErrors([] { DataWindowRules::Unloaded(DataWindowRules::Kind::LookupEditor); });
}

// ---- Saving ----

void frmTableGrid::cmdSave_Click()
{
    if (!LeaveEditor())
        return;
    try {
        FlexGrid* grid = ui->grdData;
        for (int row = 1; row < grid->rows(); ++row) {
            const int filled = ColumnsFilled(row);
            if (!IsNewEntry(row) || filled == 0 || filled == grid->cols() - 2)
                continue;
            prompter().message(QStringLiteral("Fields cannot be empty on new record."),
                               QStringLiteral("Required Fields Missing"), Prompter::Warning);
            // The row's cells are still to be saved: Save waits for the missing ones.
            GoToFirstEmptyCell(row);
            return;
        }
        // A failed save was reported; the edits stay in the grid for another try.
        if (!SaveChangedRows())
            return;
        ui->sbrStatusBar->showMessage(QStringLiteral("Records updated."));
        m_rs->requery();
        PopulateGrid();
        HighlightOff();
        ClearChanges();
        GoToNewEntryRow();
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("frmTableGrid.cmdSave_Click"), e);
        ClearChanges();
    }
}

void frmTableGrid::GoToNewEntryRow()
{
    GoToCell(ui->grdData->rows() - 1, 2);
}

void frmTableGrid::GoToFirstEmptyCell(int Row)
{
    for (int col = 2; col < ui->grdData->cols(); ++col)
        if (ui->grdData->textMatrix(Row, col).trimmed().isEmpty())
            return GoToCell(Row, col);
}

void frmTableGrid::GoToCell(int Row, int Col)
{
    FlexGrid* grid = ui->grdData;
    grid->setFocus();
    const QModelIndex cell = grid->model()->index(Row - 1, Col - 1);
    if (grid->currentIndex() == cell)
        grdData_EnterCell();
    else
        grid->setCurrentIndex(cell);
}

// Writes every changed row, from the top down, in one transaction: all of them or none.
bool frmTableGrid::SaveChangedRows()
{
    if (!m_rs)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("The table is not open."));
    FlexGrid* grid = ui->grdData;
    bool written = true;
    reportErrors(QStringLiteral("frmTableGrid.cmdSave_Click"), [&] {
        // A commit that another program holds off stores nothing either.
        written = false;
        Connection::Transaction transaction(basDatabase::connection());
        bool rowsWritten = true;
        for (int row = 1; row < grid->rows() && rowsWritten; ++row) {
            if (grid->rowData(row) == 1 && !(IsNewEntry(row) && ColumnsFilled(row) == 0))
                rowsWritten = UpdateRow(row);
        }
        if (!rowsWritten)
            return;
        transaction.commit();
        written = true;
    });
    if (!written) {
        // The recordset still holds what was rolled back.
        reportErrors(QStringLiteral("frmTableGrid.cmdSave_Click"), [this] {
            if (m_rs->editMode() != Recordset::EditMode::None)
                m_rs->cancelUpdate();
            m_rs->requery();
        });
    }
    return written;
}

bool frmTableGrid::UpdateRow(int Row)
{
    return reportErrors(QStringLiteral("frmTableGrid.UpdateRow"), false, [&] {
        FlexGrid* grid = ui->grdData;
        if (IsNewEntry(Row)) {
            m_rs->addNew();
        } else if (!basDatabase::FindRecord(*m_rs, TableKeyName, grid->textMatrix(Row, 1))) {
            return true;
        }
        // The key in column 1 is the database's own.
        for (int col = 2; col < grid->cols(); ++col) {
            // UpdateDataField reports its own failure.
            if (!basDatabase::UpdateDataField(m_rs->field(col - 1), grid->textMatrix(Row, col).trimmed()))
                return false;
        }
        m_rs->update();
        return true;
    });
}

bool frmTableGrid::IsNewEntry(int Row) const
{
    return Row > 0 && Row < ui->grdData->rows() && ui->grdData->textMatrix(Row, 1).isEmpty();
}

bool frmTableGrid::IsWholeEntry(int Row) const
{
    return IsNewEntry(Row) && ColumnsFilled(Row) == ui->grdData->cols() - 2;
}

// The cells after the key that hold more than blanks.
int frmTableGrid::ColumnsFilled(int Row) const
{
    if (Row <= 0)
        return 0;
    int filled = 0;
    for (int col = 2; col < ui->grdData->cols(); ++col)
        if (!ui->grdData->textMatrix(Row, col).trimmed().isEmpty())
            ++filled;
    return filled;
}

// ---- Deleting ----

void frmTableGrid::cmdDelete_Click()
{
    if (!LeaveEditor())
        return;
    reportErrors(QStringLiteral("frmTableGrid.cmdDelete_Click"), [&] {
        FlexGrid* grid = ui->grdData;
        const int row = grid->row();
        if (!CanDelete(row))
            return;
        // An entry not saved yet is only in the grid.
        if (IsNewEntry(row)) {
            DropNewEntry(row);
            return;
        }
        const QString key = grid->textMatrix(row, 1);
        const QString description = grid->textMatrix(row, 2);

        std::optional<bool> inUse;
        reportErrors(QStringLiteral("frmTableGrid.TableInUse"),
                     [&] { inUse = LookupTableReferences::EntryInUse(TableName, key); });
        // Unchecked is never taken as unused.
        if (!inUse)
            return;
        if (*inUse) {
            prompter().message(QStringLiteral("This item is currently in use in the database.\n"
                                              "You must change all references to this item before it can be deleted."),
                               QStringLiteral("Delete Record"), Prompter::Warning);
            return;
        }
        const Prompter::Answer answer =
            prompter().message(QStringLiteral("Are you sure you want to delete '%1'?").arg(description),
                               QStringLiteral("Delete Record"), Prompter::Question, Prompter::YesNo);
        if (answer == Prompter::Yes && basDatabase::DeleteItemFromTable(TableName, TableKeyName, key)) {
            m_rs->requery();
            grid->selectionModel()->clearCurrentIndex();
            basTovaro::RemoveGridRow(grid, row);
            ui->sbrStatusBar->showMessage(QStringLiteral("Record number %1 deleted.").arg(key));
        }
        HighlightOff();
        ClearChanges();
        // Delete goes off: the focus would fall to Cancel, which the next blank presses.
        grid->setFocus();
    });
}

void frmTableGrid::cmdCancel_Click()
{
    m_dropEdits = true;
    ChildWindows::Frame(this)->close();
}

void frmTableGrid::DropUnfinishedEntry(int Row)
{
    if (IsNewEntry(Row) && !IsWholeEntry(Row) && ColumnsFilled(Row) > 0)
        DropNewEntry(Row);
}

void frmTableGrid::DropNewEntry(int Row)
{
    FlexGrid* grid = ui->grdData;
    HideEditors();
    if (Row == grid->rows() - 1) {
        for (int col = 1; col < grid->cols(); ++col)
            grid->setTextMatrix(Row, col, QString());
        grid->setRowData(Row, 0);
    } else {
        grid->selectionModel()->clearCurrentIndex();
        basTovaro::RemoveGridRow(grid, Row);
    }
    ClearChanges();
    GoToNewEntryRow();
}

bool frmTableGrid::CanDelete(int Row) const
{
    if (Row <= 0 || Row >= ui->grdData->rows())
        return false;
    return !ui->grdData->textMatrix(Row, 1).isEmpty() || ColumnsFilled(Row) > 0;
}

// ---- Helpers ----

void frmTableGrid::MarkRowChanged(int Row)
{
    ui->grdData->setRowData(Row, 1);
}

void frmTableGrid::EnableSave(bool enabled)
{
    ui->cmdSave->setEnabled(enabled);
}

void frmTableGrid::EnableDelete(bool enabled)
{
    ui->cmdDelete->setEnabled(enabled);
}

void frmTableGrid::ClearChanges()
{
    EnableDelete(false);
    m_dataChanged = false;
    EnableSave(HasUnsavedEdits());
}

void frmTableGrid::HighlightOff()
{
    ui->grdData->setHighlight(FlexGrid::Highlight::Never);
}

bool frmTableGrid::HasUnsavedEdits() const
{
    if (m_dataChanged)
        return true;
    for (int row = 1; row < ui->grdData->rows(); ++row)
        if (ui->grdData->rowData(row) == 1)
            return true;
    return false;
}
