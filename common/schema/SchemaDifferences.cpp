/*
 * Compares the tables of a file with those of a reference database and lists where the file
 * departs from them, either as a refusal without a remedy or as a ColumnMend that says how to
 * declare a column anew. schemaDifferences runs one Comparison, which walks the reference's tables
 * and checks the form, columns and relationships of those the file has, appending to one list as
 * it goes. storedColumns makes a walk of its own and names the columns whose dates, money and
 * Yes/No values need reading whatever the file declares. Names are matched without regard to case.
 */
#include "schema/SchemaDifferences.h"

#include "db/ColumnTypes.h"
#include "db/TableColumns.h"
#include "schema/DatabaseSchema.h"
#include "schema/TableShape.h"

#include <QHash>

namespace {

using Kind = ColumnInfo::Kind;

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The order counts: A, B against B, A is a difference. The newline keeps names apart, so that AB,
// C and A, BC do not join to the same text.
bool sameNames(const QStringList& a, const QStringList& b)
{
    return a.join(QLatin1Char('\n')).compare(b.join(QLatin1Char('\n')), Qt::CaseInsensitive) == 0;
}

// Kind::Any counts as a number here, so a column whose declared type reads as no known kind is
// left alone wherever anyNumberServes holds.
bool isNumber(Kind kind)
{
    return kind == Kind::Integer || kind == Kind::Real || kind == Kind::Currency || kind == Kind::Any;
}

// What the schema leaves open. Nothing refers to the key of Organization; the label measures
// and counts and the keys of States and Gender may be numbers of any type.
bool keyIsOpen(const QString& table)
{
    return same(table, QLatin1String("Organization"));
}

// `column` is the reference's, not the file's. compareColumn skips compareKey for a key that
// passes here, and compareType then accepts whatever isNumber takes in the file.
bool anyNumberServes(const QString& table, const ColumnDeclaration& column)
{
    if (same(table, QLatin1String("LabelDetails")))
        return !column.primaryKey && isNumber(ColumnTypes::readDeclared(column.declaredType).kind);
    return column.primaryKey && (same(table, QLatin1String("States")) || same(table, QLatin1String("Gender")));
}

// A default written out as NULL gives a new row the same as no default at all, so both count as
// none.
bool hasDefault(const ColumnDeclaration& column)
{
    return !column.defaultValue.isEmpty() && !same(column.defaultValue, QLatin1String("NULL"));
}

// The program adds rows to every table but the two read-only code tables and the version table,
// whose one row the update program writes.
bool takesNewRows(const QString& table)
{
    return !same(table, QLatin1String("States")) && !same(table, QLatin1String("Gender"))
           && !same(table, QLatin1String("Tovaro"));
}

// What the stored values must be to stay what they are in a column of this kind, or what the
// program reads them as.
StoredValues valuesOf(Kind kind)
{
    switch (kind) {
    case Kind::Integer:
    case Kind::Real: return StoredValues::Numbers;
    case Kind::Currency: return StoredValues::Money;
    case Kind::Date: return StoredValues::Dates;
    case Kind::Boolean: return StoredValues::YesNo;
    case Kind::Text:
    case Kind::Blob:
    case Kind::Any: break;
    }
    return StoredValues::Any;
}

// The values a mend of a column's kind must keep: the program's Yes/No, dates and amounts are
// read wherever they stand (storedColumns), whatever the declaration.
StoredValues keptByTheMend(Kind kind)
{
    // Money, Dates and YesNo become Any here so that a value is not judged twice, once by the mend
    // and again through storedColumns. Integer and Real, which storedColumns leaves out, stay
    // Numbers.
    const StoredValues values = valuesOf(kind);
    return values == StoredValues::Numbers ? values : StoredValues::Any;
}

// A change of `column` that makes one of the changes a ColumnChange names by a flag.
ColumnChange changed(const QString& column, bool ColumnChange::*part)
{
    // `part` points at the flag to set: changed("Comments", &ColumnChange::mayBeEmpty) gives a
    // change of Comments with that flag set. compareForm passes an empty column name, as its flags
    // concern the whole table.
    ColumnChange change;
    change.column = column;
    change.*part = true;
    return change;
}

ColumnChange defaulted(const QString& column, const QString& value)
{
    ColumnChange change;
    change.column = column;
    change.defaultValue = value;
    return change;
}

ColumnChange retyped(const QString& column, const QString& type, const QString& collation)
{
    ColumnChange change;
    change.column = column;
    change.type = type;
    change.collation = collation;
    return change;
}

// The declared type with its collation, as a definition writes it: "VARCHAR(255) COLLATE NOCASE".
QString declaration(const ColumnDeclaration& column)
{
    QString text = column.declaredType.isEmpty() ? QStringLiteral("no type") : column.declaredType;
    if (!column.collation.isEmpty() && !same(column.collation, QLatin1String("BINARY")))
        text += QStringLiteral(" COLLATE ") + column.collation;
    return text;
}

// Spellings that differ in blanks and case alone declare the same.
bool sameDeclaration(const ColumnDeclaration& a, const ColumnDeclaration& b)
{
    const auto squeezed = [](QString text) { return text.remove(QLatin1Char(' ')); };
    // A collation left out counts as BINARY, SQLite's own choice for a column that names none. A
    // column without one therefore differs from NOCASE but not from BINARY.
    return same(squeezed(a.declaredType), squeezed(b.declaredType))
           && same(a.collation.isEmpty() ? QStringLiteral("BINARY") : a.collation,
                   b.collation.isEmpty() ? QStringLiteral("BINARY") : b.collation);
}

QString defaultOf(const ColumnDeclaration& column)
{
    return hasDefault(column) ? column.defaultValue : QString();
}

// "Client.Comments may now be empty, as Tovaro 1.6 declares it."
QString asDeclared(const QString& table, const QString& column, const QString& change)
{
    return QStringLiteral("%1.%2 %3, as Tovaro %4 declares it.").arg(table, column, change, DatabaseSchema::currentVersion());
}

// A rowid of SQLite's, which always holds a number of its own; any other key may be left empty.
bool isRowId(const ColumnDeclaration& column, bool rowIds)
{
    // SQLite makes a key its row id only when the type is exactly INTEGER: INT or BIGINT will not
    // do, nor will a table declared WITHOUT ROWID. Whether the column is a key at all is not
    // tested here, so the caller must do that.
    return rowIds && same(column.declaredType, QLatin1String("INTEGER"));
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Integer: return QStringLiteral("whole numbers");
    case Kind::Real: return QStringLiteral("numbers");
    case Kind::Currency: return QStringLiteral("amounts of money");
    case Kind::Boolean: return QStringLiteral("Yes/No values");
    case Kind::Date: return QStringLiteral("dates");
    case Kind::Text: return QStringLiteral("text");
    case Kind::Blob: return QStringLiteral("documents");
    case Kind::Any: break;
    }
    return QStringLiteral("values of no type it knows");
}

