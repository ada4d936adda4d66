#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The volunteer service report: for each volunteer with service in the date range, the service
// entries by start date (start and end date, type, hours, comments); the number of volunteers
// at the end.
class rptVolunteerService final : public DatedReportOf<VolunteerReportOf<ReportContract::VolunteerService>> {
public:
    explicit rptVolunteerService(QWidget* parent = nullptr);

    // Sets the date caption (an empty start date is every date), reads the volunteers with the
    // service entries that overlap the range (an entry without an end date is still going) and
    // binds those that have any; errors are reported under "rptVolunteerService.ExecuteReport".
    void ExecuteReport() override;
};
