/*
 * Checks that files can be stored in a document column and extracted again, and that folders left
 * by earlier runs are removed. UpdateBinaryFile puts a file into the current row of a recordset,
 * update() saves the row, and GetBinaryFile finds it by its key, writes the document out and
 * replaces the caller's path with the place of the new file. Failures show as boxes collected by a
 * FakePrompter, so an empty list means that nothing was reported. Every test works in a
 * TestEnvironment of its own, while the log folder is set once for all of them.
 */
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Recordset.h"

#include "FakePrompter.h"
#include "TempDirOverride.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace basDatabase;

namespace {

// The same size and seed give the same bytes in every run, so a failure can be repeated. Values
// from 0 to 255 occur, zeros included, so a document handled as text would not come back whole.
QByteArray bytes(qsizetype size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& c : data)
        c = char(random.bounded(256));
    return data;
}

// Opening for writing empties a file of that name first, so a name can be used twice. The QFile
// closes when the function returns, and the data is in the file before the caller uses the path.
QString writeFile(const TestEnvironment& env, const QString& name, const QByteArray& data)
{
    QFile file(env.path(name));
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return file.fileName();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a word and not empty bytes, which would pass for an empty
    // document.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// Stores the file as the document of a new FoodService row; returns the row's key.
qint64 storeDocument(TestDatabase& db, const QString& path, const QString& name)
{
    auto rs = Recordset::open(db.connection(), "SELECT * FROM FoodService", {}, Recordset::Lock::Optimistic);
    rs->addNew();
    rs->field("DocumentName").setValue(name);
    // Leaves before update() when the file was refused; -1 stands for no key.
    if (!UpdateBinaryFile(path, "DocumentContents", *rs))
        return -1;
    rs->update();
    // Read after the save, since the INSERT names no key and the row has it from the database.
    return rs->value("FoodServiceID").toLongLong();
}

} // namespace

class TestBasDatabaseDocuments : public QObject {
    Q_OBJECT

    QTemporaryDir m_logs;

private Q_SLOTS:
    // Qt Test runs this once before the other tests. The folder is a member, so it lasts until the
    // test object goes and is then deleted.
    void initTestCase() { basErrorHandler::SetLogFolder(m_logs.path()); }

    void documentsRoundTripByKey_data()
    {
        QTest::addColumn<int>("size");
        // The sizes lie on and around the chunk size: exactly one chunk, one byte more, 3 * 8192 +
        // 77 = 24653 bytes, and less than one.
        QTest::newRow("one chunk") << 8192;
        QTest::newRow("a chunk and one byte") << 8193;
        QTest::newRow("several chunks and a remainder") << 3 * 8192 + 77;
        QTest::newRow("small") << 10;
    }

    void documentsRoundTripByKey()
    {
        QFETCH(int, size);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // Different seeds and a length five bytes apart, so a mix-up of the two rows shows in any
        // case.
        const QByteArray first = bytes(size, 1), second = bytes(size + 5, 2);
        // Two rows carry the same file name: each is found by its key.
        const qint64 key1 = storeDocument(db, writeFile(env, "a.bin", first), "letter.pdf");
        const qint64 key2 = storeDocument(db, writeFile(env, "b.bin", second), "letter.pdf");

        // Goes in as the file name wanted and comes back as the full path of the extracted file.
        QString path = QStringLiteral("letter.pdf");
        QVERIFY(GetBinaryFile("FoodService", "FoodServiceID", QString::number(key2), "DocumentContents", path));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("letter.pdf"));
        QCOMPARE(readFile(path), second);

