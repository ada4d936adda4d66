#include "engine/ReportPages.h"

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
    bool failed = false;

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
    m_layout->starts.push_back(std::move(*m_layout->next));
    m_layout->next = std::move(after);
    return true;
}

bool ReportPages::complete() const
{
    return !m_layout->next;
}

void ReportPages::fail(const std::exception& e) const
{
    m_layout->next.reset();
    if (std::exchange(m_layout->failed, true))
        return;
    basErrorHandler::ReportError(m_layout->definition.name + QStringLiteral(".Preview"), e);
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
    try {
        m_layout->layouter.layOutPage(m_layout->starts.at(size_t(index)), &page);
    } catch (const std::exception& e) {
        fail(e);
    }
    resolvePageCount(page, complete() ? QString::number(pageCount()) : QStringLiteral("…"));
    return page;
}

} // namespace report
