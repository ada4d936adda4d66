/*
 * Carries out schema changes on an SQLite file within one transaction, which the constructor opens
 * and commit() or the destructor ends. Plain additions and renames go straight to ALTER TABLE; a
 * new type, declaration or relationship is edited into the stored CREATE TABLE text and handed to
 * rebuild(), which copies the rows into a new table. Views and triggers in the way are dropped by
 * setAside() and created again from their stored SQL by makeAgain(). The constructor notes the
 * orphan rows and broken views it finds, and commit() measures the end state against those notes.
 */
#include "schema/SchemaEditor.h"

#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "db/ColumnTypes.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/SqliteError.h"
#include "db/TableColumns.h"
#include "schema/CreateTableText.h"
#include "schema/DatabaseSchema.h"
#include "schema/RowToCorrect.h"
#include "schema/SchemaSql.h"

#include <QHash>

namespace {

// Where a rebuilt table is filled before it takes the old one's name.
const QString RebuildName = QStringLiteral("tovaro_rebuild");
// The table whose rename runs SQLite's check of the views and triggers.
const QString ProbeName = QStringLiteral("tovaro_probe");

// Being noreturn, it can end a function that must give a value, as typeName does, and callers may
// rely on the condition they have just tested.
[[noreturn]] void refuse(const QString& description)
{
    throw TovaroError(TovaroErrorNumber::General, description);
}

QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

bool isText(AdoType type)
{
    return type == AdoType::VarWChar || type == AdoType::LongVarWChar;
}

ProgramSql typeName(const ColumnDefinition& column)
{
    switch (column.type) {
    // A width of 0 or less becomes 255, so a definition without a width is written, and compared
    // in hasColumnType, as VARCHAR(255).
    case AdoType::VarWChar: return ProgramSql("VARCHAR(%1)").arg(column.width > 0 ? column.width : 255);
    case AdoType::LongVarWChar: return "TEXT";
    case AdoType::Integer: return "INTEGER";
    case AdoType::Date: return "DATETIME";
    case AdoType::Boolean: return "BOOLEAN";
    case AdoType::Currency: return "CURRENCY";
    case AdoType::LongVarBinary: return "BLOB";
    default: break;
    }
    refuse(QStringLiteral("Column %1 cannot be made with type %2.").arg(column.name).arg(int(column.type)));
}

// A column as the database conventions declare its type: text without regard to case, Yes/No
// never Null.
ProgramSql definitionText(const ColumnDefinition& column)
{
    ProgramSql text = SchemaSql::name(column.name) + ProgramSql(" ") + typeName(column);
    if (isText(column.type))
        text += " COLLATE NOCASE";
    else if (column.type == AdoType::Boolean)
        text += " NOT NULL DEFAULT 0";
    return text;
}

// Gives end() when there is no such column. The iterator points into the caller's vector, so the
// caller must keep the result of tableColumns in a variable rather than pass a temporary.
std::vector<ColumnDeclaration>::const_iterator findColumn(const std::vector<ColumnDeclaration>& columns,
                                                           const QString& name)
{
    return std::find_if(columns.begin(), columns.end(), [&](const ColumnDeclaration& c) {
        return c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Whether `sql` names one of `names` (in lower case), bare or quoted.
bool namesAny(const QString& sql, const QSet<QString>& names)
{
    // Strings count as names too, because SQLite accepts a quoted string as an identifier in some
    // places. A chance match, such as a literal or a column spelled like the table, merely means
    // that one more view or trigger is set aside and made again.
    for (const JetToken& token : JetTokenizer::tokenize(sql)) {
        if ((token.kind == JetToken::Word || token.kind == JetToken::Bracketed || token.kind == JetToken::DoubleString
             || token.kind == JetToken::String)
            && names.contains(unquotedName(token).toLower()))
            return true;
    }
    return false;
}

bool isView(const SchemaObject& object)
{
    return object.type == QLatin1String("view");
}

// The table's one key column, which names its rows for staff; empty when it has none or several.
QString keyColumn(Connection& connection, const QString& table)
{
    // A key of several columns gives an empty name as well, since no single value would then point
    // staff to the row; the messages fall back on the row id.
    QStringList keys;
    for (const ColumnDeclaration& column : tableColumns(connection, table))
        if (column.primaryKey)
            keys << column.name;
    return keys.size() == 1 ? keys.first() : QString();
}

// The rows of a relationship go by their tables' names, whatever their case.
QString pair(const QString& table, const QString& parent)
{
    // The tab keeps the two parts apart. commit() also uses this with a row number as the second
    // part, to make a key for one row of a table.
    return table.toLower() + QLatin1Char('\t') + parent.toLower();
}

} // namespace

SchemaEditor::SchemaEditor(Connection& connection) : m_connection(connection)
{
    // The pragma is ignored inside a transaction, and a rebuild with foreign keys on would
    // delete the rows that point into the table it drops.
    m_connection.executeScript("PRAGMA foreign_keys=OFF");
    try {
        if (Recordset::open(m_connection, "PRAGMA foreign_keys")->field(0).value().toBool())
            refuse(QStringLiteral("The schema cannot be changed inside a transaction."));
        m_connection.executeScript("BEGIN EXCLUSIVE");
    } catch (...) {
        m_open = false;
        m_connection.executeScript("PRAGMA foreign_keys=ON");
        throw;
    }
    try {
        // Both notes must be taken before any change: commit() lets the orphans counted here pass,
        // and views that are already broken would make the first rename fail.
        m_violationsBefore = foreignKeyViolations();
        setAsideBroken();
    } catch (...) {
        ignoreErrors([this] { m_connection.executeScript("ROLLBACK"); });
        ignoreErrors([this] { m_connection.executeScript("PRAGMA foreign_keys=ON"); });
        throw;
    }
}

SchemaEditor::~SchemaEditor()
{
    if (!m_open)
        return;
    // A transaction that SQLite already ended leaves nothing to roll back; the keys go back on
    // either way.
    ignoreErrors([this] { m_connection.executeScript("ROLLBACK"); });
    ignoreErrors([this] { m_connection.executeScript("PRAGMA foreign_keys=ON"); });
}

void SchemaEditor::commit()
{
    // Orphans are counted for each pair of child and parent table, while the rows are remembered
    // by table and row id. The counts decide whether to refuse; the rows serve to pick a good
    // example for the message.
    QHash<QString, int> before;
    QSet<QString> rowsBefore;
    for (const Violation& violation : std::as_const(m_violationsBefore)) {
        ++before[pair(violation.table, violation.parent)];
        rowsBefore << pair(violation.table, QString::number(violation.row));
    }
    // Counted, not matched row by row: a rebuilt table whose key is no row id numbers its rows anew.
    const QList<Violation> now = foreignKeyViolations();
    QHash<QString, int> after;
    for (const Violation& violation : now)
        ++after[pair(violation.table, violation.parent)];
    for (const Violation& violation : now) {
        // With 2 orphans from Client to States before and 2 now, nothing is refused, whichever
        // rows they are; with 3 now, the commit stops. A pair that had none before counts as 0, so
        // a relationship just added allows no orphan at all.
        if (after[pair(violation.table, violation.parent)] <= before.value(pair(violation.table, violation.parent)))
            continue;
        const auto isNew = [&](const Violation& other) {
            return pair(other.table, other.parent) == pair(violation.table, violation.parent)
                   && !rowsBefore.contains(pair(other.table, QString::number(other.row)));
        };
        // Prefers a row that was no orphan at the start, so that staff are sent to one the changes
        // affected. If all of the pair's rows were known by their numbers, the violation at hand
        // is reported instead.
        const auto found = std::find_if(now.begin(), now.end(), isNew);
        refuseOrphan(found != now.end() ? *found : violation);
    }
    // Must come before the broken views and triggers are made again, as they would fail this check
    // themselves.
    const QString broken = renameCheck();
    if (!broken.isEmpty())
        refuse(QStringLiteral("A view or trigger that worked before the changes would not work after them: ") + broken);
    QList<SchemaObject> objects;
    for (const BrokenObject& object : m_brokenBefore)
        objects << object.object;
    makeAgain(objects);
    m_connection.executeScript("COMMIT");
    m_open = false;
    m_connection.executeScript("PRAGMA foreign_keys=ON");
}

QList<SchemaEditor::Violation> SchemaEditor::foreignKeyViolations() const
{
    QList<Violation> violations;
    // The check works with enforcement off and, given no table, goes through the whole file. Its
    // columns are read by position: child table, row id, parent table, and the number of the
    // relationship within the child table.
    auto rs = Recordset::open(m_connection, "SELECT * FROM pragma_foreign_key_check");
    for (; !rs->eof(); rs->moveNext())
        violations.append({rs->field(0).value().toString(), rs->field(1).value().toLongLong(),
                           rs->field(2).value().toString(), rs->field(3).value().toInt()});
    return violations;
}

void SchemaEditor::refuseOrphan(const Violation& violation) const
{
    QStringList columns;
    // The relationship number from the check is the id in this list. A relationship over several
    // columns has one line for each, and seq puts them in their declared order.
    auto relationship = Recordset::open(m_connection, "SELECT [from] FROM pragma_foreign_key_list(?) WHERE id = ? ORDER BY seq",
                                        {violation.table, violation.relationship});
    for (; !relationship->eof(); relationship->moveNext())
        columns << relationship->field(0).value().toString();
    const QString key = keyColumn(m_connection, violation.table);
    // The first selected field identifies the row, by its key or else by its row id; the
    // relationship's columns follow, which is why the loop over the values starts at 1.
    QStringList selected{key.isEmpty() ? QStringLiteral("rowid") : bracketed(key)};
    for (const QString& column : std::as_const(columns))
        selected << bracketed(column);
    auto row = Recordset::open(m_connection,
                               ProgramSql("SELECT %1 FROM %2 WHERE rowid = ?")
                                   .arg(ProgramSql::names(selected, ", "), bracketed(violation.table)),
                               {violation.row});
    QStringList values;
    for (int i = 1; !row->eof() && i < row->fieldCount(); ++i)
        values << row->field(i).value().toString();
    const QString name = rowName(violation.table, key, row->eof() ? QVariant() : row->field(0).value(), violation.row);
    throw RowToCorrect(QStringLiteral("%1 names the %2 %3, which table %4 does not hold.")
                           .arg(name.left(1).toUpper() + name.mid(1), columns.join(QStringLiteral(", ")),
                                values.join(QStringLiteral(", ")), violation.parent),
                       correctRow(name));
}

bool SchemaEditor::hasTable(const QString& table) const
{
    // A table has at least one column, so an empty list means there is no such table.
    return !tableColumns(m_connection, table).empty();
}

bool SchemaEditor::hasColumn(const QString& table, const QString& column) const
{
    const std::vector<ColumnDeclaration> columns = tableColumns(m_connection, table);
    return findColumn(columns, column) != columns.end();
}

bool SchemaEditor::hasColumnType(const QString& table, const ColumnDefinition& definition) const
{
    const std::vector<ColumnDeclaration> columns = tableColumns(m_connection, table);
    const auto column = findColumn(columns, definition.name);
    if (column == columns.end())
        return false;
    // Both sides pass through readDeclared, so two spellings that the program reads alike count as
    // the same type. Collation, NOT NULL and defaults play no part, and a column that does not
    // exist gives false.
    const ColumnTypes::DeclaredType read = ColumnTypes::readDeclared(column->declaredType);
    const ColumnTypes::DeclaredType wanted = ColumnTypes::readDeclared(typeName(definition).text());
    return read.type == wanted.type && read.size == wanted.size;
}

bool SchemaEditor::hasForeignKey(const QString& childTable, const QString& childColumn) const
{
    // A column that is one of several in a relationship counts too, since each has its own line in
    // the list.
    auto rs = Recordset::open(m_connection, "SELECT * FROM pragma_foreign_key_list(?)", {childTable});
    for (; !rs->eof(); rs->moveNext())
        if (rs->value(QStringLiteral("from")).toString().compare(childColumn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qint64 SchemaEditor::rowCount(const QString& table) const
{
    return Recordset::open(m_connection, ProgramSql("SELECT COUNT(*) AS N FROM %1").arg(bracketed(table)))
        ->value(QStringLiteral("N"))
        .toLongLong();
}

void SchemaEditor::createTable(const QString& table, const QList<ColumnDefinition>& columns)
{
    // Checked first because the key's type is written out below as INTEGER PRIMARY KEY
    // AUTOINCREMENT, whatever the definition says. For a Number Id and a text Name of width 50,
    // the rest of the list is Name VARCHAR(50) COLLATE NOCASE.
    if (columns.isEmpty() || columns.first().type != AdoType::Integer)
        refuse(QStringLiteral("The first column of table %1 must be a Number, to be its key.").arg(table));
    QList<ProgramSql> definitions{SchemaSql::name(columns.first().name) + ProgramSql(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (qsizetype i = 1; i < columns.size(); ++i)
        definitions << definitionText(columns[i]);
    m_connection.executeScript(ProgramSql("CREATE TABLE %1 (%2)").arg(SchemaSql::name(table), ProgramSql::join(definitions, ", ")));
}

void SchemaEditor::addColumn(const QString& table, const ColumnDefinition& column)
{
    // Rows already in the table read Null in the new column, or 0 for Yes/No. That default is also
    // needed by SQLite, which refuses to add a NOT NULL column without one.
    m_connection.executeScript(ProgramSql("ALTER TABLE %1 ADD COLUMN %2").arg(SchemaSql::name(table), definitionText(column)));
}

void SchemaEditor::renameColumn(const QString& table, const QString& from, const QString& to)
{
    // SQLite carries the new name into the indexes, triggers and views that use the column, and
    // checks them on the way; a broken one would stop it, hence setAsideBroken in the constructor.
    m_connection.executeScript(ProgramSql("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                                   .arg(SchemaSql::name(table), SchemaSql::name(from), SchemaSql::name(to)));
}

void SchemaEditor::changeColumnType(const QString& table, const ColumnDefinition& column)
{
    // Spares the rebuild when the program already reads the column this way, so repeating the call
    // changes nothing. A missing column gets past this test and is refused below.
    if (hasColumnType(table, column))
        return;
    CreateTableText definition(storedDefinition(table));
    const int index = definition.columnDefinition(column.name);
    if (index < 0)
        refuse(QStringLiteral("Table %1 has no column %2.").arg(table, column.name));
    // The column's whole definition is replaced below by one that has no room for these clauses,
    // so they would be lost without a word. AS stands beside GENERATED because SQLite lets a
    // computed column be declared with AS alone.
    for (const char* word : {"PRIMARY", "UNIQUE", "CHECK", "REFERENCES", "CONSTRAINT", "GENERATED", "AS"}) {
        if (definition.hasWord(index, QLatin1String(word)))
            refuse(QStringLiteral("The type of %1.%2 cannot be changed: it is a key or under a constraint.")
                       .arg(table, column.name));
    }
    definition.replace(index, definitionText(column).text());
    rebuild(table, definition);
}

void SchemaEditor::redeclare(const QString& table, const QList<ColumnChange>& changes)
{
    CreateTableText definition(storedDefinition(table));
    // All changes are gathered in the text first, so the table is copied once however many columns
    // change.
    for (const ColumnChange& change : changes)
        definition.change(change);
    rebuild(table, definition);
}

void SchemaEditor::addForeignKey(const QString& parentTable, const QString& parentColumn,
                                 const QString& childTable, const QString& childColumn)
{
    const std::vector<ColumnDeclaration> parent = tableColumns(m_connection, parentTable);
    const auto key = findColumn(parent, parentColumn);
    // SQLite needs a unique parent column to look rows up by; without one, writes to the child
    // table fail once foreign keys are enforced again.
    if (key == parent.end() || !key->primaryKey)
        refuse(QStringLiteral("%1.%2 is not the key of its table.").arg(parentTable, parentColumn));
    CreateTableText definition(storedDefinition(childTable));
    const int index = definition.columnDefinition(childColumn);
    if (index < 0)
        refuse(QStringLiteral("Table %1 has no column %2.").arg(childTable, childColumn));
    if (definition.hasWord(index, QLatin1String("REFERENCES")))
        refuse(QStringLiteral("%1.%2 already refers to a table.").arg(childTable, childColumn));
    // ALTER TABLE cannot add a constraint to an existing column, so the clause goes into the
    // CREATE TABLE text. Child rows without a parent do not stop the rebuild, as enforcement is
    // off; commit() finds and refuses them.
    definition.append(index, QStringLiteral("CONSTRAINT %1 REFERENCES %2 (%3) ON DELETE CASCADE ON UPDATE CASCADE")
                                 .arg(quotedName(childColumn), quotedName(parentTable), quotedName(parentColumn)));
    rebuild(childTable, definition);
}

void SchemaEditor::quietly(const QString& table, const std::function<void()>& body)
{
    // The list is taken before anything is dropped, since it holds the SQL from which makeAgain
    // creates the objects afterwards.
    const QList<SchemaObject> dependents = naming(table);
    setAside(dependents);
    m_connection.executeScript("PRAGMA ignore_check_constraints=ON");
    try {
        body();
    } catch (...) {
        ignoreErrors([this] { m_connection.executeScript("PRAGMA ignore_check_constraints=OFF"); });
        throw;
    }
    m_connection.executeScript("PRAGMA ignore_check_constraints=OFF");
    makeAgain(dependents);
}

void SchemaEditor::insertRow(const QString& table, const FieldValues& values)
{
    // The condition is never true: the recordset brings the table's fields, which addNew needs,
    // without reading a row.
    auto rs = Recordset::open(m_connection, ProgramSql("SELECT * FROM %1 WHERE 1=0").arg(bracketed(table)), {},
                              Recordset::Lock::Optimistic);
    rs->addNew();
    for (const auto& [field, value] : values)
        rs->field(field).setValue(value);
    rs->update();
}

bool SchemaEditor::updateRow(const QString& table, const QString& keyField, const QVariant& key,
                             const FieldValues& values)
{
    auto rs = Recordset::open(m_connection,
                              ProgramSql("SELECT * FROM %1 WHERE %2 = ?").arg(bracketed(table), bracketed(keyField)),
                              {key}, Recordset::Lock::Optimistic);
    // Tested before any field is set, as there would be no current row to write to.
    if (rs->recordCount() == 0)
        return false;
    for (const auto& [field, value] : values)
        rs->field(field).setValue(value);
    rs->update();
    return true;
}

QString SchemaEditor::storedDefinition(const QString& table) const
{
    // The text comes back as the file stores it, so an edit of one column leaves the rest of the
    // declaration as it was written.
    auto rs = Recordset::open(m_connection,
                              "SELECT sql FROM sqlite_schema WHERE type = 'table' AND lower(name) = lower(?)",
                              {table});
    if (rs->eof())
        refuse(QStringLiteral("The database has no table %1.").arg(table));
    return rs->field(0).value().toString();
}

QList<SchemaObject> SchemaEditor::viewsAndTriggers() const
{
    QList<SchemaObject> objects;
    // Objects set aside are no longer in the schema, so this lists just those in force at the
    // moment of the call.
    auto rs = Recordset::open(m_connection, "SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                            "WHERE type IN ('view', 'trigger') AND sql IS NOT NULL "
                                            "ORDER BY rowid");
    for (; !rs->eof(); rs->moveNext())
        objects.append({rs->field(0).value().toString(), rs->field(1).value().toString(),
                        rs->field(2).value().toString(), rs->field(3).value().toString()});
    return objects;
}

// The views and triggers that name `table` or a view among them, whatever table they are on,
// and the triggers on them: SQLite refuses a rename while one of them names a missing table.
QList<SchemaObject> SchemaEditor::naming(const QString& table) const
{
    const QList<SchemaObject> all = viewsAndTriggers();
    QSet<QString> names{table.toLower()};
    QList<bool> chosen(all.size(), false);
    // Repeats until a pass adds nothing, since a view found late can draw in one listed earlier.
    // If view B reads view A and A reads Client, with B listed first, the first pass takes A and
    // the second takes B. Triggers add no name, as no other object can refer to one. An object is
    // chosen once at most, so the loop ends.
    for (bool more = true; more;) {
        more = false;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (chosen[i] || !(names.contains(all[i].table.toLower()) || namesAny(all[i].sql, names)))
                continue;
            chosen[i] = more = true;
            if (isView(all[i]))
                names.insert(all[i].name.toLower());
        }
    }
    QList<SchemaObject> objects;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (chosen[i])
            objects << all[i];
    return objects;
}

void SchemaEditor::setAside(const QList<SchemaObject>& objects)
{
    // A view's triggers go with it.
    for (const SchemaObject& object : objects)
        m_connection.executeScript((isView(object) ? ProgramSql("DROP VIEW IF EXISTS %1") : ProgramSql("DROP TRIGGER IF EXISTS %1"))
                                       .arg(SchemaSql::name(object.name)));
}

// As the file had them: the views first, which the triggers on them need.
void SchemaEditor::makeAgain(const QList<SchemaObject>& objects)
{
    for (bool views : {true, false}) {
        for (const SchemaObject& object : objects)
            if (isView(object) == views)
                m_connection.executeScript(SchemaSql::definition(object.sql));
    }
}

// SQLite's own check of the views and triggers, which every rename runs: SQLite's message
// naming the first that does not work ("error in view OldList: no such table: main.Gone");
// empty when they all do. The probe leaves nothing behind.
QString SchemaEditor::renameCheck() const
{
    Connection::Transaction probe(m_connection);
    try {
        // The table itself is of no interest: the rename makes SQLite parse the whole schema, and
        // that is where a broken view or trigger shows.
        m_connection.executeScript(ProgramSql("CREATE TABLE %1 (x); ALTER TABLE %1 RENAME TO %2")
                                       .arg(SchemaSql::name(ProbeName), SchemaSql::name(ProbeName + QStringLiteral("_renamed"))));
    } catch (const TovaroError& e) {
        // Any failure is returned, whatever its cause. setAsideBroken looks for an object's name
        // in the message, while commit() takes every message as a refusal.
        return e.description();
    }
    return {};
}

void SchemaEditor::setAsideBroken()
{
    // SQLite names one broken object at a time, so each round drops that one and asks again until
    // the check passes. Dropping a view can break another that reads it, and a later round then
    // catches that one.
    for (QString failure = renameCheck(); !failure.isEmpty(); failure = renameCheck()) {
        const QList<SchemaObject> all = viewsAndTriggers();
        const SchemaObject* broken = nullptr;
        QString reason;
        for (const SchemaObject& object : all) {
            for (const char* after : {": ", " after rename: "}) {
                const QString prefix = QStringLiteral("error in %1 %2%3").arg(object.type, object.name, QLatin1String(after));
                // The longest matching name wins. With views named "Old" and "Old: new", the
                // message "error in view Old: new: no such column: x" begins with the prefix of
                // both, and the longer name is the right one.
                if (failure.startsWith(prefix) && (!broken || object.name.size() > broken->name.size())) {
                    broken = &object;
                    reason = failure.mid(prefix.size());
                }
            }
        }
        // A probe that cannot run (a file that can only be read) tells nothing: the changes meet
        // the cause themselves.
        if (!broken)
            return;
        // Dropping a view drops its triggers, so they are noted with it, under the view's reason;
        // otherwise commit() could not make them again.
        QList<SchemaObject> objects{*broken};
        for (const SchemaObject& object : all)
            if (isView(*broken) && !isView(object) && object.table.compare(broken->name, Qt::CaseInsensitive) == 0)
                objects << object;
        setAside(objects);
        for (const SchemaObject& object : objects)
            m_brokenBefore.append({object, reason});
    }
}

// Two rows of `table` alike in `columns` (SQLite's "Table.Column") as the columns of
// `collationsOf` compare them, which `constraint` of the table lets only one row hold.
void SchemaEditor::refuseClash(const QString& table, const QStringList& columns, const QString& collationsOf,
                               const QString& constraint) const
{
    const std::vector<ColumnDeclaration> declared = tableColumns(m_connection, collationsOf);
    QStringList names;
    QList<ProgramSql> grouped;
    QStringList selected;
    for (const QString& column : columns) {
        // SQLite's message gives "Table.Column", and during a rebuild the table is the passing
        // one, so just the part after the last dot is kept.
        const QString name = column.section(QLatin1Char('.'), -1);
        const auto found = findColumn(declared, name);
        names << name;
        selected << bracketed(name);
        // The rows are grouped by the collation that raised the clash, not by the one they are
        // stored under: "Smith" and "SMITH" differ in a BINARY column but fall into one group
        // under NOCASE. A column without a known collation is compared as BINARY, SQLite's
        // default.
        grouped << ProgramSql("%1 COLLATE %2")
                       .arg(bracketed(name), found != declared.end() && !found->collation.isEmpty() ? found->collation
                                                                                                 : QStringLiteral("BINARY"));
    }
    const QString key = keyColumn(m_connection, table);
    // A group of more than one row has a lowest and a highest row id that differ, which gives two
    // rows to show. One group is enough for the message.
    auto alike = Recordset::open(m_connection, ProgramSql("SELECT min(rowid), max(rowid) FROM %1 GROUP BY %2 "
                                                          "HAVING COUNT(*) > 1 LIMIT 1")
                                                   .arg(bracketed(table), ProgramSql::join(grouped, ", ")));
    if (alike->eof())
        refuse(QStringLiteral("Two rows of table %1 hold the same %2.").arg(table, names.join(QStringLiteral(", "))));
    QStringList rows;
    // Field 0 is the row id, field 1 the key and the values start at 2. NULL fills the key's place
    // when there is none, so the positions hold in either case.
    auto found = Recordset::open(m_connection, ProgramSql("SELECT rowid, %1, %2 FROM %3 WHERE rowid IN (?, ?) ORDER BY rowid")
                                                   .arg(key.isEmpty() ? ProgramSql("NULL") : ProgramSql("%1").arg(bracketed(key)),
                                                        ProgramSql::names(selected, ", "), bracketed(table)),
                                 {alike->field(0).value(), alike->field(1).value()});
    for (; !found->eof(); found->moveNext()) {
        QStringList values;
        for (int i = 2; i < found->fieldCount(); ++i)
            values << quotedValue(found->field(i).value());
        rows << QStringLiteral("%1 in %2").arg(values.join(QStringLiteral(", ")),
                                               rowName({}, key, found->field(1).value(), found->field(0).value()));
    }
    throw RowToCorrect(QStringLiteral("Table %1 holds the %2 %3. Tovaro %4 reads these as the same, and the file's %5 "
                                      "lets only one row hold each.")
                           .arg(table, names.join(QStringLiteral(", ")), rows.join(QStringLiteral(" and ")),
                                DatabaseSchema::currentVersion(), constraint),
                       correctRow(QStringLiteral("one of these rows of table %1").arg(table)));
}

// SQLite's procedure for the changes ALTER TABLE cannot make: a new table under a passing
// name takes the rows, the old one goes, the new one takes its name, and the indexes come
// back. The views and triggers that name the table go for the while and come back as they
// were. The AutoNumber counter is carried over, so keys are never reused.
void SchemaEditor::rebuild(const QString& table, const CreateTableText& definition)
{
    // Everything that goes with the old table is read first: its dependents, its indexes and its
    // counter.
    const QList<SchemaObject> dependents = naming(table);
    QList<std::pair<QString, QString>> indexes; // name and statement
    // Indexes that SQLite makes for UNIQUE and PRIMARY KEY have no SQL of their own. They are left
    // out because the new CREATE TABLE brings them by itself.
    auto schema = Recordset::open(m_connection,
                                  "SELECT name, sql FROM sqlite_schema WHERE type = 'index' "
                                  "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL",
                                  {table});
    for (; !schema->eof(); schema->moveNext())
        indexes.append({schema->field(0).value().toString(), schema->field(1).value().toString()});
    QVariant counter;
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, so a file may not have
    // it, and a query on it would then fail.
    if (hasTable(QStringLiteral("sqlite_sequence"))) {
        auto sequence = Recordset::open(m_connection,
                                        "SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)",
                                        {table});
        if (!sequence->eof())
            counter = sequence->field(0).value();
    }
    // Columns are copied by name on both sides, so the definition passed in must still have each
    // column of the old table under its name.
    QList<ProgramSql> names;
    for (const ColumnDeclaration& column : tableColumns(m_connection, table))
        names << SchemaSql::name(column.name);
    const ProgramSql columns = ProgramSql::join(names, ", ");

    // Dropped before the old table goes: they would name a missing table at the moment of the
    // rename, and SQLite would refuse it.
    setAside(dependents);
    m_connection.executeScript(SchemaSql::definition(definition.statement(RebuildName)));
    try {
        m_connection.executeScript(ProgramSql("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                       .arg(SchemaSql::name(RebuildName), columns, SchemaSql::name(table)));
    } catch (const std::exception& e) {
        // The old table still holds all the rows at this point, while the new one has the
        // collations that made them clash; refuseClash is therefore given both names.
        if (const QStringList clash = uniqueClash(e); !clash.isEmpty())
            refuseClash(table, clash, RebuildName, QStringLiteral("rule for table %1").arg(table));
        throw;
    }
    m_connection.executeScript(ProgramSql("DROP TABLE %1").arg(SchemaSql::name(table)));
    // Relationships of other tables refer to the table by name, so they lead to the new one as
    // soon as it bears that name.
    m_connection.executeScript(ProgramSql("ALTER TABLE %1 RENAME TO %2").arg(SchemaSql::name(RebuildName), SchemaSql::name(table)));
    // The stored statements give the table by its own name, and the old indexes held their names
    // until the drop, so this has to wait until after the rename. By now rows and collations are
    // in the same table.
    for (const auto& [name, sql] : std::as_const(indexes)) {
        try {
            m_connection.executeScript(SchemaSql::definition(sql));
        } catch (const std::exception& e) {
            if (const QStringList clash = uniqueClash(e); !clash.isEmpty())
                refuseClash(table, clash, table, QStringLiteral("index ") + name);
            throw;
        }
    }
    // The copy set the counter to the highest key it inserted. If the keys end at 40 but the old
    // counter stood at 57, the next row would get 41, a number already used; with 57 put back it
    // gets 58.
    if (counter.isValid()) {
        m_connection.execute("DELETE FROM sqlite_sequence WHERE name = ?", {table});
        m_connection.execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table, counter});
    }
    makeAgain(dependents);
}
