/*
 * Fits RowEditor to the service periods of one volunteer. The base gets the table, the owner's key
 * field and the start date as the order; the overrides show the owner's name, fill the type combo,
 * date a new period and check the dates before a save.
 */
#include "frmVolunteerService.h"

#include "ui_frmVolunteerService.h"

#include "basDatabase.h"
#include "core/Clock.h"
#include "db/Recordset.h"
#include "ui/records/basTovaroBinding.h"

#include <QRegularExpressionValidator>

namespace {

RecordWindow::Setup serviceSetup()
{
    return {
        QStringLiteral("frmVolunteerService"),
        DataWindowRules::Kind::RowEditor,
        QStringLiteral("VolunteerService"),
        QStringLiteral("VolunteerServiceID"),
        QStringLiteral("StartDate"),
        QStringLiteral("DisplayService"),
        QString(),
        {},
    };
}

} // namespace

frmVolunteerService::frmVolunteerService(QWidget* parent)
    : RowEditor(serviceSetup(), QStringLiteral("VolunteerID"), QStringLiteral("StartDate"), parent)
    , ui(std::make_unique<Ui::frmVolunteerService>())
{
    ui->setupUi(this);
    // Typed or pasted, the hours keep only digits and points, as many points as typed.
    ui->txtData_3->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), ui->txtData_3));
}

// Needs the complete Ui type, which only ui_frmVolunteerService.h supplies.
frmVolunteerService::~frmVolunteerService() = default;

void frmVolunteerService::ShowOwner()
{
    QStringList info;
    basDatabase::GetVolunteerInfo(OwnerKey(), info);
    // value(0) gives an empty name when the list came back empty, where info[0] would be out of
    // range.
    ui->txtVolunteerName->setText(info.value(0));
}

void frmVolunteerService::PrepareControls()
{
    basTovaro::PopulateDataCombo(ui->cboData_2, QStringLiteral("VolunteerServiceTypes"),
                                 QStringLiteral("VolunteerServiceTypeID"), QStringLiteral("VolunteerServiceTypeDescription"));
}

// The base prepares the record first, then the start date is set, so today's date is what remains
// in that field.
void frmVolunteerService::InitNewRecord(Recordset& record)
{
    RowEditor::InitNewRecord(record);
    record.field(QStringLiteral("StartDate")).setValue(Clock::today());
}

// True stops the save. A start of 2/14/2011 with an end of 2/10/2011 is refused.
bool frmVolunteerService::StopSave()
{
    return DateEntryRefused(QStringLiteral("StartDate"), QStringLiteral("EndDate"));
}

// The item's name is passed in lower case and in capitals, so a new wording has to go into both.
RecordWindow::DeleteTexts frmVolunteerService::DeleteMessages() const
{
    return ServiceItemDeleteTexts(QStringLiteral("StartDate"), QStringLiteral("VolunteerServiceTypeID"),
                                  QStringLiteral("volunteer service item"), QStringLiteral("Volunteer Service Item"));
}
