#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <sqlite3.h>

#include <cstdio>
#include <thread>

namespace {

QString scalarText(Connection& connection, const QString& table)
{
    return firstColumn(connection, QStringLiteral("SELECT Count(*) FROM %1").arg(table)).value(0);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createsAndReopensADatabase()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("new.mdb"));
        {
            auto db = Connection::create(path);
            QCOMPARE(db->path(), path);
            db->executeScript(
                "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50) COLLATE NOCASE);");
            QCOMPARE(db->execute("INSERT INTO T (Name) VALUES (?)", {QStringLiteral("a")}), 1);
            QCOMPARE(db->lastInsertKey(), 1);
        }
        auto db = Connection::open(path);
        QCOMPARE(scalarText(*db, QStringLiteral("T")), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, Connection::create(path));
    }

    void anEmptyNewDatabaseCanBeReopened()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("empty.mdb"));
        Connection::create(path);
        QVERIFY(Connection::open(path));
    }

    void refusesWhatIsNoDatabase_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<long>("number");
        QTest::newRow("missing") << QByteArray() << false << TovaroErrorNumber::Database;
        QTest::newRow("empty file") << QByteArray() << true << TovaroErrorNumber::NotADatabase;
        QTest::newRow("text file") << QByteArray("Name,Address\nSmith,1 Main St\n").repeated(200) << true
                                   << TovaroErrorNumber::NotADatabase;
    }
    void refusesWhatIsNoDatabase()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        QFETCH(long, number);
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("file.mdb"));
        if (exists)
            writeFile(path, contents);
        try {
            Connection::open(path);
            QFAIL("opened");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), number);
            QVERIFY(!e.description().isEmpty());
        }
        QCOMPARE(QFile::exists(path), exists);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), contents);
        }
    }

    void refusesATruncatedDatabase()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("whole.mdb"));
        {
            auto db = Connection::create(path);
            db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                              " INSERT INTO T SELECT i, printf('%0500d', i) FROM n;");
        }
        QFile whole(path);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        const QString truncated = env.path(QStringLiteral("truncated.mdb"));
        writeFile(truncated, bytes.left(bytes.size() / 2));
        QVERIFY_THROWS_EXCEPTION(TovaroError, Connection::open(truncated));
    }

    // Off on every connection, not only where user SQL runs: the program's own statements
    // never need it, and an address given to it is called by a later statement.
    void tokenizerCannotBeInstalledFromAnAddress()
    {
        TestEnvironment env;
        auto db = Connection::create(env.path(QStringLiteral("new.mdb")));
        QVERIFY_THROWS_EXCEPTION(TovaroError,
                                 db->execute("SELECT fts3_tokenizer('simple', X'0101010101010101')"));
    }

    // Another program's read holds a save off for a few seconds: a read that ends within them
    // lets the save through, one that outlasts them fails as a lock, and the pending row is
    // saved once the reader has gone.
    void aSaveWaitsForAReaderAndReportsALock()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        std::unique_ptr<Connection> reader = Connection::open(db->path());
        const QString read = QStringLiteral("BEGIN; SELECT * FROM Client;");

        QSemaphore reading;
        std::thread briefReader([&] {
            auto other = Connection::open(db->path());
            other->executeScript(TestSql::of(read));
            reading.release();
            QThread::msleep(300);
            other->executeScript("COMMIT");
        });
        reading.acquire();
        const int saved = db->execute("INSERT INTO Client (LastName) VALUES ('Ode')");
        briefReader.join();
        QCOMPARE(saved, 1);

        reader->executeScript(TestSql::of(read));
        auto rs = Recordset::open(*db, "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Lee-Ng"));
        try {
            rs->update();
            QFAIL("saved while another program read");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), QStringLiteral("The database is in use by another program; try again."));
        }
        reader->executeScript("COMMIT");
        rs->update();
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName FROM Client ORDER BY ClientID")),
                 (QStringList{QStringLiteral("Lee-Ng"), QStringLiteral("Ode")}));
    }

    // A transaction whose commit meets another program's read is undone whole and ended: the
    // lock is reported once, and the next save is stored where every program sees it.
    void aCommitThatMeetsAReaderEndsItsTransaction()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        auto reader = Connection::open(db->path());
        reader->executeScript("BEGIN; SELECT * FROM Client;");
        int reported = 0;
        try {
            Connection::Transaction transaction(*db);
            db->execute("UPDATE Client SET LastName = 'Lee-Ng'");
            db->execute("INSERT INTO Client (LastName) VALUES ('Ode')");
            transaction.commit();
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), QStringLiteral("The database is in use by another program; try again."));
            ++reported;
        }
        QCOMPARE(reported, 1);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName FROM Client")), QStringList{"Lee"});
        reader->executeScript("COMMIT");

        db->execute("INSERT INTO Client (LastName) VALUES ('Park')");
        auto third = Connection::open(db->path());
        QCOMPARE(firstColumn(*third, QStringLiteral("SELECT LastName FROM Client ORDER BY ClientID")),
                 (QStringList{"Lee", "Park"}));
    }

    void executeBindsParametersAndCountsChangedRows()
    {
        TestEnvironment env;
        auto db = Connection::create(env.path(QStringLiteral("p.mdb")));
        db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE);"
                          "INSERT INTO T (Name) VALUES ('x'), ('y'), ('x');");
        QCOMPARE(db->execute("UPDATE T SET Name = ? WHERE Name = ?",
                             {QStringLiteral("O'Brien; DROP TABLE T"), QStringLiteral("X")}), 2);
        QCOMPARE(db->execute("CREATE TABLE U (A INTEGER)"), 0);
        QVERIFY_THROWS_EXCEPTION(TovaroError, db->execute("UPDATE T SET Name = ?"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, db->execute("UPDATE T SET Nope = 1"));
        QVERIFY_THROWS_EXCEPTION(TovaroError,
                                 db->execute("DELETE FROM U; DELETE FROM T"));
        QCOMPARE(scalarText(*db, QStringLiteral("T")), QStringLiteral("3"));
    }

    void executeRunsATextAgainWithNewValues()
    {
        TestEnvironment env;
        auto db = Connection::create(env.path(QStringLiteral("again.mdb")));
        db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT NOT NULL);");
        const QString insert = QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)");
        QCOMPARE(db->execute(TestSql::of(insert), {1, QStringLiteral("a")}), 1);
        // A run that fails leaves nothing behind for the next one.
        QVERIFY_THROWS_EXCEPTION(TovaroError, db->execute(TestSql::of(insert), {2, QVariant()}));
        QVERIFY_THROWS_EXCEPTION(TovaroError, db->execute(TestSql::of(insert), {1, QStringLiteral("twice")}));
        QVERIFY_THROWS_EXCEPTION(TovaroError, db->execute(TestSql::of(insert), {3}));
        QCOMPARE(db->execute(TestSql::of(insert), {2, QStringLiteral("b")}), 1);
        const QString rename = QStringLiteral("UPDATE T SET Name = ? WHERE ID = ?");
        QCOMPARE(db->execute(TestSql::of(rename), {QStringLiteral("B"), 2}), 1);
        QCOMPARE(db->execute(TestSql::of(rename), {QStringLiteral("B"), 99}), 0);
        for (int i = 0; i < 40; ++i)
            db->execute(TestSql::of(QStringLiteral("UPDATE T SET Name = Name WHERE ID = %1").arg(i)));
        QCOMPARE(db->execute(TestSql::of(insert), {3, QStringLiteral("c")}), 1);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ID & Name FROM T ORDER BY ID")),
                 QStringList({QStringLiteral("1a"), QStringLiteral("2B"), QStringLiteral("3c")}));

        // Made again in another shape, the table takes the same text on its new columns.
        db->executeScript(
            "DROP TABLE T; CREATE TABLE T (Name TEXT, Extra TEXT DEFAULT 'x', ID INTEGER PRIMARY KEY);");
        QCOMPARE(db->execute(TestSql::of(insert), {7, QStringLiteral("g")}), 1);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ID & Name & Extra FROM T")), QStringList({QStringLiteral("7gx")}));
    }

    void foreignKeysAreEnforced()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("fk.mdb"));
        Connection::create(path)->executeScript(
            "CREATE TABLE P (ID INTEGER PRIMARY KEY);"
            "CREATE TABLE C (ID INTEGER PRIMARY KEY, PID INTEGER REFERENCES P (ID) ON DELETE CASCADE);"
            "INSERT INTO P VALUES (1); INSERT INTO C VALUES (1, 1);");
        auto db = Connection::open(path);
        QVERIFY_THROWS_EXCEPTION(TovaroError, db->execute("INSERT INTO C VALUES (2, 9)"));
        QCOMPARE(db->execute("DELETE FROM P"), 1);
        QCOMPARE(db->execute("DELETE FROM C"), 0);
    }

    // A small agency's file stays in the page cache for the session: 64 MB for a small file, the
    // file and a quarter more once it is larger, but no more than 128 MB, which a large file's
    // session would otherwise hold for good. A report's connection takes an eighth of the file,
    // SQLite's 2 MB for a small one.
    void thePageCacheIsSizedForTheFile()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("large.mdb"));
        Connection::create(path)->executeScript("CREATE TABLE T (B BLOB)");
        QCOMPARE(firstColumn(*Connection::open(path), QStringLiteral("PRAGMA cache_size")),
                 QStringList{QStringLiteral("-65536")});
        QCOMPARE(firstColumn(*Connection::openForReading(path), QStringLiteral("PRAGMA cache_size")),
                 QStringList{QStringLiteral("-2000")});

        Connection::open(path)->executeScript(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
            "INSERT INTO T SELECT zeroblob(1 << 20) FROM n");
        const qint64 kibibytes = QFileInfo(path).size() / 1024;
        QVERIFY(kibibytes > 80 << 10);
        QCOMPARE(firstColumn(*Connection::open(path), QStringLiteral("PRAGMA cache_size")),
                 QStringList{QString::number(-kibibytes * 5 / 4)});
        QCOMPARE(firstColumn(*Connection::openForReading(path), QStringLiteral("PRAGMA cache_size")),
                 QStringList{QString::number(-kibibytes / 8)});

        Connection::open(path)->executeScript(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
            "INSERT INTO T SELECT zeroblob(1 << 20) FROM n");
        QVERIFY(QFileInfo(path).size() / 1024 * 5 / 4 > 128 << 10);
        QCOMPARE(firstColumn(*Connection::open(path), QStringLiteral("PRAGMA cache_size")),
                 QStringList{QStringLiteral("-131072")});
    }

    // The reads of one whole (a report's batches) each see one state of the file, and hold it
    // only while they run: another program's save that does not wait at all goes through
    // between them and is held off only during one; the next read, seeing another state, is
    // refused, and the connection says so.
    void readsOfOneWholeKeepToOneState()
    {
        TestEnvironment env;
        auto other = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        sqlite3_busy_timeout(other->handle(), 0);
        auto reading = Connection::openForReading(other->path());
        const auto clients = [&] {
            QString count;
            reading->readAsNoted([&] { count = scalarText(*reading, QStringLiteral("Client")); });
            return count;
        };
        const auto save = [&](const char* name) {
            other->execute("INSERT INTO Client (LastName) VALUES (?)", {QString::fromLatin1(name)});
        };
        QCOMPARE(clients(), QStringLiteral("1"));
        reading->readAsNoted([&] {
            scalarText(*reading, QStringLiteral("Client"));
            QVERIFY_THROWS_EXCEPTION(TovaroError, save("Ode"));
        });
        QCOMPARE(clients(), QStringLiteral("1"));
        QVERIFY(!reading->changedWhileRead());

        save("Park");
        try {
            clients();
            QFAIL("read another state of the file");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), TovaroErrorNumber::ChangedWhileRead);
        }
        QVERIFY(reading->changedWhileRead());
        QCOMPARE(scalarText(*other, QStringLiteral("Client")), QStringLiteral("2"));
    }

    // A part of a read, on a connection of its own, comes only inside the read, and sees its
    // state: the read's lock keeps saves out meanwhile. None comes while a save waits for the
    // read's lock, which it would keep waiting for one more read.
    void aPartOfAReadSeesItsState()
    {
        TestEnvironment env;
        auto other = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        sqlite3_busy_timeout(other->handle(), 0);
        auto reading = Connection::openForReading(other->path());
        QVERIFY(!reading->alongside());
        reading->readAsNoted([&] {
            const std::unique_ptr<Connection> part = reading->alongside();
            QVERIFY(part);
            QVERIFY_THROWS_EXCEPTION(TovaroError, other->execute("INSERT INTO Client (LastName) VALUES ('Ode')"));
            QCOMPARE(scalarText(*part, QStringLiteral("Client")), QStringLiteral("1"));
        });
        reading->readAsNoted([&] {
            scalarText(*reading, QStringLiteral("Client"));
            other->executeScript("BEGIN IMMEDIATE; INSERT INTO Client (LastName) VALUES ('Ode')");
            // Refused for the read's lock, the save keeps its place before new readers.
            QVERIFY_THROWS_EXCEPTION(TovaroError, other->executeScript("COMMIT"));
            QVERIFY(!reading->alongside());
        });
        other->executeScript("COMMIT");
        QCOMPARE(scalarText(*other, QStringLiteral("Client")), QStringLiteral("2"));
    }

    // A recordset still reading its rows holds the file as a read does: a part of it, on a
    // connection of its own, sees the state its rows come from. None once it has ended.
    void aPartOfARecordsetStillReadingSeesItsState()
    {
        TestEnvironment env;
        auto other = makeEngineDatabase(
            env, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "INSERT INTO Client (LastName) SELECT 'Lee' FROM n;"));
        sqlite3_busy_timeout(other->handle(), 0);
        auto reading = Connection::openForReading(other->path());
        {
            const std::unique_ptr<Recordset> rows =
                Recordset::open(*reading, "SELECT ClientID FROM Client", {}, Recordset::Lock::ReadOnly,
                                Recordset::Fetch::FirstRows);
            QVERIFY(rows->isFetching());
            const std::unique_ptr<Connection> part = reading->alongside();
            QVERIFY(part);
            QVERIFY_THROWS_EXCEPTION(TovaroError, other->execute("INSERT INTO Client (LastName) VALUES ('Ode')"));
            QCOMPARE(scalarText(*part, QStringLiteral("Client")), QStringLiteral("300"));
        }
        QVERIFY(!reading->alongside());
    }

    // A part of a read is of the file and the state the read sees, or there is none: where the
    // file keeps a write-ahead log, a new reader sees the saves made since the read began; where
    // another file came to the path, that file.
    void aPartOfAReadIsOfTheReadsFileAndState_data()
    {
        QTest::addColumn<bool>("writeAheadLog");
        QTest::newRow("a write-ahead log") << true;
        QTest::newRow("another file moved over it") << false;
    }
    void aPartOfAReadIsOfTheReadsFileAndState()
    {
        QFETCH(bool, writeAheadLog);
        TestEnvironment env;
        auto other = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        if (writeAheadLog)
            other->executeScript("PRAGMA journal_mode=WAL");
        auto reading = Connection::openForReading(other->path());
        reading->readAsNoted([&] {
            QCOMPARE(scalarText(*reading, QStringLiteral("Client")), QStringLiteral("1"));
            if (writeAheadLog) {
                other->execute("INSERT INTO Client (LastName) VALUES ('Ode')");
            } else {
                auto restored = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Ode'), "
                                                                       "('Park');"),
                                                   QStringLiteral("restored.mdb"));
                QVERIFY(::rename(qPrintable(restored->path()), qPrintable(reading->path())) == 0);
            }
            const std::unique_ptr<Connection> part = reading->alongside();
            if (part)
                QCOMPARE(scalarText(*part, QStringLiteral("Client")), QStringLiteral("1"));
        });
    }

    // A private copy of the file is taken within one read, so it is of one state: a save tried
    // while it is made waits for it. Nothing changes the copy after, and it goes with the last
    // connection on it.
    void aPrivateCopyIsOfOneState()
    {
        TestEnvironment env;
        // Some three megabytes: the copy takes several steps.
        auto other = makeEngineDatabase(env, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                            "FROM n WHERE i < 3000) INSERT INTO Client (LastName, "
                                                            "DocumentContents) SELECT 'Lee', randomblob(1000) FROM n;"));
        sqlite3_busy_timeout(other->handle(), 0);
        auto reading = Connection::openForReading(other->path());
        int steps = 0;
        int saved = 0;
        QString folder;
        {
            const std::unique_ptr<Connection> copy = Connection::openCopy(*reading, [&] {
                try {
                    other->execute("DELETE FROM Client WHERE ClientID = ?", {++steps});
                    ++saved;
                } catch (const TovaroError&) {
                }
                return steps < 1000;
            });
            QVERIFY(steps > 1);
            QCOMPARE(saved, 0);
            other->execute("DELETE FROM Client");
            QCOMPARE(scalarText(*copy, QStringLiteral("Client")), QStringLiteral("3000"));
            QVERIFY(!copy->sharesTheFile());
            folder = QFileInfo(copy->path()).absolutePath();
            QVERIFY(QFileInfo(folder).isDir());
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Another file that came to the open file's path (a backup restored over it, a sync tool), or
    // none there, is named before every write, which it refuses, and before a reader opens: the
    // file opened and the one at the path stay as they were.
    void aFileNoLongerAtItsPathIsNamed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another moved over it") << "moved over";
        QTest::newRow("moved away") << "moved away";
        QTest::newRow("deleted") << "deleted";
    }
    void aFileNoLongerAtItsPathIsNamed()
    {
        QFETCH(QString, change);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        const QString path = db->path();
        QVERIFY(db->fileIsAtPath());
        if (change == "moved over") {
            auto restored = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Park');"),
                                               QStringLiteral("restored.mdb"));
            QVERIFY(::rename(qPrintable(restored->path()), qPrintable(path)) == 0);
        } else if (change == "moved away") {
            QVERIFY(QFile::rename(path, env.path(QStringLiteral("elsewhere.mdb"))));
        } else {
            QVERIFY(QFile::remove(path));
        }
        QVERIFY(!db->fileIsAtPath());

        const QString replaced = QStringLiteral("The database file was replaced by another program. Open it again to "
                                                "see its records.");
        const auto refused = [&](const std::function<void()>& write) {
            try {
                write();
                QFAIL("written to the file no longer at its path");
            } catch (const TovaroError& e) {
                QCOMPARE(e.number(), TovaroErrorNumber::FileReplaced);
                QCOMPARE(e.description(), replaced);
            }
        };
        refused([&] { db->execute("INSERT INTO Client (LastName) VALUES ('Ode')"); });
        refused([&] { Connection::Transaction transaction(*db); });
        refused([&] {
            auto rs = Recordset::open(*db, "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
            rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Ode"));
            rs->update();
        });
        refused([&] { db->openReader(); });
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName FROM Client")), QStringList{"Lee"});
        if (change == "moved over")
            QCOMPARE(firstColumn(*Connection::open(path), QStringLiteral("SELECT LastName FROM Client")),
                     QStringList{"Park"});
    }

    // A file another program keeps in WAL mode opens while that program has it open, and stays
    // in that mode (the file header's write version 2): each program sees the other's saves.
    void aFileInWalModeOpensWhileAnotherHasIt()
    {
        TestEnvironment env;
        auto other = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        other->executeScript("PRAGMA journal_mode=WAL");

        auto db = Connection::open(other->path());
        other->execute("INSERT INTO Client (LastName) VALUES ('Ode')");
        db->execute("INSERT INTO Client (LastName) VALUES ('Park')");

        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName FROM Client ORDER BY LastName")),
                 (QStringList{"Lee", "Ode", "Park"}));
        QCOMPARE(firstColumn(*other, QStringLiteral("SELECT LastName FROM Client ORDER BY LastName")),
                 (QStringList{"Lee", "Ode", "Park"}));
        QFile file(other->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(int(file.read(20).at(18)), 2);
    }

    void transactionRollsBackUnlessCommitted()
    {
        TestEnvironment env;
        auto db = Connection::create(env.path(QStringLiteral("t.mdb")));
        db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT);");
        {
            Connection::Transaction outer(*db);
            db->execute("INSERT INTO T VALUES (1, 'kept')");
            {
                Connection::Transaction inner(*db);
                db->execute("INSERT INTO T VALUES (2, 'dropped')");
            }
            outer.commit();
        }
        {
            Connection::Transaction abandoned(*db);
            db->execute("INSERT INTO T VALUES (3, 'dropped')");
        }
        QCOMPARE(scalarText(*db, QStringLiteral("T")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
