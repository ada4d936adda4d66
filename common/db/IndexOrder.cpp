#include "db/IndexOrder.h"

#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Statement.h"

#include <sqlite3.h>

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString keyList(const KeyOrder::Keys& keys)
{
    QStringList numbers;
    for (const qint64 key : keys)
        numbers << QString::number(key);
    return QLatin1Char('(') + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

// The order's columns before the key: the given ones, then those of an index that begins with
// them, up to the key (each index entry ends with the row's key).
QStringList IndexOrder::completed(sqlite3* db, const QString& table, const QString& key, const QStringList& order)
{
    for (qsizetype i = 0; i < order.size(); ++i)
        if (sameName(order[i], key))
            return order.mid(0, i);
    Statement indexes(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"));
    indexes.bind({table});
    while (indexes.step()) {
        const QString index = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(indexes.get(), 0)));
        Statement info(db, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        info.bind({index});
        QStringList columns;
        // An expression has no name, and orders nothing that a column can say.
        while (info.step() && sqlite3_column_type(info.get(), 0) != SQLITE_NULL)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
        if (columns.size() <= order.size())
            continue;
        bool begins = true;
        for (qsizetype i = 0; i < order.size() && begins; ++i)
            begins = sameName(columns[i], order[i]);
        if (!begins)
            continue;
        QStringList whole = order;
        for (qsizetype i = order.size(); i < columns.size() && !sameName(columns[i], key); ++i)
            if (!whole.contains(columns[i], Qt::CaseInsensitive))
                whole << columns[i];
        return whole;
    }
    return order;
}

IndexOrder::IndexOrder(Connection& connection, const QString& table, const QString& keyField, const QString& where,
                       QVariantList params, const QStringList& order)
    : m_db(connection.handle())
    , m_key(keyField)
    , m_params(std::move(params))
    , m_columns(completed(connection.handle(), table, keyField, order))
    , m_hasWhere(!where.isEmpty())
{
    const QString filter = m_hasWhere ? QStringLiteral(" WHERE (%1)").arg(where) : QString();
    const QString selected = (QStringList(m_key) << m_columns).join(QStringLiteral(", "));
    m_select = JetSql::translate(QStringLiteral("SELECT %1 FROM %2%3").arg(selected, table, filter));
    m_count = JetSql::translate(QStringLiteral("SELECT Count(*) FROM %1%2").arg(table, filter));
}

// The records past the place share its first values and have a greater (forward) or lesser one
// in the next column; the more they share, the nearer they are. In the order Null comes first,
// so a Null value has every other value after it and none but Null before; the key is never Null.
std::vector<IndexOrder::Condition> IndexOrder::beyond(const KeyPlace& place, bool forward) const
{
    std::vector<Condition> conditions;
    const int columns = int(m_columns.size());
    for (int shared = columns; shared >= 0; --shared) {
        Condition prefix;
        for (int column = 0; column < shared; ++column) {
            prefix.text += quoted(m_columns[column]) + QStringLiteral(" IS ? AND ");
            prefix.values.push_back(place.values[size_t(column)]);
        }
        const auto add = [&](const QString& name, const QString& test, std::optional<StoredValue> value) {
            Condition condition = prefix;
            condition.text += quoted(name) + test;
            if (value)
                condition.values.push_back(*value);
            conditions.push_back(std::move(condition));
        };
        if (shared == columns) {
            add(m_key, forward ? QStringLiteral(" > ?") : QStringLiteral(" < ?"), StoredValue{SQLITE_INTEGER, place.key});
            continue;
        }
        const StoredValue& value = place.values[size_t(shared)];
        if (forward) {
            if (value.isNull())
                add(m_columns[shared], QStringLiteral(" IS NOT NULL"), std::nullopt);
            else
                add(m_columns[shared], QStringLiteral(" > ?"), value);
        } else if (!value.isNull()) {
            add(m_columns[shared], QStringLiteral(" < ?"), value);
            add(m_columns[shared], QStringLiteral(" IS NULL"), std::nullopt);
        }
    }
    return conditions;
}

QString IndexOrder::where(const QString& base, const Condition& condition, const Keys& excluded,
                          bool onlyExcluded) const
{
    QStringList parts;
    if (!condition.text.isEmpty())
        parts << condition.text;
    if (!excluded.empty())
        parts << quoted(m_key) + (onlyExcluded ? QStringLiteral(" IN ") : QStringLiteral(" NOT IN ")) + keyList(excluded);
    if (parts.isEmpty())
        return base;
    return base + (m_hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + parts.join(QStringLiteral(" AND "));
}

namespace {

void bindAll(Statement& statement, const QVariantList& params, const std::vector<StoredValue>& values)
{
    for (qsizetype i = 0; i < params.size(); ++i)
        bindValue(statement.get(), int(i) + 1, params[i]);
    for (size_t i = 0; i < values.size(); ++i)
        values[i].bind(statement.get(), int(params.size() + qsizetype(i)) + 1);
}

// Sorting through the index, the statement stops at its first row.
QString orderedBy(const QStringList& columns, const QString& key, bool descending)
{
    QStringList terms;
    for (const QString& column : columns)
        terms << quoted(column);
    terms << quoted(key);
    const QString direction = descending ? QStringLiteral(" DESC, ") : QStringLiteral(", ");
    return QStringLiteral(" ORDER BY ") + terms.join(direction) + (descending ? QStringLiteral(" DESC") : QString())
           + QStringLiteral(" LIMIT 1");
}

} // namespace

std::optional<KeyPlace> IndexOrder::nearest(const Condition& condition, bool descending, const Keys& excluded)
{
    Statement statement(m_db, where(m_select, condition, excluded, false) + orderedBy(m_columns, m_key, descending));
    bindAll(statement, m_params, condition.values);
    if (!statement.step())
        return std::nullopt;
    KeyPlace place{keyColumn(statement.get(), 0), {}};
    for (int column = 1; column <= m_columns.size(); ++column)
        place.values.push_back(StoredValue::column(statement.get(), column));
    return place;
}

int IndexOrder::countOf(const Condition& condition, const Keys& excluded, bool onlyExcluded)
{
    Statement statement(m_db, where(m_count, condition, excluded, onlyExcluded));
    bindAll(statement, m_params, condition.values);
    statement.step();
    return sqlite3_column_int(statement.get(), 0);
}

std::optional<KeyPlace> IndexOrder::first(const Keys& excluded)
{
    return nearest({}, false, excluded);
}

std::optional<KeyPlace> IndexOrder::last(const Keys& excluded)
{
    return nearest({}, true, excluded);
}

std::optional<KeyPlace> IndexOrder::after(const KeyPlace& place, const Keys& excluded)
{
    for (const Condition& condition : beyond(place, true))
        if (std::optional<KeyPlace> found = nearest(condition, false, excluded))
            return found;
    return std::nullopt;
}

std::optional<KeyPlace> IndexOrder::before(const KeyPlace& place, const Keys& excluded)
{
    for (const Condition& condition : beyond(place, false))
        if (std::optional<KeyPlace> found = nearest(condition, true, excluded))
            return found;
    return std::nullopt;
}

int IndexOrder::count(const Keys& excluded)
{
    // Without a condition SQLite counts the entries of a whole index page by page.
    const int all = countOf({}, {});
    return excluded.empty() ? all : all - countOf({}, excluded, true);
}

// Counting up to a place compares every entry of the index with it; counting from it to the
// end of the index does not, and costs a third as much. So the records before it are counted
// as the others: all of them, less those after it and the one at it.
int IndexOrder::countBefore(const KeyPlace& place, const Keys& excluded, int counted)
{
    Condition at;
    for (int column = 0; column < m_columns.size(); ++column) {
        at.text += quoted(m_columns[column]) + QStringLiteral(" IS ? AND ");
        at.values.push_back(place.values[size_t(column)]);
    }
    at.text += quoted(m_key) + QStringLiteral(" = ?");
    at.values.push_back(StoredValue{SQLITE_INTEGER, place.key});
    int before = counted - countOf(at, excluded);
    for (const Condition& condition : beyond(place, true))
        before -= countOf(condition, excluded);
    return before;
}

std::optional<KeyPlace> IndexOrder::placeOf(qint64 key)
{
    return nearest({quoted(m_key) + QStringLiteral(" = ?"), {StoredValue{SQLITE_INTEGER, key}}}, false, {});
}

bool IndexOrder::stillAt(const KeyPlace& place)
{
    return placeOf(place.key) == place;
}
