#pragma once

#include "rptDailyActivity.h"
#include "rptMonthlyActivity.h"
#include "ui/dialogs/frmDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

// The activity report of that name ("rptDailyActivity" or "rptMonthlyActivity") with its inputs
// set as the main window sets them.
inline std::unique_ptr<ActivityReport> activityReport(const QString& name, int reportType, const QString& startDate,
                                                      const QString& endDate, bool exportToFile = false)
{
    std::unique_ptr<ActivityReport> report;
    if (name == QLatin1String("rptDailyActivity"))
        report = std::make_unique<rptDailyActivity>();
    else
        report = std::make_unique<rptMonthlyActivity>();
    report->setStartDate(startDate);
    report->setEndDate(endDate);
    report->setReportType(reportType);
    report->setExportToFile(exportToFile);
    report->setOrientation(ReportContract::Orientation::Landscape);
    return report;
}

// While it lives, answers every notice the moment it shows modally: records its caption and
// text ("caption|text"), runs whileShown, and presses OK, so that no test waits on one.
class NoticeWatcher : public QObject {
public:
    NoticeWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* notice = qobject_cast<frmDialog*>(QApplication::activeModalWidget());
            if (!notice)
                return;
            shown << notice->windowTitle() + QLatin1Char('|') + notice->DialogText();
            if (whileShown)
                whileShown();
            notice->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        m_timer.start(10);
    }

    QStringList shown;
    std::function<void()> whileShown;

private:
    QTimer m_timer;
};
