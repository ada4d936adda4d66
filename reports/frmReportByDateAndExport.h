#pragma once

#include "CriteriaDialog.h"
#include "DatedCriteria.h"

#include <memory>

namespace Ui {
class frmReportByDateAndExport;
}

// The criteria of the daily and monthly activity reports: food service, payments or both, the
// dates, and whether the data goes to a file instead of the preview.
class frmReportByDateAndExport final
    : public DatedCriteria<CriteriaDialogOf<CriteriaContract::ReportByDateAndExport>> {
    Q_OBJECT
public:
    explicit frmReportByDateAndExport(QWidget* parent = nullptr);
    ~frmReportByDateAndExport() override;

    // From the two boxes as they stand: 3 both, 1 "Food Service", 2 "Payment History", 0 none.
    int ReportType() const override;
    bool ExportToFile() const override;

private:
    void Form_Load() override;
    // Refuses to go on with neither box ticked.
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmReportByDateAndExport> ui;
};
