#pragma once

#include "ActivityStyle.h"
#include "ReportFrame.h"
#include "ui/windows/ReportContracts.h"

// An activity report by category (rptDailyActivity, rptMonthlyActivity): for the dates and the
// services chosen, one row per day or month with the bags or money, the families and the people
// of each category, the period's totals and the range's totals. It shows at most 13 category
// columns, the 13th then "Other"; written to a file instead, every category keeps its column.
class ActivityReport : public ReportOf<ReportContract::ActivityByCategory> {
public:
    void setStartDate(const QString& vstrNewValue) override { m_startDate = vstrNewValue; }
    void setEndDate(const QString& vstrNewValue) override { m_endDate = vstrNewValue; }
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }
    void setExportToFile(bool vblnNewValue) override { m_exportToFile = vblnNewValue; }
    void setOrientation(ReportContract::Orientation vintNewValue) override;

    // Builds the figures; with ExportToFile writes them to a file and opens it, else binds them
    // and sets the captions and totals. False when nothing was found in the range (after the
    // message box) or a step failed (reported under the report's name and the step).
    bool ExecuteReport() override;

protected:
    ActivityReport(const Activity::ReportStyle& style, QWidget* parent);

private:
    void ShowTooManyCategoriesMessage();
    void SetReportHeadings(const Activity::ActivityData& data, const QDate& start, const QDate& end);
    void SetGrandTotalLabels(const Activity::ActivityData& data);
    void ExportData(const Activity::ActivityData& data, const QDate& start, const QDate& end);

    const Activity::ReportStyle& m_style;
    QString m_startDate;
    QString m_endDate;
    int m_reportType = 0;
    bool m_exportToFile = false;
};
