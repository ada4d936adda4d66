/*
 * Drives the update form as a user would, with keys and clicks, and checks its controls, its
 * messages and the file afterwards. Dialog opens the form on a given folder and finds its
 * controls. Tests that expect a message or a file dialog declare a FakePrompter before the Dialog
 * and then read what it recorded. Files are made with createOldDatabase, and after an update the
 * version is read back over a new connection.
 */
#include "OldDatabase.h"
#include "frmMain.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "schema/DatabaseSchema.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The form owns the controls; the pointers are valid as long as the Dialog is. They are looked up
// by object name, so renaming a control in the form has to be followed here.
struct Dialog {
    explicit Dialog(const QString& folder) : form(folder)
    {
        box = form.findChild<QLineEdit*>("txtDatabaseFile");
        ok = form.findChild<QPushButton*>("cmdOk");
        browse = form.findChild<QPushButton*>("cmdBrowse");
        cancel = form.findChild<QPushButton*>("cmdCancel");
        // Stops at once with a clear message, rather than on a null pointer in some later test.
        if (!box || !ok || !browse || !cancel)
            qFatal("a control of frmMain is missing");
        // Shown because tests check visibility and which control has the focus.
        form.show();
    }

    // Sends key presses instead of setting the text, so the form sees what it would see from a
    // user. Clearing first makes the new name replace the old one rather than add to it.
    void type(const QString& text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }

    frmMain form;
    QLineEdit* box;
    QPushButton* ok;
    QPushButton* browse;
    QPushButton* cancel;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens a connection of its own, so it reads what was stored in the file. Without a version row
// the result is empty.
QString version(const QString& path)
{
    return firstColumn(*Connection::open(path), "SELECT VersionNumber FROM Tovaro").value(0);
}

} // namespace

