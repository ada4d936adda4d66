/*
 * Runs the main window through start-up, opening, replacing and closing a database, and checks
 * what each step leaves behind. The open database is held in globals of basDatabase and basTovaro,
 * and the window title, the status text and the actions have to follow them; expectOpen and
 * expectClosed check both sides together. Tests of a remembered state write the LastOpened or
 * frmMain setting first and then call MDIForm_Load on a frmMain of their own. Tests of the menu
 * and toolbar use MainWindowFixture instead, and queue the file names and answers that its
 * prompter hands out before the call that asks for them.
 */
#include "MainWindowFixture.h"

#include "ShellIcons.h"
#include "basTovaro.h"
#include "schema/DatabaseSchema.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLockFile>
#include <QScreen>
#include <QTest>
#include <cerrno>
#include <cstdio>

// Start-up, the settings, and opening and closing the database.
class TestStartup : public QObject {
    Q_OBJECT

    static QString status(const frmMain& main)
    {
        // Widgets and actions are found by object name, here and in the checks below, so a renamed
        // one shows up when the tests run and not when they are compiled.
        return main.findChild<QLabel*>("Status")->text();
    }


    // Gives a file that exists and can be read but holds plain text, so that opening it fails on
    // its content and not on a missing file. The QFile goes out of scope on return, which flushes
    // and closes it before the caller hands the path on.
    static QString notADatabase(const TestEnvironment& env)
    {
        const QString path = env.path("notes.mdb");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("shopping list\n");
        return path;
    }

    // A failed check in this helper is recorded but returns from the helper alone; the calling
    // test goes on with its next line. The database must have no organization stored yet, as the
    // title is compared with the placeholder text.
    static void expectOpen(const frmMain& main, const QString& path)
    {
        QVERIFY(basDatabase::gadoConnection);
        QCOMPARE(basDatabase::gstrDatabasePath, path);
        QVERIFY(basTovaro::gobjTableMaster && basTovaro::gobjSQLConstructor);
        QCOMPARE(main.windowTitle(), QStringLiteral("Tovaro - [No Organization Name]"));
        QCOMPARE(status(main), path);
        QVERIFY(!main.findChild<QAction*>("tbrOpen")->isEnabled());
        // Shortcuts work without the menu having been opened.
        QVERIFY(!main.findChild<QAction*>("mnuFileOpen")->isEnabled());
        QVERIFY(main.findChild<QAction*>("mnuFileClose")->isEnabled());
    }

    // The counterpart of expectOpen: the connection, the path and both helper objects must be gone
    // together, and Open must be offered again in the menu as well as on the toolbar.
    static void expectClosed(const frmMain& main)
    {
        QVERIFY(!basDatabase::gadoConnection);
        QVERIFY(basDatabase::gstrDatabasePath.isEmpty());
        QVERIFY(!basTovaro::gobjTableMaster && !basTovaro::gobjSQLConstructor);
        QCOMPARE(main.windowTitle(), QStringLiteral("Tovaro"));
        QVERIFY(main.findChild<QAction*>("tbrOpen")->isEnabled());
        QVERIFY(main.findChild<QAction*>("mnuFileOpen")->isEnabled());
        QVERIFY(!main.findChild<QAction*>("mnuFileClose")->isEnabled());
    }

private Q_SLOTS:
    // The main window, its child windows and the dialogs without a parent show the program's
    // own icon.
    void theWindowsShowTheProgramsIcon()
    {
        // The font, the name and the icon belong to the application and outlive the fixture, so
        // the first two are noted here and all three are put back at the end; otherwise the tests
        // that run later would start from changed settings.
        const QFont font = QApplication::font();
        const QString name = QApplication::applicationName();
        basTovaro::SetUpApplication();
        MainWindowFixture f;
        f.connect();
        const QImage own = ShellIcons::programIcon().pixmap(32).toImage();
        // Two null images compare equal, so without this check a missing icon would let the
        // comparisons below pass.
        QVERIFY(!own.isNull());

        QCOMPARE(f.main->windowIcon().pixmap(32).toImage(), own);
        QCOMPARE(f.open("frmClientGrid")->parentWidget()->windowIcon().pixmap(32).toImage(), own);
        // This window is fetched without being opened in the main window, so it has no parent to
        // take an icon from.
        QCOMPARE(WindowCatalog::Get("frmAbout")->windowIcon().pixmap(32).toImage(), own);

        QApplication::setFont(font);
        QApplication::setApplicationName(name);
        QApplication::setWindowIcon(QIcon());
    }

