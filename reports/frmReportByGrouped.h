#pragma once

#include "CriteriaDialog.h"

#include <memory>

namespace Ui {
class frmReportByGrouped;
}

// The criteria of the client list and volunteer list: the records to report, the grouping
// (none, city, ZIP code) and the hiding of Social Security numbers.
class frmReportByGrouped final : public RecordsCriteriaOf<CriteriaContract::ReportByGrouped> {
    Q_OBJECT
public:
    explicit frmReportByGrouped(QWidget* parent = nullptr);
    ~frmReportByGrouped() override;

    // False disables the records-to-report choice; ReportType keeps its value.
    void setPromptForReportType(bool vblnNewValue) override { m_promptForReportType = vblnNewValue; }
    void setGroupBy(int vintNewValue) override { m_groupBy = vintNewValue; }
    int GroupBy() const override { return m_groupBy; }

private:
    void Form_Load() override;
    void PopulateControls();
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmReportByGrouped> ui;
    bool m_promptForReportType = false;
    int m_groupBy = 0;
};
