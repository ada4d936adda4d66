/*
 * Builds database files of earlier schema versions for the tests. The 1.0 script makes the schema,
 * runSteps then drives the update program's own steps up to the version asked for, and addRows
 * fills the tables that version has. The steps run through the globals of basSchemora, so runSteps
 * sets these up first and closes the connection before createOldDatabase opens one of its own.
 * redeclareTable and makeReadOnly work on a file that is already finished. Whatever goes wrong
 * ends the test program through fail.
 */
#include "OldDatabase.h"
#include "TestSql.h"

#include "basSchemora.h"
#include "basUpdates.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QFile>
#include <functional>

namespace {

struct Step {
    const char* version; // what the file records once this step and those before it ran
    std::function<bool()> run;
};

// Kept in ascending order, since runSteps goes through it from the front and stops at the version
// wanted.
const std::vector<Step>& steps()
{
    static const std::vector<Step> all = {
        {"1.1", basUpdates1_1::PerformUpdates1_1}, {"1.2", basUpdates1_2::PerformUpdates1_2},
        {"1.3", basUpdates1_3::PerformUpdates1_3}, {"1.5", basUpdates1_5::PerformUpdates1_5},
        {"1.5.2", basUpdates1_5_2::PerformUpdates1_5_2},
    };
    return all;
}

// qFatal ends the process, so callers carry on as if the condition held. The text goes in through
// "%s" so that a percent sign in a path is not read as a format.
[[noreturn]] void fail(const QString& what)
{
    qFatal("%s", qPrintable(what));
}

// For "1.2" this runs the steps 1.1 and 1.2 and stops before 1.3. The version must be one that
// steps() names: "1.0" would match none and so run them all, which is why createOldDatabase does
// not call this for it.
void runSteps(const QString& path, const QString& version)
{
    if (!basSchemora::OpenConnection(path))
        fail(QStringLiteral("cannot open ") + path);
    // Needs the open connection, which it takes by reference.
    basSchemora::gadoCatalog = std::make_unique<SchemaEditor>(*basSchemora::gadoConnection);
    basSchemora::gstrVersionNumber = QStringLiteral("1.0");
    for (const Step& step : steps()) {
        if (!step.run())
            fail(QStringLiteral("step %1 failed").arg(step.version));
        // Compared after the step has run, so that the step of the wanted version is included.
        if (version == QLatin1String(step.version))
            break;
    }
    // Written before the commit and on the connection the steps used, so that the version row is
    // stored along with their changes.
    basSchemora::gadoConnection->execute(
        "INSERT INTO Tovaro (VersionNumber, DateLastUpdated) VALUES (?, #1/15/2009#)", {version});
    basSchemora::gadoCatalog->commit();
    basSchemora::CloseConnection();
}

// Compares places in oldVersions(), not text: "1.5.2" at place 5 is at least "1.5" at place 4. A
// version that is not listed has place -1 and comes before them all.
bool atLeast(const QString& version, const char* since)
{
    return oldVersions().indexOf(version) >= oldVersions().indexOf(QLatin1String(since));
}

// Clients get the keys 1, 2 and 3 in the order of the inserts, and the later rows name 1 and 2
// outright, so the order of the statements matters. Deleting client 3 leaves the counter at 3 with
// 2 as the highest key.
void addRows(Connection& db, const QString& version)
{
    const char* const base[] = {
        "INSERT INTO Client (LastName, FirstName, MiddleInitial, ZipCode, EmployerZip) "
        "VALUES ('Ames', 'Ann', 'B', 2134, 60601)",
        "INSERT INTO Client (LastName, FirstName, ZipCode) VALUES ('Baker', 'Bob', 98101)",
        "INSERT INTO Client (LastName, FirstName) VALUES ('Gone', 'Greta')",
        "DELETE FROM Client WHERE LastName = 'Gone'",
        "INSERT INTO Family (ClientID, LastName, MiddleInitial, EmployerZip) VALUES (1, 'Ames', 'C', 2139)",
        "INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (1, #3/1/2009#, 2)",
        "INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) VALUES (2, #3/2/2009#, 25.5)",
        "INSERT INTO Income (ClientID, Amount) VALUES (1, 800)",
        "INSERT INTO Expenses (ClientID, Amount) VALUES (2, 450)",
        "INSERT INTO ZipCode (ZipCode, City, State) VALUES (2134, 'Allston', 'MA')",
        "INSERT INTO EthnicOrigin (EthnicOriginDescription) VALUES ('Not given')",
    };
    for (const char* sql : base)
        db.execute(TestSql::of(QString::fromLatin1(sql)));
    if (atLeast(version, "1.1"))
        db.execute("INSERT INTO Volunteer (LastName, ZipCode) VALUES ('Cole', 10001)");
    // The type goes in before the service, which refers to it and to the volunteer above by key 1.
    if (atLeast(version, "1.3")) {
        db.execute("INSERT INTO VolunteerServiceTypes (VolunteerServiceTypeDescription) VALUES ('Pantry')");
        db.execute("INSERT INTO VolunteerService (VolunteerID, VolunteerServiceTypeID, StartDate) "
                   "VALUES (1, 1, #4/1/2009#)");
    }
    if (atLeast(version, "1.5"))
        db.execute("INSERT INTO Alert (TableName, RecordID, Subject) VALUES ('Client', '1', 'Call')");
}

QString script(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("missing ") + resource);
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Oldest first: atLeast depends on this order. Apart from 1.0, the names are those in steps().
const QStringList& oldVersions()
{
    static const QStringList versions = {"1.0", "1.1", "1.2", "1.3", "1.5", "1.5.2"};
    return versions;
}

// The rows go in after the steps, so the steps change tables without these rows, and each insert
// has to suit the schema of the version reached.
void createOldDatabase(const QString& path, const QString& version)
{
    // One transaction each, not one a statement: a file made in a few writes to the disk.
    Connection::create(path)->executeScript(TestSql::of(QStringLiteral("BEGIN; %1; COMMIT").arg(script(QStringLiteral(":/fixtures/schema-1.0.sql")))));
    if (version != QLatin1String("1.0"))
        runSteps(path, version);
    auto db = Connection::open(path);
    // Declared after db, so it is destroyed before the connection it belongs to.
    Connection::Transaction transaction(*db);
    addRows(*db, version);
    transaction.commit();
}

void redeclareTable(const QString& path, const QString& table, const QString& from, const QString& to)
{
    auto db = Connection::open(path);
    const auto first = [&](const QString& sql) {
        auto rs = Recordset::open(*db, TestSql::of(sql), {table});
        QStringList values;
        for (; !rs->eof(); rs->moveNext())
            values << rs->field(0).value().toString();
        return values;
    };
    const QString definition = first(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?")).value(0);
    if (!definition.contains(from))
        fail(QStringLiteral("table %1 has no \"%2\"").arg(table, from));
    // Indexes without SQL are those SQLite makes itself for UNIQUE and PRIMARY KEY; the new
    // declaration brings them back.
    const QStringList indexes =
        first(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
    const QStringList counter = first(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    // An empty `from` is handled apart, because replace would put `to` between all the characters.
    // The copy is there because replace changes the string it is called on.
    const QString redeclared = from.isEmpty() ? definition + QLatin1Char(' ') + to : QString(definition).replace(from, to);
    // The rows pointing in keep naming the table, whose old copy goes.
    db->executeScript(TestSql::of(QStringLiteral("PRAGMA foreign_keys=OFF; PRAGMA legacy_alter_table=ON; BEGIN;"
                                     "ALTER TABLE [%1] RENAME TO [%1_old]; %2; INSERT INTO [%1] SELECT * FROM [%1_old];"
                                     "DROP TABLE [%1_old]; %3;")
                          .arg(table, redeclared, indexes.join(QLatin1Char(';')))));
    // Copying the rows sets the counter to the highest key copied. For Client that is 2, and this
    // puts it back to 3. A table redeclared WITHOUT ROWID cannot have AUTOINCREMENT, and so has no
    // counter to restore.
    if (!counter.isEmpty() && redeclared.contains(QLatin1String("AUTOINCREMENT")))
        db->executeScript(TestSql::of(QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = '%2'").arg(counter.first(), table)));
    // Ends the transaction that the script above began, so the new table and its counter are
    // stored together.
    db->executeScript("COMMIT");
}

void makeReadOnly(const QString& path)
{
    // The write version, byte 18 of the header: SQLite writes only files of version 1 or 2.
    QFile file(path);
    // ReadWrite keeps the contents, where WriteOnly would empty the file. Version 3 is above the 2
    // SQLite can write, so it still reads the file but refuses changes.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || file.write("\x03", 1) != 1)
        fail(QStringLiteral("cannot mark ") + path + QStringLiteral(" read-only"));
}

// Each list extends the one before it, so the newest version is tested first: "1.2" fails the
// tests for 1.5 and 1.3, passes the one for 1.1 and gets the base tables plus Volunteer.
const QStringList& recordTables(const QString& version)
{
    static const QStringList base = {"Client",  "Family",   "FoodService",  "Payments",
                                     "Income",  "Expenses", "ZipCode",      "EthnicOrigin"};
    static const QStringList volunteers = base + QStringList{"Volunteer"};
    static const QStringList services = volunteers + QStringList{"VolunteerService", "VolunteerServiceTypes"};
    static const QStringList alerts = services + QStringList{"Alert"};
    if (atLeast(version, "1.5"))
        return alerts;
    if (atLeast(version, "1.3"))
        return services;
    if (atLeast(version, "1.1"))
        return volunteers;
    return base;
}
