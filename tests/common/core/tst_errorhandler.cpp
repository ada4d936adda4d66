/*
 * Checks what the error handler writes to its log and shows in its box, and which error it holds
 * in between. SetError records an error, and HandleError then reports the recorded one, so the two
 * are called in that order; ReportError is handed its error directly. The tests that report set
 * the log folder to a place of their own, let a FakePrompter collect the boxes, and set the folder
 * back to an empty string at the end, because the setting is shared by all tests of the program.
 */
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"

#include "FakePrompter.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTest>

using namespace basErrorHandler;

class TestErrorHandler : public QObject {
    Q_OBJECT

    static QString readLog()
    {
        // The file is opened without QIODevice::Text, so the CR LF pairs arrive as they were
        // written and can be compared. A log that cannot be opened reads as empty text, which
        // fails the comparisons that expect an entry.
        QFile f(LogFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private Q_SLOTS:
    // Compares the whole entry and the whole box text, so a changed order, tab or blank line in
    // either one fails here.
    void logEntryAndReportForAFixedClockAndError()
    {
        TestEnvironment env; // 5 March 2011, 14:07:09
        SetLogFolder(env.folder());
        FakePrompter prompts;

        // The line, 40, is passed in by the caller and must come out twice, as "At line: 40" in
        // the log and as "Line Number: 40" in the box.
        SetError(-2147217865, QStringLiteral("Table 'Clients' not found."), 40);
        HandleError(QStringLiteral("basDatabase.GetRecordset"), true, QString(), false);

        // The name is asked for at run time, since by default it is that of the test's own
        // executable.
        const QString app = QCoreApplication::applicationName();
        QCOMPARE(readLog(),
                 QStringLiteral("05-Mar-2011  14:07:09\r\n"
                                "Error logged by application: %1\r\n"
                                "In module: basDatabase.GetRecordset\r\n"
                                "At line: 40\r\n"
                                "Error Number: -2147217865\r\n"
                                "Error Description: Table 'Clients' not found.\r\n"
                                "--------------------------------------------------\r\n"
                                "\r\n").arg(app));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Application Error"));
        QCOMPARE(prompts.messages[0].icon, Prompter::Information);
        QCOMPARE(prompts.messages[0].text,
                 QStringLiteral("An error has occurred.\r\n\r\n"
                                "Product Name: \tTovaro\r\n"
                                "Application File:  \t%1\r\n"
                                "Module: \t\tbasDatabase.GetRecordset\r\n"
                                "Line Number: \t40\r\n\r\n"
                                "Error Number: \t-2147217865\r\n"
                                "Error Description: \tTable 'Clients' not found.\r\n"
                                "\r\n\r\n\r\n").arg(app));
        SetLogFolder(QString());
    }

    // The entry is in the log while the user reads the box, before any answer.
    void theLogIsWrittenBeforeTheBoxShows()
    {
        TestEnvironment env;
        SetLogFolder(env.folder());
        FakePrompter prompts;
        QString logWhileShown;
        // Copies the log at the moment the box appears. A log written after the box would leave
        // the copy without the entry, although the file would be right by the end of the test.
        prompts.whileShown = [&] { logWhileShown = readLog(); };

        SetError(91, QStringLiteral("Object variable not set"), 20);
        HandleError(QStringLiteral("frmMain.mnuFileOpen_Click"), true, QString(), false);

        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(logWhileShown.contains(QStringLiteral("In module: frmMain.mnuFileOpen_Click")));
        SetLogFolder(QString());
    }

    // Reporting clears the recorded error. The first call reports 91; the second finds number 0
    // and an empty description, and still shows a box and writes an entry.
    void secondReportFindsTheErrorCleared()
    {
        TestEnvironment env;
        SetLogFolder(env.folder());
        FakePrompter prompts;
        SetError(91, QStringLiteral("Object variable not set"), 20);
        HandleError(QStringLiteral("frmMain.Open"), true, QString(), false);
        HandleError(QStringLiteral("frmMain.Open"), true, QString(), false);
        QVERIFY(prompts.messages[1].text.contains(QStringLiteral("Error Number: \t0\r\n")));
        QVERIFY(readLog().endsWith(QStringLiteral("Error Number: 0\r\nError Description: \r\n"
                                                  "--------------------------------------------------\r\n\r\n")));
        SetLogFolder(QString());
    }

    // Two reports by different routes go to one file, and the second must neither replace the
    // first nor come before it.
    void logWrittenWhenTheBoxIsSuppressedAndAppended()
    {
        TestEnvironment env;
        SetLogFolder(env.folder());
        FakePrompter prompts;
        ReportError(QStringLiteral("a.First"), TovaroError(3, QStringLiteral("one")));
        SetError(7, QStringLiteral("two"), 10);
        // The last argument, true here, keeps the box away. The one box counted below is therefore
        // that of ReportError.
        HandleError(QStringLiteral("a.Second"), true, QString(), true);
        QCOMPARE(prompts.messages.size(), 1);
        const QString log = readLog();
        QCOMPARE(log.count(QStringLiteral("Error logged by application")), 2);
        QVERIFY(log.indexOf(QStringLiteral("a.First")) < log.indexOf(QStringLiteral("a.Second")));
        // The error is cleared even though no box was shown.
        QCOMPARE(Err().number, 0L);
        SetLogFolder(QString());
    }

    void unwritableLogStillShowsTheBox()
    {
        TestEnvironment env;
        QFile blocker(env.path(QStringLiteral("file")));
        // Opening for writing creates the file, and its presence is what makes the log folder
        // below impossible.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        SetLogFolder(env.path(QStringLiteral("file/sub"))); // a folder under a file cannot exist
        FakePrompter prompts;
        SetError(5, QStringLiteral("x"), 0);
        HandleError(QStringLiteral("m.P"), true, QString(), false);
        QCOMPARE(prompts.messages.size(), 1);
        SetLogFolder(QString());
    }

    // An exception of another type has no number or line to give, so it gets 5 and 0, and its
    // what() becomes the description.
    void foreignExceptionsCountAsErrorFiveAtLineZero()
    {
        SetError(std::runtime_error("boom"));
        QCOMPARE(Err().number, 5L);
        QCOMPARE(Err().description, QStringLiteral("boom"));
        QCOMPARE(Err().line, 0);
        // Nothing is reported in this test, so the recorded error has to be cleared by hand.
        ClearError();
    }
};

// Runs the tests under a QCoreApplication, without a window system. The moc file is included below
// because the class is declared in a source file.
QTEST_GUILESS_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
