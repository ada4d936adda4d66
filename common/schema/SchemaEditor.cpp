#include "schema/SchemaEditor.h"

#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/TableColumns.h"
#include "schema/CreateTableText.h"

namespace {

// Where a rebuilt table is filled before it takes the old one's name.
const QString RebuildName = QStringLiteral("tovaro_rebuild");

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

QString typeName(const ColumnDefinition& column)
{
    switch (column.type) {
    case AdoType::VarWChar: return QStringLiteral("VARCHAR(%1)").arg(column.width > 0 ? column.width : 255);
    case AdoType::LongVarWChar: return QStringLiteral("TEXT");
    case AdoType::Integer: return QStringLiteral("INTEGER");
    case AdoType::Date: return QStringLiteral("DATETIME");
    case AdoType::Boolean: return QStringLiteral("BOOLEAN");
    case AdoType::Currency: return QStringLiteral("CURRENCY");
    case AdoType::LongVarBinary: return QStringLiteral("BLOB");
    default: break;
    }
    refuse(QStringLiteral("Column %1 cannot be made with type %2.").arg(column.name).arg(int(column.type)));
}

// A column as the database conventions declare its type: text without regard to case, Yes/No
// never Null.
QString definitionText(const ColumnDefinition& column)
{
    QString text = quotedName(column.name) + QLatin1Char(' ') + typeName(column);
    if (isText(column.type))
        text += QStringLiteral(" COLLATE NOCASE");
    else if (column.type == AdoType::Boolean)
        text += QStringLiteral(" NOT NULL DEFAULT 0");
    return text;
}

std::vector<ColumnDeclaration>::const_iterator findColumn(const std::vector<ColumnDeclaration>& columns,
                                                           const QString& name)
{
    return std::find_if(columns.begin(), columns.end(), [&](const ColumnDeclaration& c) {
        return c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// A failure of `sql` is one of the view `view`, which a change of `table` broke.
void runForView(Connection& connection, const QString& view, const QString& table, const QString& sql)
{
    try {
        connection.executeScript(sql);
    } catch (const TovaroError& e) {
        refuse(QStringLiteral("The view %1 does not work once table %2 is rebuilt: %3").arg(view, table, e.description()));
    }
}

} // namespace

SchemaEditor::SchemaEditor(Connection& connection) : m_connection(connection)
{
    // The pragma is ignored inside a transaction, and a rebuild with foreign keys on would
    // delete the rows that point into the table it drops.
    m_connection.executeScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
    try {
        if (Recordset::open(m_connection, QStringLiteral("PRAGMA foreign_keys"))->field(0).value().toBool())
            refuse(QStringLiteral("The schema cannot be changed inside a transaction."));
        m_connection.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    } catch (...) {
        m_open = false;
        m_connection.executeScript(QStringLiteral("PRAGMA foreign_keys=ON"));
        throw;
    }
    m_violationsBefore = foreignKeyViolations();
}

SchemaEditor::~SchemaEditor()
{
    if (!m_open)
        return;
    // A transaction that SQLite already ended leaves nothing to roll back; the keys go back on
    // either way.
    ignoreErrors([this] { m_connection.executeScript(QStringLiteral("ROLLBACK")); });
    ignoreErrors([this] { m_connection.executeScript(QStringLiteral("PRAGMA foreign_keys=ON")); });
}

void SchemaEditor::commit()
{
    for (const QString& violation : foreignKeyViolations()) {
        if (!m_violationsBefore.contains(violation))
            refuse(QStringLiteral("A row of %1 has no parent row in %2.")
                       .arg(violation.section(QLatin1Char('\t'), 0, 0), violation.section(QLatin1Char('\t'), 2, 2)));
    }
    m_connection.executeScript(QStringLiteral("COMMIT"));
    m_open = false;
    m_connection.executeScript(QStringLiteral("PRAGMA foreign_keys=ON"));
}

QSet<QString> SchemaEditor::foreignKeyViolations() const
{
    QSet<QString> violations;
    auto rs = Recordset::open(m_connection, QStringLiteral("SELECT * FROM pragma_foreign_key_check"));
    for (; !rs->eof(); rs->moveNext())
        violations << QStringList{rs->field(0).value().toString(), rs->field(1).value().toString(),
                                  rs->field(2).value().toString()}
                          .join(QLatin1Char('\t'));
    return violations;
}

bool SchemaEditor::hasTable(const QString& table) const
{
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
    return column != columns.end() && column->declaredType.compare(typeName(definition), Qt::CaseInsensitive) == 0
           && (column->collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0) == isText(definition.type);
}

bool SchemaEditor::hasForeignKey(const QString& childTable, const QString& childColumn) const
{
    auto rs = Recordset::open(m_connection, QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"), {childTable});
    for (; !rs->eof(); rs->moveNext())
        if (rs->value(QStringLiteral("from")).toString().compare(childColumn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qint64 SchemaEditor::rowCount(const QString& table) const
{
    return Recordset::open(m_connection, QStringLiteral("SELECT COUNT(*) AS N FROM ") + bracketed(table))
        ->value(QStringLiteral("N"))
        .toLongLong();
}

void SchemaEditor::createTable(const QString& table, const QList<ColumnDefinition>& columns)
{
    if (columns.isEmpty() || columns.first().type != AdoType::Integer)
        refuse(QStringLiteral("The first column of table %1 must be a Number, to be its key.").arg(table));
    QStringList definitions{quotedName(columns.first().name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (qsizetype i = 1; i < columns.size(); ++i)
        definitions << definitionText(columns[i]);
    m_connection.executeScript(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(table), definitions.join(QStringLiteral(", "))));
}

void SchemaEditor::addColumn(const QString& table, const ColumnDefinition& column)
{
    m_connection.executeScript(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quotedName(table), definitionText(column)));
}

void SchemaEditor::renameColumn(const QString& table, const QString& from, const QString& to)
{
    m_connection.executeScript(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                                   .arg(quotedName(table), quotedName(from), quotedName(to)));
}

void SchemaEditor::changeColumnType(const QString& table, const ColumnDefinition& column)
{
    if (hasColumnType(table, column))
        return;
    CreateTableText definition(storedDefinition(table));
    const int index = definition.columnDefinition(column.name);
    if (index < 0)
        refuse(QStringLiteral("Table %1 has no column %2.").arg(table, column.name));
    for (const char* word : {"PRIMARY", "UNIQUE", "CHECK", "REFERENCES", "CONSTRAINT", "GENERATED", "AS"}) {
        if (definition.hasWord(index, QLatin1String(word)))
            refuse(QStringLiteral("The type of %1.%2 cannot be changed: it is a key or under a constraint.")
                       .arg(table, column.name));
    }
    definition.replace(index, definitionText(column));
    rebuild(table, definition);
}

void SchemaEditor::addForeignKey(const QString& parentTable, const QString& parentColumn,
                                 const QString& childTable, const QString& childColumn)
{
    const std::vector<ColumnDeclaration> parent = tableColumns(m_connection, parentTable);
    const auto key = findColumn(parent, parentColumn);
    if (key == parent.end() || !key->primaryKey)
        refuse(QStringLiteral("%1.%2 is not the key of its table.").arg(parentTable, parentColumn));
    CreateTableText definition(storedDefinition(childTable));
    const int index = definition.columnDefinition(childColumn);
    if (index < 0)
        refuse(QStringLiteral("Table %1 has no column %2.").arg(childTable, childColumn));
    if (definition.hasWord(index, QLatin1String("REFERENCES")))
        refuse(QStringLiteral("%1.%2 already refers to a table.").arg(childTable, childColumn));
    definition.append(index, QStringLiteral("CONSTRAINT %1 REFERENCES %2 (%3) ON DELETE CASCADE ON UPDATE CASCADE")
                                 .arg(quotedName(childColumn), quotedName(parentTable), quotedName(parentColumn)));
    rebuild(childTable, definition);
}

void SchemaEditor::insertRow(const QString& table, const FieldValues& values)
{
    auto rs = Recordset::open(m_connection, QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(bracketed(table)), {},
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
                              QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(bracketed(table), bracketed(keyField)),
                              {key}, Recordset::Lock::Optimistic);
    if (rs->recordCount() == 0)
        return false;
    for (const auto& [field, value] : values)
        rs->field(field).setValue(value);
    rs->update();
    return true;
}

QString SchemaEditor::storedDefinition(const QString& table) const
{
    auto rs = Recordset::open(m_connection,
                              QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND lower(name) = lower(?)"),
                              {table});
    if (rs->eof())
        refuse(QStringLiteral("The database has no table %1.").arg(table));
    return rs->field(0).value().toString();
}

// SQLite's procedure for the changes ALTER TABLE cannot make: a new table under a passing
// name takes the rows, the old one goes, the new one takes its name, and the indexes and
// triggers come back. The AutoNumber counter is carried over, so keys are never reused. The
// views go for the while (SQLite refuses the rename while a view names a missing table) and
// come back as they were.
void SchemaEditor::rebuild(const QString& table, const CreateTableText& definition)
{
    QList<std::pair<QString, QString>> views;
    auto stored = Recordset::open(m_connection, QStringLiteral("SELECT name, sql FROM sqlite_schema "
                                                               "WHERE type = 'view' ORDER BY rowid"));
    for (; !stored->eof(); stored->moveNext())
        views.append({stored->field(0).value().toString(), stored->field(1).value().toString()});
    for (const auto& view : views)
        m_connection.executeScript(QStringLiteral("DROP VIEW %1").arg(quotedName(view.first)));

    QStringList kept;
    auto schema = Recordset::open(m_connection,
                                  QStringLiteral("SELECT sql FROM sqlite_schema WHERE type IN ('index', 'trigger') "
                                                 "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL"),
                                  {table});
    for (; !schema->eof(); schema->moveNext())
        kept << schema->field(0).value().toString();
    QVariant counter;
    if (hasTable(QStringLiteral("sqlite_sequence"))) {
        auto sequence = Recordset::open(m_connection,
                                        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"),
                                        {table});
        if (!sequence->eof())
            counter = sequence->field(0).value();
    }
    QStringList names;
    for (const ColumnDeclaration& column : tableColumns(m_connection, table))
        names << quotedName(column.name);
    const QString columns = names.join(QStringLiteral(", "));

    m_connection.executeScript(definition.statement(RebuildName));
    m_connection.executeScript(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                   .arg(quotedName(RebuildName), columns, quotedName(table)));
    m_connection.executeScript(QStringLiteral("DROP TABLE %1").arg(quotedName(table)));
    m_connection.executeScript(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(RebuildName), quotedName(table)));
    for (const QString& sql : kept)
        m_connection.executeScript(sql);
    if (counter.isValid()) {
        m_connection.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
        m_connection.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, counter});
    }
    for (const auto& [name, sql] : views)
        runForView(m_connection, name, table, sql);
    // SQLite makes a view without reading the tables it names; running it does.
    for (const auto& view : views)
        runForView(m_connection, view.first, table, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedName(view.first)));
}
