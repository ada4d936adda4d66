/*
 * Finds stored values that do not fit what their column is to keep, and turns those with a clear
 * meaning into the form the program writes. requireKeptValues only checks, and throws at the first
 * number or key that does not fit. keepStoredValues goes through a list of columns, converts what
 * it can through storedForm, writes the results back when it has an editor, and gathers the rest
 * for one refusal at the end. Both read through Values, which asks SQLite for the storage type and
 * the raw text, because the kind of value stored decides what happens to it.
 */
#include "schema/KeptValues.h"

#include "core/Convert.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "core/StoredDate.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/SqlText.h"
#include "db/TableColumns.h"
#include "schema/CreateTableText.h"
#include "schema/RowToCorrect.h"
#include "schema/SchemaEditor.h"
#include "schema/TableShape.h"

namespace {

// Enough values for an office to see what to correct, few enough for a message box; error.log
// lists more, so that they can be corrected in one pass, but not a whole column of them.
constexpr qsizetype MostNamed = 20;
constexpr qsizetype MostLogged = 1000;

// SQLite too takes table and column names without regard to case, so a file may spell them
// differently from the program.
bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Gives the name as the file spells it, or an empty text when the file has no such table, which
// the callers take as nothing to check.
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

// A null and a text of nothing but blanks count as blank; the number 0 does not.
bool isBlank(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// Where a row of a table is found again: by its rowid, or by its key in a table without one.
class RowPlace {
public:
    RowPlace(Connection& rows, const QString& table)
    {
        // A table WITHOUT ROWID must declare a primary key, so its key columns can take the place
        // of the rowid. With a key of A and B the condition becomes "[A] = ? AND [B] = ?".
        if (const std::optional<CreateTableText> definition = tableDefinition(rows, table);
            definition && definition->isWithoutRowId()) {
            for (const ColumnDeclaration& column : tableColumns(rows, table))
                if (column.primaryKey)
                    m_columns << bracketed(column.name);
        }
        // Also reached when no definition could be read. From here on the list holds at least one
        // column, which lets others take the first value of a place unasked.
        if (m_columns.isEmpty())
            m_columns << QStringLiteral("rowid");
    }

    qsizetype size() const { return m_columns.size(); }
    ProgramSql columns() const { return ProgramSql::names(m_columns, ", "); }
    // The question marks follow the order of columns(), which is also the order in which
    // Values::place gives the values to bind.
    ProgramSql condition() const
    {
        QList<ProgramSql> parts;
        for (const QString& column : m_columns)
            parts << ProgramSql("%1 = ?").arg(column);
        return ProgramSql::join(parts, " AND ");
    }

private:
    QStringList m_columns;
};

// The rows of `table` whose value of `column` `where` selects, each with the value as the file
// stores it (not as a recordset would show it: a date, a truth value), its place and the table's
// key `key` (when the table has it).
class Values {
public:
    Values(Connection& rows, const QString& table, const QString& key, const QString& column, const ProgramSql& where)
        : m_place(rows, table), m_hasKey(hasColumn(rows, table, key))
    {
        // A NULL fills the position of a key the table lacks, so that the place columns begin at
        // field 3 in either case.
        const ProgramSql keyed = m_hasKey ? ProgramSql("%1").arg(bracketed(key)) : ProgramSql("NULL");
        // The fields are the storage type, the value as text, the key and then the place. The
        // condition stands alone after WHERE; one that holds an OR needs parentheses before
        // anything is joined to it with AND.
        m_found = Recordset::open(rows, ProgramSql("SELECT typeof(%1), CAST(%1 AS TEXT), %2, %3 FROM %4 WHERE ")
                                                .arg(bracketed(column), keyed, m_place.columns(), bracketed(table))
                                            + where.arg(bracketed(column)));
    }

    bool atEnd() const { return m_found->eof(); }
    void next() { m_found->moveNext(); }
    bool isBytes() const { return type() == QLatin1String("blob"); }
    // Rebuilds the value from its text according to the storage type. Bytes come out as text as
    // well, so a caller that wants to interpret the value has to ask isBytes first.
    QVariant value() const
    {
        const QString text = m_found->field(1).value().toString();
        const QString stored = type();
        if (stored == QLatin1String("null"))
            return {};
        if (stored == QLatin1String("integer"))
            return text.toLongLong();
        if (stored == QLatin1String("real"))
            return text.toDouble();
        return text;
    }
    QVariant key() const { return m_found->field(2).value(); }
    QVariantList place() const
    {
        QVariantList values;
        for (int i = 0; i < m_place.size(); ++i)
            values << m_found->field(3 + i).value();
        return values;
    }
    const RowPlace& rowPlace() const { return m_place; }

    // How staff find the row: by the key, else by its place.
    QString row(const QString& table, const QString& keyColumn) const
    {
        // Without a key column the name is left empty and the first value of the place identifies
        // the row.
        return rowName(table, m_hasKey ? keyColumn : QString(), key(), place().constFirst());
    }

private:
    QString type() const { return m_found->field(0).value().toString(); }

    RowPlace m_place;
    bool m_hasKey;
    std::unique_ptr<Recordset> m_found;
};

// True when the text stays a value of the kind the column keeps; an empty text is no value.
bool keepsNumber(const QString& text)
{
    // A blank text passes, since no number is lost with it.
    if (text.trimmed().isEmpty())
        return true;
    bool number = false;
    // Reads numbers with a decimal point whatever the regional settings: "12.5" and "1e3" pass,
    // "12,5" does not.
    text.trimmed().toDouble(&number);
    return number;
}

// The stored values that SQLite leaves as they are in a column of numbers, dates, Yes/No or
// money, and that are not as the program writes them: only these can be something else.
ProgramSql candidates(StoredValues values)
{
    switch (values) {
    case StoredValues::Dates:
        // Leaves out nulls and texts shaped like "2005-03-09" or "2005-03-09 14:30:00". The type
        // is tested as well because GLOB would compare a number by its text. "9/3/2005" or a bare
        // number is selected.
        return ProgramSql("typeof(%1) <> 'null' AND NOT (typeof(%1) = 'text' AND "
                          "(%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR "
                          "%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'))");
    case StoredValues::YesNo:
        // A null has the type 'null' and is therefore selected too, to become 0. The integer -1,
        // which Access writes for Yes, is selected because it is neither 0 nor 1.
        return ProgramSql("typeof(%1) <> 'integer' OR %1 NOT IN (0, 1)");
    case StoredValues::Numbers:
    case StoredValues::Money:
    case StoredValues::Any:
    case StoredValues::Keys:
        break;
    }
    // A column declared as a number turns a text like "12" into a number when it is stored, so a
    // text still found there is one that SQLite could not convert.
    return ProgramSql("typeof(%1) IN ('text', 'blob')");
}

// Looks for what would stand in the way of one mend; each method throws at the first obstacle and
// returns quietly when there is none. It refers to the connection and the mend without copying
// them, so both must outlive it. Queries use the table name as the file spells it, messages the
// name from the mend.
class Check {
public:
    Check(Connection& rows, const ColumnMend& mend, const QString& table)
        : m_rows(rows), m_mend(mend), m_table(table),
          m_key(hasColumn(rows, table, mend.key) ? mend.key : QString())
    {
    }

    void numbers()
    {
        const QString& column = m_mend.change.column;
        for (Values found(m_rows, m_table, m_key, column, candidates(StoredValues::Numbers)); !found.atEnd(); found.next()) {
            // Bytes are refused even when they spell digits, since they are not a number to
            // SQLite.
            if (!found.isBytes() && keepsNumber(found.value().toString()))
                continue;
            throw RowToCorrect(QStringLiteral("Column %1 of table %2 holds %3, where Tovaro keeps %4.")
                                   .arg(column, m_mend.table, quotedValue(found.value()), m_mend.kept),
                               correctRow(found.row(m_mend.table, m_key)));
        }
    }

    void keys()
    {
        const QString& column = m_mend.change.column;
        // An INTEGER PRIMARY KEY takes whole numbers only, so a null, a text and even a real such
        // as 3.0 are all refused. The row is named by its place in the message, because its key is
        // the very value at fault.
        Values missing(m_rows, m_table, m_key, column, ProgramSql("typeof(%1) <> 'integer'"));
        if (!missing.atEnd()) {
            const QVariant value = missing.value();
            throw RowToCorrect(value.isNull() ? QStringLiteral("Table %1 has a row without a %2, where Tovaro numbers "
                                                               "every row.")
                                                    .arg(m_mend.table, column)
                                              : QStringLiteral("Column %1 of table %2 holds %3, where Tovaro numbers "
                                                               "every row with a whole number.")
                                                    .arg(column, m_mend.table, quotedValue(value)),
                               correctRow(rowName(m_mend.table, QString(), {}, missing.place().constFirst())));
        }
        // Runs after the test above, so only whole numbers are left to compare. With the keys 4, 7
        // and 7 it returns 7; one repeated key is enough to refuse.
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
    Connection& m_rows;
    const ColumnMend& m_mend;
    QString m_table;
    QString m_key;
};

// The values without a meaning that keepStoredValues meets, for one message: one line a value,
// under a line for its column.
class Unreadable {
public:
    void add(const StoredColumn& column, const QString& row, const QVariant& value)
    {
        // Beyond the limit a value is only counted, which bounds the memory while the total stays
        // exact.
        if (m_named.size() < MostLogged)
            m_named.append({column, row, quotedValue(value)});
        ++m_count;
    }

    void refuse() const
    {
        if (m_count == 0)
            return;
        // The first value added is always kept, so a count above zero means that there is one to
        // read.
        const Named& first = m_named.constFirst();
        if (m_count == 1)
            throw RowToCorrect(QStringLiteral("Column %1 of table %2 holds %3, where Tovaro keeps %4.")
                                   .arg(first.column.column, first.column.table, first.value, first.column.kept),
                               correctRow(first.row + QStringLiteral(" of table ") + first.column.table));
        const QString held = QStringLiteral("The file holds %1 values that Tovaro cannot read as what their columns keep")
                                 .arg(m_count);
        QStringList logged{held + QLatin1Char(':')};
        // The two lists are built side by side and differ in length. For 25 values the log holds
        // all of them, while the message shows 20 and "And 5 more, listed in error.log."
        QStringList shown{m_count > MostNamed ? held + QStringLiteral(". The first %1:").arg(MostNamed) : logged.first()};
        const StoredColumn* under = nullptr;
        for (qsizetype i = 0; i < m_named.size(); ++i) {
            const Named& named = m_named[i];
            QStringList lines;
            // A new heading comes whenever table or column differs from the line before. This
            // gives one heading a column because keepStoredValues adds the values column by
            // column.
            if (!under || under->table != named.column.table || under->column != named.column.column)
                lines << QStringLiteral("%1.%2, where Tovaro keeps %3:")
                             .arg(named.column.table, named.column.column, named.column.kept);
            under = &named.column;
            lines << QStringLiteral("%1: %2").arg(named.row.left(1).toUpper() + named.row.mid(1), named.value);
            logged << lines;
            if (i < MostNamed)
                shown << lines;
        }
        // For 1500 values the log ends with "And 500 more.", and the message with "And 1480 more;
        // error.log lists the first 1000."
        if (m_count > MostLogged) {
            logged << QStringLiteral("And %1 more.").arg(m_count - MostLogged);
            shown << QStringLiteral("And %1 more; error.log lists the first %2.").arg(m_count - MostNamed).arg(MostLogged);
        } else if (m_count > MostNamed) {
            shown << QStringLiteral("And %1 more, listed in error.log.").arg(m_count - MostNamed);
        }
        throw RowToCorrect(logged.join(QLatin1Char('\n')), shown.join(QLatin1Char('\n')),
                           QStringLiteral("Correct these values in the file, then click OK again."));
    }

private:
    struct Named {
        StoredColumn column;
        QString row; // "the row with ClientID 4", without its table
        QString value;
    };
    // Holds the first values in the order they were met; m_count may be larger.
    QList<Named> m_named;
    qint64 m_count = 0;
};

// An empty result means that the value has no meaning as Yes or No. Blank counts as No, and each
// number but 0 as Yes, so -1 becomes 1.
std::optional<QVariant> yesNo(const QVariant& value)
{
    if (isBlank(value))
        return 0;
    if (Convert::isNumberType(value))
        return value.toDouble() != 0 ? 1 : 0;
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // Words are tried before numbers. A text that is no known word may still be a number: "-1"
    // gives 1 and "0.0" gives 0.
    if (const std::optional<bool> word = Convert::yesNoWord(value.toString()))
        return *word ? 1 : 0;
    bool number = false;
    const double stored = value.toString().trimmed().toDouble(&number);
    if (!number)
        return std::nullopt;
    return stored != 0 ? 1 : 0;
}

std::optional<QVariant> date(const QVariant& value)
{
    // Returned as it is, so a blank date is neither rewritten nor reported.
    if (isBlank(value))
        return value;
    // A bare number is refused, since nothing in it tells which day it stands for.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (const std::optional<StoredDate::Moment> moment = StoredDate::read(text))
        return SqlText::isoDateTime(QDateTime(moment->date(), moment->time()));
    // Tried only when the text is not in a stored form. A date typed without a time is taken as
    // midnight.
    const DateText::Reading typed = DateText::read(text);
    if (!typed.isDate())
        return std::nullopt;
    return SqlText::isoDateTime(QDateTime(typed.date, typed.hasTime() ? typed.time : QTime(0, 0)));
}

std::optional<QVariant> money(const QVariant& value)
{
    // Numbers are already in the form that money is stored in; only texts need reading.
    if (isBlank(value) || Convert::isNumberType(value))
        return value;
    const std::optional<qint64> units = Money::units(value);
    if (!units)
        return std::nullopt;
    // Turns the units back into whole amounts with cents as decimals: 1250 cents' worth of units
    // gives 12.5. The conversion to double comes before the division, which would otherwise cut
    // off the cents.
    return double(*units) / double(100 * Money::UnitsPerCent);
}

} // namespace

void requireKeptValues(Connection& rows, const ColumnMend& mend)
{
    // Dates, Yes/No and money pass here unchecked, as they are converted by keepStoredValues and
    // not merely tested.
    if (mend.values != StoredValues::Numbers && mend.values != StoredValues::Keys)
        return;
    const QString table = fileTable(rows, mend.table);
    // A missing table or column holds no values that the mend could lose.
    if (table.isEmpty() || !hasColumn(rows, table, mend.change.column))
        return;
    Check check(rows, mend, table);
    if (mend.values == StoredValues::Keys)
        check.keys();
    else
        check.numbers();
}

// An empty result means that the value cannot be read as this kind. Kinds without a conversion
// give the value back unchanged, so a caller can compare the two to see whether a row needs
// writing.
std::optional<QVariant> storedForm(StoredValues values, const QVariant& value)
{
    switch (values) {
    case StoredValues::YesNo: return yesNo(value);
    case StoredValues::Dates: return date(value);
    case StoredValues::Money: return money(value);
    case StoredValues::Numbers:
    case StoredValues::Keys:
    case StoredValues::Any: break;
    }
    return value;
}

// Without an editor this is a trial: values are read and refused as usual, but no row is changed.
void keepStoredValues(Connection& rows, const QList<StoredColumn>& columns, SchemaEditor* editor)
{
    Unreadable unreadable;
    for (const StoredColumn& column : columns) {
        const QString table = fileTable(rows, column.table);
        if (table.isEmpty() || !hasColumn(rows, table, column.column))
            continue;
        // Changes are gathered first and written after the last row has been read, because
        // updating rows under a running query could make it meet a row twice or miss one.
        QList<std::pair<QVariantList, QVariant>> rewritten; // each row's place and its value
        Values found(rows, table, column.key, column.column, candidates(column.values));
        for (; !found.atEnd(); found.next()) {
            const std::optional<QVariant> form = found.isBytes() ? std::nullopt : storedForm(column.values, found.value());
            // The row is described without its table, which Unreadable adds itself, as a heading
            // or in the sentence for a single value.
            if (!form)
                unreadable.add(column, found.row(QString(), column.key), found.value());
            else if (*form != found.value())
                rewritten.append({found.place(), *form});
        }
        if (!editor || rewritten.isEmpty())
            continue;
        // The new value belongs to the first question mark and the place to those after it, as in
        // "SET [Paid] = ? WHERE rowid = ?"; the list bound below keeps that order.
        const ProgramSql update = ProgramSql("UPDATE %1 SET %2 = ? WHERE ")
                                      .arg(bracketed(table), bracketed(column.column))
                                  + found.rowPlace().condition();
        editor->quietly(table, [&] {
            for (const auto& [place, value] : std::as_const(rewritten))
                rows.execute(update, QVariantList{value} + place);
        });
    }
    // Comes after all columns, so that one message covers the whole file. Rows with readable
    // values have been rewritten by then, and this function does not undo them when it throws.
    unreadable.refuse();
}
