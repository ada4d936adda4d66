#pragma once

#include "RecordsReport.h"
#include "ui/windows/ReportContracts.h"

#include <optional>

// The client activity report: for each client with food service or payments in the date range,
// by full name, its food service and payment rows merged into one list by date (bags on the
// food rows, the amounts paid and requested on the payments) with their totals; the number of
// clients and the grand totals at the end.
class rptClientActivity final : public DatedReportOf<ClientReportOf<ReportContract::ClientActivity>> {
public:
    explicit rptClientActivity(QWidget* parent = nullptr);

    // Sets the date caption (an empty start date is every date), gathers the clients with
    // their food service and payments in the range, merges them and binds the result, and shows
    // or hides the Social Security number. True when the report is bound, also with no client
    // in it; false after a failure, reported under "rptClientActivity." and the procedure
    // (ExecuteReport, GetClientData, PopulateRecordset).
    bool ExecuteReport() override;

private:
    // The clients with food service or a payment dated in the range. False after a reported
    // failure; true with nothing in `source` when the opening service failed (it has reported
    // why) or the user cancelled.
    bool GetClientData(std::optional<report::RowSet>& source);
    // Makes `merged` the source's clients by full name, each with the chapter chapServices: its
    // food service and payments in the range, sorted together by date, read as the report is
    // laid out, a client at a time, and held nowhere else.
    bool PopulateRecordset(const std::optional<report::RowSet>& source, std::optional<report::RowSet>& merged);
};
