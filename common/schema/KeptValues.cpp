#include "schema/KeptValues.h"

#include "core/Convert.h"
#include "core/Money.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "core/StoredDate.h"
#include "db/TableColumns.h"
#include "schema/RowToCorrect.h"
#include "schema/TableShape.h"

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString fileTable(Connection& rows, const QString& table)
{
    for (const QString& name : tableNames(rows))
        if (same(name, table))
            return name;
    return {};
}

bool hasColumn(Connection& rows, const QString& table, const QString& column)
{
    for (const ColumnDeclaration& declared : tableColumns(rows, table))
        if (same(declared.name, column))
            return true;
    return false;
}

// True when the text stays a value of the kind the column keeps; an empty text is no value.
bool keeps(StoredValues values, const QString& text)
{
    if (text.trimmed().isEmpty())
        return true;
    bool number = false;
    text.trimmed().toDouble(&number);
    switch (values) {
    case StoredValues::Numbers: return number;
    case StoredValues::Money: return Money::units(text).has_value();
    case StoredValues::Dates: return StoredDate::read(text).has_value();
    case StoredValues::YesNo: return number || Convert::truthWord(text).has_value();
    case StoredValues::Any:
    case StoredValues::Keys: break;
    }
    return true;
}

// The stored values that SQLite leaves as they are in a column of numbers, dates or Yes/No: only
// these can be no value of the column's kind.
ProgramSql candidates(StoredValues values)
{
    if (values == StoredValues::Dates)
        return ProgramSql("typeof(%1) <> 'null' AND NOT (typeof(%1) = 'text' AND "
                          "(%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR "
                          "%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'))");
    return ProgramSql("typeof(%1) IN ('text', 'blob')");
}

class Check {
public:
    Check(Connection& rows, const ColumnMend& mend, const QString& table)
        : m_rows(rows), m_mend(mend), m_table(table),
          m_key(hasColumn(rows, table, mend.key) ? mend.key : QString())
    {
    }

    void values()
    {
        const QString& column = m_mend.change.column;
        const ProgramSql where = candidates(m_mend.values).arg(bracketed(column));
        auto found = Recordset::open(m_rows, select() + ProgramSql(" WHERE ") + where);
        for (; !found->eof(); found->moveNext()) {
            const QVariant value = found->field(3).value();
            if (found->field(0).value().toString() != QLatin1String("blob") && keeps(m_mend.values, value.toString()))
                continue;
            throw RowToCorrect(QStringLiteral("Column %1 of table %2 holds %3, where Tovaro keeps %4.")
                                   .arg(column, m_mend.table, quotedValue(value), m_mend.kept),
                               correctRow(row(*found)));
        }
    }

    void keys()
    {
        const QString& column = m_mend.change.column;
        auto missing = Recordset::open(
            m_rows, select() + ProgramSql(" WHERE typeof(%1) <> 'integer' LIMIT 1").arg(bracketed(column)));
        if (!missing->eof()) {
            const QVariant value = missing->field(3).value();
            throw RowToCorrect(value.isNull() ? QStringLiteral("Table %1 has a row without a %2, where Tovaro numbers "
                                                               "every row.")
                                                    .arg(m_mend.table, column)
                                              : QStringLiteral("Column %1 of table %2 holds %3, where Tovaro numbers "
                                                               "every row with a whole number.")
                                                    .arg(column, m_mend.table, quotedValue(value)),
                               correctRow(rowName(m_mend.table, QString(), {}, missing->field(1).value())));
        }
        auto twice = Recordset::open(m_rows, ProgramSql("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1")
                                                 .arg(bracketed(column), bracketed(m_table)));
        if (!twice->eof()) {
            const QString key = twice->field(0).value().toString();
            throw RowToCorrect(QStringLiteral("Table %1 holds the %2 %3 in more than one row, where Tovaro numbers "
                                              "every row once.")
                                   .arg(m_mend.table, column, key),
                               QStringLiteral("Correct the rows with %1 %2 of table %3, then click OK again.")
                                   .arg(column, key, m_mend.table));
        }
    }

private:
    static QString bracketed(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

    // typeof the value, the row's place in the file, its key, the value.
    ProgramSql select() const
    {
        const ProgramSql key = m_key.isEmpty() ? ProgramSql("NULL") : ProgramSql("%1").arg(bracketed(m_key));
        return ProgramSql("SELECT typeof(%1), rowid, %2, %1 FROM %3").arg(bracketed(m_mend.change.column), key, bracketed(m_table));
    }

    QString row(Recordset& found) const
    {
        return rowName(m_mend.table, m_key, found.field(2).value(), found.field(1).value());
    }

    Connection& m_rows;
    const ColumnMend& m_mend;
    QString m_table;
    QString m_key;
};

} // namespace

void requireKeptValues(Connection& rows, const ColumnMend& mend)
{
    if (mend.values == StoredValues::Any)
        return;
    const QString table = fileTable(rows, mend.table);
    if (table.isEmpty() || !hasColumn(rows, table, mend.change.column))
        return;
    Check check(rows, mend, table);
    if (mend.values == StoredValues::Keys)
        check.keys();
    else
        check.values();
}
