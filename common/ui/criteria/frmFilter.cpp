/*
 * Turns criteria rows from a grid, or SQL typed by the user, into one statement and opens it as a
 * test before handing it back. The flag mblnSQLEdited decides which source counts: a change in the
 * grid or a picked date clears it, a change of the SQL text sets it. While it is clear, OK and
 * leaving the first tab build the statement from the grid's rows. The results sit in one static
 * FilterState shared by all instances, which callers read through the getters once the dialog has
 * hidden.
 */
#include "ui/criteria/frmFilter.h"

#include "ui_frmFilter.h"

#include "basDatabase.h"
#include "ui/windows/basTovaroGlobals.h"
#include "ui/grids/basTovaroQuery.h"
#include "ui/criteria/clsQueryWizard.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "core/Twips.h"
#include "db/Recordset.h"
#include "query/CriteriaSql.h"

#include <QSignalBlocker>

namespace {

// What the dialog keeps while it is not loaded.
struct FilterState {
    QString TableName;
    // The last statement built or accepted as typed; a build that fails leaves it unchanged.
    QString SQL;
    bool OKClicked = false;
};

// Created at the first call and kept until the program ends, so the getters work whichever dialog
// object asks.
FilterState& state()
{
    static FilterState s;
    return s;
}

} // namespace

frmFilter::frmFilter(QWidget* parent)
    : KeptDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmFilter>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Done before the signals are connected: the grid's slots use m_wizard, which exists only
    // after Form_Load.
    clsQueryWizard::SetUpGrid(ui->SSDBGrid);

    connect(ui->cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this](int tab) {
        // currentChanged names only the new tab, so m_tab remembers the one being left: going from
        // 0 to 1 passes on 0 and stores 1.
        const int left = std::exchange(m_tab, tab);
        SSTab_Click(left);
    });
    connect(ui->txtSQL, &QPlainTextEdit::textChanged, this, [this] { txtSQL_Change(); });
    connect(ui->dtpEditBox, &DateBox::dateChanged, this, [this] { dtpEditBox_Change(); });
    connect(ui->SSDBGrid, &DataGrid::change, this, [this] { SSDBGrid_Change(); });
    connect(ui->SSDBGrid, &DataGrid::rowColChange, this, [this] { SSDBGrid_RowColChange(); });
    Form_Load();
}

frmFilter::~frmFilter() = default;

QString frmFilter::TableName() const
{
    return state().TableName;
}

void frmFilter::setTableName(const QString& vstrNewValue)
{
    // Stored outside ignoreErrors, so the name holds even if the wizard fails. Setting "Client"
    // twice keeps the criteria; "Client" then "Volunteer" clears them; a first name, with nothing
    // before it, clears nothing.
    const QString previous = std::exchange(state().TableName, vstrNewValue);
    ignoreErrors([&] {
        if (!previous.isEmpty() && previous != vstrNewValue) {
            m_wizard->Clear();
            ui->txtSQL->clear();
        }
        // Also on the first showing, which loads the dialog before its table is set.
        m_wizard->setParentTable(vstrNewValue);
    });
}

QString frmFilter::SQL() const
{
    return state().SQL;
}

void frmFilter::setSQL(const QString& vstrNewValue)
{
    state().SQL = vstrNewValue;
}

bool frmFilter::OKClicked() const
{
    return state().OKClicked;
}

void frmFilter::reject()
{
    cmdCancel_Click();
}

void frmFilter::Form_Load()
{
    reportErrors(QStringLiteral("frmFilter.Form_Load"), [this] {
        mblnSQLEdited = false;
        m_wizard = std::make_unique<clsQueryWizard>();
        m_wizard->setQueryForm(this);
        m_wizard->setParentTable(TableName());
        const QSignalBlocker quiet(ui->dtpEditBox); // not a pick of the user
        ui->dtpEditBox->setDate(Clock::today());
    });
}

void frmFilter::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmFilter::Form_Resize()
{
    ignoreErrors([this] {
        // The tab control's measures include its tab strip; its pages start below it.
        const int strip = ui->tabWizard->mapTo(ui->SSTab, QPoint()).y();
        // The design measures are in twips. At 15 twips to the pixel the grid starts 8 pixels from
        // the left and 52 below the tab control's top, less the strip, and is 120 high; the 240
        // twips off the width leave equal margins on both sides.
        ui->SSDBGrid->setGeometry(Twips::toPixels(120), Twips::toPixels(780) - strip,
                                  ui->SSTab->width() - Twips::toPixels(240),
                                  Twips::toPixels(1800));
        ui->SSDBGrid->show();
    });
}

