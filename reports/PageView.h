#pragma once

#include "engine/ReportLayout.h"

#include <QAbstractScrollArea>
#include <vector>

// The pages of a report one below the other, as paper on a grey desk: only the pages on screen
// are asked for and drawn, so a report of thousands of pages shows as fast as one of a few, and
// more pages can come in while it shows.
class PageView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, Page };

    // `pages` must outlive the view.
    explicit PageView(const report::PageSource& pages, QWidget* parent = nullptr);

    // The pages (1-based) shown, at least partly, top to bottom.
    QList<int> pagesOnScreen() const;
    // 1-based; 0 while there are no pages.
    int currentPage() const { return m_current; }
    // Scrolls the page's top into view; a number beyond the pages goes to the nearest one.
    void setCurrentPage(int page);

    // The paper's width fits the view, or the whole sheet does, whatever the view's size.
    void setFit(Fit fit);
    // A fixed scale: 1 shows the paper at its size on the screen.
    void setZoom(double factor);
    // The scale the pages show at now, fitted or fixed: 1 is the paper at its size.
    double zoom() const;
    // A sheet's size on the screen, in pixels.
    QSize pageSize() const;

    // Tells the view that pages came in (the scroll range grows) or that the pages it has drawn
    // changed (`redraw`: the number of pages they print is known).
    void pagesChanged(bool redraw);

Q_SIGNALS:
    void currentPageChanged(int page);
    // The user moved the pages (the scroll bar, the wheel), not a command of the view's.
    void userScrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerTwip() const;
    int pageTop(int index) const;
    QRect pageRect(int index) const; // in the viewport
    void updateScrollBars();
    int mostVisiblePage() const;
    const report::Page& page(int index) const;

    const report::PageSource& m_pages;
    Fit m_fit = Fit::Width;
    double m_zoom = 1;
    int m_current = 0;
    bool m_scrolling = false; // the view scrolls itself to a page
    bool m_adjusting = false; // the view's scroll range changes under the pages shown
    // The pages drawn last, laid out once for as long as they stay on screen.
    mutable std::vector<std::pair<int, report::Page>> m_drawn;
};
