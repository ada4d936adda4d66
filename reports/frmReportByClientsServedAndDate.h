#pragma once

#include "CriteriaDialog.h"
#include "DatedCriteria.h"

#include <memory>

namespace Ui {
class frmReportByClientsServedAndDate;
}

// The criteria of the demographics and geographic summary reports: all clients on file or
// only those served in the dates, family members in the totals, and the dates (which apply to
// the second choice only).
class frmReportByClientsServedAndDate final
    : public DatedCriteria<CriteriaDialogOf<CriteriaContract::ReportByClientsServedAndDate>> {
    Q_OBJECT
public:
    explicit frmReportByClientsServedAndDate(QWidget* parent = nullptr);
    ~frmReportByClientsServedAndDate() override;

    // Not 0 preselects the clients served in the dates; after OK, 0 or 1.
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }
    int ReportType() const override { return m_reportType; }
    bool IncludeFamilyMembers() const override;

private:
    void Form_Load() override;
    void cmdOk_Click() override;
    void EnableDateControls(bool vblnEnable);

    std::unique_ptr<Ui::frmReportByClientsServedAndDate> ui;
    int m_reportType = 0;
};
