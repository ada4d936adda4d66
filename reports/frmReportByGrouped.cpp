/*
 * Carries three choices between members and controls. PopulateControls shows the stored values at
 * load, and cmdOk_Click writes the controls back to the members before the dialog hides.
 */
#include "frmReportByGrouped.h"

#include "RecordOptions.h"
#include "core/ErrorTraps.h"
#include "ui_frmReportByGrouped.h"

frmReportByGrouped::frmReportByGrouped(QWidget* parent)
    : RecordsCriteriaOf(parent)
    , ui(std::make_unique<Ui::frmReportByGrouped>())
{
    ui->setupUi(this);
    setUpButtons(ui->cmdOK, ui->cmdCancel);
}

frmReportByGrouped::~frmReportByGrouped() = default;

void frmReportByGrouped::Form_Load()
{
    PopulateControls();
}

void frmReportByGrouped::PopulateControls()
{
    reportErrors(Name() + QStringLiteral(".PopulateControls"), [this] {
        const RecordOptions options = recordOptionsOf(*ui);
        options.setCaptions(this, m_formType, QStringLiteral("s To Report"));
        options.enable(m_promptForReportType);
        options.select(m_reportType);
        // A value other than 0 or 1, say 5, selects the ZIP code button, and OK then stores it as
        // 2.
        QRadioButton* grouping = m_groupBy == 0   ? ui->optGroupByNone
                                 : m_groupBy == 1 ? ui->optGroupByCity
                                                  : ui->optGroupByZipCode;
        grouping->setChecked(true);
        // Only the enabled state is set: a tick in a disabled box stays and is still read on OK.
        ui->chkHideSSN->setEnabled(m_promptForHideSSN);
    });
}

void frmReportByGrouped::cmdOk_Click()
{
    m_reportType = recordOptionsOf(*ui).chosen();
    m_groupBy = ui->optGroupByNone->isChecked() ? 0 : ui->optGroupByCity->isChecked() ? 1 : 2;
    m_hideSSN = ui->chkHideSSN->isChecked();
    hideWithOK();
}
