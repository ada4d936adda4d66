// The alerts at a counter's screen of 1024 x 768, in the program's own main window: wherever the
// program puts the clerk on a household, its alerts are shown, every one in sight or counted,
// each rule's rows readable, clear of the window the clerk works in and of the main window's
// menus and bars, also once either window is sized anew.
#include "AlertWindow.h"
#include "ChooserScript.h"
#include "ScreenOfSize.h"
#include "ClosingProgram.h"
#include "FakePrompter.h"
#include "GridMouse.h"
#include "RecordWindowFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "basTovaroDisplayAlerts.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "frmMain.h"
#include "ui/grids/FlexGrid.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/Forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

namespace {

const QStringList FourAlerts{"BANNED from service", "Homeless household", "Food service within 30 days",
                             "Proof of address due"};

// Three households of Noblesville, each with a manual alert and found by three rules: one that
// shows every column of the client, one with a row for each of seven visits, their date in the
// last of six columns, and a short one; the program's main window on them, opened as at the
// program's start, with the alerts shown as the program shows them.
struct Counter {
    TestEnvironment env;
    FakePrompter prompter;
    TestDatabase db{env};
    std::unique_ptr<frmMain> main;
    QList<qint64> households;

    // `mainPlace`: the main window's place and size as the user left it, in twips; none, the first
    // start's.
    explicit Counter(const QString& mainPlace = {})
    {
        if (!mainPlace.isEmpty())
            storeSetting(QStringLiteral("frmMain"), mainPlace);
        basErrorHandler::SetLogFolder(env.folder());
        for (const char* last : {"O'Brien", "Parker", "Quinn"}) {
            households << db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial, Address, City, State, "
                                    "SocialSecurityNumber) VALUES (?, 'Ann', 'R', '1923 Lake Rd', 'Noblesville', "
                                    "'IN', '123456789')",
                                    {QLatin1String(last)});
            db.insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn) VALUES ('Client', ?, "
                      "'BANNED from service', 'Banned after the incident of 2/3; see the director before any "
                      "service.', '2011-03-01')",
                      {QString::number(households.last())});
            for (int day = 1; day <= 7; ++day)
                db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, ?, 2)",
                          {households.last(), QDate(2011, 2, day)});
        }
        rule("Homeless household", "Offer the shelter list.", "SELECT Client.* FROM Client WHERE Client.City = "
                                                               "'Noblesville'");
        rule("Food service within 30 days", "Served in the last 30 days: check the date before serving again.",
             "SELECT Client.LastName AS [Last Name], Client.FirstName AS [First Name], Client.MiddleInitial AS "
             "[Middle Initial], Client.SocialSecurityNumber AS [Social Security Number], "
             "Client.DriversLicenseNumber AS [Drivers License Number], FoodService.FoodServiceDate AS [Food Service "
             "Date] FROM Client INNER JOIN FoodService ON FoodService.ClientID = Client.ClientID WHERE "
             "(FoodService.FoodServiceDate Is Not Null)");
        rule("Proof of address due", "Ask for a utility bill or a lease.",
             "SELECT Client.LastName AS [Last Name], Client.Address AS [Address] FROM Client WHERE (Client.Address "
             "Is Not Null)");
        storeSetting(QStringLiteral("LastOpened"), db.path());
        main = std::make_unique<frmMain>();
        main->MDIForm_Load();
        basTovaro::setAlertDisplay(basTovaro::ShowAlerts);
        QApplication::setActiveWindow(main.get());
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("the main window did not become active");
    }

    ~Counter()
    {
        basTovaro::setAlertDisplay({});
        closeProgram(main);
    }

    void rule(const QString& subject, const QString& description, const QString& sql)
    {
        db.insert("INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, SQL) VALUES (?, ?, "
                  "'Client', True, '2011-03-01 09:30:00', ?)",
                  {subject, description, sql});
    }

    QWidget* show(const QString& name)
    {
        main->ShowDataWindow(name);
        return Forms::find(name);
    }
};

AlertWindow* alertWindow()
{
    auto* window = qobject_cast<AlertWindow*>(Forms::find(QStringLiteral("AlertWindow")));
    return window && window->isVisible() ? window : nullptr;
}

