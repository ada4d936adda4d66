// The alert window at the counter: every alert of the household shown is on screen together
// while the clerk types on, in quick entry, client details and the client table; it takes no
// key, covers none of the window's fields and buttons, and is reached and closed by the keyboard.
#include "AlertFixture.h"
#include "AlertPlacement.h"
#include "ScreenOfSize.h"
#include "ClientFixture.h"
#include "GridMouse.h"
#include "TypeAhead.h"
#include "basTovaroDisplayAlerts.h"
#include "frmClientGrid.h"
#include "frmQuickEntryFood.h"
#include "frmVolunteerDetails.h"
#include "ui/grids/DataGrid.h"
#include "ui/grids/FlexGrid.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>

namespace {

const QStringList FourAlerts{"Allergy: peanuts", "BANNED from service", "Proof of address due", "One household"};

// Five households in Noblesville, each with a manual alert, and three rules that find every
// one of them; the display installed as the program installs it.
struct CounterFixture : ClientFixture {
    QList<qint64> households;

    CounterFixture()
    {
        basTovaro::createQueryObjects();
        db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries')");
        for (const char* name : {"Adams", "Baker", "Carter", "Dunn", "Evans"}) {
            const qint64 key = client(QLatin1String(name), "Ann", QStringLiteral("%1 Elm St").arg(households.size() + 1));
            households << key;
            db.insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn) VALUES ('Client', ?, "
                      "'Allergy: peanuts', 'No peanut butter in the bags.', #3/1/2011#)",
                      {QString::number(key)});
        }
        rule("BANNED from service", "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.City = 'Noblesville'");
        rule("Proof of address due", "SELECT c.LastName AS [Last Name], c.Address AS Address FROM Client AS c "
                                     "WHERE c.Address Is Not Null");
        rule("One household", "SELECT Count(*) AS Households FROM Client HAVING Count(*) = 1");
        basTovaro::setAlertDisplay(basTovaro::ShowAlerts);
    }
    ~CounterFixture()
    {
        basTovaro::setAlertDisplay({});
        basTovaro::releaseQueryObjects();
    }

    void rule(const QString& subject, const QString& sql)
    {
        db.insert("INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, SQL) "
                  "VALUES (?, 'Rule description', 'Client', True, #3/1/2011#, ?)",
                  {subject, sql});
    }

    // Gives the window the keyboard, as the user's click into it does.
    static void activate(QWidget* window)
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
};

// The main window's area for the child windows, active, as the windows opened in it find it.
struct ChildArea {
    QMdiArea area;

    ChildArea()
    {
        area.resize(1000, 700);
        ChildWindows::SetArea(&area);
        area.show();
        CounterFixture::activate(&area);
    }
    ~ChildArea() { ChildWindows::SetArea(nullptr); }
};

// What is wrong with the alert window while `key` is shown in `window`, the window the user
// types in: it must list the household's four alerts together, leave the keyboard to the
// window and cover none of its fields and buttons.
QStringList wrongWhileShown(const QString& key, QWidget* window)
{
    QStringList wrong;
    const ShownAlerts shown = shownAlerts();
    if (!shown.window)
        return {QStringLiteral("no alerts of %1").arg(key)};
    if (shown.recordID != key || shown.subjects() != FourAlerts)
        wrong << QStringLiteral("%1 showed %2: %3").arg(key, shown.recordID, shown.subjects().join(", "));
    if (QApplication::activeWindow() != window->window())
        wrong << QStringLiteral("the keyboard left the window at %1 for %2")
                     .arg(key, QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : "none");
    const QRect alerts = shown.window->frameGeometry();
    for (const QWidget* field : window->findChildren<QWidget*>()) {
        const bool takesInput = qobject_cast<const QAbstractButton*>(field)
            || qobject_cast<const QAbstractItemView*>(field) || qobject_cast<const QLineEdit*>(field);
        if (takesInput && field->isVisibleTo(window)
            && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).intersects(alerts))
            wrong << QStringLiteral("%1 covers %2").arg(key, field->objectName());
    }
    return wrong;
}

