/*
 * Offers two radio buttons and a date range, and turns the date controls on only for the second
 * button. Form_Load puts the stored choice and the dates on the controls; cmdOk_Click takes them
 * back, dates first, before the dialog hides.
 */
#include "frmReportByClientsServedAndDate.h"

#include "ui_frmReportByClientsServedAndDate.h"

frmReportByClientsServedAndDate::frmReportByClientsServedAndDate(QWidget* parent)
    : DatedCriteria(parent)
    , ui(std::make_unique<Ui::frmReportByClientsServedAndDate>())
{
    ui->setupUi(this);
    setUpButtons(ui->cmdOK, ui->cmdCancel);
    setUpDates(ui->cboDateRange, ui->dtpStartDate, ui->dtpEndDate, m_ownDates);
    connect(ui->optAllClients, &QRadioButton::clicked, this, [this] { EnableDateControls(false); });
    connect(ui->optClientsWithService, &QRadioButton::clicked, this, [this] { EnableDateControls(true); });
}

frmReportByClientsServedAndDate::~frmReportByClientsServedAndDate() = default;

bool frmReportByClientsServedAndDate::IncludeFamilyMembers() const
{
    return ui->chkIncludeFamilyMembers->isChecked();
}

void frmReportByClientsServedAndDate::Form_Load()
{
    const bool served = m_reportType != 0;
    (served ? ui->optClientsWithService : ui->optAllClients)->setChecked(true);
    // setChecked does not emit clicked, so the handlers connected in the constructor stay silent
    // and the enabling has to be done here.
    EnableDateControls(served);
    m_dates->Preset();
}

void frmReportByClientsServedAndDate::cmdOk_Click()
{
    // The dates are taken even when all clients are chosen; if they are refused, m_reportType
    // keeps its old value.
    if (!m_dates->TakePickerDates())
        return;
    m_reportType = ui->optAllClients->isChecked() ? 0 : 1;
    hideWithOK();
}

void frmReportByClientsServedAndDate::EnableDateControls(bool vblnEnable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->fraDatesToReport, ui->lblDateRange, ui->cboDateRange,
                                                            ui->lblStartDate, ui->lblEndDate, ui->dtpStartDate,
                                                            ui->dtpEndDate})
        control->setEnabled(vblnEnable);
}
