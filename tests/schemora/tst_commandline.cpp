/*
 * Runs the built program as a separate process on one prepared file per data row and checks the
 * exit code, the error output and the file's bytes. exitCodes makes the file that the row's kind
 * asks for, hashes it, takes a lock on it if the row needs one, and hands the arguments to run. A
 * refusal has to leave the hash as it was, while a success has to change it and print nothing.
 */
#include "OldDatabase.h"
#include "db/Connection.h"
#include "schema/DatabaseSchema.h"

#include "TestEnvironment.h"
#include "TestSql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened gives an empty array, so two failed reads compare as equal.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

} // namespace

// The built program run as a user would, from a folder of its own (where it takes relative
// names from and writes its error log), with no display.
class TestCommandLine : public QObject {
    Q_OBJECT

    TestEnvironment m_env;
    // The absolute path of the copy that initTestCase makes in the test's own folder.
    QString m_program;

    // `fileBytes`: when not 0, the most the program may write into any one file.
    int run(const QStringList& arguments, QString& errors, qint64 fileBytes = 0)
    {
        // Replaces `errors` with what the program wrote to standard error. A crash returns -1,
        // which no row expects, so it cannot pass for an exit code.
        QProcess process;
        // The modifier runs in the child before the program is started, so the limit does not
        // touch the test itself. Both the limit and the ignored signal carry over into the
        // program.
        if (fileBytes) {
            process.setChildProcessModifier([fileBytes] {
                const rlimit limit{rlim_t(fileBytes), rlim_t(fileBytes)};
                setrlimit(RLIMIT_FSIZE, &limit);
                // A write past the limit then fails instead of ending the program.
                signal(SIGXFSZ, SIG_IGN);
            });
        }
        // Removes these variables from an otherwise inherited environment, so that the program can
        // find no display even when the tests run on a desktop.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(m_program, arguments);
        // Also false when the program could not be started, so both cases end here. The limit is
        // 60 seconds.
        if (!process.waitForFinished(60000))
            qFatal("schemora did not finish");
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Copied rather than run where it was built, so that relative names and the error log lead
        // to the test's folder. QFile::copy takes over the permissions, which keeps the copy
        // executable.
        m_program = m_env.path("schemora");
        QVERIFY(QFile::copy(QStringLiteral(SCHEMORA_EXECUTABLE), m_program));
    }

    // A kind that exitCodes has no branch for is taken as the version to create. The reason is a
    // part of the error output to look for; rows with exit code 0 leave it empty, as exitCodes
    // then wants no output at all.
    void exitCodes_data()
    {
        QTest::addColumn<QString>("file");     // made in the program's folder
        QTest::addColumn<QString>("kind");     // what the file holds
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        const QString absolute = m_env.path("absolute.mdb");
        // The quotes are part of the argument: QProcess starts the program without a shell that
        // would strip them.
        QTest::newRow("a quoted name with a blank, from the program's folder")
            << "old data.mdb" << "1.0" << QStringList{"\"old data.mdb\""} << 0 << "";
        // Here the program gets two arguments and has to put them together again as "old
        // data.mdb".
        QTest::newRow("the words of an unquoted name with a blank")
            << "old data.mdb" << "1.3" << QStringList{"old", "data.mdb"} << 0 << "";
        QTest::newRow("an absolute name") << "absolute.mdb" << "1.5.2" << QStringList{absolute} << 0 << "";
        QTest::newRow("already 1.6") << "new.mdb" << "new" << QStringList{"new.mdb"} << 1
                                     << "has already been updated to version 1.6.";
        // The file made and the file asked for differ, so the unchanged hash is that of here.mdb,
        // which the program was not told about.
        QTest::newRow("a missing file") << "here.mdb" << "1.0" << QStringList{"there.mdb"} << 1
                                        << "The file name entered could not be found.";
        QTest::newRow("not a database") << "letter.mdb" << "text" << QStringList{"letter.mdb"} << 1
                                        << "could not be opened.";
        QTest::newRow("a file that can only be read") << "locked.mdb" << "read-only" << QStringList{"locked.mdb"} << 1
                                                      << "The database updated was aborted.\nThe file was not changed.\n"
                                                         "The file is read-only: copy it to a folder you can write to.\n";
        // Shared by the two rows below: both kinds of lock have to give the same message.
        const QString held = "The database updated was aborted.\nThe file was not changed.\nAnother program has the file "
                             "open.\nClose the other program that has the file open, then click OK again.\n";
        QTest::newRow("a file another program is writing") << "held.mdb" << "held" << QStringList{"held.mdb"} << 1 << held;
        QTest::newRow("a file another program is storing") << "held.mdb" << "held for good" << QStringList{"held.mdb"} << 1
                                                           << held;
        // The two codes differ in case alone. The index tells them apart while the file is old,
        // but the message expects the updated file to treat them as one value.
        QTest::newRow("two rows alike under an index of the file's once updated")
            << "alike.mdb" << "alike" << QStringList{"alike.mdb"} << 1
            << "The database updated was aborted.\nThe file was not changed.\nTable Client holds the ZipCode \"K1A 0B1\" in "
               "the row with ClientID 1 and \"k1a 0b1\" in the row with ClientID 2. Tovaro 1.6 reads these as the same, "
               "and the file's index ClientZip lets only one row hold each.\nCorrect one of these rows of table Client, "
               "then click OK again.\n";
        QTest::newRow("a disk quota reached while the journal is written")
            << "quota.mdb" << "quota" << QStringList{"quota.mdb"} << 1
            << "The database updated was aborted.\nThe file was not changed.\nThe disk that holds the file failed to read "
               "or write it (disk I/O error).\n";
        // Both missing columns have to be named in one refusal, not just the first one found.
        QTest::newRow("a file the program could not work on")
            << "refused.mdb" << "refused" << QStringList{"refused.mdb"} << 1
            << "The database updated was aborted.\nThe file was not changed.\nTable Client has no column LastName.\n"
               "Table Payments has no column AmountPaid.\nCorrect these in the file, then click OK again.\n";
        // The extra column, table, view and trigger must not stop the update, so this row expects
        // success.
        QTest::newRow("an older file with changes of the user's own")
            << "own.mdb" << "own" << QStringList{"own.mdb"} << 0 << "";
        QTest::newRow("a newer version") << "newer.mdb" << "2.0" << QStringList{"newer.mdb"} << 1
                                         << "The version number in the current database is 2.0.";
    }

