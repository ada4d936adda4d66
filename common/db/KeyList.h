#pragma once

#include "db/KeyOrder.h"
#include "db/ProgramSql.h"

#include <QHash>
#include <QSet>
#include <QString>

class Connection;

// The records of SQL from outside the program (a filter the user typed), whose order only its
// run can tell: their keys are read whole, in its order, and read again by reread(). A place is
// a rank in that list: a record's index, or a half between two indexes for a record that keeps
// its place after the list was read again without it.
class KeyList final : public KeyOrder {
public:
    // Runs the SQL as Recordset::openOutside runs it; its column named keyField gives the keys.
    // Throws TovaroError when it is refused, fails, or has no such column.
    KeyList(Connection& connection, OutsideSql jetSql, QString keyField);

    std::optional<KeyPlace> first(const Keys& excluded) override;
    std::optional<KeyPlace> last(const Keys& excluded) override;
    std::optional<KeyPlace> after(const KeyPlace& place, const Keys& excluded) override;
    std::optional<KeyPlace> before(const KeyPlace& place, const Keys& excluded) override;
    int count(const Keys& excluded) override;
    int countBefore(const KeyPlace& place, const Keys& excluded, int counted) override;
    std::optional<KeyPlace> placeOf(qint64 key) override;
    // The list was read before any change: its records stay where they were.
    bool stillAt(const KeyPlace&) override { return true; }
    void forget(qint64 key) override;
    void reread() override;
    KeyPlace keptPlace(const KeyPlace& place) const override;

private:
    void read();
    bool passedOver(qint64 key, const Keys& excluded) const;
    KeyPlace placeAt(qsizetype index) const;
    // The first index at or from `index` in the direction `step` that is not passed over.
    std::optional<KeyPlace> walk(qsizetype index, int step, const Keys& excluded) const;

    Connection* m_connection;
    OutsideSql m_sql;
    QString m_keyField;
    std::vector<qint64> m_keys;
    QHash<qint64, qsizetype> m_firstIndex;
    QSet<qint64> m_gone;
};
