#include "engine/ReportLayout.h"

#include "core/TovaroError.h"
#include "engine/Accumulator.h"
#include "engine/DataFormat.h"
#include "engine/ItemNotFound.h"
#include "engine/RowSet.h"
#include "engine/TextMeasurer.h"
#include "engine/TextRoom.h"

#include <QLocale>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace report {

QStringList Page::texts(const QString& section) const
{
    QStringList result;
    for (const PlacedItem& item : items)
        if (item.section == section)
            result << item.text;
    return result;
}

QStringList Page::textsOf(const QString& control) const
{
    QStringList result;
    for (const PlacedItem& item : items)
        if (item.control == control)
            result << item.text;
    return result;
}

const PlacedItem* Page::find(const QString& control) const
{
    for (const PlacedItem& item : items)
        if (item.control == control)
            return &item;
    return nullptr;
}

namespace {

bool printsText(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::TextBox || kind == ControlKind::Function;
}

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

class Layouter {
public:
    Layouter(const ReportDefinition& definition, const RowSet* data, const TextMeasurer& measurer, const QDate& today)
        : m_definition(definition), m_data(data), m_measurer(measurer),
          m_longDate(QLocale(QLocale::English, QLocale::UnitedStates).toString(today, QLocale::LongFormat))
    {
    }

    LaidOutReport run()
    {
        findSections();
        if (m_data) {
            findLevels();
            bindControls();
        }
        m_out.paper = paperSize(m_definition.orientation);
        m_out.orientation = m_definition.orientation;
        startPage();
        if (m_data) {
            printBand(m_reportHeader, -1);
            visit(0, *m_data);
            printBand(m_reportFooter, -1);
        }
        finishPage();
        resolvePageCount();
        return std::move(m_out);
    }

private:
    // The data level a band runs at; -1 for the report and page bands.
    int levelOf(const Section& section) const
    {
        if (section.kind == SectionKind::Detail)
            return int(m_groupHeaders.size());
        for (size_t i = 0; i < m_groupHeaders.size(); ++i)
            if (m_groupHeaders[i] == &section || m_groupFooters[i] == &section)
                return int(i);
        return -1;
    }

    void findSections()
    {
        SectionKind last = SectionKind::ReportHeader;
        for (const Section& section : m_definition.sections) {
            if (section.kind < last)
                throw TovaroError(TovaroErrorNumber::General,
                                  QStringLiteral("Section %1 of %2 stands out of order.").arg(section.name, m_definition.name));
            last = section.kind;
            switch (section.kind) {
            case SectionKind::ReportHeader: m_reportHeader = &section; break;
            case SectionKind::PageHeader: m_pageHeader = &section; break;
            case SectionKind::GroupHeader: m_groupHeaders.push_back(&section); break;
            case SectionKind::Detail: m_detail = &section; break;
            case SectionKind::GroupFooter: m_groupFooters.insert(m_groupFooters.begin(), &section); break;
            case SectionKind::PageFooter: m_pageFooter = &section; break;
            case SectionKind::ReportFooter: m_reportFooter = &section; break;
            }
        }
        if (m_groupHeaders.size() != m_groupFooters.size())
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("The group headers and footers of %1 do not pair.").arg(m_definition.name));
    }

    // Level 0 is the bound rows; each level below is a chapter of the one above, named by the
    // section that runs over it or the only chapter there is.
    void findLevels()
    {
        m_levels.push_back({*m_data, -1, QString(), -1});
        for (size_t level = 1; level <= m_groupHeaders.size(); ++level) {
            const Section* section = level < m_groupHeaders.size() ? m_groupHeaders[level] : m_detail;
            const QString member = section ? section->dataMember : QString();
            const RowSet& above = m_levels.back().rows;
            int chapter = -1;
            if (!member.isEmpty())
                chapter = above.chapterIndex(member);
            else if (above.chapterCount() == 1)
                chapter = 0;
            if (chapter < 0)
                throwItemNotFound(member.isEmpty() ? QStringLiteral("the chapter of group level %1").arg(level) : member);
            m_levels.push_back({above.chapterRows(chapter), chapter, above.chapterName(chapter), -1});
        }
    }

    int memberLevel(const QString& member) const
    {
        if (member.isEmpty())
            return 0;
        for (size_t level = 1; level < m_levels.size(); ++level)
            if (m_levels[level].name.compare(member, Qt::CaseInsensitive) == 0)
                return int(level);
        throwItemNotFound(member);
    }