// As a click after the last character does.
void putCursorAtTheEnd(QLineEdit* box)
{
    box->setFocus();
    QCoreApplication::processEvents();
    box->deselect();
    box->end(false);
}

} // namespace

class TestAlertWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Five households typed at 120 ms a key: the bags land on their rows, and each household's
    // four alerts were on screen together all the while its row was current.
    void quickEntryShowsEveryAlertOfTheCurrentRow()
    {
        CounterFixture f;
        auto* window = Forms::get<frmQuickEntryFood>();
        ChildWindows::Show(window);
        CounterFixture::activate(window);
        auto* grid = ClientFixture::child<DataGrid>(window, "SSDBGrid");
        QStringList wrong;
        QSet<QString> seen;

        TypeAhead::type("1 Enter 2 Enter 3 Enter 4 Enter 5 Enter", 120, [&] {
            const QString key = grid->isAddRow() ? QString() : grid->cellText(grid->currentRow(), 0);
            if (key.isEmpty())
                return;
            seen << key;
            wrong << wrongWhileShown(key, window);
        });

        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        QCOMPARE(seen.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(firstColumn(f.db.connection(),
                                 QStringLiteral("SELECT NumberOfBags FROM FoodService WHERE ClientID = %1")
                                     .arg(f.households[i])),
                     QStringList{QString::number(i + 1)});
        // The new row has no household: its alerts are gone.
        QVERIFY(grid->isAddRow());
        QVERIFY(!shownAlerts().window);
        QCOMPARE(f.prompter.beeps, 5);
    }

    // The clerk corrects each household's first name and goes on to the next: the four alerts
    // stay on screen while she types, and every key lands in the field.
    void clientDetailsShowEveryAlertOfTheClient()
    {
        CounterFixture f;
        auto* window = ClientFixture::open(QString::number(f.households[0]));
        CounterFixture::activate(window);
        auto* firstName = qobject_cast<QLineEdit*>(ClientFixture::control(window, "FirstName"));
        QStringList wrong;
        for (int i = 0; i < 5; ++i) {
            QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[i]));
            putCursorAtTheEnd(firstName);
            TypeAhead::type("ie", 120, [&] { wrong << wrongWhileShown(QString::number(f.households[i]), window); });
            QCOMPARE(firstName->text(), "Annie");
            if (i < 4)
                ClientFixture::click(window, "cmdNext");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        ClientFixture::click(window, "cmdFirst");
        QCOMPARE(firstColumn(f.db.connection(), "SELECT DISTINCT FirstName FROM Client"), QStringList{"Annie"});
    }

    // The client table opens with its first household current, its alerts shown and Edit and
    // Delete on; down the table at 120 ms a key, each row's alerts follow it, the keys stay in
    // the table.
    void clientTableFollowsTheCurrentRow()
    {
        CounterFixture f;
        auto* window = Forms::get<frmClientGrid>();
        ChildWindows::Show(window);
        CounterFixture::activate(window);
        auto* grid = ClientFixture::child<FlexGrid>(window, "grdData");
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[0]));
        QCOMPARE(grid->rowData(grid->row()), int(f.households[0]));
        QVERIFY(ClientFixture::child<QPushButton>(window, "cmdClientEdit")->isEnabled());
        QVERIFY(ClientFixture::child<QPushButton>(window, "cmdClientDelete")->isEnabled());
        QStringList wrong = wrongWhileShown(QString::number(f.households[0]), window);
        QSet<int> keys;
        TypeAhead::type("Down Down Down Down", 120, [&] {
            const int key = grid->rowData(grid->row());
            keys << key;
            wrong << wrongWhileShown(QString::number(key), window);
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        QCOMPARE(keys.size(), 5);
    }

    // After a click on a header (to sort, say), a search of the main window, as its chooser's
    // OK hands over the household chosen, makes that household current in the client table:
    // marked, with its alerts, Edit and Delete on.
    void aSearchAfterAHeaderClickMakesTheHouseholdCurrent()
    {
        CounterFixture f;
        auto* window = Forms::get<frmClientGrid>();
        ChildWindows::Show(window);
        CounterFixture::activate(window);
        auto* grid = ClientFixture::child<FlexGrid>(window, "grdData");
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[0]));
        GridMouse::click(*grid, 0, 2);
        QVERIFY(!ClientFixture::child<QPushButton>(window, "cmdClientEdit")->isEnabled());

        window->ViewRecord(QString::number(f.households[3]));

        QCOMPARE(grid->rowData(grid->row()), int(f.households[3]));
        QCOMPARE(grid->textMatrix(grid->row(), 0), QString(QChar(0x25B6)));
        QCOMPARE(window->ClientID(), QString::number(f.households[3]));
        QVERIFY(ClientFixture::child<QPushButton>(window, "cmdClientEdit")->isEnabled());
        QVERIFY(ClientFixture::child<QPushButton>(window, "cmdClientDelete")->isEnabled());
        const QStringList wrong = wrongWhileShown(QString::number(f.households[3]), window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    }

    // F12 goes to the window (its title says so) and back; Esc closes it, and the keys go to the
    // record's window again.
    void theKeyboardReachesAndClosesIt()
    {
        CounterFixture f;
        auto* window = ClientFixture::open(QString::number(f.households[0]));
        CounterFixture::activate(window);
        QTRY_VERIFY(shownAlerts().window);
        AlertWindow* alerts = shownAlerts().window;
        QVERIFY(alerts->windowTitle().startsWith("Alerts (F12) - Adams"));
        QCOMPARE(QApplication::activeWindow(), window);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QTRY_COMPARE(QApplication::activeWindow(), alerts);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QTRY_COMPARE(QApplication::activeWindow(), alerts);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!shownAlerts().window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        auto* firstName = qobject_cast<QLineEdit*>(ClientFixture::control(window, "FirstName"));
        putCursorAtTheEnd(firstName);
        TypeAhead::type("e");
        QCOMPARE(firstName->text(), "Anne");
    }

    // The clerk copies an alert's text with the mouse: every text of the window can be selected
    // once the mouse is over it, those of a record shown while it stays there too.
    void itsTextsCanBeSelectedWithTheMouse()
    {
        CounterFixture f;
        auto* window = ClientFixture::open(QString::number(f.households[0]));
        CounterFixture::activate(window);
        QTRY_VERIFY(shownAlerts().window);
        AlertWindow* alerts = shownAlerts().window;
        const auto selectable = [](const QWidget* alerts) {
            QStringList texts;
            for (const QLabel* shown : alerts->findChildren<QLabel*>())
                if (!shown->text().isEmpty() && shown->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
                    texts << shown->text();
            return texts;
        };
        QTest::mouseMove(alerts, alerts->rect().center());
        QTRY_VERIFY(alerts->underMouse());
        QVERIFY(selectable(alerts).contains("Allergy: peanuts"));
        QVERIFY(selectable(alerts).contains("No peanut butter in the bags."));

        ClientFixture::click(window, "cmdNext");
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[1]));
        QVERIFY(selectable(alerts).contains("Allergy: peanuts"));
    }

    // Inside the main window the alerts follow the child window that shows their record: hidden
    // while another is active, back with it, gone when it closes.
    void itFollowsTheWindowOfItsRecord()
    {
        CounterFixture f;
        ChildArea child;
        QMdiArea& area = child.area;
        QMdiSubWindow* other = area.addSubWindow(new QLineEdit);
        other->show();
        auto* details = ClientFixture::open(QString::number(f.households[0]));
        QTRY_VERIFY(shownAlerts().window);

        area.setActiveSubWindow(other);
        QTRY_VERIFY(!shownAlerts().window);
        ChildWindows::Show(details);
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[0]));
        ChildWindows::Frame(details)->close();
        QTRY_VERIFY(!Forms::find("AlertWindow"));
    }

    // More alerts than the screen has room for: the window says how many there are, and shows
    // each household's from its first, wherever the clerk had scrolled the last one's.
    void moreAlertsThanTheScreenHoldsAreCounted()
    {
        CounterFixture f;
        for (int i = 1; i <= 12; ++i)
            f.rule(QStringLiteral("Reminder %1").arg(i), "SELECT Client.LastName AS [Last Name] FROM Client");
        auto* window = ClientFixture::open(QString::number(f.households[0]));
        CounterFixture::activate(window);
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[0]));
        AlertWindow* alerts = shownAlerts().window;
        QScrollBar* scroll = alerts->findChild<QScrollArea*>("alerts")->verticalScrollBar();
        QTRY_VERIFY(scroll->maximum() > 0);
        const auto* tally = alerts->findChild<QLabel*>("tally");
        QVERIFY(tally && tally->isVisible());
        QCOMPARE(tally->text(), "16 alerts");
        QVERIFY(alerts->frameGeometry().bottom() <= alerts->screen()->availableGeometry().bottom());

        scroll->setValue(scroll->maximum());
        ClientFixture::click(window, "cmdNext");
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[1]));
        QCOMPARE(scroll->value(), 0);
    }

    // Client details, then volunteer details, then a click back into client details: each
    // window, come to the front, has its record's alerts shown, the client's again at the end.
    void aWindowBroughtBackShowsItsRecordsAlerts()
    {
        CounterFixture f;
        const qint64 volunteer = f.db.insert("INSERT INTO Volunteer (LastName, FirstName) VALUES ('Young', 'Yves')");
        f.db.insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn) VALUES ('Volunteer', ?, "
                    "'Keys not returned', 'Ask for the pantry keys back.', #3/1/2011#)",
                    {QString::number(volunteer)});
        ChildArea child;
        QMdiArea& area = child.area;
        auto* details = ClientFixture::open(QString::number(f.households[0]));
        QTRY_COMPARE(shownAlerts().subjects(), FourAlerts);

        auto* volunteers = Forms::get<frmVolunteerDetails>();
        volunteers->ViewRecord(QString::number(volunteer));
        QTRY_COMPARE(shownAlerts().recordID, QString::number(volunteer));
        QCOMPARE(shownAlerts().subjects(), QStringList{"Keys not returned"});

        QTest::mouseClick(ClientFixture::control(details, "FirstName"), Qt::LeftButton);
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[0]));
        QCOMPARE(shownAlerts().subjects(), FourAlerts);
        QVERIFY(shownAlerts().title.contains("Adams"));
        QCOMPARE(f.prompter.beeps, 3);

        // Back from a window without alerts, those it hid show again as they were.
        QMdiSubWindow* other = area.addSubWindow(new QLineEdit);
        other->show();
        area.setActiveSubWindow(other);
        QTRY_VERIFY(!shownAlerts().window);
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ChildWindows::Frame(details)));
        QTRY_COMPARE(shownAlerts().subjects(), FourAlerts);
        QCOMPARE(f.prompter.beeps, 3);
    }

    // A household deleted in the client table while client details, behind it, shows it: the
    // alerts of the table's record go with the row, those of the household the details now show
    // wait until the clerk comes back to them.
    void aRecordShownBehindHasItsAlertsShownWhenItComesToTheFront()
    {
        CounterFixture f;
        ChildArea child;
        QMdiArea& area = child.area;
        auto* details = ClientFixture::open(QString::number(f.households[0]));
        auto* table = Forms::get<frmClientGrid>();
        ChildWindows::Show(table);
        QTRY_COMPARE(shownAlerts().recordID, QString::number(f.households[0]));
        QCOMPARE(ChildWindows::Active(), table);

        f.prompter.answers << Prompter::Yes;
        ClientFixture::click(table, "cmdClientDelete");
        QCoreApplication::processEvents();
        QVERIFY(!shownAlerts().window);
        QCOMPARE(ChildWindows::Active(), table);

        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ChildWindows::Frame(details)));
        QTRY_COMPARE(shownAlerts().recordID, details->ClientID());
        QCOMPARE(shownAlerts().subjects(), FourAlerts);
    }

    // A window that fills the screen leaves the alerts no room beside it: they stand between its
    // fields, over none of them, none of its labels and none of its buttons, though the widest
    // free room, nearest to where they stand beside a window, holds a label.
    void betweenItsFieldsTheAlertsCoverNoLabel()
    {
        CounterFixture f;
        QWidget window;
        window.setObjectName(QStringLiteral("frmWide"));
        window.setGeometry(window.screen()->availableGeometry());
        auto* name = new QLineEdit(&window);
        name->setObjectName(QStringLiteral("txtData_1"));
        name->setGeometry(0, 0, window.width(), 30);
        auto* label = new QLabel(QStringLiteral("Comments:"), &window);
        label->setObjectName(QStringLiteral("lblLabels_9"));
        label->setGeometry(window.width() - 300, 60, 120, 20);
        auto* ok = new QPushButton(QStringLiteral("&OK"), &window);
        ok->setObjectName(QStringLiteral("cmdOK"));
        ok->setGeometry(0, window.height() - 40, window.width(), 40);
        window.show();
        CounterFixture::activate(&window);
        basTovaro::DisplayAlerts(QStringLiteral("Client"), QString::number(f.households[0]), &window);
        QTRY_VERIFY(shownAlerts().window);
        const QRect alerts = shownAlerts().window->frameGeometry();
        QVERIFY(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).contains(alerts));
        for (const QWidget* part : {static_cast<QWidget*>(name), static_cast<QWidget*>(label), static_cast<QWidget*>(ok)})
            QVERIFY2(!QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).intersects(alerts),
                     qPrintable(part->objectName() + " covered"));
        QCOMPARE(shownAlerts().subjects(), FourAlerts);
    }

    // Where the window stands: beside the window the user works in when there is room, else in
    // the largest room the screen leaves, over nothing it must not cover.
    void placement_data()
    {
        QTest::addColumn<QRect>("near");
        QTest::addColumn<QList<QRect>>("covered");
        QTest::addColumn<QRect>("placed"); // null: no place
        const QRect screen(0, 0, 1400, 900);
        const QRect window(100, 100, 600, 400);
        QTest::newRow("to the right, at its top") << window << QList<QRect>{window} << QRect(708, 100, 400, 300);
        QTest::newRow("below when the right is narrow")
            << QRect(100, 100, 1200, 400) << QList<QRect>{QRect(100, 100, 1200, 400)} << QRect(1000, 504, 400, 300);
        QTest::newRow("smaller, in the room there is")
            << QRect(0, 0, 1400, 700) << QList<QRect>{QRect(0, 0, 1400, 700)} << QRect(1000, 704, 400, 196);
        QTest::newRow("between fields")
            << QRect(0, 0, 1400, 900)
            << QList<QRect>{QRect(0, 0, 1400, 100), QRect(0, 800, 1400, 100), QRect(0, 100, 900, 700)}
            << QRect(1000, 104, 400, 300);
        QTest::newRow("no room") << QRect(0, 0, 1400, 900)
                                 << QList<QRect>{QRect(0, 0, 1400, 800), QRect(0, 800, 1200, 100)} << QRect();
    }
    void placement()
    {
        QFETCH(QRect, near);
        QFETCH(QList<QRect>, covered);
        QFETCH(QRect, placed);
        const std::optional<QRect> place =
            AlertPlacement::place({QRect(0, 0, 1400, 900), near, covered}, QSize(400, 300), QSize(240, 140));
        QCOMPARE(place.value_or(QRect()), placed);
        if (place)
            for (const QRect& taken : covered)
                QVERIFY(!place->intersects(taken));
    }
};

// On a screen of a counter's size, where the window the clerk works in leaves room beside it.
int main(int argc, char** argv)
{
    return ScreenOfSize::run<TestAlertWindow>(argc, argv, QSize(1400, 900));
}
#include "tst_alertwindow.moc"