// The pointer leads into `columns` and is good only while that vector lives unchanged; null means
// no such column.
const ColumnDeclaration* findColumn(const std::vector<ColumnDeclaration>& columns, const QString& name)
{
    for (const ColumnDeclaration& column : columns)
        if (same(column.name, name))
            return &column;
    return nullptr;
}

// The file's tables by their names in lower case.
QHash<QString, QString> tablesByName(Connection& file)
{
    QHash<QString, QString> tables;
    for (const QString& table : tableNames(file))
        tables.insert(table.toLower(), table);
    return tables;
}

// The file's name of the reference's key column; empty when the file lacks it.
QString keyIn(const std::vector<ColumnDeclaration>& has, const std::vector<ColumnDeclaration>& wanted)
{
    // The reference decides which column is the key; the file's column of that name is taken even
    // if the file does not declare it as one. With several key columns in the reference, the first
    // that the file has is used.
    for (const ColumnDeclaration& column : wanted)
        if (const ColumnDeclaration* own = findColumn(has, column.name); own && column.primaryKey)
            return own->name;
    return {};
}

// The parent's key columns stand for a relationship that names none.
QStringList parentColumns(Connection& db, const Relationship& key)
{
    // Joining the names catches both an empty list and a list of empty names. SQLite then refers
    // to the parent's primary key, so REFERENCES Client and REFERENCES Client(ClientID) compare as
    // equal when ClientID is that key.
    if (!key.parentColumns.join(QString()).isEmpty())
        return key.parentColumns;
    QStringList columns;
    for (const ColumnDeclaration& column : tableColumns(db, key.parent))
        if (column.primaryKey)
            columns << column.name;
    return columns;
}

