#include "OldDatabase.h"
#include "frmMain.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "schema/DatabaseSchema.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct Dialog {
    explicit Dialog(const QString& folder) : form(folder)
    {
        box = form.findChild<QLineEdit*>("txtDatabaseFile");
        ok = form.findChild<QPushButton*>("cmdOk");
        browse = form.findChild<QPushButton*>("cmdBrowse");
        cancel = form.findChild<QPushButton*>("cmdCancel");
        if (!box || !ok || !browse || !cancel)
            qFatal("a control of frmMain is missing");
        form.show();
    }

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

QString version(const QString& path)
{
    return firstColumn(*Connection::open(path), "SELECT VersionNumber FROM Tovaro").value(0);
}

} // namespace

class TestDialog : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    QString folder(const QString& name)
    {
        const QString path = m_env.path(name);
        QDir().mkpath(path);
        return path;
    }

private Q_SLOTS:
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
        const QString program = folder(QString("a folder with a long name to show that the path gets shortened ").repeated(2));
        const QString file = QDir(program).filePath("tovaro.mdb");
        createOldDatabase(file, "1.0");
        Dialog d(program);
        QCOMPARE(d.form.DatabaseFile(), file);
        QVERIFY(d.box->text().contains(QChar(0x2026)));
        QVERIFY(d.box->text().endsWith("tovaro.mdb"));
        QVERIFY(d.ok->isEnabled());
    }

    void typingANameEnablesOkAndIsUsedAsTyped()
    {
        Dialog d(folder("empty"));
        d.type("x");
        QVERIFY(d.ok->isEnabled());
        QCOMPARE(d.form.DatabaseFile(), QStringLiteral("x"));
        d.box->clear();
        QVERIFY(!d.ok->isEnabled());
    }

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
        d.type(m_env.path("missing.mdb"));
        d.ok->click();
        QCOMPARE(prompts.texts(), QStringList{"The file name entered could not be found."});
        QCOMPARE(prompts.titles(), QStringList{"Invalid Database File Name"});
        QCOMPARE(prompts.messages[0].icon, Prompter::Warning);
        QCOMPARE(d.form.focusWidget(), d.box);
        QVERIFY(d.ok->isEnabled());
        d.cancel->click();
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
        QCOMPARE(version(file), QStringLiteral("1.6"));
        QCOMPARE(prompts.texts(), QStringList{"Tovaro database update is complete."});
        QCOMPARE(prompts.titles(), QStringList{"Database Update"});
        QCOMPARE(prompts.messages[0].icon, Prompter::NoIcon);
        QCOMPARE(d.box->text(), QString());
        QCOMPARE(d.form.DatabaseFile(), QString());
        QVERIFY(!d.ok->isEnabled());
        QVERIFY(d.cancel->isEnabled());
    }

    void aRefusalBeepsAndKeepsTheName_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("message");
        QTest::newRow("already 1.6") << true
                                     << "The version number in the current database has already been updated to "
                                        "version 1.6.\nNo update is necessary.";
        QTest::newRow("a file that can only be read, with the cause")
            << false << "The database updated was aborted.\nThe file was not changed.\nattempt to write a readonly database";
    }

    // After a refusal the name stays and OK waits for the box to change.
    void aRefusalBeepsAndKeepsTheName()
    {
        QFETCH(bool, current);
        QFETCH(QString, message);
        FakePrompter prompts;
        const QString file = m_env.path("refused.mdb");
        QFile::remove(file);
        if (current) {
            DatabaseSchema::createEmptyDatabase(file);
        } else {
            createOldDatabase(file, "1.0");
            makeReadOnly(file);
        }
        Dialog d(folder("empty"));
        d.type(file);
        d.ok->click();
        QCOMPARE(prompts.beeps, 1);
        QCOMPARE(prompts.texts(), QStringList{message});
        QCOMPARE(prompts.titles(), QStringList{"Database Update"});
        QCOMPARE(prompts.messages[0].icon, Prompter::Warning);
        QCOMPARE(d.form.DatabaseFile(), file);
        QVERIFY(!d.ok->isEnabled());
        QVERIFY(d.cancel->isEnabled());
        QTest::keyClick(d.box, Qt::Key_Backspace);
        QVERIFY(d.ok->isEnabled());
    }
};

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
