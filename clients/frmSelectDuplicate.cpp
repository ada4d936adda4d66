/*
 * Shows the rows of a given recordset in a grid and turns the user's button into a return value
 * and a client key. Each change from hidden to shown runs Form_Load, which resets the answer, sets
 * the texts, formats and fills the grid and fits the window to it, so the field name and the
 * recordset must be set before the showing. Go To is enabled only while a data row is current, and
 * closing goes through done, which saves the window position.
 */
#include "frmSelectDuplicate.h"

#include "ui_frmSelectDuplicate.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/Twips.h"
#include "core/basRegistry.h"
#include "db/Recordset.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/windows/basFormControl.h"

#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

struct ColumnHeader {
    const char* field;
    const char* entry; // alignment mark, caption, width in twips
};

// An entry such as "<Last Name,1400" means left aligned, that caption, 1400 twips (about 93 pixels
// at 96 dpi); "^" centres. A field missing from this list gets no entry.
constexpr ColumnHeader headers[] = {
    {"LastName", "<Last Name,1400"},
    {"FirstName", "<First Name,1400"},
    {"MiddleInitial", "^MI,400"},
    {"SocialSecurityNumber", "^SSN,1200"},
    {"DriversLicenseNumber", "^DLN,1000"},
    {"Gender", "^Gender,900"},
    {"BirthDate", "^Birth Date,1000"},
    {"Address", "<Address,2700"},
    {"City", "<City,1500"},
    {"State", "<State,800"},
    {"ZipCode", "<Zip Code,1000"},
};

constexpr int rowNumberColumnTwips = 350;

} // namespace

frmSelectDuplicate::frmSelectDuplicate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmSelectDuplicate>())
{
    ui->setupUi(this);
    connect(ui->cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui->cmdGoTo, &QPushButton::clicked, this, [this] { cmdGoTo_Click(); });
    // Form_Load turns the highlight off, so the first click has to bring it back.
    connect(ui->grdData, &FlexGrid::clicked, this,
            [this] { ignoreErrors([this] { ui->grdData->setHighlight(FlexGrid::Highlight::WithFocus); }); });
    connect(ui->grdData, &FlexGrid::selChange, this, [this] { grdData_SelChange(); });
    // Row 0 holds the headings, so a double click there chooses nothing.
    connect(ui->grdData, &FlexGrid::rowDoubleClicked, this, [this](int row) {
        if (row >= 1)
            cmdGoTo_Click();
    });
}

frmSelectDuplicate::~frmSelectDuplicate() = default;

void frmSelectDuplicate::setVisible(bool visible)
{
    // Loading comes before the base call so that the window appears filled and in place; a
    // repeated show of a visible window must not wipe the answer.
    if (visible && !isVisible())
        Form_Load();
    QDialog::setVisible(visible);
}

void frmSelectDuplicate::Form_Load()
{
    reportErrors(QStringLiteral("frmSelectDuplicate.Form_Load"), [this] {
        // Closing by the title bar runs none of the button handlers, so Cancelled has to stand
        // from the start.
        m_returnValue = Cancelled;
        m_recordID.clear();
        basFormControl::RestoreFormPosition(this, basRegistry::SettingsKey(),
                                            basFormControl::DefaultFormPosition(objectName()));
        const QString caption = basDatabase::GetFieldCaption(m_dataField);
        setWindowTitle(QStringLiteral("Duplicate ") + caption);
        ui->lblLabel1->setText(QStringLiteral("The entered ") + caption
                               + QStringLiteral(" is already on file for another client."));
        ui->lblLabel2->setText(
            QStringLiteral("Select an entry from the list and click 'Go To Selected Client' to abort the "
                           "current record and go to that client.\n"
                           "Click the 'Accept' button to accept the entry and continue updating the current record.\n"
                           "Click 'Cancel' to return to the current record without updating."));
        FormatGrid();
        if (!m_rs)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("No recordset was given."));
        basTovaro::PopulateChooserGrid(ui->grdData, m_rs->clone(), QStringLiteral("frmSelectDuplicate.PopulateGrid"));
        // No data row is chosen until the user picks one.
        ui->grdData->setHighlight(FlexGrid::Highlight::Never);
        ui->grdData->setRow(0);
        // Set outright, so that the button's state does not hang on setRow raising selChange.
        ui->cmdGoTo->setEnabled(false);
        FitColumns();
    });
}

void frmSelectDuplicate::FitColumns()
{
    FlexGrid* grid = ui->grdData;
    // Without this the grid's width could still be the one from before the layout ran.
    layout()->activate();
    int needed = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < grid->cols(); ++col)
        needed += Twips::toPixels(grid->colWidth(col));
    // Only the shortfall is added: a window of 600 with a grid of 560 that needs 700 becomes 740,
    // or the screen's width if that is less. A window already wide enough keeps its size.
    int width = this->width() + std::max(0, needed - grid->width());
    if (const QScreen* screen = this->screen())
        width = std::min(width, screen->availableGeometry().width());
    if (width > this->width())
        resize(width, height());
}

void frmSelectDuplicate::FormatGrid()
{
    reportErrors(QStringLiteral("frmSelectDuplicate.FormatGrid"), [this] {
        if (!m_rs)
            return;
        // Fields form the outer loop, so the entries follow the recordset's order and not that of
        // headers. LastName, then SocialSecurityNumber, gives "<Last Name,1400|^SSN,1200".
        QStringList entries;
        for (int i = 0; i < m_rs->fieldCount(); ++i)
            for (const ColumnHeader& header : headers)
                if (m_rs->field(i).name() == QLatin1String(header.field))
                    entries << QLatin1String(header.entry);
        ui->grdData->setProperty("tag", entries.join(QLatin1Char('|')));
        basTovaro::FormatDataGrid(ui->grdData);
        ui->grdData->setColWidth(0, rowNumberColumnTwips);
        ui->grdData->fitRowNumbers(m_rs->recordCount());
    });
}

void frmSelectDuplicate::done(int result)
{
    // A position that cannot be saved must not keep the dialog from closing.
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    QDialog::done(result);
}

void frmSelectDuplicate::cmdAccept_Click()
{
    // The answer is set before accept(), which ends the modal showing and lets the caller read it.
    m_recordID.clear();
    m_returnValue = Accepted;
    accept();
}

void frmSelectDuplicate::cmdCancel_Click()
{
    m_recordID.clear();
    m_returnValue = Cancelled;
    reject();
}

void frmSelectDuplicate::cmdGoTo_Click()
{
    ignoreErrors([this] {
        // The key travels as the row's data; with no data row current, m_recordID stays empty as
        // Form_Load left it.
        const int row = ui->grdData->row();
        if (row >= 1)
            m_recordID = QString::number(ui->grdData->rowData(row));
    });
    m_returnValue = GoTo;
    accept();
}

void frmSelectDuplicate::grdData_SelChange()
{
    ignoreErrors([this] { ui->cmdGoTo->setEnabled(ui->grdData->row() >= 1); });
}