QStringList subjects(const AlertWindow* alerts)
{
    QStringList shown;
    for (const QLabel* subject : alerts->findChildren<QLabel*>(QStringLiteral("subject")))
        shown << subject->text();
    return shown;
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// What the alert window hides of what the clerk works with: the fields, labels and buttons of
// `window` and its title bar, the main window's menus, toolbars, search box, view bar and status
// bar.
QStringList coveredBy(const AlertWindow* alerts, QWidget* window, const frmMain& main)
{
    QStringList covered;
    const QRect place = alerts->frameGeometry();
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(part);
        const bool used = qobject_cast<const QAbstractButton*>(part) || qobject_cast<const QLineEdit*>(part)
            || qobject_cast<const QComboBox*>(part) || qobject_cast<const QAbstractItemView*>(part)
            || (label && !label->text().isEmpty());
        if (used && part->isVisibleTo(window) && onScreen(part).intersects(place))
            covered << window->objectName() + QLatin1Char('.') + part->objectName();
    }
    const QWidget* frame = ChildWindows::Frame(window);
    const QRect framed = onScreen(frame);
    if (QRect(framed.topLeft(), QPoint(framed.right(), onScreen(window).top() - 1)).intersects(place))
        covered << QStringLiteral("the title bar of ") + window->objectName();
    QList<const QWidget*> bars{main.menuBar(), main.statusBar(), main.findChild<QWidget*>(QStringLiteral("picViewBar"))};
    for (const QToolBar* bar : main.findChildren<QToolBar*>())
        bars << bar;
    for (const QWidget* bar : bars)
        if (bar && bar->isVisible() && onScreen(bar).intersects(place))
            covered << bar->objectName();
    return covered;
}

// What the alert window shows badly: an alert out of sight while the window does not say how
// many there are, the rows of a rule shown fewer than three (all when fewer) or cut by the
// window's edge, a caption of their columns cut.
QStringList unreadable(const AlertWindow* alerts, int count)
{
    QStringList wrong;
    const auto* scroll = alerts->findChild<QScrollArea*>(QStringLiteral("alerts"));
    const auto* tally = alerts->findChild<QLabel*>(QStringLiteral("tally"));
    const QRect inSight = onScreen(scroll->viewport());
    const bool counted = tally && tally->isVisible() && tally->text() == QStringLiteral("%1 alerts").arg(count);
    for (const QLabel* subject : alerts->findChildren<QLabel*>(QStringLiteral("subject")))
        if (!inSight.contains(onScreen(subject->parentWidget())) && !counted)
            wrong << subject->text() + QStringLiteral(" out of sight, uncounted");
    for (const QTableWidget* rows : alerts->findChildren<QTableWidget*>(QStringLiteral("rows"))) {
        const int least = std::min(rows->rowCount(), 3);
        if (rows->viewport()->height() < least * rows->verticalHeader()->defaultSectionSize())
            wrong << QStringLiteral("%1 rows in sight of %2").arg(rows->viewport()->height() / rows->verticalHeader()->defaultSectionSize()).arg(rows->rowCount());
        if (onScreen(rows).right() > onScreen(scroll->viewport()).right())
            wrong << QStringLiteral("rows beyond the window's edge");
        const QFontMetrics metrics(rows->horizontalHeader()->font());
        for (int col = 0; col < rows->columnCount(); ++col)
            if (metrics.horizontalAdvance(rows->horizontalHeaderItem(col)->text()) + 6 > rows->columnWidth(col))
                wrong << QStringLiteral("caption '%1' cut").arg(rows->horizontalHeaderItem(col)->text());
    }
    return wrong;
}

QStringList wrongWith(const QString& key, QWidget* window, const frmMain& main)
{
    const AlertWindow* alerts = alertWindow();
    if (!alerts)
        return {QStringLiteral("no alerts")};
    QStringList wrong;
    if (alerts->recordID() != key || subjects(alerts) != FourAlerts)
        wrong << QStringLiteral("%1 listed for %2: %3").arg(alerts->recordID(), key, subjects(alerts).join(", "));
    wrong << coveredBy(alerts, window, main) << unreadable(alerts, 4);
    return wrong;
}

bool enabled(QWidget* window, const char* button)
{
    return window->findChild<QPushButton*>(QLatin1String(button))->isEnabled();
}

// What of the child windows of the main window is out of sight: a window reaching past the room
// of the child windows (under a scroll bar), its title bar or a field, label or button of it
// under the alerts, the alerts over a window behind the active one.
QStringList outOfSight(const frmMain& main)
{
    QStringList wrong;
    const auto* area = main.findChild<QMdiArea*>(QStringLiteral("mdiArea"));
    const QRect room = onScreen(area->viewport());
    if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
        wrong << QStringLiteral("scroll bars on the room of the windows");
    const AlertWindow* alerts = alertWindow();
    for (QMdiSubWindow* child : area->subWindowList()) {
        if (!child->isVisible())
            continue;
        QWidget* window = child->widget();
        if (!room.contains(onScreen(child)))
            wrong << window->objectName() + QStringLiteral(" reaches past the room left");
        if (alerts)
            wrong << coveredBy(alerts, window, main);
        if (alerts && window != ChildWindows::Active() && onScreen(child).intersects(alerts->frameGeometry()))
            wrong << QStringLiteral("the alerts over ") + window->objectName();
    }
    return wrong;
}