        // The other document of that name, extracted in the same run, leaves the first one
        // as the viewer may still show it.
        QString other = QStringLiteral("letter.pdf");
        QVERIFY(GetBinaryFile("FoodService", "FoodServiceID", QString::number(key1), "DocumentContents", other));
        QCOMPARE(QFileInfo(other).fileName(), QStringLiteral("letter.pdf"));
        QVERIFY(other != path);
        QCOMPARE(readFile(other), first);
        QCOMPARE(readFile(path), second);
        QVERIFY(prompts.messages.isEmpty());
    }

    void extractionUsesTheBaseNameInAPrivateFolder()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        const qint64 key = storeDocument(db, writeFile(env, "a.bin", "report"), "../../escape.txt");

        // Only the last part of the name may be used. Followed as a path, it would put the file
        // two folders above the one meant for it.
        QString path = QStringLiteral("../../escape.txt");
        QVERIFY(GetBinaryFile("FoodService", "FoodServiceID", QString::number(key), "DocumentContents", path));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("escape.txt"));
        QVERIFY(!QFileInfo(path).absolutePath().startsWith(env.folder()));
        // The folder can be read by its owner and not by other users.
        QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).permissions().testFlag(QFile::ReadOwner));
        QVERIFY(!QFileInfo(QFileInfo(path).absolutePath()).permissions().testFlag(QFile::ReadOther));
        QCOMPARE(readFile(path), QByteArray("report"));

        // On a Unix system the backslash is an ordinary character in a file name, so QFileInfo
        // alone would take this whole text as the name; the extraction has to cut at backslashes
        // too. The name comes from the argument, not from the DocumentName stored in the row.
        QString windowsPath = QStringLiteral("C:\\Users\\x\\memo.txt");
        QVERIFY(GetBinaryFile("FoodService", "FoodServiceID", QString::number(key), "DocumentContents", windowsPath));
        QCOMPARE(QFileInfo(windowsPath).fileName(), QStringLiteral("memo.txt"));
    }

    void aMissingRowWritesNothing()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        QString path = QStringLiteral("nothing-here.txt");
        // A key without a row gives false, but no box, and the path stays as it was.
        QVERIFY(!GetBinaryFile("FoodService", "FoodServiceID", "42", "DocumentContents", path));
        QCOMPARE(path, QStringLiteral("nothing-here.txt"));
        QVERIFY(prompts.messages.isEmpty());

        // A key that is no number is an error, unlike a number that finds no row, and is reported.
        QVERIFY(!GetBinaryFile("FoodService", "FoodServiceID", "42 OR 1=1", "DocumentContents", path));
        QCOMPARE(prompts.messages.size(), 1);
    }

    void aZeroByteFileStoresZeroBytes()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // The row starts with 9000 bytes, so the test also shows that storing an empty file
        // removes the old contents.
        const qint64 key = storeDocument(db, writeFile(env, "full.bin", bytes(9000, 3)), "notes.txt");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM FoodService WHERE FoodServiceID = ?", {key},
                                  Recordset::Lock::Optimistic);
        QVERIFY(UpdateBinaryFile(writeFile(env, "empty.bin", QByteArray()), "DocumentContents", *rs));
        rs->update();

        // Opened anew to see the saved row and not the one being edited. The column must hold a
        // value of length zero, which is not the same as Null.
        auto check = Recordset::open(db.connection(), "SELECT * FROM FoodService WHERE FoodServiceID = ?", {key});
        QVERIFY(!check->field("DocumentContents").isNull());
        QCOMPARE(check->field("DocumentContents").actualSize(), 0);
        QString path = QStringLiteral("notes.txt");
        // An empty document is still a document: the extraction succeeds and leaves a file of no
        // bytes.
        QVERIFY(GetBinaryFile("FoodService", "FoodServiceID", QString::number(key), "DocumentContents", path));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // A save refused by the database leaves the row pending; saving again stores the picked
    // file again, and the document must be that file, not two copies of it.
    void storingAgainBeforeTheSaveReplacesTheDocument()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // The first file takes more than one chunk, 8202 bytes, and would have 16404 if the second
        // storing were appended. The second file is much shorter, so any rest of the first would
        // show after it.
        const QByteArray first = bytes(8192 + 10, 5), second = bytes(300, 6);
        auto rs = Recordset::open(db.connection(), "SELECT * FROM FoodService", {}, Recordset::Lock::Optimistic);
        rs->addNew();
        QVERIFY(UpdateBinaryFile(writeFile(env, "first.bin", first), "DocumentContents", *rs));
        QVERIFY(UpdateBinaryFile(writeFile(env, "first.bin", first), "DocumentContents", *rs));
        // Read from the pending row, before update().
        QCOMPARE(rs->value("DocumentContents").toByteArray(), first);
        rs->field("DocumentName").setValue(QStringLiteral("second.bin"));
        QVERIFY(UpdateBinaryFile(writeFile(env, "second.bin", second), "DocumentContents", *rs));
        rs->update();
        auto check = Recordset::open(db.connection(), "SELECT DocumentContents FROM FoodService");
        QCOMPARE(check->value("DocumentContents").toByteArray(), second);
    }

    // One column each of text, memo, number and date; a file must be refused by all of them.
    void onlyADocumentColumnTakesAFile_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("text") << "DocumentName";
        QTest::newRow("memo") << "Comments";
        QTest::newRow("number") << "NumberOfBags";
        QTest::newRow("date") << "FoodServiceDate";
    }
    void onlyADocumentColumnTakesAFile()
    {
        QFETCH(QString, field);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        const qint64 key = db.insert("INSERT INTO FoodService (DocumentName, Comments, NumberOfBags, FoodServiceDate) "
                                     "VALUES ('kept.txt', 'kept', 3, #3/5/2011#)");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM FoodService", {}, Recordset::Lock::Optimistic);
        const QVariant before = rs->value(field);

        QVERIFY(!UpdateBinaryFile(writeFile(env, "picture.bin", bytes(9000, 7)), field, *rs));
        // The refusal comes before the row is put into editing, so no later update() could save a
        // half-made change.
        QCOMPARE(rs->editMode(), Recordset::EditMode::None);
        QCOMPARE(rs->value(field), before);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains("cannot hold a document"));
        // Asks the database as well, since the recordset shows its own copy of the row.
        QCOMPARE(db.count("FoodService", "FoodServiceID = ? AND DocumentName = 'kept.txt' AND NumberOfBags = 3", {key}), 1);
    }

    // Only folders named as ours, owned by this user, whose program no longer runs; a link
    // named like one is not followed.
    void abandonedDocumentFoldersAreRemoved()
    {
        TestEnvironment env;
        const TempDirOverride tmp(env.folder());
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted());
        // Taken before waitForFinished(), because processId() gives 0 once the process has ended.
        // Afterwards the number belongs to a program that no longer runs.
        const QString endedPid = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        const QString ownPid = QString::number(QCoreApplication::applicationPid());
        QDir temp(env.folder());
        // Puts a file two levels down, so removing the folder means removing a filled tree.
        auto folder = [&](const QString& name) {
            QVERIFY(temp.mkpath(name + "/1"));
            writeFile(env, name + "/1/letter.pdf", "letter");
        };
        // The form that counts is the prefix, the process number and a further part. The five
        // other entries each miss one condition: a program still running, no further part, another
        // name, a link, and a plain file.
        const QString abandoned = "tovaro-documents-" + endedPid + "-a1B2c3";
        folder(abandoned);
        folder("tovaro-documents-" + ownPid + "-d4E5f6");
        folder("tovaro-documents-" + endedPid);
        folder("elsewhere");
        QVERIFY(QFile::link(env.path("elsewhere"), env.path("tovaro-documents-" + endedPid + "-linked")));
        writeFile(env, "tovaro-documents-" + endedPid + "-a_file", "not a folder");

        removeAbandonedDocumentFolders();

        QVERIFY(!temp.exists(abandoned));
        QStringList kept{"elsewhere", "tovaro-documents-" + endedPid, "tovaro-documents-" + endedPid + "-a_file",
                         "tovaro-documents-" + endedPid + "-linked", "tovaro-documents-" + ownPid + "-d4E5f6"};
        // Sorted to match the order of entryList(), as the process numbers differ from run to run.
        kept.sort();
        // QDir::System also lists links whose target is gone, so the link is seen in any case.
        // Whether its target survived is checked by the next line.
        QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), kept);
        QVERIFY(QFile::exists(env.path("elsewhere/1/letter.pdf")));
    }

    void anEmptyPathStoresNothingAndAnUnreadableFileFails()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        const QByteArray kept = bytes(100, 4);
        const qint64 key = storeDocument(db, writeFile(env, "kept.bin", kept), "kept.bin");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM FoodService WHERE FoodServiceID = ?", {key},
                                  Recordset::Lock::Optimistic);

        // An empty path means that no file was picked: the call succeeds and the stored document
        // stays.
        QVERIFY(UpdateBinaryFile(QString(), "DocumentContents", *rs));
        QVERIFY(!UpdateBinaryFile(env.path("no-such-file.pdf"), "DocumentContents", *rs));
        // The one box is from the missing file; the empty path reported nothing.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains("basDatabase.UpdateBinaryFile"));
        QCOMPARE(rs->value("DocumentContents").toByteArray(), kept);
    }
};

QTEST_GUILESS_MAIN(TestBasDatabaseDocuments)
#include "tst_basdatabase_documents.moc"
