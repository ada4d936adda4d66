/*
 * Holds rows in a shared table and offers sorted, filtered, grouped and related views of them
 * without moving the rows. A view is an offset and a count, through an index of table rows if
 * there is one; tableRow() turns a view's row into a table row. Computed values and the runs of
 * chapters go by table row, so they still fit after a sort or filter. Fields are numbered stored
 * first, then computed, then those read on demand. relate and groupBy build chapters, which
 * chapter() opens and addAggregate sums up.
 */
#include "engine/RowSet.h"

#include "core/TovaroError.h"
#include "engine/ItemNotFound.h"
#include "db/ColumnTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/StoredOrder.h"
#include "engine/Accumulator.h"
#include "engine/RelateKey.h"
#include "engine/RowSetParts.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace report {

namespace {

ColumnInfo columnOf(const QString& name, FieldKind kind, const QString& table = {}, const QString& origin = {})
{
    ColumnInfo column;
    column.name = name;
    column.kind = kind;
    column.table = table;
    column.column = origin;
    // Nullable because a cell may be left without a value: addRow pads short rows, and a computed
    // field has none for a row it does not cover.
    column.attributes = AdoAttribute::IsNullable | AdoAttribute::MayBeNull;
    return column;
}

// Rows that hold the same values, of the same types: a hash of `width` values at a time.
struct SameValues {
    // A row here is a position in `values`, not a table row: with a width of 2, row 3 holds values
    // 6 and 7.
    size_t width;
    const std::vector<QVariant>* values;

    size_t hash(int row) const
    {
        size_t seed = 0;
        for (size_t f = 0; f < width; ++f) {
            const QVariant& value = (*values)[size_t(row) * width + f];
            // The type's hash stands for types not listed below. Their values then share a hash
            // and same() tells them apart, which costs time but not correctness.
            size_t h = qHash(value.typeId());
            switch (value.typeId()) {
            case QMetaType::QString:
                h = qHash(value.toString());
                break;
            case QMetaType::LongLong:
                h = qHash(value.toLongLong());
                break;
            case QMetaType::Double:
                h = qHash(value.toDouble());
                break;
            case QMetaType::Bool:
                h = qHash(value.toBool());
                break;
            case QMetaType::QByteArray:
                h = qHash(value.toByteArray());
                break;
            default:
                break;
            }
            seed = qHashMulti(seed, h, value.isNull());
        }
        return seed;
    }
    bool same(int a, int b) const
    {
        for (size_t f = 0; f < width; ++f) {
            const QVariant& x = (*values)[size_t(a) * width + f];
            const QVariant& y = (*values)[size_t(b) * width + f];
            // The types are compared first because QVariant converts between numbers: a whole 1
            // and a double 1.0 would otherwise count as the same value.
            if (x.typeId() != y.typeId() || x.isNull() != y.isNull() || x != y)
                return false;
        }
        return true;
    }
};

// The rows (their `width` values each, one run after the other) as a stable sort by `before`
// orders them, where most rows share their values with many others (a city's clients): the
// distinct values are sorted, not the rows, and the rows of values that sort alike keep their
// order.
template <typename Before>
std::vector<int> stableOrder(size_t count, size_t width, const std::vector<QVariant>& values, const Before& before)
{
    // For the values B, A, B, A the distinct numbers are B = 0 and A = 1, with rows {0, 2} and {1,
    // 3}. Sorting the numbers gives 1, 0, and so the order 1, 3, 0, 2.
    const SameValues same{width, &values};
    const auto hash = [&same](int row) { return same.hash(row); };
    const auto equal = [&same](int a, int b) { return same.same(a, b); };
    // Keys are row numbers, but hash and equality look at the values behind them, so a row finds
    // the first row that holds the same values.
    std::unordered_map<int, int, decltype(hash), decltype(equal)> distinct(16, hash, equal); // first row -> its number
    std::vector<std::vector<int>> rowsOf; // by distinct number, in the rows' order
    std::vector<int> firstRows;
    for (int row = 0; row < int(count); ++row) {
        const auto [at, added] = distinct.try_emplace(row, int(rowsOf.size()));
        if (added) {
            rowsOf.emplace_back();
            firstRows.push_back(row);
        }
        rowsOf[size_t(at->second)].push_back(row);
    }
    std::vector<int> sorted(rowsOf.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return before(firstRows[size_t(a)], firstRows[size_t(b)]); });
    std::vector<int> order;
    order.reserve(count);
    for (size_t i = 0; i < sorted.size();) {
        // The values that sort alike with it: their rows in the rows' order.
        size_t end = i + 1;
        // The numbers are sorted already, so the first one that sorts after sorted[i] ends the run
        // of values that sort alike.
        while (end < sorted.size() && !before(firstRows[size_t(sorted[i])], firstRows[size_t(sorted[end])]))
            ++end;
        const auto from = order.end() - order.begin();
        for (size_t j = i; j < end; ++j)
            order.insert(order.end(), rowsOf[size_t(sorted[j])].begin(), rowsOf[size_t(sorted[j])].end());
        // Each value's rows ascend, but several lists joined may not: {0, 3} and {1} give 0, 3, 1.
        // Sorting the row numbers restores what a stable sort of the rows would give.
        if (end - i > 1)
            std::sort(order.begin() + from, order.end());
        i = end;
    }
    return order;
}

} // namespace

