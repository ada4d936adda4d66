#include "schema/SchemaDifferences.h"

#include "db/ColumnTypes.h"
#include "db/TableColumns.h"
#include "schema/TableShape.h"

#include <QHash>

namespace {

using Kind = ColumnInfo::Kind;

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameNames(const QStringList& a, const QStringList& b)
{
    return a.join(QLatin1Char('\n')).compare(b.join(QLatin1Char('\n')), Qt::CaseInsensitive) == 0;
}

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

bool anyNumberServes(const QString& table, const ColumnDeclaration& column)
{
    if (same(table, QLatin1String("LabelDetails")))
        return !column.primaryKey && isNumber(ColumnTypes::readDeclared(column.declaredType).kind);
    return column.primaryKey && (same(table, QLatin1String("States")) || same(table, QLatin1String("Gender")));
}

bool hasDefault(const ColumnDeclaration& column)
{
    return !column.defaultValue.isEmpty() && !same(column.defaultValue, QLatin1String("NULL"));
}

// The program adds rows to every table but the two read-only code tables.
bool takesNewRows(const QString& table)
{
    return !same(table, QLatin1String("States")) && !same(table, QLatin1String("Gender"));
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

const ColumnDeclaration* findColumn(const std::vector<ColumnDeclaration>& columns, const QString& name)
{
    for (const ColumnDeclaration& column : columns)
        if (same(column.name, name))
            return &column;
    return nullptr;
}

// The parent's key columns stand for a relationship that names none.
QStringList parentColumns(Connection& db, const Relationship& key)
{
    if (!key.parentColumns.join(QString()).isEmpty())
        return key.parentColumns;
    QStringList columns;
    for (const ColumnDeclaration& column : tableColumns(db, key.parent))
        if (column.primaryKey)
            columns << column.name;
    return columns;
}

class Comparison {
public:
    Comparison(Connection& file, Connection& reference) : m_file(file), m_reference(reference) {}

    QStringList differences()
    {
        QHash<QString, QString> fileTables;
        for (const QString& table : tableNames(m_file))
            fileTables.insert(table.toLower(), table);
        for (const QString& table : tableNames(m_reference)) {
            const QString found = fileTables.value(table.toLower());
            if (found.isEmpty())
                m_differences << QStringLiteral("The file has no table %1.").arg(table);
            else
                compareTable(table, found);
        }
        return m_differences;
    }

private:
    void compareTable(const QString& table, const QString& found)
    {
        const std::vector<ColumnDeclaration> wanted = tableColumns(m_reference, table);
        const std::vector<ColumnDeclaration> has = tableColumns(m_file, found);
        for (const ColumnDeclaration& column : wanted) {
            if (column.primaryKey && keyIsOpen(table))
                continue;
            if (const ColumnDeclaration* own = findColumn(has, column.name))
                compareColumn(table, column, *own);
            else
                m_differences << QStringLiteral("Table %1 has no column %2.").arg(table, column.name);
        }
        for (const ColumnDeclaration& own : has) {
            if (!findColumn(wanted, own.name) && own.notNull && !hasDefault(own) && !own.primaryKey
                && takesNewRows(table))
                m_differences << QStringLiteral("Column %2 of table %1 must always be filled and has no default, so "
                                                "Tovaro could not add a row to table %1.")
                                     .arg(table, own.name);
        }
        compareRelationships(table, found);
    }

    void compareColumn(const QString& table, const ColumnDeclaration& wanted, const ColumnDeclaration& own)
    {
        if (wanted.primaryKey && !anyNumberServes(table, wanted)) {
            if (!own.primaryKey)
                m_differences << QStringLiteral("Column %2 of table %1 is not the table's key.").arg(table, wanted.name);
            else if (wanted.autoIncrement && !own.autoIncrement)
                m_differences << QStringLiteral("The key %2 of table %1 is no AutoNumber, so the number of a deleted "
                                                "record could be given again.")
                                     .arg(table, wanted.name);
        }
        const ColumnTypes::DeclaredType want = ColumnTypes::readDeclared(wanted.declaredType);
        const ColumnTypes::DeclaredType read = ColumnTypes::readDeclared(own.declaredType);
        if (want.kind == read.kind || (anyNumberServes(table, wanted) && isNumber(read.kind))) {
            // Validation takes nine digits as the width less two.
            if (same(wanted.name, QLatin1String("SocialSecurityNumber")) && read.type == AdoType::VarWChar
                && read.size != want.size)
                m_differences << QStringLiteral("Column %2 of table %1 is %3 characters wide; Tovaro keeps nine digits "
                                                "in a column of %4.")
                                     .arg(table, wanted.name)
                                     .arg(read.size)
                                     .arg(want.size);
            return;
        }
        if (read.kind == Kind::Any)
            m_differences << QStringLiteral("Column %2 of table %1 is declared %3, which Tovaro does not read as %4.")
                                 .arg(table, wanted.name, own.declaredType.isEmpty() ? QStringLiteral("without a type")
                                                                                     : own.declaredType,
                                      kindName(want.kind));
        else
            m_differences << QStringLiteral("Column %2 of table %1 holds %3 (declared %4), where Tovaro keeps %5.")
                                 .arg(table, wanted.name, kindName(read.kind), own.declaredType, kindName(want.kind));
    }

    void compareRelationships(const QString& table, const QString& found)
    {
        const std::vector<Relationship> has = relationships(m_file, found);
        for (const Relationship& key : relationships(m_reference, table)) {
            const QStringList to = parentColumns(m_reference, key);
            const Relationship* own = nullptr;
            for (const Relationship& candidate : has) {
                if (sameNames(candidate.columns, key.columns) && same(candidate.parent, key.parent)
                    && sameNames(parentColumns(m_file, candidate), to))
                    own = &candidate;
            }
            const QString columns = key.columns.join(QStringLiteral(", "));
            if (!own)
                m_differences << QStringLiteral("Table %1 has no relationship from %2 to table %3.")
                                     .arg(table, columns, key.parent);
            // The program deletes a parent alone and counts on its children going with it; it
            // never changes a key, so how a change of one would spread is the file's own.
            else if (!same(own->onDelete, key.onDelete))
                m_differences << QStringLiteral("The relationship from %2 of table %1 to table %3 does not cascade "
                                                "deletes.")
                                     .arg(table, columns, key.parent);
        }
    }

    Connection& m_file;
    Connection& m_reference;
    QStringList m_differences;
};

} // namespace

QStringList schemaDifferences(Connection& file, Connection& reference)
{
    return Comparison(file, reference).differences();
}