// Holds references to both connections, which must outlive it, and gathers into m_differences.
// differences() does not empty that list first, so an object serves for one run; schemaDifferences
// makes a fresh one for each call.
class Comparison {
public:
    Comparison(Connection& file, Connection& reference) : m_file(file), m_reference(reference) {}

    QList<SchemaDifference> differences()
    {
        const QHash<QString, QString> fileTables = tablesByName(m_file);
        // The walk follows the reference, so tables that only the file has are not looked at. A
        // missing table gets one refusal and no further checks, since it has no columns to
        // compare.
        for (const QString& table : tableNames(m_reference)) {
            const QString found = fileTables.value(table.toLower());
            if (found.isEmpty())
                refuse(QStringLiteral("The file has no table %1.").arg(table));
            else
                compareTable(table, found);
        }
        return m_differences;
    }

private:
    // A table as the comparison of its columns needs it.
    struct Table {
        QString name; // the reference's
        QString key;  // the file's name of the reference's key; empty: none
        const std::vector<ColumnDeclaration>& columns;
        const std::optional<CreateTableText>& definition;
    };

    void compareTable(const QString& table, const QString& found)
    {
        const std::vector<ColumnDeclaration> wanted = tableColumns(m_reference, table);
        const std::vector<ColumnDeclaration> has = tableColumns(m_file, found);
        const std::optional<CreateTableText> definition = tableDefinition(m_file, found);
        // Table keeps references to `has` and `definition`, so these locals must outlive it and
        // stay unchanged until the checks below are done.
        const Table shape{table, keyIn(has, wanted), has, definition};
        compareForm(shape);
        for (const ColumnDeclaration& column : wanted) {
            // This comes before the lookup, so Organization's key may even be missing without a
            // refusal.
            if (column.primaryKey && keyIsOpen(table))
                continue;
            if (const ColumnDeclaration* own = findColumn(has, column.name))
                compareColumn(shape, column, *own);
            else
                refuse(QStringLiteral("Table %1 has no column %2.").arg(table, column.name));
        }
        // This second pass looks for columns that only the file has. They may stay unless they
        // would make an insert fail that does not mention them: NOT NULL without a default. Key
        // columns are left out, as compareKey counts those when it looks at the table's key.
        for (const ColumnDeclaration& own : has) {
            if (!findColumn(wanted, own.name) && own.notNull && !hasDefault(own) && !own.primaryKey
                && takesNewRows(table))
                refuse(QStringLiteral("Column %2 of table %1 must always be filled and has no default, so "
                                      "Tovaro could not add a row to table %1.")
                           .arg(table, own.name));
        }
        compareRelationships(table, found);
    }

    // STRICT takes none of the types the program declares, and a table without row ids gives a
    // new row no key of its own.
    void compareForm(const Table& table)
    {
        // Without a definition neither option can be seen, so nothing is reported, and rowIds()
        // takes the table to have row ids.
        if (!table.definition)
            return;
        if (table.definition->isStrict())
            mend(table,
                 QStringLiteral("Table %1 is declared STRICT, which takes none of the types Tovaro declares.").arg(table.name),
                 changed({}, &ColumnChange::notStrict), StoredValues::Any, {},
                 QStringLiteral("Table %1 is no longer declared STRICT, as Tovaro %2 declares it.")
                     .arg(table.name, DatabaseSchema::currentVersion()));
        if (table.definition->isWithoutRowId())
            mend(table,
                 QStringLiteral("Table %1 is declared WITHOUT ROWID, so Tovaro's new records would get no number.")
                     .arg(table.name),
                 changed({}, &ColumnChange::rowIds), StoredValues::Any, {},
                 QStringLiteral("Table %1 is no longer declared WITHOUT ROWID, as Tovaro %2 declares it.")
                     .arg(table.name, DatabaseSchema::currentVersion()));
    }

    bool rowIds(const Table& table) const { return !table.definition || !table.definition->isWithoutRowId(); }