class TestDialog : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    // mkpath also succeeds for a folder that is already there, so several tests share "empty".
    // That folder has to stay without a tovaro.mdb, or the box would no longer start empty.
    QString folder(const QString& name)
    {
        const QString path = m_env.path(name);
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
    // Keeps the error log of the code under test inside the test's folder.
    void initTestCase() { basErrorHandler::SetLogFolder(m_env.folder()); }

    void withoutTovaroMdbTheBoxIsEmptyAndOkDisabled()
    {
        Dialog d(folder("empty"));
        QCOMPARE(d.box->text(), QString());
        QVERIFY(!d.ok->isEnabled());
        QVERIFY(d.cancel->isEnabled());
        const QLabel* description = d.form.findChild<QLabel*>("lblDescription");
        QVERIFY(description);
        QVERIFY(description->text().startsWith("This will update your Tovaro database file to version 1.6.\n\n"));
    }

    // A path too long for the box is shown shortened in the middle; the update takes it whole.
    void tovaroMdbBesideTheProgramIsOffered()
    {
        // Repeated to 126 characters, so that the path is too long for the box wherever the test's
        // folder lies.
        const QString program = folder(QString("a folder with a long name to show that the path gets shortened ").repeated(2));
        const QString file = QDir(program).filePath("tovaro.mdb");
        createOldDatabase(file, "1.0");
        Dialog d(program);
        // The full path comes from DatabaseFile(), while the box may show a shortened text:
        // whoever needs the name has to ask the form, not the box.
        QCOMPARE(d.form.DatabaseFile(), file);
        // The ellipsis character, a single one and not three dots.
        QVERIFY(d.box->text().contains(QChar(0x2026)));
        QVERIFY(d.box->text().endsWith("tovaro.mdb"));
        QVERIFY(d.ok->isEnabled());
    }

    // No file called "x" exists: while typing, OK depends on there being some text, not on the
    // file.
    void typingANameEnablesOkAndIsUsedAsTyped()
    {
        Dialog d(folder("empty"));
        d.type("x");
        QVERIFY(d.ok->isEnabled());
        QCOMPARE(d.form.DatabaseFile(), QStringLiteral("x"));
        d.box->clear();
        QVERIFY(!d.ok->isEnabled());
    }

    // With no file name queued, the prompter answers as if the dialog was cancelled, and the box
    // has to stay as it was. The second click gets the queued name.
    void browseFillsTheBoxUnlessCancelled()
    {
        FakePrompter prompts;
        Dialog d(folder("empty"));
        d.browse->click();
        QCOMPARE(d.box->text(), QString());
        QVERIFY(!d.ok->isEnabled());
        prompts.fileNames << m_env.path("chosen.mdb");
        d.browse->click();
        QCOMPARE(d.form.DatabaseFile(), m_env.path("chosen.mdb"));
        QVERIFY(d.ok->isEnabled());
        // The title appears twice because the cancelled dialog was asked for as well.
        QCOMPARE(prompts.fileDialogTitles, QStringList({"Select Tovaro Database File", "Select Tovaro Database File"}));
    }

    // Only OK validates the box: Browse and Cancel leave a missing name unremarked.
    void aMissingFileIsReportedOnlyWhenOkIsClicked()
    {
        FakePrompter prompts;
        Dialog d(folder("empty"));
        d.type(m_env.path("missing.mdb"));
        d.browse->click();
        QCOMPARE(prompts.messages.size(), 0);
        // Typed anew, so that OK meets the missing name whatever Browse left in the box.
        d.type(m_env.path("missing.mdb"));
        d.ok->click();
        QCOMPARE(prompts.texts(), QStringList{"The file name entered could not be found."});
        QCOMPARE(prompts.titles(), QStringList{"Invalid Database File Name"});
        QCOMPARE(prompts.messages[0].icon, Prompter::Warning);
        // The focus goes back to the box and OK stays enabled, so the user can correct the name
        // straight away.
        QCOMPARE(d.form.focusWidget(), d.box);
        QVERIFY(d.ok->isEnabled());
        d.cancel->click();
        // Still the one message from OK: Cancel closes the form without a second warning, although
        // the name is still wrong.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(!d.form.isVisible());
    }

    void okUpdatesTheFileAndEmptiesTheBox()
    {
        FakePrompter prompts;
        const QString file = m_env.path("update.mdb");
        createOldDatabase(file, "1.2");
        Dialog d(folder("empty"));
        d.type(file);
        d.ok->click();
        // Taken from 1.2 to 1.6 by a single click.
        QCOMPARE(version(file), QStringLiteral("1.6"));
        QCOMPARE(prompts.texts(), QStringList{"Tovaro database update is complete."});
        QCOMPARE(prompts.titles(), QStringList{"Database Update"});
        // Success shows no icon, where the refusals below show a warning.
        QCOMPARE(prompts.messages[0].icon, Prompter::NoIcon);
        QCOMPARE(d.box->text(), QString());
        // The form has to forget the name along with the text, so that OK cannot run again on the
        // file just updated.
        QCOMPARE(d.form.DatabaseFile(), QString());
        QVERIFY(!d.ok->isEnabled());
        QVERIFY(d.cancel->isEnabled());
    }

    // A correction is SQL that carries out what the message asks of the user. The rows without one
    // are refusals that a second click on the same file could not get past.
    void aRefusalBeepsAndKeepsTheName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("correction"); // what staff do as the message says; empty: OK waits for a new name
        const QString aborted = "The database updated was aborted.\nThe file was not changed.\n";
        QTest::newRow("already 1.6") << "current"
                                     << "The version number in the current database has already been updated to "
                                        "version 1.6.\nNo update is necessary."
                                     << "";
        QTest::newRow("a file that can only be read")
            << "read-only" << aborted + "The file is read-only: copy it to a folder you can write to." << "";
        // The correction is the ROLLBACK with which the other program lets go of the file.
        QTest::newRow("a file another program is writing")
            << "held"
            << aborted + "Another program has the file open.\nClose the other program that has the file open, then "
                         "click OK again."
            << "ROLLBACK";
        QTest::newRow("two rows alike under an index of the file's once updated")
            << "alike"
            << aborted + "Table Client holds the ZipCode \"K1A 0B1\" in the row with ClientID 1 and \"k1a 0b1\" in the "
                         "row with ClientID 2. Tovaro 1.6 reads these as the same, and the file's index ClientZip lets "
                         "only one row hold each.\nCorrect one of these rows of table Client, then click OK again."
            << "UPDATE Client SET ZipCode = 'K1A 0B2' WHERE ClientID = 2";
    }

    // After a refusal the name stays. OK waits for the box to change, unless what the message
    // says to do makes the same file one that updates: then OK is there for it.
    void aRefusalBeepsAndKeepsTheName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, correction);
        FakePrompter prompts;
        const QString file = m_env.path("refused.mdb");
        // The rows share this file name, so each starts without the file of the one before.
        QFile::remove(file);
        if (kind == "current") {
            DatabaseSchema::createEmptyDatabase(file);
        } else {
            createOldDatabase(file, "1.0");
            if (kind == "read-only")
                makeReadOnly(file);
            if (kind == "alike")
                Connection::open(file)->executeScript(
                    "UPDATE Client SET ZipCode = 'K1A 0B1' WHERE ClientID = 1; UPDATE Client SET ZipCode = 'k1a 0b1' "
                    "WHERE ClientID = 2; CREATE UNIQUE INDEX ClientZip ON Client (ZipCode)");
        }
        // Lives to the end of the test, so the lock is still held when OK is clicked, and the
        // correction can later run on the very connection that holds it.
        std::unique_ptr<Connection> other;
        if (kind == "held") {
            other = Connection::open(file);
            other->executeScript("BEGIN IMMEDIATE; INSERT INTO ZipCode (ZipCode) VALUES ('46060')");
        }
        const QByteArray before = fileBytes(file);
        Dialog d(folder("empty"));
        d.type(file);
        d.ok->click();
        // One beep and one message, so a refusal is not reported twice.
        QCOMPARE(prompts.beeps, 1);
        QCOMPARE(prompts.texts(), QStringList{message});
        QCOMPARE(prompts.titles(), QStringList{"Database Update"});
        QCOMPARE(prompts.messages[0].icon, Prompter::Warning);
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(d.form.DatabaseFile(), file);
        // OK stays enabled exactly in the rows that have a correction.
        QCOMPARE(d.ok->isEnabled(), !correction.isEmpty());
        QVERIFY(d.cancel->isEnabled());
        if (correction.isEmpty()) {
            // Any change to the box brings OK back. The shortened name need not exist, as the file
            // is not looked for until OK is clicked.
            QTest::keyClick(d.box, Qt::Key_Backspace);
            QVERIFY(d.ok->isEnabled());
            return;
        }
        (other ? *other : *Connection::open(file)).executeScript(TestSql::of(correction));
        // Clicked without touching the box: the name kept from the refusal has to be enough.
        d.ok->click();
        // The last message, since the refusal is still first in the list.
        QCOMPARE(prompts.texts().last(), QStringLiteral("Tovaro database update is complete."));
        QCOMPARE(version(file), QStringLiteral("1.6"));
    }
};

// Widgets need a full QApplication, unlike the other tests here.
QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
