#include "engine/Layouter.h"

#include "core/TovaroError.h"
#include "engine/Accumulator.h"
#include "engine/DataFormat.h"
#include "engine/ItemNotFound.h"
#include "engine/TextMeasurer.h"

#include <QLocale>
#include <algorithm>

namespace report {

namespace {

bool printsText(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::TextBox || kind == ControlKind::Function;
}

} // namespace

Layouter::Layouter(const ReportDefinition& definition, const RowSet* data, const TextMeasurer& measurer,
                   const QDate& today)
    : m_definition(definition), m_data(data), m_measurer(measurer),
      m_longDate(QLocale(QLocale::English, QLocale::UnitedStates).toString(today, QLocale::LongFormat)),
      m_paper(paperSize(definition.orientation))
{
    findSections();
    Control unread = label(QStringLiteral("lblUnreadRows"), {}, {120, 120, definition.reportWidth - 240, 0}).growing();
    unread.captionWhenLaidOut = [values = definition.unread] { return values ? values->notice() : QString(); };
    m_unreadLine = Section::reportFooter(QStringLiteral("SectionUnread"), 120, {std::move(unread)});
    if (m_data) {
        findLevels();
        bindControls();
    }
}

Layouter::PageStart Layouter::firstPage() const
{
    PageStart start;
    start.cursor.levels.resize(m_levelInfo.size());
    return start;
}

void Layouter::findSections()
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

void Layouter::findLevels()
{
    m_levelInfo.push_back({-1, QString()});
    m_rows.push_back(*m_data);
    for (size_t level = 1; level <= m_groupHeaders.size(); ++level) {
        const Section* section = level < m_groupHeaders.size() ? m_groupHeaders[level] : m_detail;
        const QString member = section ? section->dataMember : QString();
        const RowSet& above = m_rows.back();
        int chapter = -1;
        if (!member.isEmpty())
            chapter = above.chapterIndex(member);
        else if (above.chapterCount() == 1)
            chapter = 0;
        if (chapter < 0)
            throwItemNotFound(member.isEmpty() ? QStringLiteral("the chapter of group level %1").arg(level) : member);
        m_levelInfo.push_back({chapter, above.chapterName(chapter)});
        m_rows.push_back(above.chapterRows(chapter));
    }
}

int Layouter::memberLevel(const QString& member) const
{
    if (member.isEmpty())
        return 0;
    for (size_t level = 1; level < m_levelInfo.size(); ++level)
        if (m_levelInfo[level].name.compare(member, Qt::CaseInsensitive) == 0)
            return int(level);
    throwItemNotFound(member);
}

void Layouter::bindControls()
{
    for (const Section& section : m_definition.sections) {
        for (const Control& control : section.controls) {
            if (!control.visible || (control.kind != ControlKind::TextBox && control.kind != ControlKind::Function))
                continue;
            Binding binding;
            binding.level = memberLevel(control.dataMember);
            const RowSet& rows = m_rows[size_t(binding.level)];
            if (!control.dataField.isEmpty()) {
                binding.field = rows.fieldIndex(control.dataField);
                if (binding.field < 0)
                    throwItemNotFound(control.dataField);
                binding.kind = rows.fieldKind(binding.field);
            } else if (control.kind == ControlKind::Function && control.function == Function::Sum) {
                throwItemNotFound(control.name + QStringLiteral(".DataField"));
            }
            m_bindings[&control] = binding;
            const bool wholeReport = section.kind == SectionKind::ReportHeader || section.kind == SectionKind::ReportFooter
                || section.kind == SectionKind::PageHeader || section.kind == SectionKind::PageFooter;
            if (control.kind == ControlKind::Function && wholeReport && binding.level > 0) {
                const bool rowCount = control.function == Function::RowCount;
                m_running.emplace(&control, Running{Accumulator(rowCount ? Aggregate::Count : Aggregate::Sum, binding.kind)});
            }
        }
    }
}

// Each level below the top one runs over the chapter of the current row above it; a level
// whose row is not set yet reads nothing, so its rows do not matter.
void Layouter::restore(const Cursor& cursor)
{
    m_at = cursor;
    for (size_t level = 1; level < m_rows.size(); ++level) {
        const int above = m_at.levels[level - 1].row;
        if (above >= 0)
            m_rows[level] = m_rows[level - 1].chapter(above, m_levelInfo[level].chapter);
    }
}

bool Layouter::prints(const Section* section)
{
    return section && section->visible;
}

// The bands in their order: the report header, for each row of a group level its header, the
// bands of its chapter and its footer, a detail band for each row of the last level, and the
// report footer. Without data only the page bands print.
std::optional<Layouter::Band> Layouter::nextBand()
{
    using Stage = Cursor::Stage;
    const int groups = int(m_groupHeaders.size());
    for (;;) {
        switch (m_at.stage) {
        case Stage::ReportHeader:
            m_at.stage = m_data ? Stage::Body : Stage::Ended;
            if (m_data && prints(m_reportHeader))
                return build(*m_reportHeader, -1);
            continue;
        case Stage::ReportFooter:
            m_at.stage = Stage::Unread;
            if (prints(m_reportFooter))
                return build(*m_reportFooter, -1);
            continue;
        case Stage::Unread:
            // Known once every row has been read, which the report footer's totals have done.
            m_at.stage = Stage::Ended;
            if (m_definition.unread && !m_definition.unread->empty())
                return build(m_unreadLine, -1);
            continue;
        case Stage::Ended:
            return std::nullopt;
        case Stage::Body:
            break;
        }
        const int level = m_at.depth;
        Cursor::Level& at = m_at.levels[size_t(level)];
        const bool isGroup = level < groups;
        if (isGroup && at.inGroup) {
            // The group's chapter is done; its rows below stay where they ended.
            at.inGroup = false;
            ++at.next;
            if (prints(m_groupFooters[size_t(level)]))
                return build(*m_groupFooters[size_t(level)], level);
            continue;
        }
        if (at.next >= m_rows[size_t(level)].rowCount()) {
            if (level == 0)
                m_at.stage = Stage::ReportFooter;
            else
                --m_at.depth;
            continue;
        }
        at.row = at.next;
        // A row that a chapter read on demand drops is passed over once its chapter is read.
        const bool firstLook = level == 0 && at.row >= m_enteredTopRows;
        if (firstLook)
            m_enteredTopRows = at.row + 1;
        if (!m_rows[size_t(level)].isKept(at.row)) {
            ++at.next;
            continue;
        }
        if (firstLook)
            enterTopRow(at.row);
        // A new row has no rows below it yet: a control bound lower prints nothing.
        for (size_t below = size_t(level) + 1; below < m_at.levels.size(); ++below)
            m_at.levels[below].row = -1;
        if (!isGroup) {
            ++at.next;
            if (prints(m_detail))
                return build(*m_detail, level);
            continue;
        }
        at.inGroup = true;
        std::optional<Band> header;
        if (prints(m_groupHeaders[size_t(level)]))
            header = build(*m_groupHeaders[size_t(level)], level);
        m_rows[size_t(level) + 1] = m_rows[size_t(level)].chapter(at.row, m_levelInfo[size_t(level) + 1].chapter);
        m_at.levels[size_t(level) + 1].next = 0;
        ++m_at.depth;
        if (header)
            return header;
    }
}

Layouter::Band Layouter::build(const Section& section, int level)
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
        QString shown = text ? textOf(control, level) : QString();
        if (control.captionWhenLaidOut && shown.isEmpty())
            continue;
        band.items.push_back({&control, control.rect, std::move(shown), control.font.value_or(m_definition.font),
                              text && isFigure(control)});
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
bool Layouter::isFigure(const Control& control) const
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

QString Layouter::textOf(const Control& control, int level)
{
    if (control.kind == ControlKind::Label) {
        QString text = control.captionWhenLaidOut ? control.captionWhenLaidOut() : control.caption;
        if (!text.contains(QLatin1String("%D")))
            return text;
        return text.replace(QLatin1String("%D"), m_longDate);
    }
    if (!m_data)
        return {};
    const Binding& binding = m_bindings.at(&control);
    if (control.kind == ControlKind::Function)
        return formatText(functionValue(control, binding, level), functionKind(control, binding), control.dataFormat);
    const Cursor::Level& at = m_at.levels[size_t(binding.level)];
    const RowSet& rows = m_rows[size_t(binding.level)];
    if (binding.field < 0 || at.row < 0 || at.row >= rows.rowCount())
        return {};
    const QVariant stored = rows.storedValue(at.row, binding.field);
    if (binding.kind != FieldKind::Date || control.dataFormat.isEmpty())
        return formatText(stored, binding.kind, control.dataFormat);
    // A report prints few distinct dates many times over: each is formatted once.
    QString& text = m_formattedDates[{&control, stored.toString()}];
    if (text.isNull())
        text = formatText(stored, binding.kind, control.dataFormat);
    return text;
}

FieldKind Layouter::functionKind(const Control& control, const Binding& binding)
{
    return control.function == Function::RowCount ? FieldKind::Integer
                                                  : Accumulator::resultKind(Aggregate::Sum, binding.kind);
}

// Over the rows of the control's level that belong to the band's row: a group's rows in a
// group band, every row in the report and page bands.
QVariant Layouter::functionValue(const Control& control, const Binding& binding, int level)
{
    const bool wholeReport = level < 0;
    const bool rowCount = control.function == Function::RowCount;
    if (wholeReport) {
        const auto cached = m_reportTotals.find(&control);
        if (cached != m_reportTotals.end())
            return cached->second;
        const auto running = m_running.find(&control);
        if (running != m_running.end() && m_enteredTopRows == m_rows[0].rowCount()) {
            Accumulator total = running->second.accumulator;
            if (!running->second.covered && !rowCount)
                total.add(qint64(0));
            return m_reportTotals[&control] = total.result();
        }
    }
    Accumulator accumulator(rowCount ? Aggregate::Count : Aggregate::Sum, binding.kind);
    bool covered = false;
    auto add = [&](const RowSet& rows, int row) {
        covered = true;
        if (rowCount)
            accumulator.addRow();
        else
            addToSum(accumulator, rows, row, binding);
    };
    if (wholeReport) {
        fold(*m_data, 0, binding.level, add);
    } else {
        const int scope = std::min(level, binding.level);
        const RowSet& rows = m_rows[size_t(scope)];
        const int row = m_at.levels[size_t(scope)].row;
        if (binding.level <= level)
            add(rows, row);
        else
            fold(rows.chapter(row, m_levelInfo[size_t(level) + 1].chapter), level + 1, binding.level, add);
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

void Layouter::enterTopRow(int row)
{
    if (m_running.empty())
        return;
    const RowSet chapter = m_rows[0].chapter(row, m_levelInfo[1].chapter);
    for (auto& [control, running] : m_running) {
        const Binding& binding = m_bindings.at(control);
        const bool rowCount = control->function == Function::RowCount;
        fold(chapter, 1, binding.level, [&, &total = running](const RowSet& rows, int at) {
            total.covered = true;
            if (rowCount)
                total.accumulator.addRow();
            else
                addToSum(total.accumulator, rows, at, binding);
        });
    }
}

void Layouter::addToSum(Accumulator& sum, const RowSet& rows, int row, const Binding& binding)
{
    const QVariant stored = rows.storedValue(row, binding.field);
    if (sum.add(stored) || (binding.kind != FieldKind::Currency && binding.kind != FieldKind::Integer))
        return;
    if (m_definition.unread)
        // The rows' first field is their key.
        m_definition.unread->add(rows.fieldOrigin(binding.field), rows.storedValue(row, 0), stored);
}

template <typename Add>
void Layouter::fold(const RowSet& rows, int level, int target, const Add& add) const
{
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (!rows.isKept(row))
            continue;
        if (level == target)
            add(rows, row);
        else
            fold(rows.chapter(row, m_levelInfo[size_t(level) + 1].chapter), level + 1, target, add);
    }
}

// Pages

std::optional<Layouter::PageStart> Layouter::layOutPage(const PageStart& start, Page* page)
{
    restore(start.cursor);
    m_page = page;
    m_number = start.number;
    m_pendingBreak = false;
    if (m_page) {
        // A page takes about as many items as the one before: room for them at once, not by
        // growing the list item by item.
        m_page->items.clear();
        m_page->items.reserve(m_itemsOfLastPage);
    }
    Cursor before = m_at;
    std::optional<Band> band;
    int offset = 0;
    if (start.carried) {
        band = nextBand();
        offset = start.offset;
        cut(*band, offset);
    }
    startPage();
    std::optional<PageStart> next;
    for (;;) {
        if (!band) {
            before = m_at;
            band = nextBand();
            offset = 0;
            if (!band)
                break;
        }
        if ((offset == 0 && aloneAtTheFoot(*band)) || !place(*band, offset)) {
            next = PageStart{std::move(before), m_number + 1, true, offset};
            break;
        }
        band.reset();
    }
    finishPage();
    if (m_page)
        m_itemsOfLastPage = m_page->items.size();
    m_page = nullptr;
    return next;
}

void Layouter::startPage()
{
    m_y = m_definition.topMargin;
    m_bodyBottom = m_paper.height() - m_definition.bottomMargin;
    m_footer = Band();
    if (prints(m_pageFooter)) {
        m_footer = pageBand(*m_pageFooter, m_pageFooterBand);
        m_bodyBottom -= m_footer.height;
    }
    if (prints(m_pageHeader)) {
        const Band header = pageBand(*m_pageHeader, m_pageHeaderBand);
        putAll(header, m_y, m_bodyBottom);
        m_y += header.height;
    }
    m_bodyTop = m_y;
}

// A group's heading is kept whole and with what follows it: a heading that does not fit on
// what is left of the page, or would stand at its foot where the next band does not begin,
// moves on to the next page.
bool Layouter::aloneAtTheFoot(const Band& band)
{
    if (band.section->kind != SectionKind::GroupHeader || !bodyUsed())
        return false;
    if (band.height > remaining())
        return true;
    const Cursor at = m_at;
    const std::vector<RowSet> rows = m_rows;
    const std::optional<Band> next = nextBand();
    m_at = at;
    m_rows = rows;
    const int room = remaining() - band.height;
    return next && next->height > room && (next->section->keepTogether || splitLine(*next, room) <= 0);
}

// A page band of fixed texts (its page codes are filled as it is put) is the same on every
// page: built once, as measuring its texts again for thousands of pages shows.
Layouter::Band Layouter::pageBand(const Section& section, std::optional<Band>& built)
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

void Layouter::finishPage()
{
    if (m_footer.section)
        putAll(m_footer, m_bodyBottom, m_paper.height());
}

// Places what fits of the band on this page; false when the page is full, and the band then
// holds what moves on to the next page, `offset` twips of it having been placed. Each way the
// page ends is the way the band went on before it: on the next page the same steps run again
// and find an empty page.
bool Layouter::place(Band& band, int& offset)
{
    const Section& section = *band.section;
    const bool breakPending = m_pendingBreak;
    m_pendingBreak = false;
    if (breakPending && section.kind != SectionKind::ReportFooter && bodyUsed())
        return false;
    if (section.pageBreakBefore && bodyUsed())
        return false;
    if (band.height > remaining()) {
        if (bodyUsed() && (section.keepTogether || splitLine(band, remaining()) <= 0))
            return false;
        // At the top of a page the band cannot move on: one kept together is clipped; one
        // that may split leaves its lower controls for the next page, below the lowest
        // line that cuts through none (else clipping the control that is taller than a page).
        if (!section.keepTogether && remaining() > 0) {
            int split = splitLine(band, remaining());
            if (split <= 0)
                split = remaining();
            for (const BandItem& item : band.items)
                if (item.rect.top() < split)
                    put(section, item, m_y, m_bodyBottom);
            cut(band, split);
            offset += split;
            // Only the band's blank foot was left: it ends with the page, not on a page of its own.
            if (band.items.empty()) {
                m_y = m_bodyBottom;
                m_pendingBreak = section.pageBreakAfter;
                return true;
            }
            return false;
        }
    }
    putAll(band, m_y, m_bodyBottom);
    m_y = std::min(m_y + band.height, m_bodyBottom);
    m_pendingBreak = section.pageBreakAfter;
    return true;
}

// The highest line, at most `limit` down the band, that cuts through no control.
int Layouter::splitLine(const Band& band, int limit)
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

// What is left of the band below `offset` twips from its top.
void Layouter::cut(Band& band, int offset)
{
    if (offset <= 0)
        return;
    std::vector<BandItem> carried;
    for (const BandItem& item : band.items) {
        if (item.rect.top() >= offset) {
            carried.push_back(item);
            carried.back().rect.translate(0, -offset);
        }
    }
    band.items = std::move(carried);
    band.height -= offset;
}

void Layouter::putAll(const Band& band, int top, int clipBottom)
{
    for (const BandItem& item : band.items)
        put(*band.section, item, top, clipBottom);
}

void Layouter::put(const Section& section, const BandItem& item, int top, int clipBottom)
{
    if (!m_page)
        return;
    const Control& control = *item.control;
    QRect rect = item.rect.translated(m_definition.leftMargin, top);
    if (rect.top() > clipBottom)
        return;
    rect.setHeight(std::min(rect.height(), clipBottom - rect.top()));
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
    if (control.kind == ControlKind::Label && placed.text.contains(QLatin1String("%p")))
        placed.text.replace(QLatin1String("%p"), QString::number(m_number));
    m_page->items.push_back(std::move(placed));
}

} // namespace report
