/*
 * Sets up the window for one volunteer on top of DetailsEditor and keeps its two tabs in step with
 * the data. The constructor hands the table, key and texts to the base, then builds the service
 * page inside its tab and connects the grid and its buttons. PrepareControls lays out the grid,
 * fills the combos and shows the tabs the options allow. After that, ShowRecordExtras reads the
 * service rows for the record and marks the tabs from what it finds. The grid has to be filled
 * before the tabs are marked, because the mark of the service tab is read from a grid cell.
 */
#include "frmVolunteerDetails.h"

#include "ui_frmVolunteerDetails.h"

#include "VolunteerTexts.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/ChildGridPage.h"
#include "ui/records/TabMarks.h"
#include "ui/records/basTovaroBinding.h"

#include <QPushButton>

namespace {

// The values reach RecordWindow::Setup by position, and six of the eight are plain strings, so two
// swapped ones would still compile.
RecordWindow::Setup volunteerSetup()
{
    return {
        QStringLiteral("frmVolunteerDetails"),
        DataWindowRules::Kind::DetailsEditor,
        QStringLiteral("Volunteer"),
        QStringLiteral("VolunteerID"),
        QStringLiteral("LastName"),
        QStringLiteral("DisplayVolunteer"),
        QStringLiteral("Volunteer"),
        {{QStringLiteral("ZipCode"), QStringLiteral("City"), QStringLiteral("State")}},
    };
}

DetailsEditor::Texts volunteerTexts()
{
    return {
        QStringLiteral("Volunteers Details"),
        QStringLiteral("Volunteer Details (Filter Applied)"),
        QStringLiteral("Volunteer ID"),
        QStringLiteral("No records were found that matched the specified criteria."),
        VolunteerTexts::NoRecordsTitle,
        QStringLiteral("Volunteers"),
    };
}

// The tabs in order with their designed captions; the volunteer's row of the tab options.
const char* const tabCaptions[] = {"Notes", "Service Dates"};
// The same number picks the page of SSTab, the entry of tabCaptions, the entry of marked in
// FlagTabs and the second index of gablnOptions. A tab moved or inserted in the form has to move
// in all of them.
constexpr int notesTab = 0;
constexpr int serviceTab = 1;
constexpr int volunteerOptions = 1;

} // namespace

frmVolunteerDetails::frmVolunteerDetails(QWidget* parent)
    : DetailsEditor(volunteerSetup(), QStringLiteral("LastName"), volunteerTexts(), parent)
    , ui(std::make_unique<Ui::frmVolunteerDetails>())
{
    ui->setupUi(this);
    CloseOnUnknownKey();
    m_servicePage = ChildGridPage::Fill(ui->tabServiceDates);
    // Connected only after setupUi, so a tab change while the form is being built does not call
    // SSTab_Click.
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this] { SSTab_Click(); });
    FlexGrid* grid = m_servicePage->Grid();
    grid->setObjectName(QStringLiteral("grdData_1"));
    m_servicePage->AddButton()->setObjectName(QStringLiteral("cmdGridDataAdd_1"));
    m_servicePage->EditButton()->setObjectName(QStringLiteral("cmdGridDataEdit_1"));
    m_servicePage->DeleteButton()->setObjectName(QStringLiteral("cmdGridDataDelete_1"));
    m_servicePage->AddButton()->setToolTip(QStringLiteral("Click to add a new vounteer service entry."));
    m_servicePage->EditButton()->setToolTip(QStringLiteral("Click to edit the selected volunteer service entry's details."));
    m_servicePage->DeleteButton()->setToolTip(QStringLiteral("Click to delete the selected volunteer service entry."));
    connect(grid, &FlexGrid::selChange, this, [this] { grdData_SelChange(); });
    connect(grid, &FlexGrid::rowDoubleClicked, this, [this] { grdData_DblClick(); });
    connect(m_servicePage->AddButton(), &QPushButton::clicked, this, [this] { cmdGridDataAdd_Click(); });
    connect(m_servicePage->EditButton(), &QPushButton::clicked, this, [this] { cmdGridDataEdit_Click(); });
    connect(m_servicePage->DeleteButton(), &QPushButton::clicked, this, [this] { cmdGridDataDelete_Click(); });
}

// Defined here, where ui_frmVolunteerDetails.h is included, because the unique_ptr needs the
// complete Ui type to delete it and the header only declares it.
frmVolunteerDetails::~frmVolunteerDetails() = default;

void frmVolunteerDetails::PrepareControls()
{
    FlexGrid* grid = m_servicePage->Grid();
    // The five headings stand over the fields that follow the key in PopulateGrid's query, as
    // columns 1 to 5. FlagTabs reads column 1, and cmdGridDataDelete_Click columns 1 and 3, by
    // number, so a new order here must be followed there and in the query.
    grid->setProperty("tag", QStringLiteral("Start Date,1000|End Date,1000|Type of Service,2700|^Hours,800|Comments,2850"));
    basTovaro::FormatDataGrid(grid);
    basTovaro::PopulateDataCombos({
        {ui->cboData_6, "States", "StateID", "StateCode"},
        {ui->cboData_7, "ZipCode", "ZipCode", "ZipCode"},
        {ui->cboData_20, "VolunteerTypes", "VolunteerTypeID", "VolunteerTypeDescription"},
    });
    ShowTabs();
}

// With the two calls swapped, the service tab would be marked from the rows of the volunteer shown
// before.
void frmVolunteerDetails::ShowRecordExtras()
{
    PopulateGrid();
    FlagTabs();
}

void frmVolunteerDetails::RecordChanged()
{
    DisableGridButtons();
}

// The grid is not read again here: changed notes show in their mark, while the service mark comes
// from the rows already loaded.
void frmVolunteerDetails::AfterSaveCommand()
{
    FlagTabs();
}

void frmVolunteerDetails::ShowTabs()
{
    reportErrors(Procedure("ShowTabs"), [this] {
        for (int i = 0; i < ui->SSTab->count(); ++i)
            ui->SSTab->setTabVisible(i, basDatabase::gablnOptions[volunteerOptions][i]);
    });
}

void frmVolunteerDetails::FlagTabs()
{
    reportErrors(Procedure("FlagTabs"), [this] {
        // Cell (1, 1) is the start date in the first data row, which stays blank when there are no
        // periods. Empty notes and a first period starting 2/14/2011 give {false, true}, so only
        // Service Dates is marked.
        const bool marked[] = {TabMarks::HoldsData(ui->txtData_17), !m_servicePage->Grid()->textMatrix(1, 1).isEmpty()};
        for (const int i : {notesTab, serviceTab})
            if (basDatabase::gablnOptions[volunteerOptions][i])
                TabMarks::Flag(ui->SSTab, i, QLatin1String(tabCaptions[i]), marked[i]);
    });
}

void frmVolunteerDetails::SSTab_Click()
{
    FocusFirstControlAtItsEnd();
}

// The question and the message after the deletion are built together from one reading of the name,
// so the later message does not depend on the record still being there.
RecordWindow::DeleteTexts frmVolunteerDetails::DeleteMessages() const
{
    const QString name = PersonName();
    return {VolunteerTexts::DeleteQuestion.arg(name), VolunteerTexts::DeleteTitle, Prompter::Warning,
            QStringLiteral("Volunteer '%1' deleted.").arg(name), QStringLiteral("Delete Volunteer")};
}
