#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Field.h"
#include "db/Recordset.h"

#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {

// The rollbacks still to be refused, and those tried.
int rollbacksToRefuse = 0;
int rollbacksTried = 0;

const QString inUse = QStringLiteral("The database is in use by another program; try again.");

// Starts a transaction that a commit cannot end: another program reads the file.
void commitWhileAnotherProgramReads(Connection& db)
{
    try {
        Connection::Transaction transaction(db);
        db.execute("INSERT INTO Client (LastName) VALUES ('Ode')");
        transaction.commit();
        QFAIL("committed while another program read");
    } catch (const TovaroError& e) {
        QCOMPARE(e.description(), inUse);
    }
}

} // namespace

// SQLite gives a rollback a lock only on rare files; here the program's own calls of
// sqlite3_exec come first to this definition, which refuses the rollbacks it is told to.
extern "C" int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**),
                            void* argument, char** error)
{
    using Exec = int (*)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**);
    static const auto library = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "sqlite3_exec"));
    if (qstrcmp(sql, "ROLLBACK") == 0) {
        ++rollbacksTried;
        if (rollbacksToRefuse > 0) {
            --rollbacksToRefuse;
            return SQLITE_BUSY;
        }
    }
    return library(db, sql, callback, argument, error);
}

// The waits between tries take no time here.
extern "C" int sqlite3_sleep(int)
{
    return 0;
}

// A transaction whose commit meets another program's lock is rolled back, however that goes.
class TestRollback : public QObject {
    Q_OBJECT

    TestEnvironment env;
    std::unique_ptr<Connection> db;
    std::unique_ptr<Connection> reader;

private Q_SLOTS:
    void init()
    {
        db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        // The reader's lock is met at once, not after the busy wait.
        sqlite3_busy_timeout(db->handle(), 0);
        reader = Connection::open(db->path());
        reader->executeScript("BEGIN; SELECT * FROM Client;");
        rollbacksTried = 0;
    }

    void cleanup()
    {
        rollbacksToRefuse = 0;
        reader.reset();
        db.reset();
        QFile::remove(env.path(QStringLiteral("engine.mdb")));
    }

    // A rollback that the lock holds off is tried again: the transaction ends, and the next
    // save is stored where every program sees it.
    void aFailedRollbackIsTriedAgain()
    {
        rollbacksToRefuse = 1;
        commitWhileAnotherProgramReads(*db);
        QCOMPARE(rollbacksTried, 2);

        reader->executeScript("COMMIT");
        db->execute("INSERT INTO Client (LastName) VALUES ('Park')");
        QCOMPARE(firstColumn(*Connection::open(db->path()), QStringLiteral("SELECT LastName FROM Client ORDER BY ClientID")),
                 (QStringList{"Lee", "Park"}));
    }

    // A rollback that keeps failing is given up: the commit ends with its error instead of
    // trying for ever.
    void aRollbackThatKeepsFailingEndsWithTheError()
    {
        constexpr int refusals = 100000;
        rollbacksToRefuse = refusals;
        commitWhileAnotherProgramReads(*db);
        QVERIFY2(rollbacksTried > 1 && rollbacksTried < refusals, qPrintable(QString::number(rollbacksTried)));
    }

    // A rollback given up is tried again meanwhile, without waiting for a save: once the other
    // program lets go, the lock the transaction held goes too, and other programs read the file.
    void aRollbackGivenUpIsTriedAgainMeanwhile()
    {
        rollbacksToRefuse = 100000;
        commitWhileAnotherProgramReads(*db);
        reader->executeScript("COMMIT");
        QVERIFY(!readsElsewhereAtOnce());

        rollbacksToRefuse = 0;
        QTRY_VERIFY(readsElsewhereAtOnce());
        db->execute("INSERT INTO Client (LastName) VALUES ('Park')");
        QCOMPARE(namesSeenElsewhere(), (QStringList{"Lee", "Park"}));
    }

    // The transaction that a rollback given up left open is none of the next save's: the save,
    // made with a transaction, a statement, a recordset's new record or its delete, first ends
    // it, and is stored where every program sees it; while it still cannot be ended, the save is
    // refused with why.
    void aSaveAfterAFailedRollbackIsStoredOrRefused_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("stillFailing");
        QTest::addColumn<QStringList>("stored");
        for (const char* save : {"transaction", "statement", "recordset", "recordset delete"}) {
            const QStringList stored = qstrcmp(save, "recordset delete") == 0 ? QStringList{} : QStringList{"Lee", "Park"};
            QTest::addRow("%s, the rollback made", save) << save << false << stored;
            QTest::addRow("%s, the rollback still failing", save) << save << true << stored;
        }
    }
    void aSaveAfterAFailedRollbackIsStoredOrRefused()
    {
        QFETCH(QString, save);
        QFETCH(bool, stillFailing);
        QFETCH(QStringList, stored);
        rollbacksToRefuse = 100000;
        commitWhileAnotherProgramReads(*db);
        reader->executeScript("COMMIT");
        if (!stillFailing)
            rollbacksToRefuse = 0;
        try {
            if (save == "transaction") {
                Connection::Transaction transaction(*db);
                db->execute("INSERT INTO Client (LastName) VALUES ('Park')");
                transaction.commit();
            } else if (save == "statement") {
                db->execute("INSERT INTO Client (LastName) VALUES ('Park')");
            } else if (save == "recordset") {
                auto rs = Recordset::open(*db, "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
                rs->addNew();
                rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Park"));
                rs->update();
            } else {
                auto rs = Recordset::open(*db, "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
                rs->deleteCurrent();
            }
            QVERIFY2(!stillFailing, "saved into the transaction that failed");
        } catch (const TovaroError& e) {
            QVERIFY2(stillFailing, qPrintable(e.description()));
            QCOMPARE(e.description(), QStringLiteral("The database is in use by another program, which kept the last "
                                                     "save from being undone; nothing more can be saved until it lets go "
                                                     "of the file. Try again in a moment."));
            return;
        }
        QCOMPARE(namesSeenElsewhere(), stored);
    }

private:
    // Another program reads the file without waiting for it.
    bool readsElsewhereAtOnce() const
    {
        sqlite3* elsewhere = nullptr;
        sqlite3_open_v2(qPrintable(db->path()), &elsewhere, SQLITE_OPEN_READONLY, nullptr);
        const bool read = sqlite3_exec(elsewhere, "SELECT count(*) FROM Client", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close_v2(elsewhere);
        return read;
    }

    // The clients as another connection reads them; why it cannot, when it cannot.
    QStringList namesSeenElsewhere() const
    {
        try {
            return firstColumn(*Connection::open(db->path()),
                               QStringLiteral("SELECT LastName FROM Client ORDER BY ClientID"));
        } catch (const TovaroError& e) {
            return {e.description()};
        }
    }
};

QTEST_GUILESS_MAIN(TestRollback)
#include "tst_rollback.moc"
