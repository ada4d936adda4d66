#include "schema/DatabaseSchema.h"

#include "core/Clock.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "schema/TableShape.h"

#include <QFile>
#include <QRegularExpression>

namespace DatabaseSchema {

namespace {

QString script(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The schema script %1 is missing.").arg(resource));
    return QString::fromUtf8(file.readAll());
}

void fill(Connection& connection)
{
    Connection::Transaction transaction(connection);
    connection.executeScript(script(QStringLiteral(":/schema/schema-1.6.sql")));
    connection.executeScript(script(QStringLiteral(":/schema/reference-rows-1.6.sql")));
    connection.execute(QStringLiteral("INSERT INTO Tovaro (VersionNumber, DateLastUpdated) VALUES (?, ?)"),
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
    static const QStringList versions = {QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("1.2"),
                                         QStringLiteral("1.3"), QStringLiteral("1.5"), QStringLiteral("1.5.2")};
    return versions;
}

void createEmptyDatabase(const QString& path)
{
    std::unique_ptr<Connection> connection = Connection::create(path);
    try {
        fill(*connection);
    } catch (...) {
        connection.reset();
        QFile::remove(path);
        throw;
    }
}

QStringList indexStatements()
{
    static const QRegularExpression index(QStringLiteral("CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([^;]+);"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString schema = script(QStringLiteral(":/schema/schema-1.6.sql"));
    QStringList statements;
    for (QRegularExpressionMatchIterator it = index.globalMatch(schema); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        statements << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2").arg(match.captured(1), match.captured(2));
    }
    return statements;
}

void createMissingIndexes(Connection& connection)
{
    for (const QString& statement : indexStatements())
        connection.executeScript(statement);
}

QStringList differencesFromNewFile(Connection& connection)
{
    // SQLite keeps a database of this name in memory, and drops it with the connection.
    std::unique_ptr<Connection> newFile = Connection::create(QStringLiteral(":memory:"));
    newFile->executeScript(script(QStringLiteral(":/schema/schema-1.6.sql")));
    return shapeDifferences(connection, *newFile);
}

} // namespace DatabaseSchema
