/*
 * Keeps a report as a list of page starts and lays a page out again whenever it is asked for.
 * layOutNext runs the layouter with no page to fill, files the start it used in `starts` and holds
 * the following one in `next`; page() replays a filed start into a fresh Page. An exception from
 * either goes through fail() to breakOff(), which ends the layout for good. The state sits behind
 * m_layout, so the const page() can record a break too.
 */
#include "engine/ReportPages.h"

#include "core/TovaroError.h"
#include "core/basErrorHandler.h"
#include "engine/Layouter.h"
#include "engine/TextMeasurer.h"

namespace report {

struct ReportPages::Layout {
    // What the layouter reads, held here so that it stays as it was.
    const ReportDefinition definition;
    const std::optional<RowSet> data;
    const std::unique_ptr<TextMeasurer> measurer;
    Layouter layouter;
    std::vector<Layouter::PageStart> starts;   // of the pages laid out
    std::optional<Layouter::PageStart> next;   // of the page to lay out next; none at the end
    // `next` is also empty after a break, so the end is recorded apart; it stays true when a page
    // breaks later, while it is drawn.
    bool toTheEnd = false;
    bool broken = false;
    bool changed = false;
    QString failure;
    std::function<void()> onBreak;

    // The order of the members matters: the layouter is built from the three before it, and `next`
    // comes last because it already calls the layouter.
    Layout(const ReportDefinition& of, const RowSet* rows, std::unique_ptr<TextMeasurer> by, const QDate& today)
        : definition(of), data(rows ? std::optional<RowSet>(*rows) : std::nullopt), measurer(std::move(by)),
          layouter(definition, data ? &*data : nullptr, *measurer, today), next(layouter.firstPage())
    {
    }
};

ReportPages::ReportPages(const ReportDefinition& definition, const RowSet* data, std::unique_ptr<TextMeasurer> measurer,
                         const QDate& today)
    : m_layout(std::make_unique<Layout>(definition, data, std::move(measurer), today))
{
}

ReportPages::ReportPages(ReportPages&&) noexcept = default;
ReportPages& ReportPages::operator=(ReportPages&&) noexcept = default;
// Defaulted here and not in the header, because unique_ptr needs the complete Layout to destroy
// it.
ReportPages::~ReportPages() = default;

bool ReportPages::layOutNext()
{
    if (!m_layout->next)
        return false;
    std::optional<Layouter::PageStart> after;
    try {
        after = m_layout->layouter.layOutPage(*m_layout->next, nullptr);
    } catch (const std::exception& e) {
        fail(e);
        return false;
    }
    // Reached only when the page could be laid out, so `starts` never gains a page that failed in
    // this pass.
    m_layout->starts.push_back(std::move(*m_layout->next));
    m_layout->next = std::move(after);
    m_layout->toTheEnd = !m_layout->next;
    return true;
}

bool ReportPages::complete() const
{
    return !m_layout->next;
}

bool ReportPages::laidOutToTheEnd() const
{
    return m_layout->toTheEnd;
}

QString ReportPages::incomplete(QString reason)
{
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return QStringLiteral("This report could not be read to its end: %1. Only the pages read are shown; run it again.")
        .arg(reason);
}

bool ReportPages::whole() const
{
    return !m_layout->broken;
}

bool ReportPages::changed() const
{
    return m_layout->changed;
}

QString ReportPages::failure() const
{
    return m_layout->failure;
}

QString ReportPages::unreadNotice() const
{
    return m_layout->definition.unread ? m_layout->definition.unread->notice() : QString();
}

void ReportPages::giveUp(const QString& reason)
{
    breakOff(reason);
}

void ReportPages::setOnBreak(std::function<void()> told)
{
    m_layout->onBreak = std::move(told);
}

void ReportPages::fail(const std::exception& e) const
{
    if (hasNumber(e, TovaroErrorNumber::ChangedWhileRead)) {
        // A change found after the pages broke for another reason is not flagged, so the first
        // cause stands.
        if (!m_layout->broken)
            m_layout->changed = true;
        breakOff(describe(e));
        return;
    }
    if (m_layout->broken)
        return;
    const QString failure = incomplete(describe(e));
    // The pages are marked broken before the error is handled: a further failure during
    // HandleError returns early above and is not reported again.
    breakOff(failure);
    // The box says what the preview says, with where the error was raised.
    basErrorHandler::SetError(e);
    basErrorHandler::SetError(basErrorHandler::Err().number, failure, basErrorHandler::Err().line);
    basErrorHandler::HandleError(m_layout->definition.name + QStringLiteral(".Preview"), true, QString(), false);
}

void ReportPages::breakOff(const QString& failure) const
{
    m_layout->next.reset();
    // The first break sets the reason and calls back; later ones leave both alone.
    if (std::exchange(m_layout->broken, true))
        return;
    m_layout->failure = failure;
    if (m_layout->onBreak)
        m_layout->onBreak();
}

Orientation ReportPages::orientation() const
{
    return m_layout->layouter.orientation();
}

int ReportPages::pageCount() const
{
    return int(m_layout->starts.size());
}

Page ReportPages::page(int index) const
{
    Page page;
    // The rows of another state of the file are no part of this report.
    if (m_layout->changed)
        return page;
    try {
        m_layout->layouter.layOutPage(m_layout->starts.at(size_t(index)), &page);
    } catch (const std::exception& e) {
        fail(e);
    }
    // Tested after the layout, so a page that has just failed prints "…" and not a total.
    resolvePageCount(page, complete() && whole() ? QString::number(pageCount()) : QStringLiteral("…"));
    return page;
}

} // namespace report