// Runs `script` on the modal dialog once it is up; `done` tells that it ran.
void onModal(std::function<void(QWidget* dialog)> script, bool& done)
{
    QTimer::singleShot(0, [script = std::move(script), &done] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            script(dialog);
            done = true;
        }
    });
}

} // namespace

class TestAlertsInSight : public QObject {
    Q_OBJECT

    // The main window as the program first opens it, filling the screen, and as a user may have
    // left it, smaller.
    static void mainWindowPlaces()
    {
        QTest::addColumn<QString>("mainPlace");
        QTest::newRow("filling the screen") << QString();
        QTest::newRow("960 x 680") << QStringLiteral("480,660,14400,10200");
    }

private Q_SLOTS:
    // Client details as the program opens it: the household's four alerts in sight or counted,
    // readable, over nothing the clerk uses; so again once the main window is moved, once it is
    // maximised, and once client details is, which leaves them no room but the room the main
    // window makes, given back once they are closed.
    void everyAlertInSightOfClientDetails()
    {
        Counter c(QStringLiteral("1500,1500,14400,10200"));
        QCOMPARE(c.main->screen()->size(), QSize(1024, 768));
        QWidget* details = c.show(QStringLiteral("frmClientDetails"));
        const QString key = QString::number(c.households[0]);
        QTRY_VERIFY(alertWindow());
        QStringList wrong = wrongWith(key, details, *c.main);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));

        // The alerts are placed anew once the event loop has passed on the window's new place.
        const QPoint movedTo = c.main->pos() + QPoint(0, 120);
        c.main->move(movedTo);
        QTRY_COMPARE(c.main->pos(), movedTo);
        QTRY_VERIFY2((wrong = wrongWith(key, details, *c.main)).isEmpty(),
                     qPrintable("main window moved: " + wrong.join("\n")));

        const QSize small = c.main->size();
        c.main->showMaximized();
        QTRY_VERIFY(c.main->isMaximized() && c.main->size() != small);
        QTRY_VERIFY2((wrong = wrongWith(key, details, *c.main)).isEmpty(),
                     qPrintable("main window maximised: " + wrong.join("\n")));

        QWidget* frame = ChildWindows::Frame(details);
        const QSize framed = frame->size();
        frame->showMaximized();
        QTRY_VERIFY(frame->size() != framed);
        QTRY_VERIFY2((wrong = wrongWith(key, details, *c.main)).isEmpty(),
                     qPrintable("client details maximised: " + wrong.join("\n")));

        // Closed with the keyboard, the alerts give the room they took back to the windows.
        const auto* area = c.main->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
        const int narrowed = area->width();
        QTest::keyClick(alertWindow(), Qt::Key_F12);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(alertWindow()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!alertWindow());
        QVERIFY(area->width() > narrowed);
        QTRY_COMPARE(QApplication::activeWindow(), c.main.get());
    }

    // Quick entry maximised: its rows' household's alerts clear of its grid and of the menus,
    // toolbars and search box above it.
    void everyAlertInSightOfQuickEntry()
    {
        Counter c;
        QWidget* entry = c.show(QStringLiteral("frmQuickEntryFood"));
        QWidget* frame = ChildWindows::Frame(entry);
        const QSize framed = frame->size();
        frame->showMaximized();
        QTRY_VERIFY(alertWindow() && frame->size() != framed);
        QStringList wrong;
        QTRY_VERIFY2((wrong = wrongWith(QString::number(c.households[0]), entry, *c.main)).isEmpty(),
                     qPrintable(wrong.join("\n")));
    }

    // The client table as it opens, its first key, a search's chooser after a click on a header,
    // the Go To of the duplicate chooser in client details and a delete there: each puts the
    // clerk on a household that is current, with its alerts shown and its commands on.
    void eachWayToAHouseholdMakesItCurrent()
    {
        Counter c;
        QWidget* table = c.show(QStringLiteral("frmClientGrid"));
        auto* grid = table->findChild<FlexGrid*>(QStringLiteral("grdData"));
        QTRY_VERIFY(alertWindow());
        QStringList wrong = wrongWith(QString::number(c.households[0]), table, *c.main);
        QVERIFY(enabled(table, "cmdClientEdit") && enabled(table, "cmdClientDelete"));

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        wrong << wrongWith(QString::number(c.households[1]), table, *c.main);
        QVERIFY(enabled(table, "cmdClientEdit") && enabled(table, "cmdClientDelete"));

        GridMouse::click(*grid, 0, 3);
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            if (auto* chooser = QApplication::activeModalWidget()) {
                chooser->findChild<FlexGrid*>(QStringLiteral("grdData"))->setRow(3);
                chooser->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                chosen = true;
            }
        });
        auto* search = c.main->findChild<QComboBox*>(QStringLiteral("cboSearchFor"));
        auto* field = c.main->findChild<QComboBox*>(QStringLiteral("cboSearchOn"));
        field->setCurrentIndex(field->findText(QStringLiteral("First Name")));
        search->setEditText(QStringLiteral("Ann"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(chosen);
        QCOMPARE(grid->textMatrix(grid->row(), 0), QString(QChar(0x25B6)));
        wrong << wrongWith(QString::number(c.households[2]), table, *c.main);
        QVERIFY(enabled(table, "cmdClientEdit") && enabled(table, "cmdClientDelete"));

        // A save of O'Brien meets the others at her address: the duplicate chooser's Go To.
        QWidget* details = c.show(QStringLiteral("frmClientDetails"));
        QTRY_COMPARE(alertWindow() ? alertWindow()->recordID() : QString(), QString::number(c.households[0]));
        ChooserScript duplicates({"GoTo 1"});
        qobject_cast<QLineEdit*>(RecordWindowFixture::control(details, "LastName"))->setText(QStringLiteral("O'Brian"));
        c.main->mnuFileSaveRecord_Click();
        QCOMPARE(duplicates.shown.size(), 1);
        const QString goneTo = DataWindow::member<DataWindow::HasRecordID>(details).RecordID();
        QVERIFY(goneTo != QString::number(c.households[0]));
        QTRY_COMPARE(alertWindow() ? alertWindow()->recordID() : QString(), goneTo);
        wrong << wrongWith(goneTo, details, *c.main);
        QVERIFY(c.main->findChild<QAction*>(QStringLiteral("tbrDelete"))->isEnabled());

        // The household deleted, client details moves on to another.
        c.prompter.answers << Prompter::Yes;
        c.main->mnuFileDeleteRecord_Click();
        const QString movedTo = DataWindow::member<DataWindow::HasRecordID>(details).RecordID();
        QVERIFY(!movedTo.isEmpty() && movedTo != goneTo);
        QTRY_COMPARE(alertWindow() ? alertWindow()->recordID() : QString(), movedTo);
        wrong << wrongWith(movedTo, details, *c.main);
        QVERIFY(c.main->findChild<QAction*>(QStringLiteral("tbrDelete"))->isEnabled());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }

    // Client details, the client table opened beside it and quick entry: the alerts of each
    // window's household are up in turn, and every window stands in the room left, its title
    // bar with its buttons and its fields in sight, none under the alerts.
    void theWindowsBesideTheAlertsStayInSight_data() { mainWindowPlaces(); }
    void theWindowsBesideTheAlertsStayInSight()
    {
        QFETCH(QString, mainPlace);
        Counter c(mainPlace);
        QWidget* details = c.show(QStringLiteral("frmClientDetails"));
        QTRY_VERIFY(alertWindow());
        QWidget* table = c.show(QStringLiteral("frmClientGrid"));
        QWidget* entry = c.show(QStringLiteral("frmQuickEntryFood"));
        QStringList wrong;
        for (QWidget* window : {entry, table, details, entry}) {
            ChildWindows::Show(window);
            QTRY_VERIFY2(alertWindow() && alertWindow()->tableName() == "Client"
                             && (wrong = outOfSight(*c.main)).isEmpty(),
                         qPrintable(window->objectName() + ": " + wrong.join("\n")));
        }
    }

    // Window > Tile Vertical while the alerts are up: the windows stand side by side in the room
    // left, and the alerts over neither.
    void tileVerticalWithTheAlertsUp_data() { mainWindowPlaces(); }
    void tileVerticalWithTheAlertsUp()
    {
        QFETCH(QString, mainPlace);
        Counter c(mainPlace);
        QWidget* details = c.show(QStringLiteral("frmClientDetails"));
        c.show(QStringLiteral("frmClientGrid"));
        ChildWindows::Show(details);
        QTRY_VERIFY(alertWindow() && alertWindow()->recordID() == QString::number(c.households[0]));
        c.main->findChild<QAction*>(QStringLiteral("mnuWindowTileVertical"))->trigger();
        const auto* area = c.main->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
        const QList<QMdiSubWindow*> tiled = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(tiled.size(), 2);
        QStringList wrong;
        QTRY_VERIFY2(alertWindow() && tiled[0]->geometry().right() < tiled[1]->geometry().left()
                         && (wrong = outOfSight(*c.main)).isEmpty(),
                     qPrintable(wrong.join("\n")));
    }

    // Client details narrowed as far as its fields let it, closed and opened again beside room a
    // little narrower than the alerts' title: the room the main window makes shows it whole, as
    // the first time, rather than the alerts standing in the narrower room with their title cut.
    void theAlertsOfAWindowOpenedAgainShowTheirTitleWhole()
    {
        Counter c(QStringLiteral("0,0,15360,10200"));
        // Two alerts, which a narrower window shows whole.
        c.db.connection().execute("UPDATE AlertRule SET Active = False WHERE Subject <> 'Proof of address due'");
        QWidget* details = c.show(QStringLiteral("frmClientDetails"));
        QTRY_VERIFY(alertWindow());
        const int title = Forms::captionWidth(alertWindow());
        QWidget* frame = ChildWindows::Frame(details);
        frame->resize(frame->minimumSizeHint().width(), frame->height());
        const int narrowed = frame->width();
        frame->close();
        QTRY_VERIFY(!Forms::find(QStringLiteral("frmClientDetails")) && !alertWindow());

        const auto* area = c.main->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
        const int widened = narrowed + title + 4 - area->contentsRect().width();
        c.main->resize(c.main->width() + widened, c.main->height());
        QTRY_COMPARE(area->contentsRect().width(), narrowed + title + 4);
        c.show(QStringLiteral("frmClientDetails"));
        QTRY_VERIFY(alertWindow());
        QVERIFY2(alertWindow()->width() >= title, qPrintable(QStringLiteral("%1 wide").arg(alertWindow()->width())));
        QStringList wrong;
        QTRY_VERIFY2((wrong = outOfSight(*c.main)).isEmpty(), qPrintable(wrong.join("\n")));
    }

    // An alert made with Create Alert on the household shown is in the alert window as soon as
    // the editor closes; so is its change in the Alert Manager, and its deletion.
    void anAlertMadeOnTheShownHouseholdShowsAtOnce()
    {
        Counter c;
        const qint64 reyes = c.db.insert("INSERT INTO Client (LastName, FirstName, City) VALUES ('Reyes', 'Rosa', "
                                         "'Carmel')");
        QWidget* details = c.show(QStringLiteral("frmClientDetails"));
        QTRY_VERIFY(alertWindow());
        DataWindow::member<DataWindow::CanViewRecord>(details).ViewRecord(QString::number(reyes));
        QTRY_VERIFY(!alertWindow());

        bool typed = false;
        onModal([](QWidget* editor) {
            editor->findChild<QLineEdit*>(QStringLiteral("txtData_0"))->setText(QStringLiteral("Bring ID next time"));
            editor->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }, typed);
        c.main->mnuFileCreateAlert_Click();
        QVERIFY(typed);
        QVERIFY(alertWindow());
        QCOMPARE(alertWindow()->recordID(), QString::number(reyes));
        QCOMPARE(subjects(alertWindow()), QStringList{"Bring ID next time"});

        // Edited in the Alert Manager: the list's newest alert is this one.
        bool managed = false;
        bool edited = false;
        onModal([&edited](QWidget* manager) {
            auto* alerts = manager->findChild<QTreeWidget*>(QStringLiteral("lvwAlerts"));
            alerts->setCurrentItem(alerts->topLevelItem(0));
            onModal([](QWidget* editor) {
                editor->findChild<QLineEdit*>(QStringLiteral("txtData_0"))->setText(QStringLiteral("ID seen"));
                editor->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }, edited);
            manager->findChild<QPushButton*>(QStringLiteral("cmdAlertsEdit"))->click();
            manager->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        }, managed);
        c.main->mnuToolsAlertManager_Click();
        QVERIFY(managed && edited);
        QVERIFY(alertWindow());
        QCOMPARE(subjects(alertWindow()), QStringList{"ID seen"});

        bool deleted = false;
        c.prompter.answers << Prompter::Yes << Prompter::Ok;
        onModal([](QWidget* editor) { editor->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click(); },
                deleted);
        c.main->mnuFileCreateAlert_Click();
        QVERIFY(deleted);
        QVERIFY(!alertWindow());
    }
};

// On a screen of a counter's size.
int main(int argc, char** argv)
{
    return ScreenOfSize::run<TestAlertsInSight>(argc, argv, QSize(1024, 768));
}
#include "tst_alertsinsight.moc"
