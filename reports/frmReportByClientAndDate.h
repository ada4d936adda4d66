#pragma once

#include "CriteriaDialog.h"
#include "DatedCriteria.h"

#include <memory>

namespace Ui {
class frmReportByClientAndDate;
}

// The criteria of the client activity, food service history, payment history and volunteer
// service reports: the records to report, the dates and the hiding of Social Security numbers.
// The dates last accepted are kept while the program runs, and proposed at the next showing
// unless the caller sets others.
class frmReportByClientAndDate final
    : public DatedCriteria<RecordsCriteriaOf<CriteriaContract::ReportByClientAndDate>> {
    Q_OBJECT
public:
    explicit frmReportByClientAndDate(QWidget* parent = nullptr);
    ~frmReportByClientAndDate() override;

    // False disables the records-to-report choice and, at load, sets ReportType to 0.
    void setPromptForReportType(bool vblnNewValue) override { m_promptForReportType = vblnNewValue; }

private:
    void Form_Load() override;
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmReportByClientAndDate> ui;
    bool m_promptForReportType = false;
};