    void bindControls()
    {
        for (const Section& section : m_definition.sections) {
            for (const Control& control : section.controls) {
                if (!control.visible || (control.kind != ControlKind::TextBox && control.kind != ControlKind::Function))
                    continue;
                Binding binding;
                binding.level = memberLevel(control.dataMember);
                const RowSet& rows = m_levels[size_t(binding.level)].rows;
                if (!control.dataField.isEmpty()) {
                    binding.field = rows.fieldIndex(control.dataField);
                    if (binding.field < 0)
                        throwItemNotFound(control.dataField);
                    binding.kind = rows.fieldKind(binding.field);
                } else if (control.kind == ControlKind::Function && control.function == Function::Sum) {
                    throwItemNotFound(control.name + QStringLiteral(".DataField"));
                }
                m_bindings[&control] = binding;
            }
        }
    }

    void visit(int level, const RowSet& rows)
    {
        m_levels[size_t(level)].rows = rows;
        const bool isGroup = level < int(m_groupHeaders.size());
        for (int row = 0; row < rows.rowCount(); ++row) {
            m_levels[size_t(level)].row = row;
            // A new row has no rows below it yet: a control bound lower prints nothing.
            for (size_t below = size_t(level) + 1; below < m_levels.size(); ++below)
                m_levels[below].row = -1;
            if (!isGroup) {
                printBand(m_detail, level);
                continue;
            }
            printBand(m_groupHeaders[size_t(level)], level);
            visit(level + 1, rows.chapter(row, m_levels[size_t(level) + 1].chapter));
            printBand(m_groupFooters[size_t(level)], level);
        }
    }

    void printBand(const Section* section, int level)
    {
        if (section && section->visible)
            place(build(*section, level));
    }

