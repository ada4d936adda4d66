/*
 * Checks what stops or refuses SQL typed by a user, and that ordinary queries still run under the
 * same rules. Each test makes its own database with a client named Lee and sends statements to it
 * through Recordset::openUntrusted, which keeps the rows, or RowScan::scanUntrusted, which passes
 * them to a callback. A statement that is stopped or refused throws a TovaroError. Later
 * statements on the same connection then show that it is still usable and its data unchanged.
 */
#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/Recordset.h"
#include "db/RowScan.h"

#include <QTest>

class TestUntrustedSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A statement typed by the user is stopped by the first limit it passes, with a message
    // for the user, whether it is read into a recordset or scanned (which keeps no rows, so
    // their size is no limit); the connection then runs the next statement with its usual limits.
    void untrustedSqlStopsAtItsLimits_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("scanned");
        // The recursion has no end condition, so only a limit ends a statement built on it.
        // Count(*) gives no row before the recursion ends, which leaves the time as the limit to
        // meet.
        const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");
        const QString tooMany = QStringLiteral("The query was stopped: it returns more than 1000 rows.");
        QTest::newRow("endless recursion") << endless + "SELECT Count(*) FROM n"
                                           << "The query was stopped after 0.3 seconds."
                                           << "The query was stopped after 0.3 seconds.";
        QTest::newRow("too many rows") << endless + "SELECT i FROM n" << tooMany << tooMany;
        // Each row holds 90000 characters, so the 47th takes the kept rows past 4 MB (47 * 90000 =
        // 4230000, over 4194304), long before the 1000 rows at which the scan stops.
        QTest::newRow("rows too large") << endless + "SELECT printf('%.*c', 90000, 'x') AS Padding FROM n"
                                        << "The query was stopped: its rows take more than 4 MB." << tooMany;
        const QString longValue = QStringLiteral("The query was stopped: it makes a text or document longer than 1 MB.");
        // This recursion does end, but joins 5000 pieces of 1000 characters into one value of
        // 5000000, over the limit of 1048576.
        QTest::newRow("value too long") << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                           "SELECT group_concat(printf('%.*c', 1000, 'x'), '') FROM n"
                                        << longValue << longValue;
    }
    void untrustedSqlStopsAtItsLimits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(QString, scanned);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        UntrustedLimits limits;
        limits.milliseconds = 300;
        limits.rows = 1000;
        limits.bytes = 4 << 20;
        limits.valueBytes = 1 << 20;
        db->setUntrustedLimits(limits);
        try {
            Recordset::openUntrusted(*db, sql);
            QFAIL("ran to its end");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), message);
        }
        try {
            RowScan::scanUntrusted(*db, sql, {}, [](const RowScan::Row&) {});
            QFAIL("the scan ran to its end");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), scanned);
        }
        QCOMPARE(Recordset::openUntrusted(*db, QStringLiteral("SELECT LastName FROM Client"))->recordCount(), 1);
        // The value of 2000000 characters is longer than the untrusted limit of 1048576, so this
        // passes only if that limit no longer holds for the program's own statements.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT length(printf('%.*c', 2000000, 'x'))")),
                 QStringList{"2000000"});
    }

    // A scan of untrusted SQL runs one SELECT that reads, and refuses anything else before it
    // changes anything.
    void anUntrustedScanRunsOnlyOneSelect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a write") << "DELETE FROM Client";
        // The first statement alone would be allowed; the text must be refused for what follows
        // the semicolon.
        QTest::newRow("a write after a select") << "SELECT 1; DELETE FROM Client";
        QTest::newRow("a pragma") << "PRAGMA journal_mode=DELETE";
    }
    void anUntrustedScanRunsOnlyOneSelect()
    {
        QFETCH(QString, sql);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, RowScan::scanUntrusted(*db, sql, {}, [](const RowScan::Row&) {}));
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Client")), QStringList{"1"});
    }

    // The program's own queries, the grids and the filter's test, run as they did.
    void untrustedSqlReadsWithTheProgramsFunctions()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName, FirstName, BirthDate) VALUES ('Lee', 'Ann', '1960-12-31');"
            "INSERT INTO Family (ClientID, LastName) VALUES (1, 'Lee');"));
        // One client, one family row and the three rows of n join to 3 rows, which the grouping
        // makes one: hence a record count of 1 and a Count(*) of 3. InStr must ignore case to find
        // 'E' in 'Lee', or no row is left. The DateDiff column depends on today's date, so its
        // value is not compared.
        auto rs = Recordset::openUntrusted(*db, QStringLiteral(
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

QTEST_GUILESS_MAIN(TestUntrustedSql)
#include "tst_untrustedsql.moc"
