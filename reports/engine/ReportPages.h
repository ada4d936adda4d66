#pragma once

#include "engine/ReportLayout.h"

#include <functional>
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
    ReportPages(ReportPages&&) noexcept;
    ReportPages& operator=(ReportPages&&) noexcept;
    ~ReportPages() override;

    // Lays out the next page; false when every page is laid out already, or the pages broke.
    bool layOutNext();
    // The layout has ended: every page is laid out, or the pages broke (whole() is false).
    bool complete() const;
    // Every page was laid out, whether or not the pages broke after.
    bool laidOutToTheEnd() const;

    // No page broke: the pages laid out are the report, or its beginning while the layout runs.
    // They break where a page's rows cannot be read, as it is laid out, drawn or printed: the
    // pages laid out before stay and nothing more is laid out; the error is reported once, in
    // the words of failure(), under "<name>.Preview". Or where another program saved to the file
    // since the report began to read it (changed()): nothing more is read, the pages draw empty
    // and nothing is reported: the report is to be read again.
    bool whole() const;
    bool changed() const;
    // Why the pages broke, as the user is told: incomplete(the reason).
    QString failure() const;
    // "This report could not be read to its end: <reason>. Only the pages read are shown; run it
    // again."
    static QString incomplete(QString reason);
    // What the report says of the stored values it could not read so far (UnreadValues::notice):
    // all of them once the pages are laid out.
    QString unreadNotice() const;
    // Breaks the pages for `reason`, said as failure() says it, reporting nothing.
    void giveUp(const QString& reason);
    // Told once, when the pages break: possibly while a page is drawn.
    void setOnBreak(std::function<void()> told);

    Orientation orientation() const override;
    // The pages laid out so far.
    int pageCount() const override;
    // Lays the page out again. Its "%P" prints the number of pages once they are all laid out,
    // and "…" until then, or when they broke.
    Page page(int index) const override;

private:
    struct Layout;
    void fail(const std::exception& e) const;
    void breakOff(const QString& failure) const;
    std::unique_ptr<Layout> m_layout;
};

} // namespace report
