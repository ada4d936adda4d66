#include "core/DelimitedFile.h"
#include "core/TovaroError.h"

#include "FaultyDisk.h"
#include "FileSizeLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void writeOld(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

} // namespace

class TestDelimitedFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // UTF-8 with a byte-order mark, every line (the last too) ended by CR LF; an old file is
    // replaced.
    void committedLinesReplaceTheOldFile()
    {
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        DelimitedFile file(path);
        file.writeLine(u"Last Name,City");
        file.writeLine(u"\"Núñez\",\"Zürich\"");
        QCOMPARE(contents(path), "old");
        file.commit();
        QCOMPARE(contents(path), QByteArray("\xEF\xBB\xBF" "Last Name,City\r\n"
                                           "\"N\xC3\xBA\xC3\xB1" "ez\",\"Z\xC3\xBCrich\"\r\n"));
    }

    // Lines are written in blocks; a long file comes out whole.
    void aLongFileIsWhole()
    {
        TestEnvironment env;
        const QString path = env.path("long.csv");
        const QString line(1000, QLatin1Char('x'));
        {
            DelimitedFile file(path);
            for (int i = 0; i < 500; ++i)
                file.writeLine(line);
            file.commit();
        }
        QCOMPARE(contents(path).size(), 3 + 500 * 1002);
    }

    // A write that a signal interrupts before it writes anything is tried again, not taken for
    // a failure.
    void anInterruptedWriteIsTriedAgain()
    {
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        FaultyDisk disk(FaultyDisk::Interrupts, 0);
        try {
            DelimitedFile file(path);
            for (int i = 0; i < 100; ++i)
                file.writeLine(QString(1000, QLatin1Char('x')));
            file.commit();
        } catch (const TovaroError& error) {
            QFAIL(qPrintable(error.description()));
        }
        QCOMPARE(contents(path).size(), 3 + 100 * 1002);
    }

    // Once the file has its name, its folder is put on the disk too, so that the name outlasts
    // a crash.
    void theFolderIsSyncedAfterTheRename()
    {
        struct WatchedDisk : CheckedFile::Disk {
            QString path;
            QStringList synced; // what each sync put on the disk, with the file at the path then
            WatchedDisk() { CheckedFile::setDisk(this); }
            ~WatchedDisk() override { CheckedFile::setDisk(nullptr); }
            int sync(int descriptor) override
            {
                struct stat status = {};
                fstat(descriptor, &status);
                synced << (S_ISDIR(status.st_mode) ? "folder" : "file") + QStringLiteral(" with ")
                              + QString::fromUtf8(contents(path).right(5).trimmed());
                return CheckedFile::Disk::sync(descriptor);
            }
        } disk;
        TestEnvironment env;
        disk.path = env.path("out.csv");
        writeOld(disk.path);
        DelimitedFile file(disk.path);
        file.writeLine(u"new");
        file.commit();
        QCOMPARE(disk.synced, (QStringList{"file with old", "folder with new"}));
    }

    // A file never committed (an error on the way) leaves the old one, and no temporary file.
    void uncommittedLeavesTheOldFile()
    {
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        {
            DelimitedFile file(path);
            file.writeLine(u"half");
        }
        QCOMPARE(contents(path), "old");
        QCOMPARE(QDir(env.folder()).entryList({"out*"}, QDir::Files | QDir::Hidden), QStringList{"out.csv"});
    }

    // Whatever fails on the way, the old file stays whole, the temporary one goes, and the
    // error names the file and the cause.
    void aFileThatCannotBeWrittenWholeKeepsTheOldOne_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("cause");
        const int oneBlock = 10;      // lines of 1000 characters, written at commit
        const int manyBlocks = 500;   // written a block at a time, the rest at commit
        const qint64 whole = 3 + manyBlocks * 1002;
        QTest::newRow("the disk fills at the only write") << int(FaultyDisk::Fills) << qint64(5000) << oneBlock
                                                          << "The disk is full.";
        QTest::newRow("the disk fills at the last write") << int(FaultyDisk::Fills) << whole - 1 << manyBlocks
                                                          << "The disk is full.";
        QTest::newRow("the disk fills half-way") << int(FaultyDisk::Fills) << whole / 2 << manyBlocks
                                                 << "The disk is full.";
        QTest::newRow("the last write is lost unseen") << int(FaultyDisk::LosesShortWrites) << qint64(1 << 16)
                                                       << manyBlocks << "Only 462925 of its 501003 bytes reached the disk.";
        QTest::newRow("the file cannot be synced") << int(FaultyDisk::CannotSync) << qint64(0) << oneBlock
                                                   << "Input/output error";
    }
    void aFileThatCannotBeWrittenWholeKeepsTheOldOne()
    {
        QFETCH(int, fault);
        QFETCH(qint64, bytes);
        QFETCH(int, lines);
        QFETCH(QString, cause);
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        FaultyDisk disk(FaultyDisk::Fault(fault), bytes);
        try {
            DelimitedFile file(path);
            for (int i = 0; i < lines; ++i)
                file.writeLine(QString(1000, QLatin1Char('x')));
            file.commit();
            QFAIL("committed");
        } catch (const TovaroError& error) {
            QCOMPARE(error.description(),
                     QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), cause));
        }
        QCOMPARE(contents(path), "old");
        QCOMPARE(QDir(env.folder()).entryList({"out*"}, QDir::Files | QDir::Hidden), QStringList{"out.csv"});
    }

    // The system's own refusal at the last write, with no stand-in for the disk.
    void aFileLargerThanTheSystemAllowsKeepsTheOldOne()
    {
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        {
            const FileSizeLimit limit(5000);
            try {
                DelimitedFile file(path);
                for (int i = 0; i < 10; ++i)
                    file.writeLine(QString(1000, QLatin1Char('x')));
                file.commit();
                QFAIL("committed");
            } catch (const TovaroError& error) {
                QVERIFY2(error.description().endsWith(": " + qt_error_string(EFBIG)), qPrintable(error.description()));
            }
        }
        QCOMPARE(contents(path), "old");
        QCOMPARE(QDir(env.folder()).entryList({"out*"}, QDir::Files | QDir::Hidden), QStringList{"out.csv"});
    }

    void aFileThatCannotBeMadeIsAnErrorNamingIt()
    {
        TestEnvironment env;
        const QString path = env.path("missing folder/out.csv");
        try {
            DelimitedFile file(path);
            QFAIL("no error");
        } catch (const TovaroError& error) {
            QVERIFY2(error.description().contains("out.csv"), qPrintable(error.description()));
        }
    }
};

QTEST_MAIN(TestDelimitedFile)
#include "tst_delimitedfile.moc"
