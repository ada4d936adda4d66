/*
 * Checks three small windows: the wait message that covers a running task, the notice that can be
 * turned off for good, and the About box. Widgets are found by object name and clicked directly,
 * since show() returns at once and leaves the test in control. Whether a notice appears is kept in
 * a stored setting named after it, so tests that touch settings or a database create a
 * TestEnvironment first. FakePrompter records message boxes, so that a test can count and read
 * them.
 */
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmDialog.h"
#include "ui/dialogs/frmMessage.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "db/Connection.h"
#include "core/TovaroError.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestSmallWindows : public QObject {
    Q_OBJECT

    // Shows the notice as the activity reports do; ticks the box when asked, then OK.
    static bool showNotice(const QString& name, bool tickBox)
    {
        // A new notice each time, so that what an earlier call decided can only come back through
        // the stored setting.
        frmDialog notice;
        notice.setDialogCaption(QStringLiteral("Monthly Activity Report by Category"));
        notice.setDialogName(name);
        notice.setDialogText(QStringLiteral("More categories\r\nthan fit."));
        // The name has to be set before this question, because it selects the setting. False means
        // the notice was turned off, and it is then not shown.
        if (!notice.ShowDialog())
            return false;
        notice.show();
        // Ticked before OK is clicked, since the click is what stores the choice.
        notice.findChild<QCheckBox*>(QStringLiteral("chkDoNotShowDialog"))->setChecked(tickBox);
        notice.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        return true;
    }

private Q_SLOTS:
    void waitMessageStandsWhileTheWorkRuns()
    {
        QWidget owner;
        owner.show();
        {
            // Works by scope: the constructor puts up the message and the wait cursor, and leaving
            // the block takes both away.
            WaitMessage wait(&owner);
            auto* message = owner.findChild<frmMessage*>();
            QVERIFY(message);
            QVERIFY(message->isVisible());
            QCOMPARE(message->windowTitle(), QStringLiteral("Please Wait..."));
            QCOMPARE(message->findChild<QLabel*>(QStringLiteral("lblMessage"))->text(),
                     QStringLiteral("Please wait while the recordset is refreshed..."));
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The message must be deleted, not just hidden, by the time the block ends: a hidden child
        // would still be found.
        QVERIFY(!owner.findChild<frmMessage*>());
        // Null means that no override cursor is left on the application's stack.
        QVERIFY(!QApplication::overrideCursor());
    }

    void noticeShowsItsTexts()
    {
        TestEnvironment env;
        frmDialog notice;
        notice.setDialogCaption(QStringLiteral("Daily Activity Report by Category"));
        notice.setDialogText(QStringLiteral("First line\r\nSecond line"));
        // The caption is held back and reaches the title bar only when the notice is shown.
        QCOMPARE(notice.windowTitle(), QString());
        notice.show();
        QCOMPARE(notice.windowTitle(), QStringLiteral("Daily Activity Report by Category"));
        QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("lblText"))->text(),
                 QStringLiteral("First line\nSecond line"));
        // Only the label gets the shortened line breaks; the property returns the text as it was
        // set.
        QCOMPARE(notice.DialogText(), QStringLiteral("First line\r\nSecond line"));
    }

    // A line longer than the designed width widens the notice, so that no word is cut.
    void noticeShowsItsLongestLineWhole()
    {
        TestEnvironment env;
        // The font belongs to the whole application, so it is kept here to be put back for the
        // tests that follow.
        const QFont appFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("Arial"), 8)); // the program's face
        frmDialog notice;
        notice.setDialogText(QStringLiteral("The selected date range contains more categories than can fit.\r\n\r\n"
                                            "Values for categories that exceed the maximum number available "
                                            "will be combined\r\ninto the 'Other' category."));
        notice.show();
        const QRect text = notice.findChild<QLabel*>(QStringLiteral("lblText"))->geometry();
        const QRect button = notice.findChild<QPushButton*>(QStringLiteral("cmdOk"))->geometry();
        // Restored before the comparisons, because a failing QCOMPARE returns from the function at
        // once.
        QApplication::setFont(appFont);
        // The intersection equals the label's rectangle only when the label lies wholly inside the
        // window.
        QCOMPARE(text.intersected(notice.rect()), text);
        QCOMPARE(button.center().x(), notice.rect().center().x());
    }

    void noticeTurnedOffStaysOffForItsName()
    {
        TestEnvironment env;
        QVERIFY(showNotice(QStringLiteral("ActivityReport"), false)); // unticked: writes nothing
        QVERIFY(showNotice(QStringLiteral("ActivityReport"), true));
        // The key is "Show", the notice's name and "Dialog", so ActivityReport gives
        // ShowActivityReportDialog.
        QCOMPARE(storedSetting(QStringLiteral("ShowActivityReportDialog")), QStringLiteral("False"));
        QVERIFY(!showNotice(QStringLiteral("ActivityReport"), false));
        // Another name has its own setting and is not affected.
        QVERIFY(showNotice(QStringLiteral("OtherReport"), false));

        // Closed with its close box: shown again next time.
        frmDialog closed;
        closed.setDialogName(QStringLiteral("Closed"));
        QVERIFY(closed.ShowDialog());
        closed.show();
        closed.findChild<QCheckBox*>(QStringLiteral("chkDoNotShowDialog"))->setChecked(true);
        // The box is ticked, but closing the window this way stores nothing.
        closed.close();
        QVERIFY(showNotice(QStringLiteral("Closed"), false));
    }

    void noticeSettingThatIsNoTruthValueReachesTheCaller()
    {
        TestEnvironment env;
        // The key matches the name "Broken" set below. A value that is neither true nor false must
        // raise the error out of ShowDialog instead of being taken for an answer.
        storeSetting(QStringLiteral("ShowBrokenDialog"), QStringLiteral("maybe"));
        frmDialog notice;
        notice.setDialogName(QStringLiteral("Broken"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, notice.ShowDialog());
    }

    void aboutBoxShowsTheVersions()
    {
        // Takes a const reference, so it also accepts a temporary About box, which lives until the
        // text has been copied out.
        auto label = [](const frmAbout& about, const char* name) {
            return about.findChild<QLabel*>(QLatin1String(name))->text();
        };
        FakePrompter prompts;
        {
            // Built before the test database exists, which leaves the database version blank.
            frmAbout about; // no database open
            QCOMPARE(about.windowTitle(), QStringLiteral("About Tovaro"));
            QCOMPARE(label(about, "lblApplicationVersion"), QStringLiteral("Application Version: 1.6.0"));
            QCOMPARE(label(about, "lblDatabaseVersion"), QStringLiteral("Database Version: "));
        }
        TestEnvironment env;
        TestDatabase db(env);
        // A new box for each check, as the labels are read without showing it.
        QCOMPARE(label(frmAbout(), "lblDatabaseVersion"), QStringLiteral("Database Version: 1.6"));
        // With the version's table gone the label falls back to blank, and no message is raised,
        // as the last check confirms.
        db.connection().executeScript("DROP TABLE Tovaro;");
        QCOMPARE(label(frmAbout(), "lblDatabaseVersion"), QStringLiteral("Database Version: "));
        QVERIFY(prompts.messages.isEmpty());
    }

    void systemInformationIsUnavailable()
    {
        FakePrompter prompts;
        frmAbout about;
        about.show();
        about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, QStringLiteral("System Information is unavailable at this time."));
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Tovaro"));
        QCOMPARE(prompts.messages[0].icon, Prompter::NoIcon);
        // The message does not close the About box.
        QVERIFY(about.isVisible());

        // Return closes the box as accepted, without a button being clicked.
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
