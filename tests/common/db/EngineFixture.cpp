/*
 * Creates a new database file, gives it two linked tables, adds the caller's rows and hands over
 * the open connection, which the caller then owns.
 */
#include "EngineFixture.h"

#include "TestEnvironment.h"
#include "TestSql.h"

std::unique_ptr<Connection> makeEngineDatabase(const TestEnvironment& env, const QString& rowsSql, const QString& name)
{
    // Creation throws if the file already exists, so a second database in the same environment
    // needs another name.
    auto db = Connection::create(env.path(name));
    // An insert may name just LastName: the first such row gets ClientID 1, Active 0 and null
    // elsewhere. NOCASE makes 'lee' match 'Lee'.
    db->executeScript(
        "CREATE TABLE Client ("
        " ClientID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " LastName VARCHAR(50) COLLATE NOCASE,"
        " FirstName VARCHAR(50) COLLATE NOCASE,"
        " ZipCode VARCHAR(20) COLLATE NOCASE,"
        " SocialSecurityNumber VARCHAR(11) COLLATE NOCASE,"
        " BirthDate DATETIME,"
        " Active BOOLEAN NOT NULL DEFAULT 0,"
        " Notes TEXT COLLATE NOCASE,"
        " Balance CURRENCY,"
        " NumberOfBags INTEGER,"
        " DocumentContents BLOB);"
        "CREATE TABLE Family ("
        " FamilyMemberID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,"
        " LastName VARCHAR(50) COLLATE NOCASE,"
        " FirstName VARCHAR(50) COLLATE NOCASE);");
    // Runs last because the rows need the tables; with the default empty text both stay empty.
    if (!rowsSql.isEmpty())
        db->executeScript(TestSql::of(rowsSql));
    return db;
}
