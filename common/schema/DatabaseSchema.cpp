/*
 * Builds new database files from one schema script and measures open files against that same
 * script. The comparisons and the index repair run the script into a throwaway database in memory
 * and read its declarations, so the script is the one place where a table or index is defined.
 * Making a file runs the script, the reference rows and the version row as one transaction, and a
 * failure removes the file. Copying goes the other way: it replays the statements that a file has
 * stored about itself, then carries over its version row.
 */
#include "schema/DatabaseSchema.h"

#include "core/Clock.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/TableColumns.h"
#include "schema/CreateTableText.h"
#include "schema/SchemaDifferences.h"
#include "schema/SchemaSql.h"
#include "schema/TableShape.h"

#include <QFile>
#include <QRegularExpression>

namespace DatabaseSchema {

namespace {

// A database in memory with the current version's tables, relationships and indexes; SQLite
// drops it with the connection.
std::unique_ptr<Connection> newSchema()
{
    std::unique_ptr<Connection> schema = Connection::create(QStringLiteral(":memory:"));
    // Unlike fill, this adds no reference rows and no version row, so the result can stand for the
    // declarations of a new file but not for its content.
    schema->executeScript(SchemaSql::script(QStringLiteral(":/schema/schema-1.6.sql")));
    return schema;
}

// The order matters: the rows need the tables of the first script. The commit comes last, so a
// file with tables but no version row is never committed.
void fill(Connection& connection)
{
    Connection::Transaction transaction(connection);
    connection.executeScript(SchemaSql::script(QStringLiteral(":/schema/schema-1.6.sql")));
    connection.executeScript(SchemaSql::script(QStringLiteral(":/schema/reference-rows-1.6.sql")));
    connection.execute("INSERT INTO Tovaro (VersionNumber, DateLastUpdated) VALUES (?, ?)",
                       {currentVersion(), Clock::today()});
    transaction.commit();
}

} // namespace

QString currentVersion()
{
    return QStringLiteral("1.6");
}

const QStringList& earlierVersions()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QStringList versions = {QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("1.2"),
                                         QStringLiteral("1.3"), QStringLiteral("1.5"), QStringLiteral("1.5.2")};
    return versions;
}

void createEmptyDatabase(const QString& path)
{
    // Stands before the try: when this throws, for instance because the file exists already, the
    // handler below does not run and cannot delete a file that was there before.
    std::unique_ptr<Connection> connection = Connection::create(path);
    try {
        fill(*connection);
    } catch (...) {
        // The connection is closed before the removal, because Windows does not delete a file that
        // is still open. The original error then goes on to the caller.
        connection.reset();
        QFile::remove(path);
        throw;
    }
}

