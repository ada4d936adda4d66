#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The client detail report: a page per client with every field of the client (the lists'
// descriptions, FEMA contact as Yes or No) and a table of its family members with their ages;
// the number of clients at the end.
class rptClientDetail final : public ClientReportOf<ReportContract::ClientRecords> {
public:
    explicit rptClientDetail(QWidget* parent = nullptr);

    // Reads the clients with their family members and binds them; HideSSN hides the Social
    // Security and driver's licence numbers of clients and family members with their captions.
    // Errors are reported under "rptClientDetail.ExecuteReport".
    void ExecuteReport() override;
};
