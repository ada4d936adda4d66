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

// Waits as the windows do, and presses Cancel once `ready` says so.
class CancelWhen : public LongRead::Waiting {
public:
    explicit CancelWhen(std::function<bool()> ready) : m_ready(std::move(ready)) {}

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        while (!m_ready() && !finished())
            briefly();
        cancel();
        while (!finished())
            briefly();
    }

private:
    std::function<bool()> m_ready;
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

    // A Cancel stops each part of a read where it is, its statement under way on a connection of
    // its own too, not at the part's next statement; the read ends once every part has.
    void aCancelStopsEveryPartWhereItIs()
    {
        TestEnvironment env;
        const QString path = makeEngineDatabase(env)->path();
        auto reading = Connection::openForReading(path);
        std::vector<std::unique_ptr<Connection>> others;
        for (int i = 0; i < 2; ++i)
            others.push_back(Connection::openForReading(path));
        constexpr int parts = 3;
        std::atomic<int> rows[parts] = {0, 0, 0};
        std::atomic<int> ended = 0;
        std::vector<LongRead::Part> inParts;
        for (int i = 0; i < parts; ++i) {
            Connection& connection = i == 0 ? *reading : *others[size_t(i - 1)];
            inParts.push_back({connection, [&, i] {
                                   const struct Ended {
                                       std::atomic<int>& count;
                                       ~Ended() { ++count; }
                                   } counted{ended};
                                   RowScan::scan(connection, manyRows, {}, [&](const RowScan::Row&) { ++rows[i]; });
                               }});
        }
        CancelWhen waiting([&] { return rows[0] > 0 && rows[1] > 0 && rows[2] > 0; });
        LongRead::setWaiting(&waiting);
        try {
            LongRead::run(*reading, [&] { LongRead::inParts(inParts); });
            QFAIL("the read was not cancelled");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), TovaroErrorNumber::Cancelled);
        }
        LongRead::setWaiting(nullptr);
        QCOMPARE(ended.load(), parts);
        for (int i = 0; i < parts; ++i)
            QVERIFY2(rows[i] < 50000000, qPrintable(QString::number(i)));
    }

    // The parts of a read that fail, the first of them or a later one, end the read with the
    // failure of the first in the parts' order, once every part has ended: no part's rows are
    // left out without a word.
    void aPartThatFailsEndsTheRead_data()
    {
        QTest::addColumn<QList<int>>("failing");
        QTest::addColumn<QString>("thrown");
        QTest::newRow("the first part") << QList<int>{0} << "part 1 failed";
        QTest::newRow("a later part") << QList<int>{2} << "part 3 failed";
        QTest::newRow("two later parts") << QList<int>{1, 2} << "part 2 failed";
    }
    void aPartThatFailsEndsTheRead()
    {
        QFETCH(QList<int>, failing);
        QFETCH(QString, thrown);
        TestEnvironment env;
        const QString path = makeEngineDatabase(env)->path();
        std::vector<std::unique_ptr<Connection>> connections;
        std::vector<LongRead::Part> parts;
        std::atomic<int> ended = 0;
        for (int i = 0; i < 3; ++i) {
            connections.push_back(Connection::openForReading(path));
            parts.push_back({*connections.back(), [&, i] {
                                 ++ended;
                                 if (failing.contains(i))
                                     throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("part %1 failed").arg(i + 1));
                             }});
        }
        try {
            LongRead::inParts(parts);
            QFAIL("no failure was thrown");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), thrown);
        }
        QCOMPARE(ended.load(), 3);
    }
};

QTEST_GUILESS_MAIN(TestLongRead)
#include "tst_longread.moc"