    Band build(const Section& section, int level)
    {
        Band band;
        band.section = &section;
        band.height = section.height;
        band.items.reserve(section.controls.size());
        std::vector<int> growth;
        bool grew = false;
        for (const Control& control : section.controls) {
            if (!control.visible || (control.kind == ControlKind::Image && control.picture.isNull()))
                continue;
            const bool text = printsText(control.kind);
            band.items.push_back({&control, control.rect, text ? textOf(control, level) : QString(),
                                  control.font.value_or(m_definition.font), text && isFigure(control)});
        }
        makeRoom(band.items, m_definition.reportWidth, m_measurer);
        for (const BandItem& item : band.items) {
            int grows = 0;
            if (item.control->canGrow && !item.unbroken && printsText(item.control->kind) && !item.text.isEmpty())
                grows = std::max(0, m_measurer.textHeight(item.text, item.font, item.rect.width()) - item.rect.height());
            growth.push_back(grows);
            grew = grew || grows > 0;
        }
        if (!grew)
            return band;
        // A control moves down by what the controls wholly above it grew; the band grows by
        // the most that any of its controls moved and grew.
        std::vector<int> order(band.items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return band.items[size_t(a)].rect.top() < band.items[size_t(b)].rect.top(); });
        std::vector<int> shift(band.items.size(), 0);
        int extra = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const QRect designed = band.items[size_t(order[i])].control->rect;
            for (size_t j = 0; j < i; ++j) {
                const QRect above = band.items[size_t(order[j])].control->rect;
                if (growth[size_t(order[j])] > 0 && above.top() + above.height() <= designed.top())
                    shift[size_t(order[i])] = std::max(shift[size_t(order[i])],
                                                       shift[size_t(order[j])] + growth[size_t(order[j])]);
            }
            extra = std::max(extra, shift[size_t(order[i])] + growth[size_t(order[i])]);
        }
        for (size_t i = 0; i < band.items.size(); ++i)
            band.items[i].rect.adjust(0, shift[i], 0, shift[i] + growth[i]);
        band.height += extra;
        return band;
    }

    // A figure is never wrapped or cut: a function's value, a text box's with a display format
    // or of a number, money, a date or Yes/No, and whatever the definition marks so.
    bool isFigure(const Control& control) const
    {
        if (control.figure || control.kind == ControlKind::Function)
            return true;
        if (control.kind != ControlKind::TextBox || !m_data)
            return false;
        if (!control.dataFormat.isEmpty())
            return true;
        const FieldKind kind = m_bindings.at(&control).kind;
        return kind == FieldKind::Integer || kind == FieldKind::Real || kind == FieldKind::Currency
            || kind == FieldKind::Date || kind == FieldKind::Boolean;
    }

    QString textOf(const Control& control, int level)
    {
        if (control.kind == ControlKind::Label) {
            if (!control.caption.contains(QLatin1String("%D")))
                return control.caption;
            QString text = control.caption;
            return text.replace(QLatin1String("%D"), m_longDate);
        }
        if (!m_data)
            return {};
        const Binding& binding = m_bindings.at(&control);
        if (control.kind == ControlKind::Function)
            return formatText(functionValue(control, binding, level), functionKind(control, binding), control.dataFormat);
        const Level& at = m_levels[size_t(binding.level)];
        if (binding.field < 0 || at.row < 0 || at.row >= at.rows.rowCount())
            return {};
        const QVariant stored = at.rows.storedValue(at.row, binding.field);
        if (binding.kind != FieldKind::Date || control.dataFormat.isEmpty())
            return formatText(stored, binding.kind, control.dataFormat);
        // A report prints few distinct dates many times over: each is formatted once.
        QString& text = m_formattedDates[{&control, stored.toString()}];
        if (text.isNull())
            text = formatText(stored, binding.kind, control.dataFormat);
        return text;
    }

    static FieldKind functionKind(const Control& control, const Binding& binding)
    {
        return control.function == Function::RowCount ? FieldKind::Integer
                                                      : Accumulator::resultKind(Aggregate::Sum, binding.kind);
    }

    // Over the rows of the control's level that belong to the band's row: a group's rows in a
    // group band, every row in the report and page bands.
    QVariant functionValue(const Control& control, const Binding& binding, int level)
    {
        const bool wholeReport = level < 0;
        if (wholeReport) {
            const auto cached = m_reportTotals.find(&control);
            if (cached != m_reportTotals.end())
                return cached->second;
        }
        const bool rowCount = control.function == Function::RowCount;
        Accumulator accumulator(rowCount ? Aggregate::Count : Aggregate::Sum, binding.kind);
        bool covered = false;
        auto add = [&](const RowSet& rows, int row) {
            covered = true;
            if (rowCount)
                accumulator.addRow();
            else
                accumulator.add(rows.storedValue(row, binding.field));
        };
        if (wholeReport) {
            fold(*m_data, 0, binding.level, add);
        } else {
            const Level& scope = m_levels[size_t(std::min(level, binding.level))];
            if (binding.level <= level)
                add(scope.rows, scope.row);
            else
                fold(scope.rows.chapter(scope.row, m_levels[size_t(level) + 1].chapter), level + 1, binding.level, add);
        }
        // A Sum over no rows at all is 0, as the grand totals of an empty range print; over
        // rows without values it stays Null and prints nothing.
        if (!covered && !rowCount)
            accumulator.add(qint64(0));
        const QVariant value = accumulator.result();
        if (wholeReport)
            m_reportTotals[&control] = value;
        return value;
    }

    template <typename Add>
    void fold(const RowSet& rows, int level, int target, const Add& add) const
    {
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (level == target)
                add(rows, row);
            else
                fold(rows.chapter(row, m_levels[size_t(level) + 1].chapter), level + 1, target, add);
        }
    }

    // Pages

    void startPage()
    {
        // A page takes about as many items as the one before: room for them at once, not by
        // growing the list item by item.
        const size_t expected = m_out.pages.empty() ? 0 : m_out.pages.back().items.size();
        m_out.pages.emplace_back();
        m_out.pages.back().items.reserve(expected);
        m_y = m_definition.topMargin;
        m_bodyBottom = m_out.paper.height() - m_definition.bottomMargin;
        m_footer = Band();
        if (m_pageFooter && m_pageFooter->visible) {
            m_footer = pageBand(*m_pageFooter, m_pageFooterBand);
            m_bodyBottom -= m_footer.height;
        }
        if (m_pageHeader && m_pageHeader->visible) {
            const Band header = pageBand(*m_pageHeader, m_pageHeaderBand);
            putAll(header, m_y, m_bodyBottom);
            m_y += header.height;
        }
        m_bodyTop = m_y;
    }

    // A page band of fixed texts (its page codes are filled as it is put) is the same on every
    // page: built once, as measuring its texts again for thousands of pages shows.
    Band pageBand(const Section& section, std::optional<Band>& built)
    {
        if (built)
            return *built;
        Band band = build(section, -1);
        const bool fixed = std::all_of(section.controls.begin(), section.controls.end(), [](const Control& control) {
            return control.kind != ControlKind::TextBox && control.kind != ControlKind::Function;
        });
        if (fixed)
            built = band;
        return band;
    }

    void finishPage()
    {
        if (m_footer.section)
            putAll(m_footer, m_bodyBottom, m_out.paper.height());
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    bool bodyUsed() const { return m_y > m_bodyTop; }
    int remaining() const { return m_bodyBottom - m_y; }

    void place(Band band)
    {
        const Section& section = *band.section;
        if (m_pendingBreak && section.kind != SectionKind::ReportFooter && bodyUsed())
            newPage();
        m_pendingBreak = false;
        if (section.pageBreakBefore && bodyUsed())
            newPage();
        while (band.height > remaining()) {
            if (bodyUsed() && (section.keepTogether || splitLine(band, remaining()) <= 0)) {
                newPage();
                continue;
            }
            // At the top of a page the band cannot move on: one kept together is clipped; one
            // that may split leaves its lower controls for the next page, below the lowest
            // line that cuts through none (else clipping the control that is taller than a page).
            if (section.keepTogether || remaining() <= 0)
                break;
            int split = splitLine(band, remaining());
            if (split <= 0)
                split = remaining();
            std::vector<BandItem> carried;
            for (const BandItem& item : band.items) {
                if (item.rect.top() >= split) {
                    carried.push_back(item);
                    carried.back().rect.translate(0, -split);
                }
                else
                    put(section, item, m_y, m_bodyBottom);
            }
            band.items = std::move(carried);
            band.height -= split;
            newPage();
        }
        putAll(band, m_y, m_bodyBottom);
        m_y = std::min(m_y + band.height, m_bodyBottom);
        m_pendingBreak = section.pageBreakAfter;
    }

    // The highest line, at most `limit` down the band, that cuts through no control.
    static int splitLine(const Band& band, int limit)
    {
        int split = limit;
        for (bool moved = true; moved;) {
            moved = false;
            for (const BandItem& item : band.items) {
                if (item.rect.top() < split && item.rect.top() + item.rect.height() > split) {
                    split = item.rect.top();
                    moved = true;
                }
            }
        }
        return split;
    }

    void putAll(const Band& band, int top, int clipBottom)
    {
        for (const BandItem& item : band.items)
            put(*band.section, item, top, clipBottom);
    }

    void put(const Section& section, const BandItem& item, int top, int clipBottom)
    {
        const Control& control = *item.control;
        QRect rect = item.rect.translated(m_definition.leftMargin, top);
        if (rect.top() > clipBottom)
            return;
        rect.setHeight(std::min(rect.height(), clipBottom - rect.top()));
        Page& page = m_out.pages.back();
        PlacedItem placed;
        placed.section = section.name;
        placed.control = control.name;
        placed.kind = control.kind;
        placed.rect = rect;
        placed.text = item.text;
        placed.font = item.font;
        placed.oneLine = item.unbroken;
        placed.foreColor = control.foreColor;
        placed.backColor = control.backColor;
        placed.opaque = control.opaque;
        placed.alignment = control.alignment;
        if (control.kind == ControlKind::Image)
            placed.picture = control.picture;
        if (control.kind == ControlKind::Label && placed.text.contains(QLatin1Char('%'))) {
            placed.text.replace(QLatin1String("%p"), QString::number(m_out.pages.size()));
            if (placed.text.contains(QLatin1String("%P")))
                m_pageCountItems.push_back({m_out.pages.size() - 1, page.items.size()});
        }
        page.items.push_back(std::move(placed));
    }

    void resolvePageCount()
    {
        const QString count = QString::number(m_out.pages.size());
        for (const auto& [page, item] : m_pageCountItems)
            m_out.pages[page].items[item].text.replace(QLatin1String("%P"), count);
    }

    struct Level {
        RowSet rows;   // the row set being run over at this level
        int chapter;   // its index among the chapters of the level above
        QString name;  // the chapter's name, as controls name it in their data member
        int row;       // the current row; -1 before the first
    };

    const ReportDefinition& m_definition;
    const RowSet* m_data;
    const TextMeasurer& m_measurer;
    const QString m_longDate;

    const Section* m_reportHeader = nullptr;
    const Section* m_pageHeader = nullptr;
    const Section* m_detail = nullptr;
    const Section* m_pageFooter = nullptr;
    const Section* m_reportFooter = nullptr;
    std::vector<const Section*> m_groupHeaders; // outer first
    std::vector<const Section*> m_groupFooters; // outer first, as the headers they close

    std::vector<Level> m_levels;
    std::unordered_map<const Control*, Binding> m_bindings;
    std::unordered_map<const Control*, QVariant> m_reportTotals;
    std::map<std::pair<const Control*, QString>, QString> m_formattedDates;

    LaidOutReport m_out;
    Band m_footer;
    std::optional<Band> m_pageHeaderBand;
    std::optional<Band> m_pageFooterBand;
    int m_y = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    bool m_pendingBreak = false;
    std::vector<std::pair<size_t, size_t>> m_pageCountItems;
};

} // namespace

LaidOutReport layOut(const ReportDefinition& definition, const RowSet* data, const TextMeasurer& measurer,
                     const QDate& today)
{
    return Layouter(definition, data, measurer, today).run();
}

} // namespace report