void frmFilter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->SSDBGrid->setFocus(); // Form_Activate
}

bool frmFilter::BuildSQL()
{
    bool built = false;
    reportErrors(QStringLiteral("frmFilter.BuildSQL"), [this, &built] {
        try {
            // Assigned only once filterStatement has returned, so a refused row or another error
            // leaves the old SQL and the result False.
            state().SQL = CriteriaSql::filterStatement(basTovaro::TableMaster(), basTovaro::SQLConstructor(),
                                                       TableName(), m_wizard->rows());
            built = true;
        } catch (const CriteriaSql::RowRefused& refusal) {
            clsQueryWizard::showRefusedRow(refusal);
        }
    });
    return built;
}

void frmFilter::clearStatement()
{
    // No statement stands for the grid until its refused row is corrected; the empty text is
    // not an edit of the user's, so the next OK or showing of the SQL tab builds again.
    const QSignalBlocker quiet(ui->txtSQL);
    ui->txtSQL->clear();
}

void frmFilter::cmdClear_Click()
{
    reportErrors(QStringLiteral("frmFilter.cmdClear_Click"), [this] {
        m_wizard->Clear();
        ui->txtSQL->clear();
    });
}

void frmFilter::cmdOK_Click()
{
    try {
        // Typed text wins only if it is not empty; an emptied text box falls back to the grid's
        // rows.
        if (!ui->txtSQL->toPlainText().isEmpty() && mblnSQLEdited) {
            state().SQL = ui->txtSQL->toPlainText();
        } else if (BuildSQL()) {
            // Filling the box fires txtSQL_Change, which sets mblnSQLEdited. The next OK thus
            // takes this text as it stands, until a grid change clears the flag.
            ui->txtSQL->setPlainText(SQL());
        } else {
            clearStatement();
            return;
        }
        // An empty statement means no filter, so there is nothing to open.
        if (!SQL().isEmpty()) {
            // Typed text runs only as one read-only SELECT.
            std::unique_ptr<Recordset> test = basTovaro::OpenQuery(SQL());
            basDatabase::CloseRecordset(test);
        }
        // Reached only when the statement opened or was empty. If opening it throws, the dialog
        // stays up with its text for the user to correct.
        state().OKClicked = true;
        hideWith(Accepted);
        return;
    } catch (const std::exception& e) {
        clsQueryWizard::showSQLError(describe(e));
    }
}

void frmFilter::cmdCancel_Click()
{
    reportErrors(QStringLiteral("frmFilter.cmdCancel_Click"), [this] {
        // SQL is not restored here: leaving the first tab may already have replaced it, so a
        // caller has to check OKClicked before using it.
        state().OKClicked = false;
        hideWith(Rejected);
    });
}

void frmFilter::SSTab_Click(int PreviousTab)
{
    reportErrors(QStringLiteral("frmFilter.SSTab_Click"), [&] {
        // Only leaving tab 0 builds, and not over text that counts as edited.
        if (PreviousTab == 0 && !mblnSQLEdited) {
            if (BuildSQL())
                ui->txtSQL->setPlainText(SQL());
            else
                clearStatement();
        }
    });
}

void frmFilter::txtSQL_Change()
{
    mblnSQLEdited = true;
}

void frmFilter::dtpEditBox_Change()
{
    reportErrors(QStringLiteral("frmFilter.dtpEditBox_Change"), [this] {
        DataGrid* grid = ui->SSDBGrid;
        // Without a current cell the column is negative and the date goes nowhere.
        if (grid->currentCol() >= 0)
            grid->setText(grid->currentCol(), basTovaro::FormatDate(ui->dtpEditBox->date()));
        mblnSQLEdited = false;
    });
}

void frmFilter::SSDBGrid_Change()
{
    // The grid takes over again: SQL typed before this change is replaced by a newly built
    // statement at the next OK.
    mblnSQLEdited = false;
    m_wizard->FormatColumns();
}

void frmFilter::SSDBGrid_RowColChange()
{
    m_wizard->PopulateColumn();
}
