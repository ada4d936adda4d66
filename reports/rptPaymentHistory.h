#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

// The payment history by client: for each client with an amount paid in the date range, its
// payments by date (date, type, amount paid, amount requested, comments) and their sums; the
// number of clients and the sums over all of them at the end.
class rptPaymentHistory final : public DatedReportOf<ClientReportOf<ReportContract::ClientHistory>> {
public:
    explicit rptPaymentHistory(QWidget* parent = nullptr);

    // Sets the date caption (an empty start date is every date), reads the clients with their
    // payments in the range, keeps those with an amount paid ($0.00 counts, none does not),
    // binds them and shows or hides the Social Security number; errors are reported under
    // "rptPaymentHistory.ExecuteReport".
    void ExecuteReport() override;
};