    void compareColumn(const Table& table, const ColumnDeclaration& wanted, const ColumnDeclaration& own)
    {
        // compareKey stands last in the condition because calling it may append a difference. True
        // means that its mend declares the type as well, so compareType would report the same
        // column again; after a refusal, or for a key that needs no mend, the type is still
        // compared.
        const bool keyMended = wanted.primaryKey && !anyNumberServes(table.name, wanted) && compareKey(table, wanted, own);
        if (!keyMended)
            compareType(table, wanted, own);
        // The reference's keys are left out in both directions: a NOT NULL that only one side
        // declares gives no mend for them.
        if (own.notNull && !wanted.notNull && !wanted.primaryKey)
            mend(table,
                 QStringLiteral("Column %2 of table %1 must always be filled, so Tovaro could not leave it empty.")
                     .arg(table.name, wanted.name),
                 changed(own.name, &ColumnChange::mayBeEmpty), StoredValues::Any, {},
                 asDeclared(table.name, own.name, QStringLiteral("may now be empty")));
        else if (!own.notNull && wanted.notNull && !wanted.primaryKey)
            mend(table,
                 QStringLiteral("Column %2 of table %1 may be empty, where Tovaro always fills it.").arg(table.name, wanted.name),
                 changed(own.name, &ColumnChange::mustBeFilled), StoredValues::Any, {},
                 asDeclared(table.name, own.name, QStringLiteral("is now always filled")));
        compareDefault(table, wanted, own);
        if (table.definition) {
            // Two rules on one column make two differences, each quoting its rule, though both
            // mends set the same noChecks flag.
            for (const QString& check : table.definition->checks(own.name))
                mend(table,
                     QStringLiteral("Column %2 of table %1 is held to the file's own rule %3, which Tovaro does not "
                                    "keep to.")
                         .arg(table.name, wanted.name, check),
                     changed(own.name, &ColumnChange::noChecks), StoredValues::Any, {},
                     asDeclared(table.name, own.name, QStringLiteral("is no longer held to the file's own rule %1").arg(check)));
        }
    }

    // What a record the program adds holds where it writes nothing.
    void compareDefault(const Table& table, const ColumnDeclaration& wanted, const ColumnDeclaration& own)
    {
        // defaultOf turns a NULL default into an empty text. If the reference has none and the
        // file has 0, the mend is noDefault. If the reference has 0 and the file none in a NOT
        // NULL column, the message says that no row could be added. Other pairs, such as 0 against
        // the file's 5, get the reference's default too; these last two cases differ in their
        // words, not in the change.
        const QString want = defaultOf(wanted);
        const QString has = defaultOf(own);
        if (wanted.primaryKey || same(want, has))
            return;
        if (want.isEmpty())
            mend(table,
                 QStringLiteral("Column %2 of table %1 has the default %3, which a record Tovaro adds would hold.")
                     .arg(table.name, wanted.name, has),
                 changed(own.name, &ColumnChange::noDefault), StoredValues::Any, {},
                 asDeclared(table.name, own.name, QStringLiteral("no longer has the file's own default %1").arg(has)));
        else if (has.isEmpty() && own.notNull)
            mend(table, QStringLiteral("Column %2 of table %1 must always be filled and has no default, so Tovaro "
                                            "could not add a row to table %1.")
                                 .arg(table.name, wanted.name),
                 defaulted(own.name, want), StoredValues::Any, {},
                 asDeclared(table.name, own.name, QStringLiteral("now has the default %1").arg(want)));
        else
            mend(table,
                 QStringLiteral("Column %2 of table %1 has the default %3, where Tovaro has %4.")
                     .arg(table.name, wanted.name, has.isEmpty() ? QStringLiteral("Null") : has, want),
                 defaulted(own.name, want), StoredValues::Any, {},
                 asDeclared(table.name, own.name,
                            has.isEmpty() ? QStringLiteral("now has the default %1").arg(want)
                                          : QStringLiteral("now has the default %1 in place of the file's own %2")
                                                .arg(want, has)));
    }