// An empty table and not a null pointer, because the methods read m_table without checking it.
RowSet::RowSet() : m_table(std::make_shared<QueryRows>()) {}

RowSet RowSet::fromRecordset(const Recordset& recordset)
{
    return fromRows(recordset.rows());
}

RowSet RowSet::fromRows(std::shared_ptr<const QueryRows> rows)
{
    RowSet set;
    set.m_table = std::move(rows);
    set.m_count = set.m_table->rows.rowCount();
    return set;
}

RowSet RowSet::open(Connection& connection, const QString& jetSql)
{
    // The recordset ends with this statement; the row set keeps the rows alive through its shared
    // pointer.
    return fromRecordset(
        *Recordset::openOutside(connection, OutsideSql(jetSql), {}, connection.outsideSqlLimits().withoutClock()));
}

RowSet RowSet::fabricate(const std::vector<FieldDef>& fields)
{
    auto table = std::make_shared<QueryRows>();
    for (const FieldDef& field : fields)
        table->columns.push_back(columnOf(field.name, field.kind, field.table, field.column));
    table->rows = RowStore(int(fields.size()));
    RowSet rows;
    rows.m_table = std::move(table);
    rows.m_fabricated = true;
    return rows;
}

QueryRows& RowSet::ownTable()
{
    // Copies made before share the rows they saw; the new rows are this row set's alone.
    if (m_table.use_count() > 1) {
        auto copy = std::make_shared<QueryRows>();
        copy->columns = m_table->columns;
        copy->rows = RowStore(int(copy->columns.size()));
        // The rows are copied in table order, so their numbers stay the same and the index,
        // computed values and chapter runs still point at the right ones.
        for (int row = 0; row < m_table->rows.rowCount(); ++row)
            copy->rows.append(m_table->rows.values(row), copy->columns);
        m_table = std::move(copy);
    }
    return const_cast<QueryRows&>(*m_table); // made non-const here or by fabricate, and held alone
}

QueryRows& RowSet::tableToFill()
{
    // A row set with an index is refused because an appended row would not be in that index, while
    // the count would grow past the index's end.
    if (!m_fabricated || m_index)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("Rows can be added only to a fabricated row set in its own order."));
    return ownTable();
}

int RowSet::addRow(const QVariantList& values)
{
    QueryRows& table = tableToFill();
    // Sized by the columns and not by the values given: with three columns and two values the
    // third cell stays Null, and values beyond the columns are dropped.
    std::vector<QVariant> stored(table.columns.size());
    for (size_t i = 0; i < stored.size() && i < size_t(values.size()); ++i)
        stored[i] = ColumnTypes::toStored(values[qsizetype(i)], table.columns[i]);
    table.rows.append(stored, table.columns);
    // The count before the addition is the new row's number, since a row set that can be filled is
    // in table order.
    return m_count++;
}

QueryRows& RowSet::tableToFill(size_t width)
{
    QueryRows& table = tableToFill();
    // Unlike addRow, which pads a short row, rows that are already in stored form must match the
    // fields exactly.
    if (width != table.columns.size())
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("A row of %1 values was given for %2 fields.").arg(width).arg(table.columns.size()));
    return table;
}

int RowSet::addStoredRow(const std::vector<QVariant>& stored)
{
    QueryRows& table = tableToFill(stored.size());
    // The values go in as they are, without the conversion to stored form that addRow makes.
    table.rows.append(stored, table.columns);
    return m_count++;
}

