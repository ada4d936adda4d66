// A quick-entry window: loading, the criteria and buttons, the data-window members, closing.
#include "QuickEntryWindow.h"

#include "ui_QuickEntryWindow.h"

#include "QuickEntryColumns.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "core/basRegistry.h"
#include "db/DerivedTable.h"
#include "db/Recordset.h"
#include "frmClientDetails.h"
#include "ui/grids/DataGrid.h"
#include "ui/controls/DateBox.h"
#include "ui/windows/ChildMnemonics.h"
#include "ui/windows/DataWindowRules.h"
#include "ui/windows/Forms.h"
#include "ui/windows/MainWindowServices.h"
#include "ui/windows/basFormControl.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/dialogs/frmMessage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

QuickEntryWindow::QuickEntryWindow(Setup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , ui(std::make_unique<Ui::QuickEntryWindow>())
{
    ui->setupUi(this);
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    m_grid = ui->SSDBGrid;
    // The keyboard goes to the grid whenever the window is brought forward. Once the window is
    // left its cell editor is gone, and the area hands the keyboard to the first control that
    // takes Tab: the window itself, which passes it on, rather than the date, which would take
    // the digits typed for the grid (see tst_quickentry::comingBackTheKeysGoToTheGrid).
    setFocusProxy(m_grid);
    setFocusPolicy(Qt::TabFocus);
    // A clerk typing from a sheet stays in the grid: its own keys move within it, and Alt with a
    // menu's letter opens that menu rather than pressing Refresh (Alt+R) or another button.
    ChildMnemonics::leaveMenuLettersToMenus(m_grid);
    m_clientColumn = 1 + int(m_setup.columns.size());
    SetUpColumns();

    // The date box announces a date once it is committed (Enter, leaving it, a pick from its
    // calendar), never while it is typed; the type list each entry chosen.
    ui->dtpServiceDate->setCaption(QStringLiteral("Service Date"));
    connect(ui->dtpServiceDate, &DateBox::dateChanged, this, [this] { DateChanged(); });
    connect(ui->cboServiceType, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
    m_typeList = ui->cboServiceType->view()->window();
    m_typeList->installEventFilter(this);
    ui->cboServiceType->installEventFilter(this);
    connect(ui->cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(ui->cmdRefresh, &QPushButton::clicked, this, [this] {
        if (cmdRefresh_Click())
            EnterShownRow();
    });
    connect(ui->cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(ui->cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(m_grid, &DataGrid::initColumnProps, this, [this] { SSDBGrid_InitColumnProps(); });
    connect(m_grid, &DataGrid::rowColChange, this, [this](int lastRow, int) { SSDBGrid_RowColChange(lastRow); });
    connect(m_grid, &DataGrid::headClick, this, [this](int col) { SSDBGrid_HeadClick(col); });
    connect(m_grid, &DataGrid::dblClick, this, [this] { SSDBGrid_DblClick(); });
    connect(m_grid, &DataGrid::change, this, [this] { SSDBGrid_Change(); });
    connect(m_grid, &DataGrid::keyPress, this, [this](int& keyAscii) { SSDBGrid_KeyPress(keyAscii); });
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) { SSDBGrid_BeforeUpdate(cancel); });
    connect(m_grid, &DataGrid::afterUpdate, this, [this] { SSDBGrid_AfterUpdate(); });
}

QuickEntryWindow::~QuickEntryWindow()
{
    // The grid goes after the recordsets its cells are read from.
    m_grid->removeAll();
}

QString QuickEntryWindow::Procedure(const char* procedure) const
{
    return objectName() + QLatin1Char('.') + QLatin1String(procedure);
}

void QuickEntryWindow::SetUpColumns()
{
    m_grid->setCols(m_clientColumn + int(std::size(QuickEntryColumns::Clients)));
    m_grid->setAllowAddNew(true);
    const auto column = [this](int col, const QString& caption, const QString& field, int width,
                               Qt::Alignment alignment, int maxLength) {
        m_grid->setColumnName(col, caption);
        m_grid->setCaption(col, caption);
        m_grid->setDataField(col, field);
        m_grid->setColWidth(col, width);
        m_grid->setColAlignment(col, alignment);
        m_grid->setMaxLength(col, maxLength);
    };
    column(0, QStringLiteral("ID"), QStringLiteral("ClientID"), 705, Qt::AlignHCenter, QuickEntryColumns::AnyLength);
    m_grid->setLocked(0, true);
    for (int i = 0; i < m_setup.columns.size(); ++i) {
        const ServiceColumn& service = m_setup.columns.at(i);
        column(1 + i, service.caption, service.field, service.width, Qt::AlignHCenter, QuickEntryColumns::AnyLength);
        m_grid->setCurrency(1 + i, service.currency);
    }
    int col = m_clientColumn;
    for (const QuickEntryColumns::Client& client : QuickEntryColumns::Clients) {
        column(col, QString::fromLatin1(client.caption), QString(client.field), client.width, client.alignment,
               client.maxLength);
        if (client.field == QuickEntryColumns::SocialSecurityNumber)
            m_grid->setInputMask(col, QStringLiteral("000-00-0000"));
        ++col;
    }
}

// Everything up to the first display, which waits until the grid is on the screen.
void QuickEntryWindow::setVisible(bool visible)
{
    if (visible && !m_loaded && !m_unloaded)
        Form_Load();
    QWidget::setVisible(visible);
}

void QuickEntryWindow::Form_Load()
{
    m_loaded = true;
    m_dataChanged = false;
    m_goToID.clear();
    m_sortColumn = -1;
    reportErrors(Procedure("Form_Load"), [this] {
        const QSignalBlocker quietDate(ui->dtpServiceDate);
        const QSignalBlocker quietType(ui->cboServiceType);
        DataWindowRules::PlaceAtOpening(this);
        ui->dtpServiceDate->setDate(Clock::today());
        basTovaro::PopulateDataCombo(ui->cboServiceType, m_setup.typeTable, m_setup.typeKey, m_setup.typeText);
        ui->cboServiceType->setCurrentIndex(ui->cboServiceType->count() > 0 ? 0 : -1);
        OpenClientRecordset();
        // Without a type there are no service rows to show; the clients are listed all the same.
        OpenServiceRecordset();
    });
    // Counted as open also when its lists could not be read, so that its unload evens the count.
    DataWindowRules::Loaded();
}

void QuickEntryWindow::SSDBGrid_InitColumnProps()
{
    {
        const QScopedValueRollback reloading(m_reloading, true);
        PopulateGrid();
        ignoreErrors([this] { m_grid->setCurrentCell(qMax(0, m_grid->firstRow()), 1); });
    }
    EnterShownRow();
}

void QuickEntryWindow::EnterShownRow(bool takeKeyboard)
{
    ignoreErrors([&] {
        if (m_grid->rows() > 0) {
            const QScopedValueRollback reloading(m_reloading, true);
            m_grid->setCurrentCell(qMax(0, m_grid->currentRow()), 1);
        }
        if (takeKeyboard)
            ClickCurrentCell();
    });
    // The add row has no client: the alerts shown before go.
    basTovaro::DisplayAlerts(QStringLiteral("Client"), ClientID(), this);
}

void QuickEntryWindow::EnterGrid()
{
    ignoreErrors([this] {
        m_grid->setCurrentCell(qMax(0, m_grid->currentRow()), 1);
        ClickCurrentCell();
    });
}

QString QuickEntryWindow::DefaultSQL()
{
    return QStringLiteral("SELECT * FROM Client");
}

namespace {

const ProgramSql ClientColumns("SELECT ClientID, LastName, FirstName, MiddleInitial, Address, City, State, "
                               "ZipCode, SocialSecurityNumber, DriversLicenseNumber FROM Client");
const ProgramSql ClientOrder(" ORDER BY LastName, FirstName");

} // namespace

std::optional<OutsideSql> QuickEntryWindow::CreateSQL(const std::optional<OutsideSql>& filter)
{
    if (!filter)
        return std::nullopt;
    // The filter chooses the clients; their cells come from Client itself, so that what is typed
    // into a cell is written to the column the cell names, whatever the filter calls its columns.
    return OutsideSql(ClientColumns.text() + QStringLiteral(" WHERE ")
                      + DerivedTable::keyIn(QStringLiteral("ClientID"), QStringLiteral("ClientID"), filter->text())
                      + ClientOrder.text());
}

std::unique_ptr<Recordset> QuickEntryWindow::OpenClients(const std::optional<OutsideSql>& list) const
{
    Connection& connection = basDatabase::connection();
    std::unique_ptr<::Recordset> clients =
        list ? ::Recordset::openOutside(connection, *list, {}, ::Recordset::Lock::Optimistic)
             : ::Recordset::open(connection, ClientColumns + ClientOrder, {}, ::Recordset::Lock::Optimistic);
    clients->setSort(m_grid->dataField(m_clientColumn) + QStringLiteral(" ASC"));
    return clients;
}

void QuickEntryWindow::OpenClientRecordset()
{
    reportErrors(Procedure("OpenClientRecordset"), [this] { m_clientRS = OpenClients(m_clientList); });
}

void QuickEntryWindow::OpenServiceRecordset()
{
    m_serviceRows.clear();
    reportErrors(m_setup.name + QLatin1Char('.') + m_setup.openProcedure, [this] {
        if (ui->cboServiceType->currentIndex() < 0)
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("No service type is selected: the list of service types is empty."));
        const QDate date = ui->dtpServiceDate->date();
        const qlonglong type = ui->cboServiceType->currentData().toLongLong();
        QStringList fields{m_setup.keyField, QStringLiteral("ClientID"), m_setup.dateField, m_setup.typeField};
        for (const ServiceColumn& column : std::as_const(m_setup.columns))
            fields << column.field;
        // The day's rows, those stored with a time of day by an older version or another tool too.
        m_serviceRS = ::Recordset::open(basDatabase::connection(),
                                        ProgramSql("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 < ? AND %4 = ?")
                                            .arg(ProgramSql::names(fields, ", "), m_setup.table, m_setup.dateField,
                                                 m_setup.typeField),
                                        {date, date.addDays(1), type}, ::Recordset::Lock::Optimistic);
        m_loadedDate = date;
        m_loadedType = type;
        m_serviceFields.clear();
        for (const ServiceColumn& column : std::as_const(m_setup.columns))
            m_serviceFields << int(fields.indexOf(column.field));
        IndexServiceRows();
    });
}

void QuickEntryWindow::ReloadRecordsets()
{
    basDatabase::CloseRecordset(m_clientRS);
    basDatabase::CloseRecordset(m_serviceRS);
    OpenClientRecordset();
    OpenServiceRecordset();
}

void QuickEntryWindow::cmdLoad_Click()
{
    if (SaveOrDropRow())
        LoadRows();
}

void QuickEntryWindow::DateChanged()
{
    // Tab on to the type list, or a click elsewhere in the window, leaves the keyboard where the
    // clerk put it.
    const QWidget* focus = QApplication::focusWidget();
    CriteriaChanged(focus == ui->dtpServiceDate || !isAncestorOf(focus));
}

void QuickEntryWindow::TypeChanged()
{
    // An entry chosen from the dropped list, which has just closed, or with the mouse wheel.
    const bool picked = std::exchange(m_typeListClosed, false) || !ui->cboServiceType->hasFocus();
    CriteriaChanged(picked);
}

bool QuickEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->cboServiceType && event->type() == QEvent::KeyPress) {
        m_typeListClosed = false;
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            EnterGrid();
            return true;
        }
    } else if (watched == m_typeList && event->type() == QEvent::Hide) {
        m_typeListClosed = true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuickEntryWindow::CriteriaChanged(bool enterGrid)
{
    if (!m_loaded || m_unloaded)
        return;
    if (ui->dtpServiceDate->date() == m_loadedDate && ui->cboServiceType->currentData().toLongLong() == m_loadedType)
        return;
    if (!SaveOrDropRow()) {
        ShowLoadedCriteria();
        return;
    }
    {
        // The clients stay as listed (and sorted); only their service rows are those of the
        // date and type, so that a type passed over with the keys costs little.
        const QScopedValueRollback reloading(m_reloading, true);
        basDatabase::CloseRecordset(m_serviceRS);
        OpenServiceRecordset();
        PopulateGrid();
    }
    setDataChanged(false);
    EnterShownRow(enterGrid);
}

void QuickEntryWindow::ShowLoadedCriteria()
{
    const QSignalBlocker quietDate(ui->dtpServiceDate);
    const QSignalBlocker quietType(ui->cboServiceType);
    ui->dtpServiceDate->setDate(m_loadedDate);
    ui->cboServiceType->setCurrentIndex(ui->cboServiceType->findData(m_loadedType));
}

void QuickEntryWindow::LoadRows()
{
    const QString current = ClientID();
    {
        const QScopedValueRollback reloading(m_reloading, true);
        ReloadRecordsets();
        PopulateGrid();
        if (!current.isEmpty())
            GoToRow(current);
    }
    setDataChanged(false);
    EnterShownRow();
}

bool QuickEntryWindow::cmdRefresh_Click()
{
    if (!SaveOrDropRow())
        return false;
    const QScopedValueRollback reloading(m_reloading, true);
    ReloadRecordsets();
    PopulateGrid();
    setDataChanged(false);
    return true;
}

void QuickEntryWindow::cmdAdd_Click()
{
    reportErrors(Procedure("cmdAdd_Click"), [] { Forms::get<frmClientDetails>()->AddNewRecord(); });
}

void QuickEntryWindow::cmdEdit_Click()
{
    reportErrors(Procedure("cmdEdit_Click"), [this] {
        const QString key = ClientID();
        if (!key.isEmpty())
            Forms::get<frmClientDetails>()->ViewRecord(key);
    });
}

void QuickEntryWindow::setDataChanged(bool changed)
{
    m_dataChanged = changed;
    ignoreErrors([changed] { mainWindow().EnableToolbarButton(QStringLiteral("Save"), changed); });
}

QString QuickEntryWindow::ClientID() const
{
    return m_grid->currentRow() < 0 ? QString() : m_grid->text(0);
}

Recordset* QuickEntryWindow::Recordset()
{
    GoToClientRecord();
    return m_clientRS.get();
}

void QuickEntryWindow::ShowCaption(const std::optional<OutsideSql>& filter)
{
    m_filter = filter;
    m_clientList = CreateSQL(filter);
    setWindowTitle(filter ? m_setup.caption + QStringLiteral(" (Filter Applied)") : m_setup.caption);
}

void QuickEntryWindow::setSQL(const QString& vstrNewValue)
{
    ignoreErrors([&] { ShowCaption(FilterOf(vstrNewValue)); });
}

void QuickEntryWindow::ExecuteSQL()
{
    reportErrors(Procedure("ExecuteSQL"), [this] {
        if (!m_loaded || !SaveOrDropRow()) {
            ShowCaption(m_shownFilter);
            return;
        }
        {
            WaitMessage wait(this);
            std::unique_ptr<::Recordset> clients;
            try {
                clients = OpenClients(m_clientList);
            } catch (...) {
                // The grid keeps the clients it lists, under their query's caption.
                ShowCaption(m_shownFilter);
                throw;
            }
            basDatabase::CloseRecordset(m_clientRS);
            m_clientRS = std::move(clients);
            m_shownFilter = m_filter;
            basDatabase::CloseRecordset(m_serviceRS);
            OpenServiceRecordset();
            const QScopedValueRollback reloading(m_reloading, true);
            PopulateGrid();
        }
        EnterShownRow();
        if (m_clientRS->recordCount() == 0)
            prompter().message(QStringLiteral("No records were found that matched the specified criteria."),
                               QStringLiteral("No Records Found"), Prompter::Warning);
    });
}

void QuickEntryWindow::SortColumn(int vintSortValue)
{
    ignoreErrors([&] {
        if (Sortable(m_sortColumn))
            SortGrid(vintSortValue == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    });
}

void QuickEntryWindow::ViewRecord(const QString& vstrNewValue)
{
    ignoreErrors([&] { GoToRow(vstrNewValue); });
}

void QuickEntryWindow::SaveCurrentRecord()
{
    ignoreErrors([this] { m_grid->commitRow(); });
}

void QuickEntryWindow::Form_Activate()
{
    reportErrors(Procedure("Form_Activate"), [this] {
        DataWindowRules::Activated(this, DataWindowRules::Kind::QuickEntry, m_dataChanged, false);
    });
}

bool QuickEntryWindow::QueryUnload()
{
    bool mayClose = true;
    ignoreErrors([&] { mayClose = !m_loaded || m_unloaded || SaveOrDropRow(); });
    return mayClose;
}

void QuickEntryWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_loaded || std::exchange(m_unloaded, true))
        return;
    m_colChanged.clear();
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    basDatabase::CloseRecordset(m_clientRS);
    basDatabase::CloseRecordset(m_serviceRS);
    ignoreErrors([] { DataWindowRules::Unloaded(DataWindowRules::Kind::QuickEntry); });
}
