#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The volunteer list: one line per volunteer (key, full name, full address, home and work
// phone), ordered by last name, for all volunteers, the rows of the calling window's query or
// its current record; the number of volunteers listed at the end.
class rptVolunteerList final : public VolunteerReportOf<ReportContract::VolunteerRecords> {
public:
    explicit rptVolunteerList(QWidget* parent = nullptr);

    // Reads the volunteers and binds them; errors are reported under
    // "rptVolunteerList.ExecuteReport".
    void ExecuteReport() override;
};
