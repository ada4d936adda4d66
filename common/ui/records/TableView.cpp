/*
 * Lists the rows of one table in a grid and lets the clerk select, sort, add, edit and delete
 * them. UseQuery prepares a statement and OpenRecordset runs it and fills the grid. A selection
 * made by mouse, key or search ends in grdData_SelChange, which moves the marker, sets
 * m_currentRow, stores the key in RememberedKeys and shows the alerts. Changes the code itself
 * makes to the grid run inside WhileLoading, whose flag keeps that handler quiet. Loading happens
 * once, at the first showing, and unloading once, at the first close.
 */
#include "ui/records/TableView.h"

#include "ui_TableView.h"

#include "ui/windows/DataWindowRules.h"
#include "ui/grids/FlexGrid.h"
#include "ui/windows/MainWindowServices.h"
#include "ui/records/RememberedKeys.h"
#include "ui/records/RecordWindow.h"
#include "basDatabase.h"
#include "ui/windows/basFormControl.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/grids/basTovaroQuery.h"
#include "core/ErrorTraps.h"
#include "core/basRegistry.h"
#include "db/Recordset.h"
#include "ui/dialogs/frmMessage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

constexpr int lastNameColumn = 2;
const QString SortAscending = QStringLiteral("Sort Ascending");
const QString SortDescending = QStringLiteral("Sort Descending");

void enableButton(const QString& key, bool enabled)
{
    mainWindow().EnableToolbarButton(key, enabled);
}

} // namespace

TableView::TableView(Setup setup, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TableView>())
    , m_setup(std::move(setup))
{
    ui->setupUi(this);
    m_grid = ui->grdData;
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    const QList<QPushButton*> buttons{ui->cmdAdd, ui->cmdEdit, ui->cmdDelete};
    const char* const kinds[] = {"Add", "Edit", "Delete"};
    // Buttons, kinds and tips are matched by position, so the three lists must keep the same
    // order. A tip list that is too short leaves the remaining buttons without a tip.
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setObjectName(m_setup.buttonPrefix + QLatin1String(kinds[i]));
        buttons[i]->setToolTip(m_setup.buttonTips.value(i));
    }
    connect(ui->cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(ui->cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(ui->cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(ui->cmdRefresh, &QPushButton::clicked, this, [this] { RefreshData(); });
    connect(m_grid, &FlexGrid::selChange, this, [this] { grdData_SelChange(); });
    connect(m_grid, &FlexGrid::mouseDown, this, [this](int row, int) { grdData_MouseDown(row); });
    connect(m_grid, &FlexGrid::mouseUp, this, [this](int row, int col) { grdData_MouseUp(row, col); });
    // Both double clicks share one handler, which tells them apart by the row: a record row is
    // above 0, the header is row 0.
    connect(m_grid, &FlexGrid::rowDoubleClicked, this, [this](int row) { grdData_DblClick(row, -1); });
    connect(m_grid, &FlexGrid::headerDoubleClicked, this, [this](int col) { grdData_DblClick(0, col); });
    // Both statements start out equal, so a first query that fails has a valid one to go back to.
    m_sql = m_shownSQL = DefaultSQL();
}

TableView::~TableView() = default;

QString TableView::Procedure(const char* procedure) const
{
    return m_setup.name + QLatin1Char('.') + QLatin1String(procedure);
}

QString TableView::ButtonProcedure(const char* kind) const
{
    // Matches the object name the constructor gives the button: the prefix "cmd" and the kind
    // "Add" end in ".cmdAdd_Click".
    return m_setup.name + QLatin1Char('.') + m_setup.buttonPrefix + QLatin1String(kind) + QStringLiteral("_Click");
}

QString TableView::DefaultSQL() const
{
    return QStringLiteral("SELECT * FROM ") + m_setup.table;
}

template <typename Body>
void TableView::WhileLoading(Body&& body)
{
    // The former value is put back, not simply false, so a nested call, such as ForgetSelectedRow
    // within Form_Load, leaves the flag set until the outermost one ends. It is also put back when
    // the body throws.
    const QScopedValueRollback loading(m_loading, true);
    body();
}

QString TableView::RecordID() const
{
    return RememberedKeys::get(m_setup.name);
}

// ---- Loading, activation, unloading ----

void TableView::setVisible(bool visible)
{
    // Runs before the base class shows the widget, so the rows are there at the first paint.
    // Hiding does not load, and neither does showing a window that has been closed.
    if (visible && !m_loaded && !m_unloaded)
        Form_Load();
    QWidget::setVisible(visible);
}

void TableView::Form_Load()
{
    // Set before any work, so that a showing caused by the loading itself does not load a second
    // time.
    m_loaded = true;
    WhileLoading([this] {
        m_ignoreMouseUp = false;
        m_headerClick = false;
        reportErrors(Procedure("Form_Load"), [this] {
            DataWindowRules::PlaceAtOpening(this);
            m_grid->setProperty("tag", m_setup.header);
            basTovaro::FormatDataGrid(m_grid);
            UseQuery(DefaultSQL());
            OpenRecordset();
        });
        // Key presses go to the control that has the focus, so the window watches each child as
        // well as itself. A child created after this point would not be watched.
        installEventFilter(this);
        for (QWidget* child : findChildren<QWidget*>())
            child->installEventFilter(this);
        DataWindowRules::Loaded();
    });
}

void TableView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_shown, true))
        return;
    // Once Qt has finished showing the window, as a record window's first record: the first row
    // is current unless a search made another one so.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The call is queued, so the window may have closed by the time it runs. A key of 0 in
            // row 1 means the grid is empty and there is nothing to select.
            if (!m_unloaded && m_currentRow <= 0 && m_grid->rowData(1) > 0)
                GoToRow(QString::number(m_grid->rowData(1)));
        },
        Qt::QueuedConnection);
}

