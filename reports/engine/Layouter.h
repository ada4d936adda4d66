#pragma once

#include "engine/Accumulator.h"
#include "engine/ReportLayout.h"
#include "engine/RowSet.h"
#include "engine/TextRoom.h"

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

// The layout of a definition over its rows, a page at a time: from where a page starts, it
// places the page's bands and tells where the next page starts. A page start is a few numbers,
// so that a report of thousands of pages keeps where each begins, not what each holds, and
// lays a page out again when it is drawn.
namespace report {

class Layouter {
public:
    // Where the bands stand: the band next to come, given by the row of each data level.
    struct Cursor {
        enum Stage { ReportHeader, Body, ReportFooter, Unread, Ended };
        struct Level {
            int row = -1;        // the current row; -1 before the first of its chapter
            int next = 0;        // the row whose bands come next
            bool inGroup = false; // a group level: the row's header is placed, its footer is due
        };
        Stage stage = ReportHeader;
        int depth = 0;           // the level being run over
        std::vector<Level> levels;
    };
    // Where a page starts. A band that did not fit on the page before is laid out again at the
    // top of this one, less the part of it (`offset` twips from its top) placed there already.
    struct PageStart {
        Cursor cursor;       // before the carried band, when there is one
        int number = 1;      // 1-based
        bool carried = false;
        int offset = 0;
    };

    // Throws TovaroError for a data field or member that the rows do not have, and for sections
    // out of order. The definition, the rows and the measurer must outlive the layouter.
    Layouter(const ReportDefinition& definition, const RowSet* data, const TextMeasurer& measurer,
             const QDate& today);

    QSize paper() const { return m_paper; }
    Orientation orientation() const { return m_definition.orientation; }
    PageStart firstPage() const;

    // Lays out the page that begins at `start`, placing its items into `page` (null: the page
    // is only counted). Returns where the next page starts; none when the report ends on this
    // page. Labels keep "%P" (the number of pages) for resolvePageCount.
    std::optional<PageStart> layOutPage(const PageStart& start, Page* page);

private:
    struct Band {
        const Section* section = nullptr;
        int height = 0;
        std::vector<BandItem> items;
    };
    // Where a bound control reads: the row set level and the field.
    struct Binding {
        int level = 0;
        int field = -1;
        FieldKind kind = FieldKind::Any;
    };
    // A level of the bound rows: level 0 the rows themselves, each next one a chapter of the one
    // above, named by the section that runs over it or the only chapter there is.
    struct LevelInfo {
        int chapter;  // its index among the chapters of the level above
        QString name; // the chapter's name, as controls name it in their data member
    };

    void findSections();
    void findLevels();
    int memberLevel(const QString& member) const;
    void bindControls();
    void restore(const Cursor& cursor);

    std::optional<Band> nextBand();
    static bool prints(const Section* section);
    Band build(const Section& section, int level);
    bool isFigure(const Control& control) const;
    QString textOf(const Control& control, int level);
    static FieldKind functionKind(const Control& control, const Binding& binding);
    QVariant functionValue(const Control& control, const Binding& binding, int level);
    // Adds the value at `row` of `rows` that the binding reads to `sum`. An amount of money that
    // is no amount, or a count that is no number, is left out, as its line shows it as stored,
    // and noted among the report's unread values.
    void addToSum(Accumulator& sum, const RowSet& rows, int row, const Binding& binding);
    void enterTopRow(int row);
    template <typename Add>
    void fold(const RowSet& rows, int level, int target, const Add& add) const;

    void startPage();
    Band pageBand(const Section& section, std::optional<Band>& built);
    void finishPage();
    bool bodyUsed() const { return m_y > m_bodyTop; }
    int remaining() const { return m_bodyBottom - m_y; }
    bool aloneAtTheFoot(const Band& band);
    bool place(Band& band, int& offset);
    static int splitLine(const Band& band, int limit);
    static void cut(Band& band, int offset);
    void putAll(const Band& band, int top, int clipBottom);
    void put(const Section& section, const BandItem& item, int top, int clipBottom);

    const ReportDefinition& m_definition;
    const RowSet* m_data;
    const TextMeasurer& m_measurer;
    const QString m_longDate;
    QSize m_paper;

    const Section* m_reportHeader = nullptr;
    const Section* m_pageHeader = nullptr;
    const Section* m_detail = nullptr;
    const Section* m_pageFooter = nullptr;
    const Section* m_reportFooter = nullptr;
    std::vector<const Section*> m_groupHeaders; // outer first
    std::vector<const Section*> m_groupFooters; // outer first, as the headers they close

    std::vector<LevelInfo> m_levelInfo;
    std::unordered_map<const Control*, Binding> m_bindings;
    std::unordered_map<const Control*, QVariant> m_reportTotals;
    // The whole-report functions over rows below the top level, added up as each top row is
    // first entered (in order, as the pages are first laid out), so that the report footer does
    // not read every chapter again: those read on demand would be read twice.
    struct Running {
        Accumulator accumulator;
        bool covered = false;
    };
    std::unordered_map<const Control*, Running> m_running;
    int m_enteredTopRows = 0; // the top rows looked at: entered, or passed over as dropped
    std::map<std::pair<const Control*, QString>, QString> m_formattedDates;
    // After the report footer: the line that names the values the report could not read.
    Section m_unreadLine;
    std::optional<Band> m_pageHeaderBand;
    std::optional<Band> m_pageFooterBand;

    // The page being laid out.
    Cursor m_at;
    std::vector<RowSet> m_rows; // by level: the rows being run over
    Page* m_page = nullptr;
    int m_number = 1;
    Band m_footer;
    int m_y = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    bool m_pendingBreak = false;
    size_t m_itemsOfLastPage = 0;
};

} // namespace report