int RowSet::addStoredCells(const std::vector<RowStore::Cell>& cells)
{
    tableToFill(cells.size()).rows.append(cells);
    return m_count++;
}

int RowSet::addRow(const QStringList& fields, const QVariantList& values)
{
    // Fields not named stay empty and so become Null. A field named twice takes the later value,
    // and names without a value are passed over.
    QVariantList ordered(int(m_table->columns.size()));
    for (qsizetype i = 0; i < fields.size() && i < values.size(); ++i) {
        const int field = requireField(fields[i]);
        if (field >= int(ordered.size()))
            throwItemNotFound(fields[i]); // a computed field takes no values
        ordered[field] = values[i];
    }
    return addRow(ordered);
}

int RowSet::rowCount() const
{
    return m_count;
}

int RowSet::fieldCount() const
{
    return int(m_table->columns.size() + m_computed.size() + (m_fieldsOnDemand ? m_fieldsOnDemand->ofRows.size() : 0));
}

const ColumnInfo& RowSet::column(int field) const
{
    if (field < 0 || field >= fieldCount())
        throwItemNotFound(QString::number(field));
    const int stored = int(m_table->columns.size());
    const int computed = stored + int(m_computed.size());
    if (field < stored)
        return m_table->columns[size_t(field)];
    if (field < computed)
        return m_computed[size_t(field - stored)]->info;
    // ofRows translates the position into the field's number in `fields`. With 5 stored and 2
    // computed fields, field 7 is ofRows[0].
    return m_fieldsOnDemand->fields.column(m_fieldsOnDemand->ofRows[size_t(field - computed)]);
}

QString RowSet::fieldName(int field) const
{
    return column(field).name;
}

FieldKind RowSet::fieldKind(int field) const
{
    return column(field).kind;
}

QString RowSet::fieldOrigin(int field) const
{
    const ColumnInfo& info = column(field);
    // The table and column the field was read from, when both are known; a computed aggregate has
    // neither and gives its own name.
    return info.table.isEmpty() || info.column.isEmpty() ? info.name : info.table + QLatin1Char('.') + info.column;
}

