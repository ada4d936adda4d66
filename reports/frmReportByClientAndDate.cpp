/*
 * Asks for the records, a date range and whether to hide numbers, setting its controls from the
 * dialog's members on loading and reading them back on OK. The date texts are one static object,
 * shared by all instances of the form.
 */
#include "frmReportByClientAndDate.h"

#include "RecordOptions.h"
#include "ui_frmReportByClientAndDate.h"

namespace {

// The dates outlive each showing of the dialog.
DateTexts& keptDates()
{
    static DateTexts dates;
    return dates;
}

} // namespace

frmReportByClientAndDate::frmReportByClientAndDate(QWidget* parent)
    : DatedCriteria(parent)
    , ui(std::make_unique<Ui::frmReportByClientAndDate>())
{
    ui->setupUi(this);
    setUpButtons(ui->cmdOK, ui->cmdCancel);
    setUpDates(ui->cboDateRange, ui->dtpStartDate, ui->dtpEndDate, keptDates());
}

frmReportByClientAndDate::~frmReportByClientAndDate() = default;

void frmReportByClientAndDate::Form_Load()
{
    const RecordOptions options = recordOptionsOf(*ui);
    options.setCaptions(this, m_formType, QStringLiteral("s and Dates To Report"));
    options.enable(m_promptForReportType);
    // Comes before select, so that a type left from earlier is not shown as chosen.
    if (!m_promptForReportType)
        m_reportType = 0;
    options.select(m_reportType);
    m_dates->Preset();
    ui->chkHideSSN->setEnabled(m_promptForHideSSN);
}

void frmReportByClientAndDate::cmdOk_Click()
{
    // When the dates are not taken, the type and hide choice stay as they were.
    if (!m_dates->TakePickerDates())
        return;
    m_reportType = recordOptionsOf(*ui).chosen();
    m_hideSSN = ui->chkHideSSN->isChecked();
    hideWithOK();
}
