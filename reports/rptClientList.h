#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The client list: one line per client (key, full name, Social Security number, full address,
// home phone), ordered by last name, for all clients, the rows of the calling window's query
// or its current record; the number of clients listed at the end.
class rptClientList final : public ClientReportOf<ReportContract::ClientRecords> {
public:
    explicit rptClientList(QWidget* parent = nullptr);

    // Reads the clients and binds them, and shows or hides the Social Security number; errors
    // are reported under "rptClientList.ExecuteReport".
    void ExecuteReport() override;
};
