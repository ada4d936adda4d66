#include "db/TableRuns.h"

#include "EngineFixture.h"
#include "SpeedWorkForm.h"
#include "TestEnvironment.h"

#include <QTest>

// How many runs a pass through a table takes: as many as a test sets, whatever the machine;
// otherwise one in the plain form of the speed work. One outside a read of the connection, and
// where the table holds fewer keys than runs.
class TestTableRuns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsTaken_data()
    {
        QTest::addColumn<int>("clients");
        QTest::addColumn<unsigned>("set"); // 0: left to the machine and the form
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("inARead");
        QTest::addColumn<size_t>("runs");
        QTest::newRow("four set") << 300 << 4u << false << true << size_t(4);
        QTest::newRow("one set") << 300 << 1u << false << true << size_t(1);
        QTest::newRow("the plain form") << 300 << 0u << true << true << size_t(1);
        QTest::newRow("set over the plain form") << 300 << 4u << true << true << size_t(4);
        QTest::newRow("outside a read") << 300 << 4u << false << false << size_t(1);
        QTest::newRow("fewer keys than runs") << 3 << 4u << false << true << size_t(1);
    }
    void runsTaken()
    {
        QFETCH(int, clients);
        QFETCH(unsigned, set);
        QFETCH(bool, plain);
        QFETCH(bool, inARead);
        QFETCH(size_t, runs);
        TestEnvironment env;
        const QString path =
            makeEngineDatabase(env, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                   "WHERE i < %1) INSERT INTO Client (LastName) SELECT 'Lee' FROM n;")
                                        .arg(clients))
                ->path();
        const std::unique_ptr<Connection> reading = Connection::openForReading(path);
        const SpeedWorkForm form(plain);
        TableRuns::setRuns(set);
        const struct Unset {
            ~Unset() { TableRuns::setRuns(0); }
        } unset;
        size_t taken = 0;
        const auto pass = [&] { taken = TableRuns(*reading, QStringLiteral("Client")).count(); };
        if (inARead)
            reading->readAsNoted(pass);
        else
            pass();
        QCOMPARE(taken, runs);
    }
};

QTEST_GUILESS_MAIN(TestTableRuns)
#include "tst_tableruns.moc"
