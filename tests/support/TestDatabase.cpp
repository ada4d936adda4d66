/*
 * Creates a database file for a test and keeps its connection in the global
 * basDatabase::gadoConnection, where code using that global finds the same database. Because the
 * connection is shared, two fixtures must not live at once: the second would replace the first
 * one's connection. The helpers turn their text into statements through TestSql.
 */
#include "TestDatabase.h"

#include "TestEnvironment.h"
#include "TestSql.h"
#include "basDatabase.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/DatabaseSchema.h"

TestDatabase::TestDatabase(const TestEnvironment& env, const QString& name)
    : m_path(env.path(name))
{
    DatabaseSchema::createEmptyDatabase(m_path);
    basDatabase::gadoConnection = Connection::open(m_path);
}

TestDatabase::~TestDatabase()
{
    basDatabase::CloseConnection();
}

// Looks up the global on each call, so the result is valid only while that connection stays open.
Connection& TestDatabase::connection()
{
    return *basDatabase::gadoConnection;
}

qint64 TestDatabase::insert(const QString& jetSql, const QVariantList& params)
{
    connection().execute(TestSql::of(jetSql), params);
    return connection().lastInsertKey();
}

void TestDatabase::setStored(const QString& table, const QString& keyField, qint64 key, const QString& column,
                             const QVariant& value)
{
    connection().executeScript("PRAGMA foreign_keys=OFF");
    connection().execute(TestSql::of(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, keyField)),
                         {value, key});
    connection().executeScript("PRAGMA foreign_keys=ON");
}

int TestDatabase::count(const QString& table, const QString& where, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // The alias N lets the count be read by name.
    return Recordset::open(connection(), TestSql::of(sql), params)->value(QStringLiteral("N")).toInt();
}

QStringList firstColumn(Connection& db, const QString& jetSql)
{
    QStringList values;
    for (auto rs = Recordset::open(db, TestSql::of(jetSql)); !rs->eof(); rs->moveNext())
        values << rs->field(0).value().toString();
    return values;
}
