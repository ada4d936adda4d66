#pragma once

#include <QString>

// The reports of the Reports menu as the main window drives them, as interfaces the compiler
// checks: on the report's one instance it sets the inputs (plain stored values until
// ExecuteReport reads them), calls ExecuteReport, which builds and binds the data and reports
// its own failures, then shows the preview modally. Each kind of report is made of the member
// groups below; the main window finds the kind on the report (DataWindow::member). The codes
// are those of CriteriaContracts.h; dates are text in the form m/d/yyyy.
namespace ReportContract {

enum class Orientation { Portrait = 1, Landscape = 2 };

// The records of a client window: its current client's key (for code 2) and its query (for
// code 1).
class ClientSource {
public:
    virtual ~ClientSource() = default;
    virtual void setClientID(const QString& vstrNewValue) = 0;
    virtual void setSQL(const QString& vstrNewValue) = 0;
    virtual void setReportType(int vintNewValue) = 0;
};

// The same for a volunteer window.
class VolunteerSource {
public:
    virtual ~VolunteerSource() = default;
    virtual void setVolunteerID(const QString& vstrNewValue) = 0;
    virtual void setSQL(const QString& vstrNewValue) = 0;
    virtual void setReportType(int vintNewValue) = 0;
};

// True hides the Social Security numbers (the detail report also the driver's licence numbers).
class HidesSSN {
public:
    virtual ~HidesSSN() = default;
    virtual void setHideSSN(bool vblnNewValue) = 0;
};

// 1 groups by city, any other value by ZIP code.
class Grouped {
public:
    virtual ~Grouped() = default;
    virtual void setGroupBy(int vintNewValue) = 0;
};

class Dated {
public:
    virtual ~Dated() = default;
    virtual void setStartDate(const QString& vstrNewValue) = 0;
    virtual void setEndDate(const QString& vstrNewValue) = 0;
};

// A report that is shown whether or not building its data worked.
class Shown {
public:
    virtual ~Shown() = default;
    virtual void ExecuteReport() = 0;
    // The preview; returns when the user closes it.
    virtual void ShowModal() = 0;
};

// A report that is shown only when ExecuteReport answers true.
class ShownWhenBuilt {
public:
    virtual ~ShownWhenBuilt() = default;
    virtual bool ExecuteReport() = 0;
    virtual void ShowModal() = 0;
};

// rptClientList, rptClientDetail.
class ClientRecords : public ClientSource, public HidesSSN, public Shown {};
// rptClientListGrouped.
class GroupedClientRecords : public ClientSource, public HidesSSN, public Grouped, public Shown {};
// rptFoodService, rptPaymentHistory: the clients with their history in the dates.
class ClientHistory : public ClientSource, public HidesSSN, public Dated, public Shown {};
// rptClientActivity: an empty start date means all dates; not shown when gathering or merging
// the data failed.
class ClientActivity : public ClientSource, public HidesSSN, public Dated, public ShownWhenBuilt {};
// rptVolunteerList, rptVolunteerDetail.
class VolunteerRecords : public VolunteerSource, public Shown {};
// rptVolunteerListGrouped.
class GroupedVolunteerRecords : public VolunteerSource, public Grouped, public Shown {};
// rptVolunteerService: the volunteers with their service that overlaps the dates.
class VolunteerService : public VolunteerSource, public Dated, public Shown {};

// rptDailyActivity, rptMonthlyActivity: laid out for a landscape page, which the caller sets
// before ExecuteReport. ExecuteReport is false when there was nothing to report (after the
// report's own message) or the build failed; the preview is for true without export.
class ActivityByCategory : public Dated, public ShownWhenBuilt {
public:
    // The activity code: 1 food service, 2 payments, any other value both.
    virtual void setReportType(int vintNewValue) = 0;
    // True writes the rows to a comma-separated file and opens it instead of binding them.
    virtual void setExportToFile(bool vblnNewValue) = 0;
    virtual void setOrientation(Orientation vintNewValue) = 0;
};

// rptDemographics, rptDemographics2, rptGeographicSummary, rptGeographicSummary2.
class ClientBreakdown : public Dated, public Shown {
public:
    // The breakdown code.
    virtual void setReportType(int vintNewValue) = 0;
};

// rptGroceryLog, rptGroceryLog2: the food service visits of the dates.
class GroceryLog : public Dated, public Shown {};

} // namespace ReportContract
