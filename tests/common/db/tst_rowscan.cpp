/*
 * Checks a forward pass over a query's rows against a small database built afresh in each test.
 * One test has the callback turn each row into a line of text and compares the collected list, so
 * order, filtering and cell types are checked together. The other expects writing SQL to throw,
 * then scans again to count what is left.
 */
#include "EngineFixture.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/RowScan.h"

#include <QTest>

// One pass over a query's rows without keeping them.
class TestRowScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows come in the query's order with their cells as stored, parameters bound in order.
    void visitsEachRowWithItsCells()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName, BirthDate) VALUES ('Lee', '1960-05-01');"
                                                         "INSERT INTO Client (LastName) VALUES ('Ng');"
                                                         "INSERT INTO Client (LastName) VALUES ('Adams');"));
        QStringList seen;
        // The bound 3 drops Adams, the third client, and the descending sort puts Ng before Lee
        // although Lee was inserted first.
        RowScan::scan(*db, "SELECT ClientID, LastName, BirthDate, 2.5 FROM Client WHERE ClientID < ? "
                           "ORDER BY LastName DESC",
                      {3}, [&](const RowScan::Row& row) {
                          const RowStore::Cell key = row.cell(0);
                          const RowStore::Cell name = row.cell(1);
                          const RowStore::Cell birth = row.cell(2);
                          // A failed check here returns from the lambda only, so that row would
                          // also be missing from the list compared below.
                          QCOMPARE(key.tag, RowStore::Cell::Integer);
                          QCOMPARE(name.tag, RowStore::Cell::Text);
                          QCOMPARE(row.cell(3).real, 2.5);
                          seen << QStringLiteral("%1 %2 %3").arg(key.integer).arg(QString::fromUtf8(name.bytes),
                              birth.tag == RowStore::Cell::Null ? QStringLiteral("Null") : QString::fromUtf8(birth.bytes));
                      });
        QCOMPARE(seen, (QStringList{"2 Ng Null", "1 Lee 1960-05-01"}));
    }

    // Only a query that reads is run; a statement that writes is refused before it changes anything.
    void refusesWhatWrites()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        const auto visit = [](const RowScan::Row&) {};
        QVERIFY_THROWS_EXCEPTION(TovaroError, RowScan::scan(*db, "DELETE FROM Client", {}, visit));
        // The leading SELECT reads, so this text has to be refused for the statement after it.
        QVERIFY_THROWS_EXCEPTION(TovaroError,
                                 RowScan::scan(*db, "SELECT 1; DELETE FROM Client", {}, visit));
        // One row still counted shows that neither refused DELETE took Lee away.
        int rows = 0;
        RowScan::scan(*db, "SELECT ClientID FROM Client", {}, [&](const RowScan::Row&) { ++rows; });
        QCOMPARE(rows, 1);
    }
};

QTEST_GUILESS_MAIN(TestRowScan)
#include "tst_rowscan.moc"