QList<ProgramSql> indexStatements()
{
    // The first group is "UNIQUE " with its blank, or empty; the second is all from the index name
    // to the semicolon. An IF NOT EXISTS in the script falls outside both groups, so that it does
    // not appear twice below. "CREATE UNIQUE INDEX ByCode ON Item (Code);" becomes "CREATE UNIQUE
    // INDEX IF NOT EXISTS ByCode ON Item (Code)".
    static const QRegularExpression index(QStringLiteral("CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([^;]+);"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString schema = SchemaSql::script(QStringLiteral(":/schema/schema-1.6.sql")).text();
    QList<ProgramSql> statements;
    for (QRegularExpressionMatchIterator it = index.globalMatch(schema); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Both parts are passed in one call to arg, which fills them in a single pass; a percent
        // sign in the first could otherwise be taken for a place to fill.
        statements << SchemaSql::definition(
            QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2").arg(match.captured(1), match.captured(2)));
    }
    return statements;
}

void createMissingIndexes(Connection& connection)
{
    const std::unique_ptr<Connection> reference = newSchema();
    for (const QString& table : tableNames(*reference)) {
        const std::vector<ColumnDeclaration> columns = tableColumns(connection, table);
        const auto hasColumn = [&](const QString& name) {
            return std::any_of(columns.begin(), columns.end(), [&](const ColumnDeclaration& column) {
                return column.name.compare(name, Qt::CaseInsensitive) == 0;
            });
        };
        for (const IndexDefinition& index : indexes(*reference, table)) {
            // The comparison with a new file names the table or column that is missing.
            if (!std::all_of(index.columns.begin(), index.columns.end(), hasColumn))
                continue;
            // SQLite keeps index names unique in the whole database, not per table, so the name is
            // looked for without its table and may turn up on another one.
            auto found = Recordset::open(connection, "SELECT tbl_name FROM sqlite_schema WHERE type = "
                                                     "'index' AND lower(name) = lower(?)",
                                         {index.name});
            if (!found->eof()) {
                const QString owner = found->field(0).value().toString();
                const std::vector<IndexDefinition> defined = indexes(connection, owner);
                // The index stays only when table, name and definition all agree, apart from case.
                // One with the right name on other columns, or on another table, is dropped and
                // made anew.
                const bool same = owner.compare(table, Qt::CaseInsensitive) == 0
                                  && std::any_of(defined.begin(), defined.end(), [&](const IndexDefinition& own) {
                                         return own.name.compare(index.name, Qt::CaseInsensitive) == 0
                                                && own.text().compare(index.text(), Qt::CaseInsensitive) == 0;
                                     });
                if (same)
                    continue;
                connection.executeScript(ProgramSql("DROP INDEX %1").arg(SchemaSql::name(index.name)));
            }
            QList<ProgramSql> names;
            for (const QString& column : index.columns)
                names << SchemaSql::name(column);
            // The columns keep the order of the definition, since an index on (A, B) serves other
            // searches than one on (B, A).
            connection.executeScript(ProgramSql("CREATE %1INDEX %2 ON %3 (%4)")
                                         .arg(index.unique ? ProgramSql("UNIQUE ") : ProgramSql(), SchemaSql::name(index.name),
                                              SchemaSql::name(table), ProgramSql::join(names, ", ")));
        }
    }
}

QList<SchemaDifference> differencesFromNewFile(Connection& connection)
{
    // The temporary reference database lives until this call has returned, so the result must not
    // refer back to it.
    return schemaDifferences(connection, *newSchema());
}

QList<StoredColumn> storedColumnsOf(Connection& connection)
{
    return storedColumns(connection, *newSchema());
}

std::unique_ptr<Connection> copyWithoutRows(Connection& file)
{
    std::unique_ptr<Connection> copy = Connection::create(QStringLiteral(":memory:"));
    // The tables first, then what is made on them; an INSTEAD OF trigger needs its view.
    auto objects = Recordset::open(file, "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL "
                                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY "
                                         "CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 "
                                         "WHEN 'view' THEN 2 ELSE 3 END, rowid");
    // Entries without SQL are the indexes that SQLite makes for UNIQUE and PRIMARY KEY
    // constraints; they come back with their table. Names starting with sqlite_ are reserved and
    // cannot be created by a statement. The escape makes the underscore literal, as LIKE would
    // otherwise let it match any character.
    for (; !objects->eof(); objects->moveNext()) {
        try {
            copy->executeScript(SchemaSql::definition(objects->field(0).value().toString()));
        } catch (const TovaroError&) {
            // A virtual table of a module this program lacks, or the tables it keeps its data in.
            return nullptr;
        }
    }
    // The update writes the version into the row the file has, and adds one only where there is
    // none: the copy needs it to meet what the file will.
    for (const QString& table : tableNames(file)) {
        if (table.compare(QLatin1String("Tovaro"), Qt::CaseInsensitive) != 0)
            continue;
        const ProgramSql source = ProgramSql("SELECT * FROM [%1]").arg(table);
        for (auto rows = Recordset::open(file, source); !rows->eof(); rows->moveNext()) {
            QList<ProgramSql> columns;
            QList<ProgramSql> places;
            QVariantList values;
            // The three lists grow together, so the nth question mark receives the value of the
            // nth column. Two fields give two names, "?, ?" and two values.
            for (int i = 0; i < rows->fieldCount(); ++i) {
                columns << SchemaSql::name(rows->field(i).name());
                places << "?";
                values << rows->field(i).value();
            }
            copy->execute(ProgramSql("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(SchemaSql::name(table), ProgramSql::join(columns, ", "), ProgramSql::join(places, ", ")),
                          values);
        }
    }
    return copy;
}

} // namespace DatabaseSchema
