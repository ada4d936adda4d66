/*
 * Lays the sheets out in one column and derives their places from the scale and the scroll bars:
 * pixelsPerTwip gives the sheet size, that gives each sheet's rectangle, and the rectangles decide
 * which pages are painted and which one counts as current. No sheet position is stored, so a
 * change of scale, view size or page count has to pass through updateScrollBars before scrolling
 * relies on the ranges. Moves of the scroll bars arrive in scrollContentsBy, where two flags tell
 * the view's own moves from the user's.
 */
#include "PageView.h"

#include "core/ErrorTraps.h"
#include "core/Twips.h"
#include "engine/ReportPainter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

constexpr int gap = 12;       // pixels of desk around each sheet
constexpr size_t keptPages = 8; // more than a screen ever shows

} // namespace

PageView::PageView(const report::PageSource& pages, QWidget* parent) : QAbstractScrollArea(parent), m_pages(pages)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    m_current = m_pages.pageCount() > 0 ? 1 : 0;
    updateScrollBars();
}

// Example at 96 dots per inch, with 1440 twips to the inch: a viewport 840 pixels wide leaves 816
// between the gaps, so paper 12240 twips wide fits at 816 / 12240, which zoom() gives as 1. The
// floor of 0.01 keeps the scale positive when the viewport is smaller than its gaps.
double PageView::pixelsPerTwip() const
{
    const double atSize = logicalDpiX() / Twips::perInch;
    const QSize paper = report::paperSize(m_pages.orientation());
    const QSize room = viewport()->size() - QSize(2 * gap, 2 * gap);
    switch (m_fit) {
    case Fit::Width:
        return std::max(0.01, double(room.width()) / paper.width());
    case Fit::Page:
        return std::max(0.01, std::min(double(room.width()) / paper.width(), double(room.height()) / paper.height()));
    case Fit::None:
        break;
    }
    return atSize * m_zoom;
}

double PageView::zoom() const
{
    return pixelsPerTwip() * Twips::perInch / logicalDpiX();
}

QSize PageView::pageSize() const
{
    const QSize paper = report::paperSize(m_pages.orientation());
    const double scale = pixelsPerTwip();
    return {int(std::lround(paper.width() * scale)), int(std::lround(paper.height() * scale))};
}

// Sheets 1000 pixels high start at 12, 1024 and 2036; the index one past the last page gives the
// height of the whole column, which updateScrollBars uses.
int PageView::pageTop(int index) const
{
    return gap + index * (pageSize().height() + gap);
}

QRect PageView::pageRect(int index) const
{
    const QSize size = pageSize();
    const int left = std::max(gap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    return {QPoint(left, pageTop(index) - verticalScrollBar()->value()), size};
}

void PageView::updateScrollBars()
{
    // Narrowing a range can move a bar's value, which leads to scrollContentsBy; the flag keeps
    // that from being signalled as userScrolled.
    const QScopedValueRollback adjusting(m_adjusting, true);
    const QSize size = pageSize();
    const int height = pageTop(m_pages.pageCount());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

QList<int> PageView::pagesOnScreen() const
{
    QList<int> shown;
    const int stride = pageSize().height() + gap;
    const int first = std::max(0, (verticalScrollBar()->value() - gap) / std::max(1, stride));
    for (int index = first; index < m_pages.pageCount(); ++index) {
        const QRect rect = pageRect(index);
        if (rect.top() >= viewport()->height())
            break;
        if (rect.bottom() >= 0)
            shown << index + 1;
    }
    return shown;
}

// The page that shows the most of itself; the first of those that show alike.
int PageView::mostVisiblePage() const
{
    int best = m_current;
    int shown = -1;
    for (const int page : pagesOnScreen()) {
        const int visible = pageRect(page - 1).intersected(viewport()->rect()).height();
        if (visible > shown) {
            best = page;
            shown = visible;
        }
    }
    return best;
}

void PageView::setCurrentPage(int page)
{
    // std::clamp needs a lower bound no greater than the upper one, which 1 and 0 are not.
    if (m_pages.pageCount() == 0)
        return;
    page = std::clamp(page, 1, m_pages.pageCount());
    // Near the end the range may stop the scroll before the sheet reaches the top; without the
    // flag, scrollContentsBy would then pick the page that shows most instead of the one asked
    // for.
    m_scrolling = true;
    verticalScrollBar()->setValue(pageTop(page - 1) - gap);
    m_scrolling = false;
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(m_current);
    }
}

void PageView::setFit(Fit fit)
{
    m_fit = fit;
    // The range for the new scale comes first, since setValue is held within it.
    updateScrollBars();
    setCurrentPage(m_current);
    viewport()->update();
}

void PageView::setZoom(double factor)
{
    m_zoom = factor;
    setFit(Fit::None);
}

void PageView::pagesChanged(bool redraw)
{
    // Pages read again from the start may be none.
    const int current = std::min(std::max(m_current, 1), m_pages.pageCount());
    if (current != m_current) {
        m_current = current;
        Q_EMIT currentPageChanged(m_current);
    }
    updateScrollBars();
    if (redraw) {
        m_drawn.clear();
        viewport()->update();
    }
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    // A fitted page keeps the page it showed.
    if (m_fit != Fit::None)
        setCurrentPage(m_current);
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (m_scrolling)
        return;
    if (!m_adjusting)
        Q_EMIT userScrolled();
    const int page = mostVisiblePage();
    if (page != m_current) {
        m_current = page;
        Q_EMIT currentPageChanged(m_current);
    }
}

// The reference holds only until the next call, which may erase or move the stored pages. Once
// keptPages are held, the one laid out longest ago makes room.
const report::Page& PageView::page(int index) const
{
    for (const auto& [number, drawn] : m_drawn)
        if (number == index)
            return drawn;
    if (m_drawn.size() >= keptPages)
        m_drawn.erase(m_drawn.begin());
    m_drawn.emplace_back(index, m_pages.page(index));
    return m_drawn.back().second;
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const double scale = pixelsPerTwip();
    for (const int number : pagesOnScreen()) {
        const QRect rect = pageRect(number - 1);
        if (!rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(2, 2), palette().shadow());
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        painter.scale(scale, scale);
        // A page that cannot be laid out (the layout of the pages has said why) stays blank.
        ignoreErrors([&] { report::paintPage(painter, page(number - 1)); });
        painter.restore();
    }
}