int RowSet::fieldIndex(const QString& name) const
{
    // The first match wins, so a stored field hides a computed one of the same name, and an
    // earlier computed field hides a later one.
    for (int i = 0; i < fieldCount(); ++i)
        if (column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RowSet::requireField(const QString& name) const
{
    const int field = fieldIndex(name);
    if (field < 0)
        throwItemNotFound(name);
    return field;
}

int RowSet::tableRow(int row) const
{
    if (row < 0 || row >= m_count)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("Row %1 is outside the row set's %2 rows.").arg(row).arg(m_count));
    // With an offset of 10, row 3 is table row 13 without an index, and the table row in the
    // index's place 13 with one.
    return m_index ? (*m_index)[size_t(m_offset + row)] : m_offset + row;
}

QVariant RowSet::storedAt(int tableRow, int field) const
{
    const int stored = int(m_table->columns.size());
    if (field < stored)
        return m_table->rows.value(tableRow, field);
    if (field < stored + int(m_computed.size())) {
        const std::vector<QVariant>& values = m_computed[size_t(field - stored)]->values;
        // Computed values are sized when the field is added, so a row appended afterwards has none
        // and reads as Null.
        return size_t(tableRow) < values.size() ? values[size_t(tableRow)] : QVariant();
    }
    // Read ahead in the order of the table.
    RowSet inTableOrder = *this;
    // readOnDemand takes a row of the view. Without index and offset the copy's rows are the
    // table's rows, so `tableRow` can be passed as it is.
    inTableOrder.m_index.reset();
    inTableOrder.m_offset = 0;
    inTableOrder.m_count = m_table->rows.rowCount();
    return inTableOrder.readOnDemand(tableRow, field);
}

QVariant RowSet::storedValue(int row, int field) const
{
    // Called only for its range check, which throws for a field that does not exist before
    // anything is read.
    column(field);
    // Fields on demand get the view's row, not the table row, so that they are read in this row
    // set's own order.
    if (field >= int(m_table->columns.size() + m_computed.size()))
        return readOnDemand(row, field);
    return storedAt(tableRow(row), field);
}

RowStore::Cell RowSet::storedCell(int row, int field) const
{
    // Only the table's own columns have cells; computed fields and those on demand are refused
    // here and have to be read with storedValue.
    if (field < 0 || field >= int(m_table->columns.size()))
        throwItemNotFound(QString::number(field));
    return m_table->rows.cell(tableRow(row), field);
}

QVariant RowSet::value(int row, int field) const
{
    return ColumnTypes::toVisible(storedValue(row, field), column(field));
}

QVariant RowSet::value(int row, const QString& field) const
{
    return value(row, requireField(field));
}

int RowSet::chapterCount() const
{
    return int(m_chapters.size());
}

QString RowSet::chapterName(int chapter) const
{
    if (chapter < 0 || chapter >= chapterCount())
        throwItemNotFound(QString::number(chapter));
    return m_chapters[size_t(chapter)]->name;
}

int RowSet::chapterIndex(const QString& name) const
{
    for (int i = 0; i < chapterCount(); ++i)
        if (m_chapters[size_t(i)]->name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RowSet::requireChapter(const QString& name) const
{
    const int chapter = chapterIndex(name);
    if (chapter < 0)
        throwItemNotFound(name);
    return chapter;
}

RowSet RowSet::chapter(int row, int chapter) const
{
    const Chapter& related = *m_chapters.at(size_t(chapter));
    // Taken before the branch below, so a row outside the view throws for both kinds of chapter.
    const int parent = tableRow(row);
    if (related.onDemand)
        return related.onDemand->rowsOf(*this, row);
    RowSet rows = related.child;
    // The rows returned are a window on the child's table, so tableToFill must refuse to add to
    // them.
    rows.m_fabricated = false;
    rows.m_index = related.members;
    const bool known = size_t(parent) < related.runs.size();
    // A run of {3, 2} shows the members at places 3 and 4. A parent row added after the chapter
    // was made has no run and gets no rows.
    rows.m_offset = known ? related.runs[size_t(parent)].first : 0;
    rows.m_count = known ? related.runs[size_t(parent)].second : 0;
    return rows;
}

RowSet RowSet::chapter(int row, const QString& name) const
{
    return chapter(row, requireChapter(name));
}

RowSet RowSet::chapterRows(int chapter) const
{
    if (chapter < 0 || chapter >= chapterCount())
        throwItemNotFound(QString::number(chapter));
    // The whole child as it was related, in its own order, whichever parent its rows belong to and
    // even if they belong to none.
    return m_chapters[size_t(chapter)]->child;
}

std::vector<int> RowSet::tableRows() const
{
    std::vector<int> rows(static_cast<size_t>(m_count));
    // The index may be shared and cover more than this view, as a chapter's members do, so only
    // the part from the offset on is copied.
    if (m_index)
        std::copy_n(m_index->begin() + m_offset, m_count, rows.begin());
    else
        std::iota(rows.begin(), rows.end(), m_offset);
    return rows;
}

void RowSet::setRows(std::vector<int> tableRows)
{
    // The count is read before the vector is moved from. The index is a new one, so copies that
    // hold the old index keep their order.
    m_count = int(tableRows.size());
    m_offset = 0;
    m_index = std::make_shared<const std::vector<int>>(std::move(tableRows));
}

std::vector<RowSet::SortKey> RowSet::sortKeys(const QString& orderBy) const
{
    std::vector<SortKey> keys;
    // An unknown field name throws here, before the callers have changed any order.
    for (const StoredOrder::SortKey& key : StoredOrder::parseSort(orderBy))
        keys.push_back({requireField(key.field), key.descending});
    return keys;
}

// `a` and `b` are table rows. Keys before `first` are taken as equal already, and 0 means that no
// remaining key tells the rows apart, which leaves their order to the caller's stable sort.
int RowSet::compareRows(int a, int b, const std::vector<SortKey>& keys, size_t first) const
{
    const int stored = int(m_table->columns.size());
    for (size_t k = first; k < keys.size(); ++k) {
        const SortKey& key = keys[k];
        // Stored fields are compared cell by cell without making a QVariant of them; computed ones
        // exist only as QVariants.
        const int c = key.field < stored
            ? StoredOrder::compare(m_table->rows.cell(a, key.field), m_table->rows.cell(b, key.field))
            : StoredOrder::compare(storedAt(a, key.field), storedAt(b, key.field));
        if (c != 0)
            return key.descending ? -c : c;
    }
    return 0;
}

void RowSet::relate(const QString& chapter, const RowSet& child, const QString& parentField,
                    const QString& childField, const QString& orderBy)
{
    const int parentKey = requireField(parentField);
    const int childKey = child.requireField(childField);

    // Each child row's group, numbered by key on first sight, then the rows laid out group by
    // group: the child order holds within every group.
    const std::vector<int> childRows = child.tableRows();
    KeyNumbers keys;
    std::vector<int> groupOf(childRows.size());
    std::vector<int> sizes;
    for (size_t i = 0; i < childRows.size(); ++i) {
        groupOf[i] = keys.add(relateKey(child.storedAt(childRows[i], childKey)));
        // A new key gets the next number, equal to the number of sizes so far, so one more size is
        // enough. A negative number means the row joins no group.
        if (groupOf[i] >= int(sizes.size()))
            sizes.push_back(0);
        if (groupOf[i] >= 0)
            ++sizes[size_t(groupOf[i])];
    }
    std::vector<int> starts(sizes.size());
    // Sizes of 2, 3 and 1 give starts of 0, 2 and 5, and 6 members in all.
    std::exclusive_scan(sizes.begin(), sizes.end(), starts.begin(), 0);
    auto members = std::make_shared<std::vector<int>>(size_t(std::accumulate(sizes.begin(), sizes.end(), 0)));
    // A copy serves as the place to write next in each group, because `starts` is still needed for
    // the sort and the runs.
    std::vector<int> next = starts;
    for (size_t i = 0; i < childRows.size(); ++i)
        if (groupOf[i] >= 0)
            (*members)[size_t(next[size_t(groupOf[i])]++)] = childRows[i];
    if (!orderBy.isEmpty()) {
        // These sort keys hide the key numbers of the same name until the block ends; the search
        // for the parents' groups below uses the key numbers again.
        const std::vector<SortKey> keys = child.sortKeys(orderBy);
        const auto before = [&](int a, int b) { return child.compareRows(a, b, keys) < 0; };
        for (size_t group = 0; group < sizes.size(); ++group) {
            const auto first = members->begin() + starts[group];
            const auto last = first + sizes[group];
            // The check takes one pass and spares the sort for groups that are in order already.
            if (!std::is_sorted(first, last, before))
                std::stable_sort(first, last, before);
        }
    }

    auto related = std::make_shared<Chapter>();
    related->name = chapter;
    related->child = child;
    related->members = std::move(members);
    // One run for each row of the table, not only of the view, because chapter() looks runs up by
    // table row. A parent without matching children keeps an empty run.
    related->runs.resize(size_t(m_table->rows.rowCount()));
    for (int parent = 0; parent < m_table->rows.rowCount(); ++parent) {
        const int group = keys.find(relateKey(storedAt(parent, parentKey)));
        if (group >= 0)
            related->runs[size_t(parent)] = {starts[size_t(group)], sizes[size_t(group)]};
    }
    m_chapters.push_back(std::move(related));
}

void RowSet::addFieldsByKey(const RowSet& fields, const QString& keyField)
{
    const int key = requireField(keyField);
    const int theirKey = fields.requireField(keyField);
    // A whole number, as most keys are, is taken from its cell without making a value of it.
    const auto keyAt = [](const RowSet& rows, int tableRow, int field) {
        if (field < int(rows.m_table->columns.size())) {
            const RowStore::Cell cell = rows.m_table->rows.cell(tableRow, field);
            if (cell.tag == RowStore::Cell::Integer) {
                // This must equal what relateKey makes of the same whole number, because the other
                // row set's key may come by that way, and unequal forms would not match.
                RelateKey number;
                number.type = RelateKey::Number;
                number.number = cell.integer;
                return number;
            }
        }
        return relateKey(rows.storedAt(tableRow, field));
    };
    KeyNumbers keys;
    std::vector<int> rowOfKey; // by key number, the first row of `fields` with it
    for (int row = 0; row < fields.m_count; ++row) {
        const int tableRow = fields.tableRow(row);
        // The number equals the size only when the key is new. Keys 7, 9, 7 are numbered 0, 1, 0,
        // so the third row adds nothing and the first row with 7 supplies the fields.
        if (keys.add(keyAt(fields, tableRow, theirKey)) == int(rowOfKey.size()))
            rowOfKey.push_back(tableRow);
    }
    // -1 marks a row without a match; its new fields stay Null and the row itself stays.
    std::vector<int> theirRow(size_t(m_table->rows.rowCount()), -1); // by table row
    for (int row = 0; row < m_table->rows.rowCount(); ++row) {
        const int number = keys.find(keyAt(*this, row, key));
        if (number >= 0)
            theirRow[size_t(row)] = rowOfKey[size_t(number)];
    }
    for (int field = 0; field < fields.fieldCount(); ++field) {
        // The key is here already under the same name, so a second copy would be of no use.
        if (field == theirKey)
            continue;
        auto computed = std::make_shared<Computed>();
        computed->info = fields.column(field);
        computed->values.resize(theirRow.size());
        // The values are copied out now, so sorting or filtering `fields` afterwards does not
        // disturb them.
        for (size_t row = 0; row < theirRow.size(); ++row)
            if (theirRow[row] >= 0)
                computed->values[row] = fields.storedAt(theirRow[row], field);
        m_computed.push_back(std::move(computed));
    }
}

RowSet RowSet::groupBy(const QStringList& fields, const QString& chapter) const
{
    std::vector<int> columns;
    std::vector<FieldDef> groupFields;
    for (const QString& name : fields) {
        columns.push_back(requireField(name));
        groupFields.push_back({column(columns.back()).name, column(columns.back()).kind});
    }
    const std::vector<int> rows = tableRows();
    const size_t width = columns.size();
    std::vector<QVariant> values; // row by row, one run of `width` values each
    values.reserve(rows.size() * width);
    // An empty text is no value, as Null: the two are one group.
    for (const int row : rows)
        for (const int field : columns)
            if (QVariant value = storedAt(row, field); !Accumulator::isNoValue(value))
                values.push_back(std::move(value));
            else
                values.push_back(QVariant());
    // `row` counts within this view's rows, not the table's; rows[row] gives the table row.
    const auto key = [&](int row) { return values.begin() + long(size_t(row) * width); };

    // Ascending in the stored order; values that order alike but are not the same (case)
    // are kept apart, so every group is one run.
    const auto before = [&](int a, int b) {
        for (size_t f = 0; f < width; ++f) {
            const QVariant& x = key(a)[long(f)];
            const QVariant& y = key(b)[long(f)];
            int c = StoredOrder::compare(x, y);
            // "abc" and "ABC" may compare as equal in the stored order. Without this second look
            // their rows would mix, and one group could then turn up as several runs.
            if (c == 0 && x.typeId() == QMetaType::QString && y.typeId() == QMetaType::QString)
                c = x.toString().compare(y.toString(), Qt::CaseSensitive);
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    const std::vector<int> order = stableOrder(rows.size(), width, values, before);

    RowSet groups = fabricate(groupFields);
    QueryRows& table = groups.ownTable();
    auto related = std::make_shared<Chapter>();
    related->name = chapter;
    // The child is this whole row set with its computed fields and chapters, so a group's rows can
    // be opened further.
    related->child = *this;
    auto members = std::make_shared<std::vector<int>>();
    for (size_t i = 0; i < order.size(); ++i) {
        const auto first = key(order[i]);
        // Comparing with the row before is enough because equal values lie together. For A, A, B,
        // B this starts groups at 0 and 2, with the runs {0, 2} and {2, 2}.
        if (i == 0 || !std::equal(first, first + long(width), key(order[i - 1]))) {
            table.rows.append(std::vector<QVariant>(first, first + long(width)), table.columns);
            related->runs.push_back({int(i), 0});
        }
        ++related->runs.back().second;
        // `order` holds positions in the view, while members have to be table rows, as chapter()
        // uses them for an index.
        members->push_back(rows[size_t(order[i])]);
    }
    // The rows went straight into the table and not through addRow, so the count has to catch up
    // here.
    groups.m_count = table.rows.rowCount();
    related->members = std::move(members);
    groups.m_chapters.push_back(std::move(related));
    return groups;
}

void RowSet::addAggregate(const QString& name, Aggregate aggregate, const QString& chapter,
                          const QString& field)
{
    const Chapter& related = *m_chapters[size_t(requireChapter(chapter))];
    const RowSet& child = related.child;
    // An empty field name stands for the rows themselves: -1 makes the accumulator count rows and
    // not look at values.
    const int childField = field.isEmpty() ? -1 : child.requireField(field);
    const FieldKind kind = childField < 0 ? FieldKind::Integer : child.column(childField).kind;

    auto computed = std::make_shared<Computed>();
    computed->info = columnOf(name, Accumulator::resultKind(aggregate, kind));
    if (related.onDemand) {
        computed->values.resize(size_t(m_table->rows.rowCount()));
        // Only the rows in view are read, which saves fetching the children of the others; those
        // table rows keep Null in the new field.
        for (int row = 0; row < m_count; ++row) {
            const RowSet rows = related.onDemand->rowsOf(*this, row);
            Accumulator accumulator(aggregate, kind);
            for (int i = 0; i < rows.rowCount(); ++i) {
                if (childField < 0)
                    accumulator.addRow();
                else
                    accumulator.add(rows.storedValue(i, childField));
            }
            computed->values[size_t(tableRow(row))] = accumulator.result();
        }
        m_computed.push_back(std::move(computed));
        return;
    }
    computed->values.resize(related.runs.size());
    // Runs go by table row, so parents that are filtered out get a value too, and a parent with an
    // empty run gets the accumulator's result for no rows.
    for (size_t parent = 0; parent < related.runs.size(); ++parent) {
        Accumulator accumulator(aggregate, kind);
        const auto [first, count] = related.runs[parent];
        for (int i = first; i < first + count; ++i) {
            if (childField < 0)
                accumulator.addRow();
            else
                accumulator.add(child.storedAt((*related.members)[size_t(i)], childField));
        }
        computed->values[parent] = accumulator.result();
    }
    m_computed.push_back(std::move(computed));
}

QVariant RowSet::aggregate(Aggregate aggregate, const QString& field) const
{
    const int index = field.isEmpty() ? -1 : requireField(field);
    Accumulator accumulator(aggregate, index < 0 ? FieldKind::Integer : column(index).kind);
    // Runs over the view only, so rows that a filter took out do not count.
    for (int row = 0; row < m_count; ++row) {
        if (index < 0)
            accumulator.addRow();
        else
            accumulator.add(storedAt(tableRow(row), index));
    }
    return accumulator.result();
}

void RowSet::filter(const std::function<bool(const RowSet&, int row)>& keep)
{
    std::vector<int> kept;
    // `keep` sees the row set unchanged throughout, because the new order is set only after the
    // last row was asked about.
    for (int row = 0; row < m_count; ++row)
        if (keep(*this, row))
            kept.push_back(tableRow(row));
    setRows(std::move(kept));
}

void RowSet::sort(const QString& orderBy)
{
    const std::vector<SortKey> keys = sortKeys(orderBy);
    std::vector<int> rows = tableRows();
    const auto before = [&](int a, int b) { return compareRows(a, b, keys) < 0; };
    // Prefixes are made from cells, which a computed field does not have, so those sorts compare
    // in full. Without keys no row comes before another, and the order stays.
    if (keys.empty() || keys.front().field >= int(m_table->columns.size())) {
        if (!std::is_sorted(rows.begin(), rows.end(), before))
            std::stable_sort(rows.begin(), rows.end(), before);
        setRows(std::move(rows));
        return;
    }
    // The first key's stored values decide most comparisons from their prefixes, which move with
    // the rows they stand for: 300,000 names are compared some 5 million times, and a look into
    // the rows for each would wait on memory.
    struct Entry {
        StoredOrder::Prefix prefix;
        int row;
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (const int row : rows)
        entries.push_back({StoredOrder::prefix(m_table->rows.cell(row, keys.front().field)), row});
    const auto entryBefore = [&](const Entry& a, const Entry& b) {
        // No result means that the prefixes cannot decide, and the rows are compared from the
        // first key on. A result of 0 settles the first key as equal, so the comparison goes on at
        // the second.
        if (const std::optional<int> c = StoredOrder::compare(a.prefix, b.prefix)) {
            if (*c != 0)
                return keys.front().descending ? *c > 0 : *c < 0;
            return compareRows(a.row, b.row, keys, 1) < 0;
        }
        return before(a.row, b.row);
    };
    if (std::is_sorted(entries.begin(), entries.end(), entryBefore))
        return setRows(std::move(rows));
    // Stable, so rows that are equal in all keys keep the order they had: sorting by name and then
    // by city leaves the names in order within a city.
    std::stable_sort(entries.begin(), entries.end(), entryBefore);
    for (size_t i = 0; i < entries.size(); ++i)
        rows[i] = entries[i].row;
    setRows(std::move(rows));
}

} // namespace report
