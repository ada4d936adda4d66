#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The volunteer detail report: a page per volunteer with every field of the volunteer and the
// description of its type; the number of volunteers at the end.
class rptVolunteerDetail final : public VolunteerReportOf<ReportContract::VolunteerRecords> {
public:
    explicit rptVolunteerDetail(QWidget* parent = nullptr);

    // Reads the volunteers and binds them; errors are reported under
    // "rptVolunteerDetail.ExecuteReport".
    void ExecuteReport() override;
};
