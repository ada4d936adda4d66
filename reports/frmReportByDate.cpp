/*
 * Lets the user pick a date range: Form_Load presets it, and OK hides the dialog only once
 * TakePickerDates has accepted the dates.
 */
#include "frmReportByDate.h"

#include "ui_frmReportByDate.h"

frmReportByDate::frmReportByDate(QWidget* parent)
    : DatedCriteria(parent)
    , ui(std::make_unique<Ui::frmReportByDate>())
{
    ui->setupUi(this);
    setUpButtons(ui->cmdOK, ui->cmdCancel);
    setUpDates(ui->cboDateRange, ui->dtpStartDate, ui->dtpEndDate, m_ownDates);
}

frmReportByDate::~frmReportByDate() = default;

void frmReportByDate::Form_Load()
{
    m_dates->Preset();
}

void frmReportByDate::cmdOk_Click()
{
    if (!m_dates->TakePickerDates())
        return;
    hideWithOK();
}
