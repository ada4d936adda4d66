#pragma once

#include "PlaceholderRecorder.h"
#include "ui/windows/ReportContracts.h"

#include <QWidget>
#include <type_traits>

// Stand-in for a report the main window launches: it records its inputs, its
// ExecuteReport and its preview, and has the members of the report kinds it is made of. Its
// members carry no `override`: each serves whichever of the kinds declares it, and is a plain
// member where none does. A checked ExecuteReport (Result bool) answers values["ExecuteReport"],
// true unless a test scripts otherwise.
template <typename Result, typename... Kinds>
class PlaceholderReportOf final : public QWidget, public PlaceholderRecorder, public Kinds... {
public:
    explicit PlaceholderReportOf(const QString& name)
    {
        setObjectName(name);
        setWindowTitle(name);
        values.insert(QStringLiteral("ExecuteReport"), true);
    }

    void setClientID(const QString& vstrNewValue) { record(QStringLiteral("ClientID"), vstrNewValue); }
    void setVolunteerID(const QString& vstrNewValue) { record(QStringLiteral("VolunteerID"), vstrNewValue); }
    void setSQL(const QString& vstrNewValue) { record(QStringLiteral("SQL"), vstrNewValue); }
    void setReportType(int vintNewValue) { record(QStringLiteral("ReportType"), vintNewValue); }
    void setHideSSN(bool vblnNewValue) { record(QStringLiteral("HideSSN"), vblnNewValue); }
    void setGroupBy(int vintNewValue) { record(QStringLiteral("GroupBy"), vintNewValue); }
    void setStartDate(const QString& vstrNewValue) { record(QStringLiteral("StartDate"), vstrNewValue); }
    void setEndDate(const QString& vstrNewValue) { record(QStringLiteral("EndDate"), vstrNewValue); }
    void setExportToFile(bool vblnNewValue) { record(QStringLiteral("ExportToFile"), vblnNewValue); }
    void setOrientation(ReportContract::Orientation vintNewValue)
    {
        record(QStringLiteral("Orientation"), int(vintNewValue));
    }

    Result ExecuteReport()
    {
        calls << QStringLiteral("ExecuteReport");
        if constexpr (std::is_same_v<Result, bool>)
            return values.value(QStringLiteral("ExecuteReport")).toBool();
    }

    void ShowModal() { showModally(); }
};

// The kinds whose ExecuteReport has no result.
using PlaceholderReport =
    PlaceholderReportOf<void, ReportContract::ClientRecords, ReportContract::GroupedClientRecords,
                        ReportContract::ClientHistory, ReportContract::VolunteerRecords,
                        ReportContract::GroupedVolunteerRecords, ReportContract::VolunteerService,
                        ReportContract::ClientBreakdown, ReportContract::GroceryLog>;

// The kinds whose ExecuteReport tells whether there is a report to show.
using PlaceholderCheckedReport =
    PlaceholderReportOf<bool, ReportContract::ClientActivity, ReportContract::ActivityByCategory>;