    // 0 only when the file now records 1.6; every refusal leaves the file as it was.
    void exitCodes()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        const QString path = m_env.path(file);
        // Rows share file names, such as held.mdb and "old data.mdb", so what an earlier row left
        // has to go first.
        QFile::remove(path);
        if (kind == QLatin1String("new")) {
            DatabaseSchema::createEmptyDatabase(path);
        } else if (kind == QLatin1String("text")) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Pantry hours: nine to noon.\n");
        } else if (kind == QLatin1String("quota")) {
            createOldDatabase(path, "1.0");
        } else if (kind == QLatin1String("read-only")) {
            createOldDatabase(path, "1.0");
            makeReadOnly(path);
        } else if (kind == QLatin1String("refused")) {
            createOldDatabase(path, "1.0");
            Connection::open(path)->executeScript(
                "ALTER TABLE Client RENAME COLUMN LastName TO Surname;"
                "ALTER TABLE Payments RENAME COLUMN AmountPaid TO Paid");
        } else if (kind == QLatin1String("own")) {
            // The view reads a table Gone that does not exist. SQLite accepts that when the view
            // is created and looks for the table when the view is used.
            createOldDatabase(path, "1.5.2");
            Connection::open(path)->executeScript(
                "ALTER TABLE Client ADD COLUMN Pets INTEGER; CREATE VIEW OldList AS SELECT * FROM Gone;"
                "CREATE TABLE Served (Name TEXT); CREATE TRIGGER ServedLog AFTER INSERT ON FoodService BEGIN "
                "INSERT INTO Served SELECT LastName FROM Client WHERE ClientID = new.ClientID; END");
        } else if (kind.startsWith(QLatin1String("held"))) {
            // Covers "held" and "held for good". The file is an ordinary one here; the lock is
            // taken further down.
            createOldDatabase(path, "1.0");
        } else if (kind == QLatin1String("alike")) {
            // SQLite keeps text that is no number as text even in a number column, and by default
            // compares it by case, so the unique index accepts both rows.
            createOldDatabase(path, "1.0");
            Connection::open(path)->executeScript(
                "UPDATE Client SET ZipCode = 'K1A 0B1' WHERE ClientID = 1; UPDATE Client SET ZipCode = 'k1a 0b1' "
                "WHERE ClientID = 2; CREATE UNIQUE INDEX ClientZip ON Client (ZipCode)");
        } else if (kind == QLatin1String("2.0")) {
            // Starts from 1.1 because runSteps then writes a version row for the UPDATE to change.
            createOldDatabase(path, "1.1");
            Connection::open(path)->execute("UPDATE Tovaro SET VersionNumber = '2.0'");
        } else {
            createOldDatabase(path, kind);
        }
        // Taken before the lock: on POSIX systems, closing the file after reading it would drop
        // the locks this process holds on it.
        const QByteArray before = fileHash(path);
        // Another program in the middle of writing the file holds it for a while; one storing its
        // changes holds it even from readers.
        std::unique_ptr<Connection> other;
        if (kind.startsWith(QLatin1String("held"))) {
            other = Connection::open(path);
            // IMMEDIATE keeps out other writers but lets readers in, so the program can still look
            // at the file; EXCLUSIVE keeps out readers too.
            other->executeScript(TestSql::of(kind == QLatin1String("held") ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE"));
            other->execute("INSERT INTO Client (LastName) VALUES ('Cole')");
        }

        QString errors;
        // The journal outgrows 8 KB at the first tables it changes.
        QCOMPARE(run(arguments, errors, kind == QLatin1String("quota") ? 8192 : 0), exitCode);
        // The insert was not committed, so rolling it back leaves the file as it was hashed. This
        // comes before the file is read again below.
        if (other)
            other->executeScript("ROLLBACK");
        QVERIFY2(errors.contains(reason), qPrintable(errors));
        // An empty reason is contained in any text, so for a success the check above proves
        // nothing, and the output is compared in full here.
        if (exitCode == 0) {
            QCOMPARE(errors, QString());
            QVERIFY(fileHash(path) != before);
        } else {
            QCOMPARE(fileHash(path), before);
        }
        // Failing to open a file that is no database has to be logged as well as shown, so this
        // row also checks the error log and the product line in the output.
        if (kind == QLatin1String("text")) {
            QVERIFY(m_env.errorLog().contains("In module: basSchemora.OpenConnection"));
            QVERIFY(errors.contains("Product Name: \tTovaro Database Update"));
        }
    }
};

// The test itself needs no display either: it runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
