#pragma once

#include "FakePrompter.h"
#include "db/LongRead.h"
#include "ui/dialogs/ReadProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

// While it lives, long reads wait as in the program's windows (ReadProgress), and Cancel is
// pressed on the bar as soon as it shows.
class CancelledReads {
public:
    CancelledReads()
    {
        LongRead::setWaiting(&m_progress);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* bar = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                m_sawTheBar = true;
                if (auto* button = bar->findChild<QPushButton*>(); button && button->isEnabled())
                    button->click();
            }
        });
        m_timer.start(20);
    }
    ~CancelledReads()
    {
        m_timer.stop();
        LongRead::setWaiting(nullptr);
    }
    CancelledReads(const CancelledReads&) = delete;
    CancelledReads& operator=(const CancelledReads&) = delete;

    // The bar showed.
    bool sawTheBar() const { return m_sawTheBar; }

private:
    ReadProgress m_progress;
    QTimer m_timer;
    bool m_sawTheBar = false;
};

// Shows the report as the main window does (ShowModal) and closes it at once; true when it
// showed.
template <typename Report>
bool showsModally(Report& report);

// The report's run ended as the user's Cancel ends it: the bar showed, nothing is bound, nothing
// was reported, the busy pointer is gone and the report does not show.
template <typename Report>
bool endedByCancel(Report& report, const CancelledReads& reads, const FakePrompter& prompter)
{
    return reads.sawTheBar() && !report.DataSource() && prompter.messages.isEmpty() && !QGuiApplication::overrideCursor()
        && !showsModally(report);
}

template <typename Report>
bool showsModally(Report& report)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == &report) {
            shown = true;
            report.close();
        }
    });
    report.ShowModal();
    return shown;
}
