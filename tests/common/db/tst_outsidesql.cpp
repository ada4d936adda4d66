#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/JetLiteral.h"
#include "db/Keyset.h"
#include "db/Recordset.h"
#include "db/RepeatedQuery.h"
#include "db/RowScan.h"

#include <QTest>
#include <type_traits>

// Text of any kind but the program's own does not reach the opens and runs that trust it: passing
// a QString or outside SQL to them does not compile, nor outside SQL made without saying so, and
// no text becomes the program's own but through the routines that quote it.
template <typename Text>
concept OpensAsItsOwn = requires(Connection& c, const Text& sql) { Recordset::open(c, sql); };
template <typename Text>
concept ScansAsItsOwn = requires(Connection& c, const Text& sql) { RowScan::scan(c, sql, {}, {}); };
template <typename Text>
concept OpensAsOutside = requires(Connection& c, const Text& sql) { Recordset::openOutside(c, sql); };
static_assert(OpensAsItsOwn<ProgramSql> && ScansAsItsOwn<ProgramSql>);
static_assert(!OpensAsItsOwn<QString> && !OpensAsItsOwn<OutsideSql> && !OpensAsItsOwn<const char*>);
static_assert(!ScansAsItsOwn<QString> && !ScansAsItsOwn<OutsideSql>);
static_assert(!std::is_constructible_v<RepeatedQuery, Connection&, QString>
              && !std::is_constructible_v<RepeatedQuery, Connection&, OutsideSql>);
static_assert(!std::is_assignable_v<decltype(Keyset::Query::where)&, QString>);
static_assert(OpensAsOutside<OutsideSql> && !OpensAsOutside<QString>);
static_assert(!std::is_convertible_v<QString, ProgramSql> && !std::is_convertible_v<QString, OutsideSql>);
template <typename Text>
concept ExecutesAsItsOwn = requires(Connection& c, const Text& sql) { c.execute(sql); };
template <typename Text>
concept RunsAsItsOwnScript = requires(Connection& c, const Text& sql) { c.executeScript(sql); };
static_assert(ExecutesAsItsOwn<ProgramSql> && RunsAsItsOwnScript<ProgramSql>);
static_assert(!ExecutesAsItsOwn<QString> && !ExecutesAsItsOwn<OutsideSql> && !ExecutesAsItsOwn<const char*>);
static_assert(!RunsAsItsOwnScript<QString> && !RunsAsItsOwnScript<OutsideSql> && !RunsAsItsOwnScript<const char*>);
template <typename Text>
concept BecomesProgramSql = requires(const Text& text) { ProgramSql::fromBuilder(text); };
static_assert(!BecomesProgramSql<QString> && !std::is_constructible_v<ProgramSql, QString>
              && !std::is_constructible_v<ProgramSql, OutsideSql>);

class TestOutsideSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's own statement takes names into its text, and refuses anything else that a
    // name could carry in before it builds a statement.
    void programSqlTakesOnlyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("built");
        QTest::newRow("a table") << "Client" << "SELECT * FROM Client";
        QTest::newRow("a column of a table") << "Client.LastName" << "SELECT * FROM Client.LastName";
        QTest::newRow("in brackets") << "[Table]" << "SELECT * FROM [Table]";
        QTest::newRow("a list") << "LastName, FirstName" << "SELECT * FROM LastName, FirstName";
        QTest::newRow("a second statement") << "Client; DELETE FROM Client" << "";
        QTest::newRow("a condition") << "Client WHERE 1=1" << "";
        QTest::newRow("a sub-query") << "(SELECT * FROM Client)" << "";
        QTest::newRow("a text") << "'Lee'" << "";
        QTest::newRow("a comment") << "Client -- x" << "";
        QTest::newRow("a bracket left open") << "[Client" << "";
        QTest::newRow("empty") << "" << "";
    }
    void programSqlTakesOnlyNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, built);
        const ProgramSql select("SELECT * FROM %1");
        if (built.isEmpty())
            QVERIFY_THROWS_EXCEPTION(TovaroError, select.arg(name));
        else
            QCOMPARE(select.arg(name).text(), built);
        QCOMPARE(ProgramSql("%1 = ?").arg(ProgramSql("Count(*)")).text(), QStringLiteral("Count(*) = ?"));
        QCOMPARE(ProgramSql("LIMIT %1").arg(10).text(), QStringLiteral("LIMIT 10"));
    }

    // Every place of a statement is filled at once, so that a value placed in it is never
    // filled again: a quoted "%2" stays what it is.
    void everyPlaceIsFilledAtOnce()
    {
        QCOMPARE(ProgramSql("%1 LIKE %2").arg(ProgramSql("Name"), JetLiteral::text(QStringLiteral("%2 %1"))).text(),
                 QStringLiteral("Name LIKE '%2 %1'"));
        QCOMPARE(ProgramSql("%1 IN (%2) OR %1 = 0").arg("Key", 7).text(), QStringLiteral("Key IN (7) OR Key = 0"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, ProgramSql("%1 LIKE %2").arg(JetLiteral::text(QStringLiteral("%2"))));
        QVERIFY_THROWS_EXCEPTION(TovaroError, ProgramSql("%1").arg("A", "B"));
    }

    // The program's own keyset takes its table, key and order as names, as a statement does, and
    // opens nothing when one of them carries anything else.
    void aKeysetTakesOnlyNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("names") << "Client" << "ClientID" << QStringList{"LastName", "FirstName"};
        QTest::newRow("a statement in the table") << "Client; DELETE FROM Client" << "ClientID" << QStringList{"LastName"};
        QTest::newRow("a sub-query as the table") << "(SELECT * FROM Client)" << "ClientID" << QStringList{"LastName"};
        QTest::newRow("a condition in the key") << "Client" << "ClientID OR 1=1" << QStringList{"LastName"};
        QTest::newRow("an expression in the order") << "Client" << "ClientID" << QStringList{"LastName", "(SELECT 1)"};
        QTest::newRow("a comment in the order") << "Client" << "ClientID" << QStringList{"LastName --"};
    }
    void aKeysetTakesOnlyNames()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, order);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        if (QTest::currentDataTag() == QLatin1String("names"))
            QCOMPARE(Keyset::open(*db, table, key, {"", {}, order})->recordCount(), 1);
        else
            QVERIFY_THROWS_EXCEPTION(TovaroError, Keyset::open(*db, table, key, {"", {}, order}));
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Client")), QStringList{"1"});
    }

    // A statement typed by the user is stopped by the first limit it passes, with a message
    // for the user, whether it is read into a recordset or scanned (which keeps no rows, so
    // their size is no limit); the connection then runs the next statement with its usual limits.
    void outsideSqlStopsAtItsLimits_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("scanned");
        const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");
        const QString tooMany = QStringLiteral("The query was stopped: it returns more than 1000 rows.");
        // The limits of size without one of time, which a slow machine could reach first.
        const int noTimeLimit = 0;
        QTest::newRow("endless recursion") << endless + "SELECT Count(*) FROM n" << 300
                                           << "The query was stopped after 0.3 seconds."
                                           << "The query was stopped after 0.3 seconds.";
        QTest::newRow("too many rows") << endless + "SELECT i FROM n" << noTimeLimit << tooMany << tooMany;
        QTest::newRow("rows too large") << endless + "SELECT printf('%.*c', 90000, 'x') AS Padding FROM n" << noTimeLimit
                                        << "The query was stopped: its rows take more than 4 MB." << tooMany;
        const QString longValue = QStringLiteral("The query was stopped: it makes a text or document longer than 1 MB.");
        QTest::newRow("value too long") << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                      "SELECT group_concat(printf('%.*c', 1000, 'x'), '') FROM n"
                                        << noTimeLimit << longValue << longValue;
    }
    void outsideSqlStopsAtItsLimits()
    {
        QFETCH(QString, sql);
        QFETCH(int, milliseconds);
        QFETCH(QString, message);
        QFETCH(QString, scanned);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        OutsideSqlLimits limits;
        limits.milliseconds = milliseconds;
        limits.rows = 1000;
        limits.bytes = 4 << 20;
        limits.valueBytes = 1 << 20;
        db->setOutsideSqlLimits(limits);
        try {
            Recordset::openOutside(*db, OutsideSql(sql));
            QFAIL("ran to its end");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), message);
        }
        try {
            RowScan::scanOutside(*db, OutsideSql(sql), {}, [](const RowScan::Row&) {});
            QFAIL("the scan ran to its end");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), scanned);
        }
        QCOMPARE(Recordset::openOutside(*db, OutsideSql("SELECT LastName FROM Client"))->recordCount(), 1);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT length(printf('%.*c', 2000000, 'x'))")),
                 QStringList{"2000000"});
    }

    // A scan of outside SQL runs one SELECT that reads, and refuses anything else before it
    // changes anything.
    void anOutsideScanRunsOnlyOneSelect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a write") << "DELETE FROM Client";
        QTest::newRow("a write after a select") << "SELECT 1; DELETE FROM Client";
        QTest::newRow("a pragma") << "PRAGMA journal_mode=DELETE";
    }
    void anOutsideScanRunsOnlyOneSelect()
    {
        QFETCH(QString, sql);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, RowScan::scanOutside(*db, OutsideSql(sql), {}, [](const RowScan::Row&) {}));
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Client")), QStringList{"1"});
    }

    // The program's own queries, the grids and the filter's test, run as they did.
    void outsideSqlReadsWithTheProgramsFunctions()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName, FirstName, BirthDate) VALUES ('Lee', 'Ann', '1960-12-31');"
            "INSERT INTO Family (ClientID, LastName) VALUES (1, 'Lee');"));
        auto rs = Recordset::openOutside(*db, OutsideSql(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
            "SELECT DISTINCTROW Client.LastName & ', ' & Client.FirstName AS Name, Len(Client.LastName), "
            "Format$(Client.BirthDate, \"mm/dd/yyyy\"), IIf(IsNull(Client.LastName), 'x', Left(Client.LastName, 1)), "
            "DateDiff(\"yyyy\", Client.BirthDate, Now), Count(*), Max(n.i), upper(substr(Client.FirstName, 1, 2)) "
            "FROM (Client INNER JOIN Family ON Family.ClientID = Client.ClientID), n "
            "WHERE InStr(1, Client.LastName, 'E') > 0 AND Client.BirthDate < Date() AND Client.LastName LIKE 'l%' "
            "GROUP BY Client.ClientID"));
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(rs->field(0).value().toString(), QStringLiteral("Lee, Ann"));
        QCOMPARE(rs->field(2).value().toString(), QStringLiteral("12/31/1960"));
        QCOMPARE(rs->field(5).value().toInt(), 3);
        QCOMPARE(rs->field(7).value().toString(), QStringLiteral("AN"));
    }
};

QTEST_GUILESS_MAIN(TestOutsideSql)
#include "tst_outsidesql.moc"
