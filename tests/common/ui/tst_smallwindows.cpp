/*
 * Checks two small windows: the wait message, whose lifetime follows a scope object, and the about
 * box with its version labels and buttons. Child widgets are looked up by type or object name, so
 * renaming one breaks these tests.
 */
#include "ui/frmAbout.h"
#include "ui/frmMessage.h"

#include "FakePrompter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestSmallWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void waitMessageStandsWhileTheWorkRuns()
    {
        QWidget owner;
        owner.show();
        {
            // The wait object is local to this block: its constructor shows the message and sets
            // the wait cursor, and leaving the block must undo both.
            WaitMessage wait(&owner);
            auto* message = owner.findChild<frmMessage*>();
            QVERIFY(message);
            QVERIFY(message->isVisible());
            QCOMPARE(message->windowTitle(), QStringLiteral("Please Wait..."));
            QCOMPARE(message->findChild<QLabel*>(QStringLiteral("lblMessage"))->text(),
                     QStringLiteral("Please wait while the recordset is refreshed..."));
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // No event loop runs between the end of the block and this check, so the message has to be
        // gone at once; a deferred deletion would still be found here.
        QVERIFY(!owner.findChild<frmMessage*>());
        QVERIFY(!QApplication::overrideCursor());
    }

    void aboutBoxShowsTheVersions()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Tovaro"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblApplicationVersion"))->text(),
                 QStringLiteral("Application Version: 1.6.0"));
        // This test opens no database, so the label ends after its caption.
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblDatabaseVersion"))->text(),
                 QStringLiteral("Database Version: "));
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
        // The notice must not close the about box, which the Return key below still needs open.
        QVERIFY(about.isVisible());

        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        // Return must accept the dialog, not merely hide it.
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
