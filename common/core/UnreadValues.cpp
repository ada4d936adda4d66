/*
 * Collects values that could not be read and words them for the user and for the log. The add
 * overloads end in one that drops repeats through m_noted, so m_values holds one entry for each
 * table, column and key. Both notice() and log() take their order from values(), which sorts a
 * copy.
 */
#include "core/UnreadValues.h"

#include "core/TovaroError.h"
#include "core/basErrorHandler.h"

#include <algorithm>
#include <map>

namespace {

// Keys in their order as numbers where both are numbers, else as text.
bool keyBefore(const QString& a, const QString& b)
{
    bool numberA = false;
    bool numberB = false;
    const double valueA = a.toDouble(&numberA);
    const double valueB = b.toDouble(&numberB);
    // Equal numbers written differently, such as "7" and "07", fall through to the text order, so
    // that they still sort apart.
    if (numberA && numberB && valueA != valueB)
        return valueA < valueB;
    // Exactly one is a number here, and it goes first: "12" comes before "A3".
    if (numberA != numberB)
        return numberA;
    return a < b;
}

QString rows(int count)
{
    return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
}

} // namespace

void UnreadValues::add(const QString& table, const QString& column, const QVariant& key, const QVariant& stored)
{
    // The key is compared as text, so a key 12 and a key "12" are the same row.
    const QString keyText = key.toString();
    // insert reports false for a triple already present; the value noted first is the one kept.
    if (!m_noted.insert({table, column, keyText}).second)
        return;
    m_values.push_back({table, column, keyText,
                        stored.typeId() == QMetaType::QByteArray ? QStringLiteral("(bytes)") : stored.toString()});
}

void UnreadValues::add(const QString& tableDotColumn, const QVariant& key, const QVariant& stored)
{
    const qsizetype dot = tableDotColumn.indexOf(QLatin1Char('.'));
    // Without a dot the position is -1, so mid(0) takes the whole text as the column and the table
    // stays empty.
    add(dot < 0 ? QString() : tableDotColumn.left(dot), tableDotColumn.mid(dot + 1), key, stored);
}

void UnreadValues::add(const UnreadValues& other)
{
    for (const Value& value : other.m_values)
        add(value.table, value.column, value.key, value.stored);
}

void UnreadValues::clear()
{
    m_values.clear();
    m_noted.clear();
}

std::vector<UnreadValues::Value> UnreadValues::values() const
{
    std::vector<Value> sorted = m_values;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
        // Table, then key, then column, which keeps the unread columns of one row next to each
        // other.
        if (a.table != b.table)
            return a.table < b.table;
        if (a.key != b.key)
            return keyBefore(a.key, b.key);
        return a.column < b.column;
    });
    return sorted;
}

int UnreadValues::rowCount() const
{
    // A set of table and key, so a row with two unread columns counts once.
    std::set<std::pair<QString, QString>> rows;
    for (const Value& value : m_values)
        rows.insert({value.table, value.key});
    return int(rows.size());
}

QString UnreadValues::notice() const
{
    if (m_values.empty())
        return {};
    const int count = rowCount();
    QStringList shown;
    const std::vector<Value> sorted = values();
    // The four texts go in by a single arg call, so a "%1" inside a stored value is not taken for
    // a placeholder.
    for (size_t i = 0; i < sorted.size() && i < size_t(named); ++i)
        shown << QStringLiteral("%1 %2 %3 \"%4\"").arg(sorted[i].table, sorted[i].key, sorted[i].column, sorted[i].stored);
    QString text = QStringLiteral("%1 could not be read and %2 left out: ")
                       .arg(rows(count), count == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                   + shown.join(QStringLiteral(", "));
    // The tail counts values, whereas the opening counts rows: 25 values in 24 rows read "24
    // rows", 20 named, "and 5 more".
    if (sorted.size() > size_t(named))
        text += QStringLiteral(" and %1 more").arg(sorted.size() - size_t(named));
    return text + QLatin1Char('.');
}

void UnreadValues::log(const QString& procedure) const
{
    // Grouped by "table.column" for one entry each; the keys keep the order of values(), and as
    // none repeats within a column, their number is the number of rows.
    std::map<QString, QStringList> byColumn;
    for (const Value& value : values())
        byColumn[value.table + QLatin1Char('.') + value.column] << value.key;
    for (const auto& [column, keys] : byColumn) {
        QString text = QStringLiteral("%1 of %2 could not be read and %3 left out of the report; keys %4")
                           .arg(rows(int(keys.size())), column,
                                keys.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                                keys.mid(0, named).join(QStringLiteral(", ")));
        if (keys.size() > named)
            text += QStringLiteral(" and %1 more").arg(keys.size() - named);
        basErrorHandler::LogNotice(procedure, TovaroErrorNumber::TypeMismatch, text + QLatin1Char('.'));
    }
}
