#pragma once

#include "engine/ReportLayout.h"

#include <memory>

// A report laid out a page at a time, for a preview that shows its first page at once and a
// printer or PDF file that takes the pages one by one: it keeps where each page starts, not what
// each holds, and lays a page out again when it is asked for. The memory it holds does not grow
// with the pages' texts, whatever the length of the report.
namespace report {

class TextMeasurer;

class ReportPages final : public PageSource {
public:
    // Lays the definition out over `data` (null: nothing bound) as layOut does, over a copy of
    // the definition and the rows (which shares them): changes to the report after it leave
    // these pages as they are. Throws TovaroError as layOut does, before any page.
    ReportPages(const ReportDefinition& definition, const RowSet* data, std::unique_ptr<TextMeasurer> measurer,
                const QDate& today);
    ~ReportPages() override;

    // Lays out the next page; false when every page is laid out already. A page whose rows cannot
    // be read (the file gone from under a report that reads on demand) ends the report there:
    // the error is reported once, under "<name>.Preview".
    bool layOutNext();
    // Every page is laid out, and pageCount() is the number of pages.
    bool complete() const;

    Orientation orientation() const override;
    // The pages laid out so far.
    int pageCount() const override;
    // Lays the page out again. Its "%P" prints the number of pages once they are all laid out,
    // and "…" until then.
    Page page(int index) const override;

private:
    struct Layout;
    void fail(const std::exception& e) const;
    std::unique_ptr<Layout> m_layout;
};

} // namespace report
