/*
 * Holds a query's keys in memory in the order the query returned them and answers questions about
 * that order by index arithmetic. read() fills the list; the walking and counting methods turn a
 * place's rank into an index and pass over the excluded keys and those given to forget(). A place
 * belongs to the list it was taken from, so after reread() it is asked for again with placeOf() or
 * carried over with keptPlace().
 */
#include "db/KeyList.h"

#include "core/TovaroError.h"
#include "db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {

double rankOf(const KeyPlace& place)
{
    return place.values.front().real;
}

} // namespace

KeyList::KeyList(Connection& connection, OutsideSql jetSql, QString keyField)
    : m_connection(&connection), m_sql(std::move(jetSql)), m_keyField(std::move(keyField))
{
    read();
}

void KeyList::read()
{
    const std::unique_ptr<Recordset> rs = Recordset::openOutside(*m_connection, m_sql);
    int column = -1;
    for (int i = 0; i < rs->fieldCount() && column < 0; ++i)
        if (rs->field(i).name().compare(m_keyField, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The query has no %1 column, so its records cannot be shown here.").arg(m_keyField));
    std::vector<qint64> keys;
    keys.reserve(size_t(rs->fetchedRows()));
    for (int row = 0; row < rs->fetchedRows(); ++row)
        keys.push_back(keyOf(rs->valueOfRow(row, column)));
    // Replaced once the keys have been converted without a throw, so a failed reread leaves the
    // former list, its index and m_gone in place.
    m_keys = std::move(keys);
    m_firstIndex.clear();
    // Backwards, so that the lowest index is stored last and wins for a key that occurs twice:
    // with 7, 3, 7 the key 7 ends at 0.
    for (qsizetype i = qsizetype(m_keys.size()) - 1; i >= 0; --i)
        m_firstIndex.insert(m_keys[size_t(i)], i);
    m_gone.clear();
}

void KeyList::reread()
{
    read();
}

bool KeyList::passedOver(qint64 key, const Keys& excluded) const
{
    return m_gone.contains(key) || std::find(excluded.begin(), excluded.end(), key) != excluded.end();
}

KeyPlace KeyList::placeAt(qsizetype index) const
{
    return {m_keys[size_t(index)], {StoredValue{SQLITE_FLOAT, 0, double(index)}}};
}

std::optional<KeyPlace> KeyList::walk(qsizetype index, int step, const Keys& excluded) const
{
    for (; index >= 0 && index < qsizetype(m_keys.size()); index += step)
        if (!passedOver(m_keys[size_t(index)], excluded))
            return placeAt(index);
    return std::nullopt;
}

std::optional<KeyPlace> KeyList::first(const Keys& excluded)
{
    return walk(0, 1, excluded);
}

std::optional<KeyPlace> KeyList::last(const Keys& excluded)
{
    return walk(qsizetype(m_keys.size()) - 1, -1, excluded);
}

// Ranks 2 and 2.5 both lead to index 3. before() rounds up instead, and goes from them to 1 and 2.
std::optional<KeyPlace> KeyList::after(const KeyPlace& place, const Keys& excluded)
{
    return walk(qsizetype(std::floor(rankOf(place))) + 1, 1, excluded);
}

std::optional<KeyPlace> KeyList::before(const KeyPlace& place, const Keys& excluded)
{
    return walk(qsizetype(std::ceil(rankOf(place))) - 1, -1, excluded);
}

int KeyList::count(const Keys& excluded)
{
    return int(std::count_if(m_keys.begin(), m_keys.end(), [&](qint64 key) { return !passedOver(key, excluded); }));
}

int KeyList::countBefore(const KeyPlace& place, const Keys& excluded, int)
{
    const auto end = m_keys.begin() + std::min(qsizetype(std::ceil(rankOf(place))), qsizetype(m_keys.size()));
    return int(std::count_if(m_keys.begin(), end, [&](qint64 key) { return !passedOver(key, excluded); }));
}

std::optional<KeyPlace> KeyList::placeOf(qint64 key)
{
    const auto at = m_firstIndex.constFind(key);
    if (at == m_firstIndex.constEnd() || m_gone.contains(key))
        return std::nullopt;
    return placeAt(*at);
}

void KeyList::forget(qint64 key)
{
    m_gone.insert(key);
}

// Between the records on either side of where it stood, as the list stands now.
KeyPlace KeyList::keptPlace(const KeyPlace& place) const
{
    // A record at rank 2 gets 1.5, between the records now at 1 and 2, and a rank of 1.5 stays as
    // it is. Rank 5 in a list shortened to two records also becomes 1.5, behind the last.
    const double index = std::min(std::ceil(rankOf(place)), double(m_keys.size()));
    return {place.key, {StoredValue{SQLITE_FLOAT, 0, index - 0.5}}};
}
