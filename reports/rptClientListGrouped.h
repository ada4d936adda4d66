#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The client list grouped by city or ZIP code: for each group a band with its value and the
// column captions, its clients by last name and their number; the number of clients listed at
// the end.
class rptClientListGrouped final : public ClientReportOf<ReportContract::GroupedClientRecords> {
public:
    explicit rptClientListGrouped(QWidget* parent = nullptr);

    // 1 groups by city, any other value by ZIP code.
    void setGroupBy(int vintNewValue) override { m_groupBy = vintNewValue; }

    // Sets the captions of the grouping, reads and groups the clients and binds them, and
    // shows or hides the Social Security number; errors are reported under
    // "rptClientListGrouped.ExecuteReport".
    void ExecuteReport() override;

private:
    int m_groupBy = 0;
};
