#pragma once

#include "engine/ReportPainter.h"

#include <QWidget>
#include <functional>
#include <memory>

class PageProgress;
class PageView;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;

namespace report {
class ReportPages;
}

// The pages of a report on screen, with the commands of the preview window: page navigation
// (the buttons, a box to type a page number in, PgUp, PgDn, Home and End), zoom (a list of
// fits and scales, zoom in and out, Ctrl + and Ctrl -), printing (the system's printers and a
// PDF file) and "Save as PDF". The first page shows as soon as it is laid out; the others are
// laid out from the event loop a few at a time while the window stays in use, and the number of
// pages is known when they are all laid out. Printing and saving lay out what is left first,
// then write the pages one at a time, with a bar of their progress and a Cancel button.
//
// Pages that break (ReportPages::whole) are marked so above them, with what failed, and are
// neither printed nor saved. Where another program saved to the file while the pages read it,
// the report is read again from the start, through `readAgain`, the bar above the pages says so,
// and the page shown stays the page it was where the report still has it; a print or a PDF file
// under way is written again from its first page, and only the whole report is printed or kept.
class ReportPreview final : public QWidget {
    Q_OBJECT
public:
    // The pages of the report read again from the start, told whether every page of the broken
    // ones had been laid out; none when the user cancelled the read.
    using ReadAgain = std::function<std::unique_ptr<report::ReportPages>(bool afterAWholeLayout)>;

    // `title` names the PDF document and, with ".pdf", the file the save dialog proposes. Without
    // `readAgain`, pages that another program's save broke stay broken.
    ReportPreview(std::unique_ptr<report::ReportPages> pages, const QString& title, QWidget* parent = nullptr,
                  ReadAgain readAgain = {});
    ~ReportPreview() override;

    const report::ReportPages& pages() const { return *m_pages; }
    // What the bar above the pages says; empty while it is hidden. Below what it says of the
    // pages, it names the stored values the report could not read (ReportPages::unreadNotice).
    QString notice() const;
    // The bar says that the report was read again from the start, as `how` tells.
    void noteReadAgain(const QString& how);

    // The pages laid out so far; every page once layoutComplete().
    int pageCount() const;
    bool layoutComplete() const;
    // 1-based.
    int currentPage() const;
    // A page not laid out yet: the last page laid out shows until that page is, and then that
    // page (the last page, when the report has fewer). Moving elsewhere meanwhile gives it up.
    void setCurrentPage(int page);
    // The last page, also while the pages are laid out: the true last page once it is.
    void showLastPage();
    // The pages (1-based) on screen, top to bottom.
    QList<int> pagesOnScreen() const;
    // What the tool bar says of them: "Page 3 of 12", or "Page 3 of …" while they are laid out
    // and when they broke before the report's end.
    QString pageNumberText() const;
    // The scale the pages show at: 1 is the paper at its size on the screen.
    double zoom() const;

    // Asks for a file name through the prompter and writes the report there as a PDF; a file
    // that cannot be written is reported, and pages that broke are refused with why. False when
    // nothing was written: cancelled, or failed.
    bool saveAsPdf();
    // The print dialog, then the pages on the printer chosen, or into the file chosen; pages that
    // broke are refused as saveAsPdf refuses them.
    void print();

private:
    void addCommands();
    void addPageBox();
    void addZoom();
    void layOutSome();
    void pagesLaidOut();
    bool layOutRest(PageProgress& progress);
    bool withProgress(const QString& title, const QString& procedure, const std::function<bool(PageProgress&)>& step);
    void showPageCount();
    void showCurrentPage();
    void goToTypedPage();
    void zoomBy(int steps);
    void setBusy(bool busy);
    report::Progress whileWhole(PageProgress& progress) const;
    void watchPages();
    void pagesBroke();
    // The pages broke as another program saved: they are read again from the start, the page
    // shown kept. False when they were not, or the user cancelled the read.
    bool readAgainNow();
    // The number of pages, or "…" where it is not known.
    QString pagesTotal() const;
    // Says why the pages are not the report, in a box titled `title`; false while they are.
    bool refusedAsBroken(const QString& title);
    // Says `text` of the pages in the bar, and the values the report could not read.
    void showNotice(const QString& text);

    std::unique_ptr<report::ReportPages> m_pages;
    QString m_title;
    ReadAgain m_readAgain;
    PageView* m_view;
    QToolBar* m_tools;
    QLabel* m_notice;
    QString m_noticeOfPages; // what the bar says of the pages: read again, broken
    QLineEdit* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoom = nullptr;
    QTimer* m_layingOut;
    // The page asked for that is not laid out yet; 0 for none.
    int m_wanted = 0;
    bool m_breakPending = false; // the pages broke while they were written
};
