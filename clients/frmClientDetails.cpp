/*
 * Configures the DetailsEditor base for the Client table and supplies the client's own steps:
 * combo lists, tab marks, child grids and the duplicate check. Showing a client fills the grids of
 * the visible tab and marks the tabs; changing the tab selects the grid in use and fills those
 * still behind. StopSave runs the duplicate search before a save and can move the window to the
 * client chosen there.
 */
#include "frmClientDetails.h"

#include "ui_frmClientDetails.h"

#include "ClientTexts.h"
#include "basTovaroDuplicates.h"
#include "core/ErrorTraps.h"
#include "db/Recordset.h"
#include "ui/records/BoundControls.h"
#include "ui/records/basTovaroBinding.h"

namespace {

RecordWindow::Setup clientSetup()
{
    // The values are positional. Each triple at the end names a zip code column, then the city and
    // state columns that belong to it.
    return {
        QStringLiteral("frmClientDetails"),
        DataWindowRules::Kind::DetailsEditor,
        QStringLiteral("Client"),
        QStringLiteral("ClientID"),
        QStringLiteral("LastName"),
        QStringLiteral("DisplayClient"),
        QStringLiteral("Client"),
        {
            {QStringLiteral("ZipCode"), QStringLiteral("City"), QStringLiteral("State")},
            {QStringLiteral("EmployerZip"), QStringLiteral("EmployerCity"), QStringLiteral("EmployerState")},
            {QStringLiteral("LandlordZipCode"), QStringLiteral("LandlordCity"), QStringLiteral("LandlordState")},
        },
    };
}

DetailsEditor::Texts clientTexts()
{
    return {
        QStringLiteral("Client Details"),
        QStringLiteral("Client Details (Filter Applied)"),
        QStringLiteral("Client ID"),
        ClientTexts::NoRecords,
        ClientTexts::NoRecordsTitle,
    };
}

} // namespace

frmClientDetails::frmClientDetails(QWidget* parent)
    : DetailsEditor(clientSetup(), QStringLiteral("LastName"), clientTexts(), parent)
    , ui(std::make_unique<Ui::frmClientDetails>())
{
    ui->setupUi(this);
    // Connected after setupUi, because adding the first tab already emits currentChanged and would
    // run the handler during construction.
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this] { SSTab_Click(); });
}

// Defined here, where the Ui class is complete, as unique_ptr needs for deleting it.
frmClientDetails::~frmClientDetails() = default;

void frmClientDetails::PrepareControls()
{
    // Each row gives a combo box, its table, the key column and the column listed. A zip code is
    // its own key, so its column appears twice.
    basTovaro::PopulateDataCombos({
        {ui->cboData_6, "States", "StateID", "StateCode"},
        {ui->cboData_7, "ZipCode", "ZipCode", "ZipCode"},
        {ui->cboData_8, "MaritalStatus", "MaritalStatusID", "MaritalStatusDescription"},
        {ui->cboData_9, "Gender", "GenderID", "GenderCode"},
        {ui->cboData_11, "EthnicOrigin", "EthnicOriginID", "EthnicOriginDescription"},
        {ui->cboData_17, "EducationLevel", "EducationLevelID", "EducationLevelDescription"},
        {ui->cboData_18, "Housing", "HousingID", "HousingDescription"},
        {ui->cboData_29, "ReligiousPreference", "ReligiousPreferenceID", "ReligiousPreferenceDescription"},
        {ui->cboData_30, "OtherAssistance", "OtherAssistanceID", "OtherAssistanceDescription"},
        {ui->cboData_23, "States", "StateID", "StateCode"},
        {ui->cboData_24, "ZipCode", "ZipCode", "ZipCode"},
        {ui->cboData_41, "States", "StateID", "StateCode"},
        {ui->cboData_42, "ZipCode", "ZipCode", "ZipCode"},
        {ui->cboData_50, "ReasonForNeed", "ReasonForNeedID", "ReasonForNeedDescription"},
    });
    ShowTabs();
}

void frmClientDetails::ShowRecordExtras()
{
    PopulateShownGrids(true);
    FlagTabs();
}

void frmClientDetails::RecordChanged()
{
    DisableGridButtons();
}

void frmClientDetails::AfterSaveCommand()
{
    FlagTabs();
}

void frmClientDetails::SSTab_Click()
{
    // The grid tabs make their grid the one the grid buttons act on (the income grid on the
    // Income/Expenses tab).
    const int tab = ui->SSTab->currentIndex();
    // Tab 2 gives grid 0 (family) and tab 5 gives grid 3 (income). Other tabs keep the grid chosen
    // before.
    if (tab >= 2 && tab <= 5)
        m_currentGrid = tab - 2;
    // False means that no new client was shown, so grids already read for this one are not read
    // again.
    WhileLoading([this] { PopulateShownGrids(false); });
    FocusFirstControlAtItsEnd();
}

bool frmClientDetails::StopSave()
{
    return CheckForDuplicates();
}

bool frmClientDetails::CheckForDuplicates()
{
    basTovaro::ClientEntry entry;
    entry.clientID = ClientID();
    entry.address = ui->txtData_4->toPlainText();
    entry.city = ui->txtData_5->text();
    // The state is compared by the text shown in the combo box, not by its key.
    entry.state = ui->cboData_6->currentText();
    entry.driversLicenseNumber = ui->txtData_13->text();
    QString key;
    bool stop = false;
    // The Social Security number is read through its bound field inside the trap, so a failure
    // there is reported, skips the search and leaves stop false.
    reportErrors(Procedure("CheckForDuplicates"), [&] {
        entry.socialSecurityNumber =
            BoundControls::value(ui->mskData_12, CurrentRecord().field(QStringLiteral("SocialSecurityNumber")));
        stop = basTovaro::CheckClientForDuplicates(entry, objectName(), key);
    });
    // A key is set only after Go To. After a Cancel it is empty, and the window stays on the
    // unsaved entry.
    if (stop && !key.isEmpty())
        GoToChosenRecord(key);
    return stop;
}

RecordWindow::DeleteTexts frmClientDetails::DeleteMessages() const
{
    // The name is read once for both the question and the later report, so the report does not
    // depend on the deleted record.
    const QString name = PersonName();
    return {ClientTexts::DeleteQuestion.arg(name), ClientTexts::DeleteTitle, Prompter::Warning,
            ClientTexts::Deleted.arg(name), ClientTexts::DeletedTitle};
}
