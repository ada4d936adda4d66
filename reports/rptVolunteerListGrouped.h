#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The volunteer list grouped by city or ZIP code, as the grouped client list.
class rptVolunteerListGrouped final : public VolunteerReportOf<ReportContract::GroupedVolunteerRecords> {
public:
    explicit rptVolunteerListGrouped(QWidget* parent = nullptr);

    // 1 groups by city, any other value by ZIP code.
    void setGroupBy(int vintNewValue) override { m_groupBy = vintNewValue; }

    // Sets the captions of the grouping, reads and groups the volunteers and binds them;
    // errors are reported under "rptVolunteerListGrouped.ExecuteReport".
    void ExecuteReport() override;

private:
    int m_groupBy = 0;
};
