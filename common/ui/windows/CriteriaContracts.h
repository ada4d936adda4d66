#pragma once

#include <QString>

// The criteria dialogs that the main window shows before a report of its Reports menu runs,
// as interfaces the compiler checks. Each dialog is made of the member groups below; the main
// window finds the dialog's kind on its one instance (DataWindow::member), sets the inputs,
// shows it modally (Forms::showModal), reads OKPressed and, when it is true, the results, all
// before the dialog unloads (some results are read from its controls at that moment).
//
// Codes: records to report 0 all records, 1 the current record set of the client or volunteer
// window, 2 its current record; grouping 0 none, 1 city, 2 ZIP code; activity 1 food service,
// 2 payments, 3 both; breakdown 0 all clients on file, 1 only clients served in the dates.
// Dates travel as text in the form m/d/yyyy.
namespace CriteriaContract {

class Confirmed {
public:
    virtual ~Confirmed() = default;
    // True only when the dialog was left with OK.
    virtual bool OKPressed() const = 0;
};

// The records to report, and the hiding of numbers on the report.
class RecordsToReport {
public:
    virtual ~RecordsToReport() = default;
    // "Client" or "Volunteer", for the captions.
    virtual void setFormType(const QString& vstrNewValue) = 0;
    // The records-to-report code: preselects the option; after OK, the user's choice.
    virtual void setReportType(int vintNewValue) = 0;
    virtual int ReportType() const = 0;
    // True enables the box that hides the numbers.
    virtual void setPromptForHideSSN(bool vblnNewValue) = 0;
    virtual bool HideSSN() const = 0;
};

// False disables the records-to-report choice (no client or volunteer window is open).
class PromptsForReportType {
public:
    virtual ~PromptsForReportType() = default;
    virtual void setPromptForReportType(bool vblnNewValue) = 0;
};

class Grouping {
public:
    virtual ~Grouping() = default;
    // The grouping code: preselects; after OK, the user's choice.
    virtual void setGroupBy(int vintNewValue) = 0;
    virtual int GroupBy() const = 0;
};

// The dates to report: an empty date leaves the dialog's own; after OK, the pickers' dates.
class DateRange {
public:
    virtual ~DateRange() = default;
    virtual void setStartDate(const QString& vstrNewValue) = 0;
    virtual void setEndDate(const QString& vstrNewValue) = 0;
    virtual QString StartDate() const = 0;
    virtual QString EndDate() const = 0;
};

// frmReportBy: client detail and volunteer detail reports.
class ReportBy : public RecordsToReport, public Confirmed {};
// frmReportByGrouped: client list and volunteer list.
class ReportByGrouped : public RecordsToReport, public PromptsForReportType, public Grouping,
                        public Confirmed {};
// frmReportByClientAndDate: client activity, food service history, payment history and
// volunteer service reports. It keeps the dates last accepted while the program runs;
// PromptForReportType False also forces the records-to-report code to 0.
class ReportByClientAndDate : public RecordsToReport, public PromptsForReportType,
                              public DateRange, public Confirmed {};
// frmReportByDate: the two grocery logs.
class ReportByDate : public DateRange, public Confirmed {};

// frmReportByDateAndExport: the daily and monthly activity reports. Both results are read
// from the dialog's check boxes at the moment of reading.
class ReportByDateAndExport : public DateRange, public Confirmed {
public:
    // The activity code.
    virtual int ReportType() const = 0;
    // "Export report data to Excel" is ticked.
    virtual bool ExportToFile() const = 0;
};

// frmReportByClientsServedAndDate: the demographics and geographic summary reports.
class ReportByClientsServedAndDate : public DateRange, public Confirmed {
public:
    // The breakdown code: preselects; after OK, the user's choice.
    virtual void setReportType(int vintNewValue) = 0;
    virtual int ReportType() const = 0;
    // "Include family members in totals?" is ticked at the moment of reading.
    virtual bool IncludeFamilyMembers() const = 0;
};

} // namespace CriteriaContract
