#include "ui/dialogs/ReadProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

// A read this short ends before the user looks for a way to stop it.
constexpr int barAfterMilliseconds = 700;
// How often the wait looks whether the read has ended.
constexpr int lookEveryMilliseconds = 5;

} // namespace

void ReadProgress::wait(const std::function<bool()>& finished, const std::function<void()>& cancel)
{
    QElapsedTimer since;
    since.start();
    QEventLoop loop;
    QTimer look;
    look.setInterval(lookEveryMilliseconds);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (finished() || since.elapsed() >= barAfterMilliseconds)
            loop.quit();
    });
    look.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (finished())
        return;

    QProgressDialog bar(QStringLiteral("Reading the report's data..."), QStringLiteral("Cancel"), 0, 0,
                        QApplication::activeWindow());
    bar.setWindowTitle(QApplication::applicationName());
    bar.setWindowModality(Qt::ApplicationModal);
    bar.setMinimumDuration(0);
    bar.setAutoReset(false);
    bar.setAutoClose(false);
    QObject::connect(&bar, &QProgressDialog::canceled, &bar, [&] {
        bar.setLabelText(QStringLiteral("Cancelling..."));
        if (auto* button = bar.findChild<QPushButton*>())
            button->setEnabled(false);
        cancel();
    });
    QObject::disconnect(&look, nullptr, &loop, nullptr);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (finished())
            loop.quit();
    });
    // The hourglass of the work stays on the other windows; the bar takes the arrow.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    bar.show();
    loop.exec();
    QApplication::restoreOverrideCursor();
}
