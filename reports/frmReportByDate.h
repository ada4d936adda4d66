/*
 * Declares a dialog that asks for a date range and nothing else.
 */
#pragma once

#include "CriteriaDialog.h"
#include "DatedCriteria.h"

#include <memory>

namespace Ui {
class frmReportByDate;
}

// The criteria of the two grocery logs: the dates.
class frmReportByDate final : public DatedCriteria<CriteriaDialogOf<CriteriaContract::ReportByDate>> {
    Q_OBJECT
public:
    explicit frmReportByDate(QWidget* parent = nullptr);
    // Defined in the source file, because deleting `ui` needs the complete Ui type.
    ~frmReportByDate() override;

private:
    void Form_Load() override;
    void cmdOk_Click() override;

    std::unique_ptr<Ui::frmReportByDate> ui;
};
