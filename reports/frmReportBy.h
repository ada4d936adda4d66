#pragma once

#include "CriteriaDialog.h"

#include <memory>

namespace Ui {
class frmReportBy;
}

// The criteria of the client detail and volunteer detail reports: the records to report and
// the hiding of Social Security and driver's licence numbers.
class frmReportBy final : public RecordsCriteriaOf<CriteriaContract::ReportBy> {
    Q_OBJECT
public:
    explicit frmReportBy(QWidget* parent = nullptr);
    ~frmReportBy() override;

private:
    void Form_Load() override;
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmReportBy> ui;
};
