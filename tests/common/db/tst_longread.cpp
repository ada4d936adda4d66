#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/RowScan.h"

#include "EngineFixture.h"
#include "TestEnvironment.h"

#include <QTest>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace {

void briefly()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Waits as the windows do, and presses Cancel once the read stands between two statements.
class CancelBetweenStatements : public LongRead::Waiting {
public:
    std::atomic<bool> between = false;   // the read has ended a statement, the next not begun
    std::atomic<bool> cancelled = false; // Cancel was pressed

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        while (!between && !finished())
            briefly();
        cancel();
        cancelled = true;
        while (!finished())
            briefly();
    }
};

// Fifty million rows, the first at once; and their count, which takes seconds to come.
constexpr char manyRows[] = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000000) "
                            "SELECT i FROM n";
constexpr char longCount[] = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000000) "
                             "SELECT count(*) FROM n";

} // namespace

class TestLongRead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A Cancel pressed between two statements of a read ends it before the next statement
    // reads anything, also a statement that was on its way already when the Cancel came, for
    // which SQLite would have forgotten the interrupt.
    void aCancelBetweenStatementsEndsTheRead_data()
    {
        QTest::addColumn<bool>("underWay");
        QTest::newRow("the next statement") << false;
        QTest::newRow("a statement already on its way") << true;
    }
    void aCancelBetweenStatementsEndsTheRead()
    {
        QFETCH(bool, underWay);
        TestEnvironment env;
        makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        auto reading = Connection::openForReading(env.path(QStringLiteral("engine.mdb")));
        CancelBetweenStatements waiting;
        LongRead::setWaiting(&waiting);
        bool readAnything = false;
        try {
            LongRead::run(*reading, [&] {
                RowScan::scan(*reading, "SELECT LastName FROM Client", {}, [](const RowScan::Row&) {});
                waiting.between = true;
                while (!waiting.cancelled)
                    briefly();
                if (underWay) {
                    // The program's statements ask first; this one is as if it had asked just
                    // before the Cancel.
                    sqlite3_exec(
                        reading->handle(), longCount,
                        [](void* read, int, char**, char**) { return *static_cast<bool*>(read) = true, 0; },
                        &readAnything, nullptr);
                } else {
                    RowScan::scan(*reading, manyRows, {}, [&](const RowScan::Row&) { readAnything = true; });
                }
            });
            QFAIL("the read was not cancelled");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), TovaroErrorNumber::Cancelled);
        }
        LongRead::setWaiting(nullptr);
        QVERIFY(!readAnything);
        QVERIFY(reading->cancelled());
    }
};

QTEST_GUILESS_MAIN(TestLongRead)
#include "tst_longread.moc"
