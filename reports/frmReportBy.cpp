/*
 * Fills the record choice and the hide box from the dialog's members on loading, and writes the
 * answers back to them on OK.
 */
#include "frmReportBy.h"

#include "RecordOptions.h"
#include "ui_frmReportBy.h"

frmReportBy::frmReportBy(QWidget* parent)
    : RecordsCriteriaOf(parent)
    , ui(std::make_unique<Ui::frmReportBy>())
{
    ui->setupUi(this);
    setUpButtons(ui->cmdOK, ui->cmdCancel);
}

frmReportBy::~frmReportBy() = default;

void frmReportBy::Form_Load()
{
    const RecordOptions options = recordOptionsOf(*ui);
    options.setCaptions(this, m_formType, QStringLiteral("s To Report"));
    options.select(m_reportType);
    ui->chkHideSSN->setEnabled(m_promptForHideSSN);
}

void frmReportBy::cmdOk_Click()
{
    m_reportType = recordOptionsOf(*ui).chosen();
    // A disabled box still gives its check state here.
    m_hideSSN = ui->chkHideSSN->isChecked();
    hideWithOK();
}
