/*
 * Asks for one or two kinds of records, a date range and an export flag. The dates go through
 * m_dates, while the other answers are read from the check boxes at each call, so the caller must
 * ask for them while the dialog still exists.
 */
#include "frmReportByDateAndExport.h"

#include "core/Prompter.h"
#include "ui_frmReportByDateAndExport.h"

frmReportByDateAndExport::frmReportByDateAndExport(QWidget* parent)
    : DatedCriteria(parent)
    , ui(std::make_unique<Ui::frmReportByDateAndExport>())
{
    ui->setupUi(this);
    setUpButtons(ui->cmdOK, ui->cmdCancel);
    setUpDates(ui->cboDateRange, ui->dtpStartDate, ui->dtpEndDate, m_ownDates);
}

frmReportByDateAndExport::~frmReportByDateAndExport() = default;

int frmReportByDateAndExport::ReportType() const
{
    const bool food = ui->chkFoodService->isChecked();
    const bool payments = ui->chkPayments->isChecked();
    if (food && payments)
        return 3;
    return food ? 1 : payments ? 2 : 0;
}

bool frmReportByDateAndExport::ExportToFile() const
{
    return ui->chkExportToFile->isChecked();
}

void frmReportByDateAndExport::Form_Load()
{
    // Only the dates are preset; the check boxes are left as they stand.
    m_dates->Preset();
}

void frmReportByDateAndExport::cmdOk_Click()
{
    // Tested before the dates, so a refusal here leaves them untaken.
    if (ReportType() == 0) {
        prompter().message(QStringLiteral("You must check either 'Food Service' or 'Payments'."),
                           QStringLiteral("Required Field Missing"), Prompter::Warning);
        ui->chkFoodService->setFocus();
        return;
    }
    if (!m_dates->TakePickerDates())
        return;
    hideWithOK();
}
