#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The food service history by client: for each client with food service in the date range,
// its rows by date (date, type, bags, comments) and its bags; the number of clients and all
// their bags at the end.
class rptFoodService final : public DatedReportOf<ClientReportOf<ReportContract::ClientHistory>> {
public:
    explicit rptFoodService(QWidget* parent = nullptr);

    // Sets the date caption (an empty start date is every date), reads the clients with their
    // food service in the range, keeps those with bags counted (0 bags counts, none does not),
    // binds them and shows or hides the Social Security number; errors are reported under
    // "rptFoodService.ExecuteReport".
    void ExecuteReport() override;
};
