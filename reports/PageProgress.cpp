#include "PageProgress.h"

#include "engine/ReportPages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <climits>

namespace {

constexpr int shownAfter = 500; // milliseconds: a short step shows no bar
constexpr int eventsEvery = 50; // milliseconds between the window's events while laying out

} // namespace

PageProgress::PageProgress(QWidget* window, const QString& title)
    : m_dialog(std::make_unique<QProgressDialog>(window))
{
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    // Shown by step() alone: QProgressDialog's own timer would show the bar from any event loop,
    // that of an error box included, over the box (see tst_reportreading::aLockWhileAPdfIsWritten...).
    m_dialog->setMinimumDuration(INT_MAX);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_since.start();
}

PageProgress::~PageProgress() = default;

bool PageProgress::cancelled() const
{
    return m_dialog && m_dialog->wasCanceled();
}

void PageProgress::close()
{
    m_dialog.reset();
}

bool PageProgress::step(int page, int count, const QString& text)
{
    m_dialog->setMaximum(count);
    m_dialog->setLabelText(text);
    m_dialog->setValue(page);
    if (m_dialog->isHidden() && !cancelled() && m_since.elapsed() >= shownAfter)
        m_dialog->show();
    QCoreApplication::processEvents();
    return !cancelled();
}

bool PageProgress::layOutRest(report::ReportPages& pages, const std::function<void()>& laidOut)
{
    // How many pages there are is what this step finds out: the bar runs without an end.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (bool more = true; more;) {
        more = pages.layOutNext();
        if (!more || sinceEvents.elapsed() >= eventsEvery) {
            laidOut();
            if (!step(0, 0, QStringLiteral("Laying out page %1...").arg(pages.pageCount())))
                return false;
            sinceEvents.restart();
        }
    }
    return true;
}

report::Progress PageProgress::writing()
{
    return [this](int page, int count) {
        return step(page - 1, count, QStringLiteral("Writing page %1 of %2...").arg(page).arg(count));
    };
}