void TableView::Form_Activate()
{
    if (!m_loaded || m_unloaded)
        return;
    reportErrors(Procedure("Form_Activate"), [this] {
        DataWindowRules::Activated(this, DataWindowRules::Kind::TableView, false, false);
        if (m_currentRow <= 0)
            return;
        // The row is already current, so it is selected again without passing through
        // grdData_SelChange.
        WhileLoading([this] { basTovaro::SelectRow(m_grid, m_currentRow); });
        m_grid->setFocus();
    });
}

void TableView::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A later close is accepted too, but the position is saved and the window reported as unloaded
    // only once.
    if (!m_loaded || std::exchange(m_unloaded, true))
        return;
    // This step and the report below each ignore their own errors, so a position that cannot be
    // saved does not keep the window from being reported as unloaded.
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    m_handedRows.reset();
    ignoreErrors([] { DataWindowRules::Unloaded(DataWindowRules::Kind::TableView); });
}

bool TableView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The window takes Escape before its controls.
    if (key == Qt::Key_Escape) {
        ignoreErrors([this] { ChildWindows::Frame(this)->close(); });
        return true;
    }
    // A key moves the current row as the clerk means, also after a click on a header.
    if (watched == m_grid)
        m_headerClick = false;
    // Where the current row cannot move, the grid reports no selection change, so the row is
    // selected again as if it had moved.
    if (watched == m_grid && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The filter sees the key before the grid does, so this is still the row the key starts
        // from.
        const int row = m_grid->row();
        const int last = m_grid->model()->rowCount();
        if ((key == Qt::Key_Up && row == 1) || (key == Qt::Key_Down && row == last))
            ignoreErrors([this] { grdData_SelChange(); });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The query and its rows ----

void TableView::UseQuery(const QString& sql)
{
    m_sql = sql;
    // The statement is compared as text: anything other than exactly the default one counts as a
    // filter.
    setWindowTitle(sql == DefaultSQL() ? m_setup.caption : m_setup.caption + QStringLiteral(" (Filter Applied)"));
    reportErrors(Procedure("CreateSQL"), [this] { m_gridSQL = CreateSQL(m_sql); });
    // The rows come in the order of the last name.
    m_sortColumn = lastNameColumn;
    // 1 stands for ascending, 2 for descending and -1 for a column not sorted yet.
    m_sortOrder = 1;
}

void TableView::setSQL(const QString& vstrNewValue)
{
    // Only prepares the statement; the listed rows change when ExecuteSQL runs. Form_Load begins
    // with the default statement, so one set before loading is replaced there.
    ignoreErrors([&] { UseQuery(vstrNewValue.isEmpty() ? DefaultSQL() : vstrNewValue); });
}

bool TableView::OpenRecordset()
{
    bool opened = false;
    reportErrors(Procedure("OpenRecordset"), [&] {
        // Comes before the query, so the selection is gone even when the query fails and the old
        // rows stay listed.
        ForgetSelectedRow();
        // Opened before the grid is touched: a query that fails leaves the rows listed.
        std::unique_ptr<::Recordset> rows = basTovaro::OpenQuery(m_gridSQL, ::Recordset::Fetch::FirstRows);
        // Reached only once the query has opened. From here on this is the statement ExecuteSQL
        // returns to after a failure.
        m_shownSQL = m_sql;
        m_handedRows.reset();
        basFormControl::LockWindow(this);
        basTovaro::PopulateDataGrid(m_grid, std::move(rows));
        basFormControl::UnlockWindow();
        opened = true;
    });
    return opened;
}

void TableView::ExecuteSQL()
{
    reportErrors(Procedure("ExecuteSQL"), [this] {
        if (!m_loaded)
            return;
        bool opened = false;
        {
            // The inner block ends the wait message before the box about missing records can
            // appear.
            WaitMessage wait(this);
            RememberedKeys::set(m_setup.name, QString());
            WhileLoading([&] { opened = OpenRecordset(); });
        }
        if (!opened) {
            // The grid still lists the rows of the last good statement, so the title and the
            // grid's statement go back to it as well.
            UseQuery(m_shownSQL);
            return;
        }
        // The blank row of an empty grid holds no key.
        if (m_grid->rowData(1) <= 0)
            prompter().message(m_setup.noRecords, m_setup.noRecordsTitle, Prompter::Warning);
    });
}

void TableView::RefreshData()
{
    reportErrors(Procedure("RefreshData"), [this] {
        WaitMessage wait(this);
        // Cleared before the rows go: the first row would keep its marker.
        if (m_currentRow > 0)
            ForgetSelectedRow();
        WhileLoading([this] {
            basFormControl::LockWindow(this);
            // Runs the present statement again. Unlike ExecuteSQL this leaves the remembered key
            // alone, so Recordset can still find the record that was selected.
            basTovaro::PopulateDataGrid(m_grid, GridSQL());
            basFormControl::UnlockWindow();
            m_handedRows.reset();
            m_grid->setHighlight(FlexGrid::Highlight::Never);
            // Row 0 is the header, so no record is selected afterwards.
            m_grid->setRow(0);
        });
    });
}

::Recordset* TableView::Recordset()
{
    // The rows are opened at the first request and then kept, so each caller gets the same object
    // and may find it moved by the last one; that is why it is positioned anew below. The window
    // owns it: a new query, a refresh, a delete or the close frees it, and a pointer handed out
    // earlier must not be used after that.
    if (!m_handedRows)
        m_handedRows = basTovaro::OpenQuery(GridSQL());
    ::Recordset& rows = *m_handedRows;
    if (rows.recordCount() == 0)
        return &rows;
    // On the selected record when it is listed, else on the first, where the rows begin.
    rows.moveFirst();
    const QString key = RecordID();
    if (!key.isEmpty() && !basDatabase::FindRecord(rows, m_setup.keyField, key))
        rows.moveFirst();
    return &rows;
}

// ---- Selecting rows ----

void TableView::ForgetSelectedRow()
{
    // Noted first, because m_currentRow is overwritten before the alerts are dealt with, and they
    // are cleared only when there was a current row.
    const bool wasCurrent = m_currentRow > 0;
    if (wasCurrent)
        WhileLoading([this] { basTovaro::MarkGridRow(m_grid, m_currentRow, false); });
    m_currentRow = -1;
    EnableEditDelete(false);
    // No record is current: the alerts of the one that was go.
    if (wasCurrent)
        basTovaro::DisplayAlerts(m_setup.table, QString(), this);
}

void TableView::EnableEditDelete(bool enabled)
{
    ui->cmdEdit->setEnabled(enabled);
    ui->cmdDelete->setEnabled(enabled);
}

void TableView::grdData_SelChange()
{
    // Two kinds of change are passed over: those the code makes itself, and those caused by
    // pressing the mouse on a header, which selects a column and not a record.
    if (m_loading || m_headerClick)
        return;
    reportErrors(Procedure("grdData_SelChange"), [this] {
        // Kept for two uses: to take the marker off the old row, and to tell at the end whether
        // the row really changed.
        const int previous = m_currentRow;
        if (previous > 0)
            WhileLoading([&] { basTovaro::MarkGridRow(m_grid, previous, false); });
        m_currentRow = m_grid->row();
        if (m_currentRow <= 0)
            return;
        // The blank row of an empty grid holds no record.
        const int key = m_grid->rowData(m_currentRow);
        // On the blank row the key is empty, which also clears the remembered one.
        const QString recordID = key > 0 ? QString::number(key) : QString();
        RememberedKeys::set(m_setup.name, recordID);
        WhileLoading([this] {
            basTovaro::MarkGridRow(m_grid, m_currentRow, true);
            basTovaro::SelectRow(m_grid, m_currentRow);
        });
        // Selected by the mouse, the keys or a search alike, the record can be opened or deleted.
        if (!recordID.isEmpty())
            EnableEditDelete(true);
        // Pressing Up on row 1 comes here through eventFilter with the same row: the marker and
        // the key are set again, but the alerts are not shown anew.
        if (m_currentRow == previous)
            return;
        basTovaro::DisplayAlerts(m_setup.table, recordID, this);
    });
}

void TableView::grdData_MouseDown(int row)
{
    // Stays set after the button is released, until a row is pressed, a key reaches the grid or
    // GoToRow finds a record.
    m_headerClick = row == 0;
}

void TableView::grdData_MouseUp(int row, int col)
{
    // A double click on a header is followed by one more release. The flag makes that release pass
    // without effect, and reading it clears it for the next.
    if (!std::exchange(m_ignoreMouseUp, false)) {
        reportErrors(Procedure("grdData_MouseUp"), [&] {
            if (row > 0) {
                enableButton(QStringLiteral("Delete"), false);
                enableButton(SortAscending, false);
                enableButton(SortDescending, false);
                EnableEditDelete(true);
            } else if (row == 0 && col > 0) {
                // A release on the header of column 0, or outside the rows and the header, changes
                // neither the selection nor the buttons.
                SelectColumn(col);
                enableButton(QStringLiteral("Delete"), false);
                enableButton(SortAscending, true);
                enableButton(SortDescending, true);
                EnableEditDelete(false);
            }
        });
    }
}

void TableView::SelectColumn(int col)
{
    ignoreErrors([&] {
        // Redrawing is held back so that the highlight and the column selection appear together.
        m_grid->setRedraw(false);
        m_grid->setHighlight(FlexGrid::Highlight::WithFocus);
        WhileLoading([&] { m_grid->selectColumn(col); });
        m_grid->setRedraw(true);
    });
}

// A double click on a row opens its record; on a header it sorts by the column, ascending
// unless the column was sorted ascending last.
void TableView::grdData_DblClick(int row, int col)
{
    ignoreErrors([&] {
        if (row > 0) {
            m_ignoreMouseUp = false;
            if (m_grid->row() > 0)
                cmdEdit_Click();
            return;
        }
        // Set before the column is checked, so the release after a double click on the header of
        // column 0 is skipped too.
        m_ignoreMouseUp = true;
        if (col < 1)
            return;
        // After a new query column 2 has order 1, so a double click on it sorts descending and
        // stores 2, and the next sorts ascending and stores 1. Column 3 then starts at -1 and so
        // sorts ascending first.
        if (col != m_sortColumn) {
            m_sortOrder = -1;
            m_sortColumn = col;
        }
        const bool descending = m_sortOrder == 1;
        SortRows(col, descending);
        m_sortOrder = descending ? 2 : 1;
        SelectColumn(col);
    });
}

void TableView::SortColumn(int vintSortValue)
{
    const int col = m_grid->col();
    if (col < 1)
        return;
    // The value 2 sorts descending and any other ascending, on the column the grid stands on; with
    // no column from 1 upward nothing happens.
    SortRows(col, vintSortValue == 2);
    m_sortOrder = vintSortValue;
}

void TableView::SortRows(int col, bool descending)
{
    // Sorting changes row numbers but not keys. If the record with key 17 goes from row 4 to row
    // 9, m_currentRow is 4 before and 9 after, found again by its key.
    const int markedKey = m_currentRow > 0 ? m_grid->rowData(m_currentRow) : 0;
    m_grid->sortRows(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (m_currentRow <= 0)
        return;
    // The marker moved with its row; the row selected is where it went.
    if (const int row = m_grid->rowWithData(markedKey))
        m_currentRow = row;
}

// ---- Search ----

void TableView::ViewRecord(const QString& vstrNewValue)
{
    reportErrors(Procedure("ViewRecord"), [&] {
        RememberedKeys::set(m_setup.name, vstrNewValue);
        // Showing the window loads it through setVisible, so the rows are listed before GoToRow
        // looks for the key. If the key is found, the queued call in showEvent sees a current row
        // and leaves it alone; otherwise that call selects the first row.
        if (!m_loaded)
            ChildWindows::Show(this);
        GoToRow(vstrNewValue);
    });
}

void TableView::GoToRow(const QString& key)
{
    reportErrors(Procedure("GoToRow"), [&] {
        bool whole = false;
        // Text that is not a number, or a number too large for an int, fails the conversion and
        // selects nothing.
        const int sought = key.toInt(&whole);
        // A key matches as text: " 7" is not 7.
        if (!whole || QString::number(sought) != key || sought <= 0)
            return;
        // The rows after it are left to read on from the event loop: the first row's, as the
        // table opens, is found before the first screen shows.
        const int found = m_grid->rowWithData(sought);
        if (!found)
            return;
        // Leaves one row visible above the record found: row 12 is shown with row 11 on top, while
        // row 1 is itself the top row.
        m_grid->setTopRow(found > 1 ? found - 1 : 1);
        WhileLoading([&] { basTovaro::SelectRow(m_grid, found); });
        // The record found is current, also after a click on a header.
        m_headerClick = false;
        // The selection above was made quietly, so the handler is called here by hand. It
        // therefore runs once, even when the grid already stood on that row and would report no
        // change.
        grdData_SelChange();
    });
}

// ---- Buttons ----

void TableView::cmdAdd_Click()
{
    reportErrors(ButtonProcedure("Add"), [this] {
        DataWindow::member<DataWindow::CanAddNewRecord>(DetailsWindow()).AddNewRecord();
    });
}

void TableView::cmdEdit_Click()
{
    reportErrors(ButtonProcedure("Edit"), [this] {
        // The blank row of an empty grid has no key above 0, so the details window is not opened
        // for it.
        const int key = m_grid->rowData(m_grid->row());
        if (key > 0)
            DataWindow::member<DataWindow::CanViewRecord>(DetailsWindow()).ViewRecord(QString::number(key));
    });
}

void TableView::cmdDelete_Click()
{
    reportErrors(ButtonProcedure("Delete"), [this] {
        const int row = m_grid->row();
        const int key = row > 0 ? m_grid->rowData(row) : 0;
        if (key <= 0)
            return;
        // Builds the name for the question from columns 2 to 4: "Doe", "Ann" and "M" give "Doe,
        // Ann M". With column 2 empty it is "Ann M"; with column 3 empty it is column 2 alone, and
        // column 4 is left out.
        QString name = m_grid->textMatrix(row, 2);
        if (!m_grid->textMatrix(row, 3).isEmpty()) {
            if (!name.isEmpty())
                name += QStringLiteral(", ");
            name += m_grid->textMatrix(row, 3) + QLatin1Char(' ') + m_grid->textMatrix(row, 4);
        }
        if (prompter().message(m_setup.deleteQuestion.arg(name), m_setup.deleteTitle, Prompter::Warning,
                               Prompter::YesNo)
            != Prompter::Yes)
            return;
        const QString recordID = QString::number(key);
        // When the delete does not go through, the grid, the selection and the remembered key all
        // stay as they are.
        if (!basDatabase::DeleteItemFromTable(m_setup.table, m_setup.keyField, recordID))
            return;
        RecordWindow::RecordDeleted(m_setup.table, m_setup.keyField, recordID, this);
        mainWindow().DisplayStatusBarMessage(QStringLiteral("Record deleted."));
        // Rows handed out earlier could still hold the deleted record, so the next request opens
        // them anew.
        m_handedRows.reset();
        WhileLoading([&] {
            basTovaro::RemoveGridRow(m_grid, row);
            m_grid->setHighlight(FlexGrid::Highlight::Never);
            m_grid->setRow(0);
        });
        ForgetSelectedRow();
        // Without a remembered key Recordset begins at the first row instead of looking for the
        // deleted record.
        RememberedKeys::set(m_setup.name, QString());
    });
}
