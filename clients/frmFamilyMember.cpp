/*
 * Edits the rows of table Family, with ClientRowEditor as the base that runs the record window.
 * familySetup tells the base which table, key and texts to use, PrepareControls fills the combo
 * boxes, and StopSave puts the duplicate search in front of a save. When that search ends with a
 * chosen client, the window returns to its stored record and then hands the key to
 * frmClientDetails.
 */
#include "frmFamilyMember.h"

#include "ui_frmFamilyMember.h"

#include "basTovaroDuplicates.h"
#include "core/ErrorTraps.h"
#include "db/Recordset.h"
#include "frmClientDetails.h"
#include "ui/records/BoundControls.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/Forms.h"

namespace {

RecordWindow::Setup familySetup()
{
    // The values are positional and must keep the member order of RecordWindow::Setup; in the last
    // entry the zip code comes before the city and state it fills.
    return {
        QStringLiteral("frmFamilyMember"),
        DataWindowRules::Kind::RowEditor,
        QStringLiteral("Family"),
        QStringLiteral("FamilyMemberID"),
        QStringLiteral("LastName"),
        QStringLiteral("DisplayFamilyMember"),
        QString(),
        {{QStringLiteral("EmployerZip"), QStringLiteral("EmployerCity"), QStringLiteral("EmployerState")}},
    };
}

} // namespace

frmFamilyMember::frmFamilyMember(QWidget* parent)
    : ClientRowEditor(familySetup(), QStringLiteral("FamilyMemberID"), parent)
    , ui(std::make_unique<Ui::frmFamilyMember>())
{
    ui->setupUi(this);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
frmFamilyMember::~frmFamilyMember() = default;

void frmFamilyMember::PrepareControls()
{
    basTovaro::PopulateDataCombos({
        {ui->cboData_4, "Relationships", "RelationshipID", "RelationshipDescription"},
        {ui->cboData_6, "Gender", "GenderID", "GenderCode"},
        {ui->cboData_10, "EthnicOrigin", "EthnicOriginID", "EthnicOriginDescription"},
        {ui->cboData_12, "EducationLevel", "EducationLevelID", "EducationLevelDescription"},
        {ui->cboData_18, "States", "StateID", "StateCode"},
        {ui->cboData_19, "ZipCode", "ZipCode", "ZipCode"},
    });
}

bool frmFamilyMember::StopSave()
{
    return CheckForDuplicates();
}

// No client is left out of the search: a member who shares the client's own number finds the
// client.
bool frmFamilyMember::CheckForDuplicates()
{
    QString key;
    bool stop = false;
    reportErrors(Procedure("CheckForDuplicates"), [&] {
        const QString ssn =
            BoundControls::value(ui->mskData_5, CurrentRecord().field(QStringLiteral("SocialSecurityNumber")));
        // The licence number is searched only if this search did not stop the save, so key belongs
        // to the search that did.
        stop = basTovaro::DuplicateField(QString(), FamilyMemberID(), QStringLiteral("SocialSecurityNumber"), ssn, key);
        if (!stop)
            stop = basTovaro::DuplicateField(QString(), FamilyMemberID(), QStringLiteral("DriversLicenseNumber"),
                                             ui->txtData_7->text(), key);
    });
    // Go To: the member shows as stored again, so no typed value stands on the screen unsaved
    // and unmarked; the client details editor shows the chosen client.
    if (stop && !key.isEmpty()) {
        ShowStoredRecord();
        Forms::get<frmClientDetails>()->ViewChosenRecord(key);
    }
    // True with an empty key just holds the save back; with a key the window has also opened that
    // client.
    return stop;
}

RecordWindow::DeleteTexts frmFamilyMember::DeleteMessages() const
{
    const QString name = PersonName();
    return {
        QStringLiteral("Are you sure you want to delete family member '%1'?").arg(name),
        QStringLiteral("Delete Family Member?"),
        Prompter::Question,
        QStringLiteral("Family member '%1' deleted.").arg(name),
        QStringLiteral("Delete Family Member"),
    };
}
