#pragma once

#include "db/KeyOrder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;
struct sqlite3;

// The records of the program's own query on one table, ordered by columns of that table, walked
// in the file: a neighbour is the first record past a place in the index that orders them, and a
// position is a count of the index's entries before it. Nothing of the query is held, so a
// window on 100,000 records reads a few entries to open and to move. The order is completed by
// the columns of the index that begins with it (records of one last name in first-name order,
// as the name index keeps them), then the key, so that every record has its one place.
class IndexOrder final : public KeyOrder {
public:
    // The records of `table` that meet `where` (Jet text with "?" values `params`, bound in
    // order; empty for every record), ordered by the columns `order`.
    IndexOrder(Connection& connection, const QString& table, const QString& keyField, const QString& where,
               QVariantList params, const QStringList& order);

    std::optional<KeyPlace> first(const Keys& excluded) override;
    std::optional<KeyPlace> last(const Keys& excluded) override;
    std::optional<KeyPlace> after(const KeyPlace& place, const Keys& excluded) override;
    std::optional<KeyPlace> before(const KeyPlace& place, const Keys& excluded) override;
    int count(const Keys& excluded) override;
    int countBefore(const KeyPlace& place, const Keys& excluded, int counted) override;
    std::optional<KeyPlace> placeOf(qint64 key) override;
    bool stillAt(const KeyPlace& place) override;
    // The file is read at each question: nothing to read again or to forget.
    void forget(qint64) override {}
    void reread() override {}
    KeyPlace keptPlace(const KeyPlace& place) const override { return place; }

private:
    static QStringList completed(sqlite3* db, const QString& table, const QString& key, const QStringList& order);

    // A condition on the order's columns, its values bound after the query's own.
    struct Condition {
        QString text;
        std::vector<StoredValue> values;
    };
    // The conditions that together hold the records after (forward) or before the place, each
    // an index range, nearest first.
    std::vector<Condition> beyond(const KeyPlace& place, bool forward) const;
    std::optional<KeyPlace> nearest(const Condition& condition, bool descending, const Keys& excluded);
    int countOf(const Condition& condition, const Keys& excluded, bool onlyExcluded = false);
    QString where(const QString& base, const Condition& condition, const Keys& excluded, bool onlyExcluded) const;

    sqlite3* m_db;
    QString m_key;
    QVariantList m_params;
    QStringList m_columns;
    bool m_hasWhere;
    QString m_select; // SQLite text: the key and the order's columns of the query's records
    QString m_count;  // SQLite text: their number
};
