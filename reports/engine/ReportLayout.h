#pragma once

#include "engine/ReportDefinition.h"

#include <QDate>
#include <QStringList>
#include <vector>

// A report laid out into pages of placed items: what the painter draws and what tests read.
namespace report {

class RowSet;
class TextMeasurer;

struct PlacedItem {
    QString section;
    QString control;
    ControlKind kind = ControlKind::Label;
    QRect rect;               // twips from the paper's top left corner, clipped to the page body
    QString text;             // labels, text boxes and functions, as printed
    Font font;
    QColor foreColor;
    QColor backColor;
    bool opaque = false;
    Alignment alignment = Alignment::Left;
    bool oneLine = false;     // a figure: drawn whole on one line, never wrapped or cut
    QImage picture;
};

struct Page {
    std::vector<PlacedItem> items; // in the order they were placed

    // The texts of the section's items on this page, in order (empty texts included).
    QStringList texts(const QString& section) const;
    // The texts of every item of that control on this page, in order.
    QStringList textsOf(const QString& control) const;
    // The first item of the control; null when it placed none on this page.
    const PlacedItem* find(const QString& control) const;
};

struct LaidOutReport {
    QSize paper;             // twips
    Orientation orientation = Orientation::Portrait;
    std::vector<Page> pages;
};

// Pages that a printer, a PDF file or a preview takes one at a time.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual Orientation orientation() const = 0;
    virtual int pageCount() const = 0;
    // The page (0-based, below pageCount()) with its items as they print.
    virtual Page page(int index) const = 0;
};

// Puts `count` for the number of pages ("%P") into the labels of the page.
void resolvePageCount(Page& page, const QString& count);

// Lays the definition out over `data` (null: nothing bound, so only the page header and footer
// print, on one page), every page at once. Page headers and footers print on every page; a band
// that does not fit moves on to the next page, split between its controls unless it is kept
// together; a band taller than a page is clipped. Each text gets the width it needs (makeRoom):
// a figure is never wrapped or cut, and other text wraps only at its spaces. `today` is what
// "%D" prints. Throws TovaroError for a data field or member that the row set does not have,
// and for sections out of order. ReportPages lays a long report out a page at a time.
LaidOutReport layOut(const ReportDefinition& definition, const RowSet* data, const TextMeasurer& measurer,
                     const QDate& today);

} // namespace report