    // A file larger than the system allows is a failed export, named with its reason, that
    // keeps the old file: the program's start-up ignores the signal that would end it.
    void aFileSizeLimitIsAnErrorOfTheExport()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("export.csv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        // Closing writes the three bytes to disk before the other process starts; the same QFile
        // is opened again below to read what is left.
        old.close();
        // A limit on file size and the handling of its signal hold for a whole process, so the
        // export runs in a program of its own and leaves this one untouched.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run where there is no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(EXPORT_UNDER_A_LIMIT), {path, QStringLiteral("500")});
        QVERIFY(program.waitForFinished(120000));
        // A process ended by a signal reports CrashExit, so this is the check that the signal was
        // ignored; the exit code alone would not tell.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The reason is built from EFBIG with the system's own wording, so the comparison holds in
        // whatever language the system words it.
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()).trimmed(),
                 QStringLiteral("The file %1 could not be written: %2").arg(path, qt_error_string(EFBIG)));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), "old");
        // Hidden files are listed too, so a temporary file left beside the export under a name
        // starting with "export" would be found.
        QCOMPARE(QDir(env.folder()).entryList({"export*"}, QDir::Files | QDir::Hidden), QStringList{"export.csv"});
    }

    void firstStartOpensNothing()
    {
        MainWindowFixture f;
        QVERIFY(f.main->isVisible());
        QCOMPARE(f.main->windowTitle(), QStringLiteral("Tovaro"));
        // It fills the screen's work area.
        QVERIFY(f.main->isMaximized());
        // The window system may apply the maximised size only after the call has returned, so the
        // comparison is repeated until it holds or times out.
        QTRY_COMPARE(f.main->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
        QVERIFY(!basDatabase::gadoConnection);
        QCOMPARE(f.enabledButtons(), QStringList{"Open"});
        QVERIFY(!f.main->findChild<QWidget*>("cboSearchFor")->isEnabled());
        QVERIFY(!f.main->findChild<QWidget*>("cboSearchOn")->isEnabled());
        QVERIFY(f.prompter.messages.isEmpty());
        // Every tab of the client (row 0) and volunteer (row 1) details windows is shown.
        for (const bool visible : basDatabase::gablnOptions[0])
            QVERIFY(visible);
        QVERIFY(basDatabase::gablnOptions[1][0] && basDatabase::gablnOptions[1][1]);
    }

    // A remembered path whose file no longer exists is dropped without a message, unlike a file
    // that exists and cannot be opened, which is reported. The inner block destroys the window
    // before the setting is read, so whatever closing writes is included.
    void aDeletedLastDatabaseIsForgottenSilently()
    {
        TestEnvironment env;
        FakePrompter prompter;
        storeSetting("LastOpened", env.path("gone.mdb"));
        {
            frmMain main;
            main.MDIForm_Load();
            QVERIFY(!basDatabase::gadoConnection);
            QVERIFY(basDatabase::gstrDatabasePath.isEmpty());
            QVERIFY(main.close());
        }
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(storedSetting("LastOpened"), QString());
    }

    void theLastDatabaseIsReopened()
    {
        TestEnvironment env;
        FakePrompter prompter;
        const QString path = env.path("pantry.mdb");
        DatabaseSchema::createEmptyDatabase(path);
        storeSetting("LastOpened", path);
        {
            frmMain main;
            main.MDIForm_Load();
            expectOpen(main, path);

            // The row is inserted behind the window's back, so the title changes only when
            // DisplayOrganizationName is called to read it again.
            basDatabase::gadoConnection->execute(
                "INSERT INTO Organization (OrganizationName) VALUES ('Harbor Pantry')");
            main.DisplayOrganizationName();
            QCOMPARE(main.windowTitle(), QStringLiteral("Tovaro - Harbor Pantry"));
            QVERIFY(main.close());
        }
        QVERIFY(prompter.messages.isEmpty());
        // Leaving the program with a database open keeps it remembered for the next start,
        // although the connection itself is released. Closing the database by the menu forgets it,
        // as closingTheDatabaseForgetsIt checks.
        QCOMPARE(storedSetting("LastOpened"), path);
        QVERIFY(!basDatabase::gadoConnection);
        QVERIFY(!basTovaro::gobjTableMaster && !basTovaro::gobjSQLConstructor);
    }

    void aLastDatabaseThatIsNoTovaroDatabaseIsRefused()
    {
        TestEnvironment env;
        FakePrompter prompter;
        // The refusal is an error that can be logged, so the log is pointed at the test's own
        // folder before the start.
        basErrorHandler::SetLogFolder(env.folder());
        storeSetting("LastOpened", notADatabase(env));
        {
            frmMain main;
            main.MDIForm_Load();
            expectClosed(main);
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(prompter.titles(), QStringList{"Database Open Error"});
            QVERIFY(prompter.texts()[0].contains("may not be a valid Tovaro database"));
            QVERIFY(main.close());
        }
        // The refused file is also forgotten, so the next start does not meet it again.
        QCOMPARE(storedSetting("LastOpened"), QString());
    }

    void fileOpenReplacesTheOpenDatabase()
    {
        MainWindowFixture f;
        const QString first = f.env.path("first.mdb");
        const QString second = f.env.path("second.mdb");
        DatabaseSchema::createEmptyDatabase(first);
        DatabaseSchema::createEmptyDatabase(second);
        // One name is used up by each Open below, in this order: the first database, the second,
        // then the file that is no database.
        f.prompter.fileNames << first << second << notADatabase(f.env);

        f.main->mnuFileOpen_Click();
        expectOpen(*f.main, first);
        f.open("frmClientGrid");
        f.open("frmVolunteerDetails");

        f.main->tbrToolBar1_ButtonClick("Open");
        expectOpen(*f.main, second);
        // Replacing the database closes the windows that showed the old one, and the count of open
        // forms has to fall to 0 with them.
        QVERIFY(Forms::loaded().isEmpty());
        QCOMPARE(basTovaro::gintOpenFormCount, 0);

        f.main->mnuFileOpen_Click();
        // The old database is closed and stays closed when the new file turns out to be unusable;
        // the program does not go back to second.mdb.
        expectClosed(*f.main);
        QCOMPARE(f.prompter.titles(), QStringList{"Database Open Error"});
        QVERIFY(f.main->close());
        QCOMPARE(storedSetting("LastOpened"), QString());
    }

    // Another file moved over the open one (a backup restored over it) is named at the next save,
    // which stores nothing, with the offer to open it again: Yes closes the windows and opens the
    // file at the path once the save's work has returned; No leaves everything as it was.
    void aFileReplacedUnderTheProgramIsOfferedToOpenAgain_data()
    {
        QTest::addColumn<bool>("openAgain");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void aFileReplacedUnderTheProgramIsOfferedToOpenAgain()
    {
        QFETCH(bool, openAgain);
        MainWindowFixture f;
        const QString path = f.env.path("pantry.mdb");
        const QString restored = f.env.path("restored.mdb");
        DatabaseSchema::createEmptyDatabase(path);
        DatabaseSchema::createEmptyDatabase(restored);
        Connection::open(restored)->execute("INSERT INTO Organization (OrganizationName) VALUES ('Restored Pantry')");
        f.prompter.fileNames << path;
        f.main->mnuFileOpen_Click();
        f.open("frmClientGrid");
        // rename() replaces an existing target in one step, while QFile::rename refuses to
        // overwrite. The open connection still refers to the old file, which no longer has a name.
        QVERIFY(::rename(qPrintable(restored), qPrintable(path)) == 0);

        // The answer has to be queued before the delete, because the question is asked while that
        // call is still running.
        f.prompter.answers << (openAgain ? Prompter::Yes : Prompter::No);
        QVERIFY(!basDatabase::DeleteItemFromTable("Client", "ClientID", "1"));
        QCOMPARE(f.prompter.texts(), QStringList{"The database file was replaced by another program. Open it again to "
                                                 "see its records.\n\nOpen it again now?"});
        QCOMPARE(f.prompter.messages[0].buttons, Prompter::YesNo);
        // Also after Yes the grid is still loaded here: reopening waits for the event loop, so the
        // code that was saving does not lose its window or connection while it runs.
        QVERIFY(Forms::find("frmClientGrid"));
        if (openAgain) {
            QTRY_COMPARE(f.main->windowTitle(), QStringLiteral("Tovaro - Restored Pantry"));
            QVERIFY(Forms::loaded().isEmpty());
            QCOMPARE(basDatabase::gstrDatabasePath, path);
            QVERIFY(basDatabase::gadoConnection->fileIsAtPath());
        } else {
            // Runs the event loop for a moment, so that a reopening queued by mistake would take
            // place before the checks that nothing changed.
            QTest::qWait(50);
            QCOMPARE(f.main->windowTitle(), QStringLiteral("Tovaro - [No Organization Name]"));
            QVERIFY(Forms::find("frmClientGrid"));
        }
    }

    void closingTheDatabaseForgetsIt()
    {
        MainWindowFixture f;
        const QString path = f.env.path("pantry.mdb");
        DatabaseSchema::createEmptyDatabase(path);
        f.prompter.fileNames << path;
        f.main->mnuFileOpen_Click();
        f.open("frmClientDetails");
        // Triggers the action and not its handler, so the link between the two is tested as well.
        f.main->findChild<QAction*>("mnuFileClose")->trigger();
        expectClosed(*f.main);
        QCOMPARE(status(*f.main), QString());
        QVERIFY(Forms::loaded().isEmpty());
        QVERIFY(f.main->close());
        QCOMPARE(storedSetting("LastOpened"), QString());
    }

    void aSecondInstanceIsRefused()
    {
        TestEnvironment env;
        FakePrompter prompter;
        const QString lockPath = env.path("tovaro.lock");
        // A second QLockFile on the same path is refused even within one process, so this object
        // can stand for a running instance.
        QLockFile running(lockPath);
        QVERIFY(running.tryLock());

        std::unique_ptr<QLockFile> lock;
        QVERIFY(!basTovaro::Start(lockPath, lock));
        QVERIFY(!lock);
        QCOMPARE(prompter.texts(), QStringList{"An instance of Tovaro is already open."});
        QCOMPARE(prompter.titles(), QStringList{"Tovaro"});
        QCOMPARE(prompter.messages[0].icon, Prompter::Warning);

        // With the lock released the same call must succeed. The messages are cleared first, so
        // the check for none at the end sees the second start alone.
        running.unlock();
        prompter.clear();
        // Start hands the held lock back through its second argument, and the caller owns it. As
        // lock is declared before main, the window is destroyed first and the lock is let go after
        // it.
        std::unique_ptr<frmMain> main = basTovaro::Start(lockPath, lock);
        QVERIFY(main && main->isVisible());
        QVERIFY(lock && lock->isLocked());
        QVERIFY(prompter.messages.isEmpty());
    }

    // The main window opens as the user left it: at the place and size stored in its normal
    // state (a minimised window keeps what was stored), and filling the screen's work area where
    // it was left maximised, as it does the first time.
    void theMainWindowOpensAsTheUserLeftIt()
    {
        TestEnvironment env;
        FakePrompter prompter;
        // The setting holds left, top, width and height in twips, 15 to a pixel: 1500 gives 100,
        // 9000 gives 600 and 6000 gives 400.
        storeSetting("frmMain", "1500,1500,9000,6000");
        {
            frmMain main;
            main.MDIForm_Load();
            QCOMPARE(main.pos(), QPoint(100, 100));
            QCOMPARE(main.size(), QSize(600, 400));
            main.resize(630, 420);
            QVERIFY(main.close());
        }
        // The resized window goes back as 630 * 15 = 9450 and 420 * 15 = 6300.
        QCOMPARE(storedSetting("frmMain"), QStringLiteral("1500,1500,9450,6300"));
        {
            frmMain main;
            main.MDIForm_Load();
            // This size would be stored as 9900 by 6600; since the window is minimised when it
            // closes, the setting must keep the earlier 9450 by 6300.
            main.resize(660, 440);
            main.setWindowState(Qt::WindowMinimized);
            QVERIFY(main.close());
        }
        QCOMPARE(storedSetting("frmMain"), QStringLiteral("1500,1500,9450,6300"));
        {
            frmMain main;
            main.MDIForm_Load();
            QVERIFY(!main.isMaximized());
            QCOMPARE(main.size(), QSize(630, 420));
            main.setWindowState(Qt::WindowMaximized);
            QVERIFY(main.close());
        }
        // The window before was closed maximised, so this one has to open maximised although a
        // normal size had been stored earlier.
        frmMain main;
        main.MDIForm_Load();
        QVERIFY(main.isMaximized());
        QTRY_COMPARE(main.frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
    }

    void cancellingTheFileDialogKeepsTheDatabase()
    {
        MainWindowFixture f;
        f.connect();
        basDatabase::gstrDatabasePath = f.env.path("open.mdb");
        f.open("frmClientGrid");
        // No file name is queued, which the fake dialog treats as cancelled. The connection and
        // the open grid must outlast that, so nothing may be closed before a file has been chosen.
        f.main->tbrToolBar1_ButtonClick("Open");
        QCOMPARE(f.prompter.fileDialogTitles, QStringList{"Open Database"});
        QVERIFY(basDatabase::gadoConnection);
        QVERIFY(Forms::find("frmClientGrid"));
    }

    // The windows loaded before the one that refuses stay open too: nothing closes unless all agree.
    void aWindowThatKeepsItsChangesStopsClosing()
    {
        MainWindowFixture f;
        f.connect();
        basDatabase::gstrDatabasePath = f.env.path("open.mdb");
        f.open("frmClientGrid");
        f.open("frmClientDetails");
        f.open("frmVolunteerGrid");
        // The refusing window is the second of three, so a close that went through them one by one
        // would already have lost one before or after it.
        f.state("frmClientDetails").refuseClose = true;
        const QList<QWidget*> windows = Forms::loaded();

        f.main->mnuFileClose_Click();
        QVERIFY(basDatabase::gadoConnection);
        // The list is compared with the one taken before, so the same windows must be there in the
        // same order, and not just as many. Closing the database, opening another and closing the
        // program are each stopped in this way.
        QCOMPARE(Forms::loaded(), windows);

        f.prompter.fileNames.enqueue(f.env.path("other.mdb"));
        f.main->mnuFileOpen_Click();
        QVERIFY(basDatabase::gadoConnection);
        QCOMPARE(basDatabase::gstrDatabasePath, f.env.path("open.mdb"));
        QCOMPARE(Forms::loaded(), windows);

        QVERIFY(!f.main->close());
        QVERIFY(f.main->isVisible());
        QVERIFY(basDatabase::gadoConnection);
        QCOMPARE(Forms::loaded(), windows);
        QCOMPARE(basTovaro::gintOpenFormCount, 3);

        f.state("frmClientDetails").refuseClose = false;
        f.main->mnuFileClose_Click();
        QVERIFY(!basDatabase::gadoConnection);
        QVERIFY(basDatabase::gstrDatabasePath.isEmpty());
        QVERIFY(Forms::loaded().isEmpty());
        QCOMPARE(f.main->windowTitle(), QStringLiteral("Tovaro"));
        QCOMPARE(status(*f.main), QString());
        QCOMPARE(f.enabledButtons(), QStringList{"Open"});
    }
};

// QTEST_MAIN supplies a main() with a QApplication and runs the private slots in the order they
// are declared. The class sits in a .cpp file, so moc's output has to be included below it, where
// the class is already known.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