    // True when the key is mended, which declares its type too.
    bool compareKey(const Table& table, const ColumnDeclaration& wanted, const ColumnDeclaration& own)
    {
        // Counts the file's key columns, as SQLite allows a key of several. If this column is one
        // of two, or is none while another is, the difference is refused: a table has one primary
        // key, so making this column the whole key would take it from the other.
        const auto keys = std::count_if(table.columns.begin(), table.columns.end(),
                                        [](const ColumnDeclaration& column) { return column.primaryKey; });
        if (own.primaryKey ? keys > 1 : keys > 0) {
            refuse(QStringLiteral("Column %2 of table %1 is not the table's %3key.")
                       .arg(table.name, wanted.name, own.primaryKey ? QStringLiteral("only ") : QString()));
            return false;
        }
        // A key that stands alone needs no mend when the reference asks for no AUTOINCREMENT or
        // the file already has it. False then lets compareColumn go on to the type.
        if (own.primaryKey && (!wanted.autoIncrement || own.autoIncrement))
            return false;
        // A key that is no row id of SQLite's is left empty in a new row; one that is counts on
        // from the highest, which may be a deleted record's.
        const bool numbersNewRows = !own.primaryKey || !isRowId(own, rowIds(table));
        // Three cases arrive here: the column is no key (numbersNewRows is true), it is a key but
        // no row id, such as one declared TEXT (true), or it is an INTEGER key in a table with row
        // ids that lacks AUTOINCREMENT (false).
        const QString said =
            !own.primaryKey ? QStringLiteral("Column %2 of table %1 is not the table's key, so Tovaro's new records "
                                             "would get no number.")
            : numbersNewRows ? QStringLiteral("The key %2 of table %1 is no AutoNumber, so Tovaro's new records would "
                                              "get no number.")
                             : QStringLiteral("The key %2 of table %1 is no AutoNumber, so the number of a deleted "
                                              "record could be given again.");
        // Keys is asked for where the column was no row id, since its values may be empty,
        // repeated or no whole numbers, and an AutoNumber key can hold none of these. A row id
        // already holds distinct whole numbers, so Any is enough. The names go into %1 and %2
        // here, after one of the three texts is chosen.
        mend(table, said.arg(table.name, wanted.name), changed(own.name, &ColumnChange::autoNumberKey),
             numbersNewRows ? StoredValues::Keys : StoredValues::Any, {},
             asDeclared(table.name, own.name,
                        numbersNewRows ? QStringLiteral("is now an AutoNumber key, which numbers new records")
                                       : QStringLiteral("is now an AutoNumber key, which never gives a deleted "
                                                        "record's number again")));
        return true;
    }

    void compareType(const Table& table, const ColumnDeclaration& wanted, const ColumnDeclaration& own)
    {
        const ColumnTypes::DeclaredType want = ColumnTypes::readDeclared(wanted.declaredType);
        const ColumnTypes::DeclaredType read = ColumnTypes::readDeclared(own.declaredType);
        const QString collation = same(wanted.collation, QLatin1String("BINARY")) ? QString() : wanted.collation;
        const ColumnChange declared = retyped(own.name, wanted.declaredType, collation);
        // Either way out leaves the file's declaration as it is: the two say the same, or the file
        // has some kind of number where the reference's own type is not insisted on.
        if (sameDeclaration(wanted, own) || (anyNumberServes(table.name, wanted) && isNumber(read.kind)))
            return;
        // Both types are of one kind here, so the spelling, width or collation differs, and the
        // mends below ask nothing of the stored values.
        if (want.kind == read.kind) {
            // Validation takes nine digits as the width less two.
            if (same(wanted.name, QLatin1String("SocialSecurityNumber")) && (read.type != want.type || read.size != want.size))
                mend(table, QStringLiteral("Column %2 of table %1 is %3; Tovaro keeps nine digits in a column of %4 "
                                                "characters.")
                                     .arg(table.name, wanted.name,
                                          read.type == AdoType::VarWChar
                                              ? QStringLiteral("%1 characters wide").arg(read.size)
                                              : QStringLiteral("declared %1").arg(own.declaredType))
                                     .arg(want.size),
                     declared, StoredValues::Any, {},
                     asDeclared(table.name, own.name, QStringLiteral("is now %1 characters wide").arg(want.size)));
            else
                mend(table,
                     QStringLiteral("Column %2 of table %1 is declared %3, where Tovaro declares %4.")
                         .arg(table.name, wanted.name, declaration(own), declaration(wanted)),
                     declared, StoredValues::Any, {},
                     asDeclared(table.name, own.name,
                                QStringLiteral("is now declared %1 (it was %2)").arg(declaration(wanted), declaration(own))));
            return;
        }
        // A file column of Kind::Any has no kind to name, so the message quotes its declaration,
        // or says that it has no type.
        const QString said = read.kind == Kind::Any
                                 ? QStringLiteral("Column %2 of table %1 is declared %3, which Tovaro does not read as %4.")
                                       .arg(table.name, wanted.name,
                                            own.declaredType.isEmpty() ? QStringLiteral("without a type") : own.declaredType,
                                            kindName(want.kind))
                                 : QStringLiteral("Column %2 of table %1 holds %3 (declared %4), where Tovaro keeps %5.")
                                       .arg(table.name, wanted.name, kindName(read.kind), own.declaredType,
                                            kindName(want.kind));
        // If the reference wants whole numbers and the file has text, the mend carries Numbers,
        // with "whole numbers" as the words for refusing a value. If the reference wants dates, it
        // carries Any, since storedColumns lists that column for a reading of its own.
        mend(table, said, declared, keptByTheMend(want.kind), kindName(want.kind),
             asDeclared(table.name, own.name,
                        QStringLiteral("now holds %1 (declared %2, where it was %3)")
                            .arg(kindName(want.kind), wanted.declaredType,
                                 own.declaredType.isEmpty() ? QStringLiteral("declared without a type") : own.declaredType)));
    }

