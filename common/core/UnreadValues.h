#pragma once

#include <QString>
#include <QVariant>
#include <set>
#include <vector>

// The stored values a report could not read, each in the row that holds it: a date that is no
// day ("2026-02-30"), a key that is no number ("0x15"), a count or an amount that is no number.
// The report leaves what it could not read out of its figures and says so where the user looks
// (notice()) and once in error.log (log()). Null and an empty text are no value, never unread.
class UnreadValues {
public:
    struct Value {
        QString table;  // "FoodService"
        QString column; // "FoodServiceDate"
        QString key;    // the row's key, as text
        QString stored; // the value as it stands
    };

    // Notes the value `stored` of `column` in the row of `table` whose key is `key`; a value
    // noted before is not noted again.
    void add(const QString& table, const QString& column, const QVariant& key, const QVariant& stored);
    // The same, for a column named with its table: "FoodService.NumberOfBags".
    void add(const QString& tableDotColumn, const QVariant& key, const QVariant& stored);
    void add(const UnreadValues& other);
    void clear();

    bool empty() const { return m_values.empty(); }
    // The values, by table, key and column.
    std::vector<Value> values() const;
    // The rows that hold them.
    int rowCount() const;

    // What the report says of them: "2 rows could not be read and are left out: FoodService 4711
    // FoodServiceDate "2026-02-30", Payments 12 AmountPaid "n/a"."; the first `named` of them
    // named, then how many more. Empty when there are none.
    QString notice() const;
    static constexpr int named = 20;

    // Writes one entry to error.log under `procedure` for each column that holds any: how many
    // rows, the table and column, and the first keys.
    void log(const QString& procedure) const;

private:
    std::vector<Value> m_values;
    std::set<std::tuple<QString, QString, QString>> m_noted; // table, column, key
};