    // The empty optional marks a difference that comes without a mend: a missing table, column or
    // relationship, a key made of other columns, or a required column that the reference does not
    // know.
    void refuse(const QString& said) { m_differences.append({said, std::nullopt}); }

    // `kept`: what the column keeps, for a refusal of a value; `change`: what error.log says.
    void mend(const Table& table, const QString& said, const ColumnChange& declared, StoredValues values,
              const QString& kept, const QString& change)
    {
        // table.name is the reference's spelling, while table.key and the column named in
        // `declared` are the file's; SQLite takes either.
        m_differences.append({said, ColumnMend{table.name, table.key, declared, values, kept, change}});
    }

    void compareRelationships(const QString& table, const QString& found)
    {
        const std::vector<Relationship> has = relationships(m_file, found);
        for (const Relationship& key : relationships(m_reference, table)) {
            const QStringList to = parentColumns(m_reference, key);
            // Stays null when no relationship of the file has the same columns in the same order,
            // the same parent and the same parent columns. The loop runs to the end, so of several
            // matches the last is the one whose delete rule is compared. Relationships that only
            // the file has are not reported.
            const Relationship* own = nullptr;
            for (const Relationship& candidate : has) {
                if (sameNames(candidate.columns, key.columns) && same(candidate.parent, key.parent)
                    && sameNames(parentColumns(m_file, candidate), to))
                    own = &candidate;
            }
            const QString columns = key.columns.join(QStringLiteral(", "));
            if (!own)
                refuse(QStringLiteral("Table %1 has no relationship from %2 to table %3.").arg(table, columns, key.parent));
            // The program deletes a parent alone and counts on its children going with it; it
            // never changes a key, so how a change of one would spread is the file's own.
            else if (!same(own->onDelete, key.onDelete))
                refuse(QStringLiteral("The relationship from %2 of table %1 to table %3 does not cascade deletes.")
                           .arg(table, columns, key.parent));
        }
    }

    Connection& m_file;
    Connection& m_reference;
    QList<SchemaDifference> m_differences;
};

} // namespace

QList<SchemaDifference> schemaDifferences(Connection& file, Connection& reference)
{
    return Comparison(file, reference).differences();
}

// The reference decides what a column's values mean, so a Yes/No column that the file declares as
// text is listed as well, under the file's own name for it.
QList<StoredColumn> storedColumns(Connection& file, Connection& reference)
{
    const QHash<QString, QString> fileTables = tablesByName(file);
    QList<StoredColumn> found;
    for (const QString& table : tableNames(reference)) {
        const QString fileTable = fileTables.value(table.toLower());
        // A missing table is passed over here, as is a missing column below, because
        // schemaDifferences is what reports them.
        if (fileTable.isEmpty())
            continue;
        const std::vector<ColumnDeclaration> wanted = tableColumns(reference, table);
        const std::vector<ColumnDeclaration> has = tableColumns(file, fileTable);
        const QString key = keyIn(has, wanted);
        for (const ColumnDeclaration& column : wanted) {
            const Kind kind = ColumnTypes::readDeclared(column.declaredType).kind;
            const StoredValues values = valuesOf(kind);
            const ColumnDeclaration* stored = findColumn(has, column.name);
            // Numbers are left to the mend of a column whose kind changes (keptByTheMend). These
            // three are listed even where the declarations agree, because SQLite, outside STRICT
            // tables, does not hold a value to its column's declared type: a date column can
            // contain any text.
            if (stored && (values == StoredValues::YesNo || values == StoredValues::Dates || values == StoredValues::Money))
                found.append({table, key, stored->name, values, kindName(kind)});
        }
    }
    return found;
}
