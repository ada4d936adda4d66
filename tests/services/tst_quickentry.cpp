// The quick-entry windows: what the grid lists, and what a committed row stores or refuses.
#include "ChooserScript.h"
#include "ClientFixture.h"
#include "TypeAhead.h"
#include "TestSql.h"

#include "basTovaroDisplayAlerts.h"
#include "core/Clock.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmQuickEntryFood.h"
#include "frmQuickEntryPayment.h"
#include "ui/grids/DataGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/controls/DateBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const QString Today = QStringLiteral("2011-03-05"); // the test clock's

// Three clients, the lists of types and a few service rows of today and yesterday:
// Adams (no Social Security number), Baker (one with a leading zero) with 2 bags of Groceries
// today and 7 yesterday, and a second row of 9 bags today; Carter (none on file) with 4 bags of
// Holiday today and a payment of Rent today.
struct QuickEntryFixture : ClientFixture {
    qint64 adams, baker, carter;

    QuickEntryFixture()
    {
        db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries'), ('Holiday')");
        db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent'), ('Utilities')");
        carter = client("Carter", "Dee", "3 Pine St", QString());
        adams = client("Adams", "Bob", "1 Elm St");
        baker = client("Baker", "Cal", "2 Oak St", "012345678");
        food(baker, Today, 1, 2);
        food(baker, "2011-03-04", 1, 7);
        food(baker, Today, 1, 9);
        food(carter, Today, 2, 4);
        db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, AmountRequested) "
                  "VALUES (?, ?, 1, 25, 30)",
                  {carter, Today});
    }

    void food(qint64 client, const QString& date, int type, int bags)
    {
        db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                  "VALUES (?, ?, ?, ?)",
                  {client, date, type, bags});
    }

    template <typename Window>
    Window* open()
    {
        auto* window = Forms::get<Window>();
        ChildWindows::Show(window);
        return window;
    }

    // The service rows of a client: "date type bags" or "date type paid|requested".
    QStringList foodOf(qint64 client)
    {
        return firstColumn(db.connection(),
                           QStringLiteral("SELECT Format$(FoodServiceDate, 'yyyy-mm-dd') & ' ' & FoodServiceTypeID & ' ' "
                                          "& NumberOfBags FROM FoodService WHERE ClientID = %1 ORDER BY FoodServiceID")
                               .arg(client));
    }
    QStringList paymentsOf(qint64 client)
    {
        return firstColumn(db.connection(),
                           QStringLiteral("SELECT Format$(PaymentDate, 'yyyy-mm-dd') & ' ' & PaymentsTypeID & ' ' & "
                                          "AmountPaid & '|' & AmountRequested FROM Payments WHERE ClientID = %1 "
                                          "ORDER BY PaymentID")
                               .arg(client));
    }
    QString clientRow(qint64 client)
    {
        return firstColumn(db.connection(),
                           QStringLiteral("SELECT LastName & ' ' & FirstName & ' ' & SocialSecurityNumber FROM Client "
                                          "WHERE ClientID = %1")
                               .arg(client))
            .value(0);
    }
};

// Gives the window the keyboard, as the user's click into it does.
void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

DataGrid* gridOf(QWidget* window)
{
    return ClientFixture::child<DataGrid>(window, "SSDBGrid");
}

// The editor that is open on the current cell.
QLineEdit* cellEditor(DataGrid* grid)
{
    grid->editCurrentCell();
    for (QLineEdit* line : grid->viewport()->findChildren<QLineEdit*>())
        if (line->isVisible())
            return line;
    qFatal("no cell editor is open");
}

// What the user types into the cell over its text, or pastes ("paste:" text); an empty text
// clears it.
void type(DataGrid* grid, int row, const QString& column, const QString& text)
{
    const int col = grid->columnIndex(column);
    if (col < 0)
        qFatal("no column %s", qPrintable(column));
    grid->setCurrentCell(row, col);
    QLineEdit* line = cellEditor(grid);
    line->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(line, Qt::Key_Delete);
    } else if (text.startsWith("paste:")) {
        QGuiApplication::clipboard()->setText(text.mid(6));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(line, text);
    }
}

// Each "Column=text" in turn, in one row.
void type(DataGrid* grid, int row, const QStringList& edits)
{
    for (const QString& edit : edits)
        type(grid, row, edit.section(QLatin1Char('='), 0, 0), edit.section(QLatin1Char('='), 1));
}

int rowOf(DataGrid* grid, qint64 client)
{
    for (int row = 0; row < grid->rows(); ++row)
        if (grid->cellText(row, 0) == QString::number(client))
            return row;
    return -1;
}

// The cells of a row from column 1, joined by "|".
QString cells(DataGrid* grid, int row)
{
    QStringList texts;
    for (int col = 1; col < grid->cols(); ++col)
        texts << grid->cellText(row, col);
    return texts.join(QLatin1Char('|'));
}

QStringList boxes(const FakePrompter& prompter)
{
    QStringList shown;
    for (const FakePrompter::Message& message : prompter.messages)
        shown << message.title + QStringLiteral(": ") + message.text;
    return shown;
}

// The clients whose alerts the window asks to show, in order, while it lives.
struct AlertsAsked {
    QStringList keys;
    AlertsAsked()
    {
        basTovaro::setAlertDisplay([this](const QString&, const QString& key) { keys << key; });
    }
    ~AlertsAsked() { basTovaro::setAlertDisplay({}); }
    AlertsAsked(const AlertsAsked&) = delete;
    AlertsAsked& operator=(const AlertsAsked&) = delete;
};

} // namespace

class TestQuickEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On opening: today's date and the first type; every client by last name with the bags of
    // the first of its rows of today and that type; the cursor in the first client's bags.
    // Numbers keep their leading zeros; the number that stands for none shows blank.
    void opensOnTodayAndTheFirstType()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);

        QCOMPARE(window->windowTitle(), "Quick Entry - Food Service");
        QCOMPARE(ClientFixture::child<DateBox>(window, "dtpServiceDate")->date(), Clock::today());
        QCOMPARE(ClientFixture::child<QComboBox>(window, "cboServiceType")->currentText(), "Groceries");
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(cells(grid, 0), "|Adams|Bob||1 Elm St|Noblesville|IN|||");
        QCOMPARE(cells(grid, 1), "2|Baker|Cal||2 Oak St|Noblesville|IN||012-34-5678|");
        QCOMPARE(cells(grid, 2), "|Carter|Dee||3 Pine St|Noblesville|IN|||");
        QCOMPARE(grid->cellText(0, 0), QString::number(f.adams));
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(window->focusWidget(), grid);
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(basTovaro::gintOpenFormCount, 1);

        auto* payments = f.open<frmQuickEntryPayment>();
        DataGrid* paid = gridOf(payments);
        QCOMPARE(paid->caption(1), "Amt Paid");
        QCOMPARE(paid->cellText(2, 1), "25");
        QCOMPARE(paid->model()->index(2, 1).data().toString(), "$25.00");
        QCOMPARE(paid->model()->index(2, 2).data().toString(), "$30.00");
    }

    // What a commit stores, by the cells the user changed, and what it refuses.
    void commitOutcomes_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("client"); // whose row is edited
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("stored"); // the client's service rows afterwards
        QTest::addColumn<QStringList>("messages");

        const QStringList none;
        const QString refused = QStringLiteral("Data Entry Error: ");
        QTest::newRow("bags for a client without a row: a row of today and the type")
            << false << "adams" << QStringList{"Bags=3"} << QStringList{Today + " 1 3"} << none;
        QTest::newRow("bags changed: the first row of the day, the second untouched")
            << false << "baker" << QStringList{"Bags=5"} << QStringList{Today + " 1 5", "2011-03-04 1 7", Today + " 1 9"}
            << none;
        QTest::newRow("bags cleared: that row goes")
            << false << "baker" << QStringList{"Bags="} << QStringList{"2011-03-04 1 7", Today + " 1 9"} << none;
        QTest::newRow("bags typed and cleared on a client without a row: nothing")
            << false << "adams" << QStringList{"Bags=3", "Bags="} << none << none;
        QTest::newRow("no bags: a row of 0") << false << "adams" << QStringList{"Bags=0"} << QStringList{Today + " 1 0"}
                                             << none;
        QTest::newRow("bags not a number") << false << "adams" << QStringList{"Bags=abc"} << none
                                           << QStringList{refused + "'Bags' must be numeric."};
        QTest::newRow("half a bag") << false << "baker" << QStringList{"Bags=2.5"}
                                    << QStringList{Today + " 1 2", "2011-03-04 1 7", Today + " 1 9"}
                                    << QStringList{refused + "'Bags' must be a whole number."};
        QTest::newRow("amounts on a new row, as money or plain")
            << true << "adams" << QStringList{"Amt Paid=$1,234.50", "Amt Req=12"} << QStringList{Today + " 1 1234.5|12"}
            << none;
        QTest::newRow("one amount on a new row: the other stays empty")
            << true << "adams" << QStringList{"Amt Req=40"} << QStringList{Today + " 1 |40"} << none;
        QTest::newRow("one amount emptied: the row stays, that amount empty")
            << true << "carter" << QStringList{"Amt Paid="} << QStringList{Today + " 1 |30"} << none;
        QTest::newRow("both amounts emptied: the row goes")
            << true << "carter" << QStringList{"Amt Paid=", "Amt Req="} << none << none;
        QTest::newRow("an amount not a number")
            << true << "carter" << QStringList{"Amt Paid=10", "Amt Req=1O"} << QStringList{Today + " 1 25|30"}
            << QStringList{refused + "'Amt Req' must be numeric."};
        const QString negative = QStringLiteral(" cannot be negative.");
        QTest::newRow("an amount below zero")
            << true << "adams" << QStringList{"Amt Paid=-25"} << none << QStringList{refused + "'Amt Paid'" + negative};
        QTest::newRow("an amount below zero, the sign after the dollar")
            << true << "carter" << QStringList{"Amt Req=$-5"} << QStringList{Today + " 1 25|30"}
            << QStringList{refused + "'Amt Req'" + negative};
        QTest::newRow("an amount below zero, pasted")
            << true << "carter" << QStringList{"Amt Paid=paste:-$25.00"} << QStringList{Today + " 1 25|30"}
            << QStringList{refused + "'Amt Paid'" + negative};
        QTest::newRow("a fraction of a cent")
            << true << "adams" << QStringList{"Amt Paid=12.345"} << none
            << QStringList{refused + "'Amt Paid' cannot have more than two decimal places."};
        QTest::newRow("an amount in an exponent's form")
            << true << "adams" << QStringList{"Amt Req=1e3"} << none << QStringList{refused + "'Amt Req' must be numeric."};
        QTest::newRow("an amount in an exponent's form, pasted")
            << true << "adams" << QStringList{"Amt Paid=paste:1e9"} << none
            << QStringList{refused + "'Amt Paid' must be numeric."};
        QTest::newRow("an amount to the cent, pasted as shown")
            << true << "adams" << QStringList{"Amt Paid=paste:$1,000.10"} << QStringList{Today + " 1 1000.1|"} << none;
        QTest::newRow("a Social Security number short of a digit")
            << false << "adams" << QStringList{"Bags=1", "SSN=12345678"} << none
            << QStringList{refused + "'SSN' must be 9 characters."};
    }
    void commitOutcomes()
    {
        QFETCH(bool, payment);
        QFETCH(QString, client);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, messages);
        QuickEntryFixture f;
        const qint64 key = client == "adams" ? f.adams : client == "baker" ? f.baker : f.carter;
        QuickEntryWindow* window = payment ? static_cast<QuickEntryWindow*>(f.open<frmQuickEntryPayment>())
                                           : f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        const int row = rowOf(grid, key);
        type(grid, row, edits);
        const QString typed = cells(grid, row);
        QVERIFY(window->DataChanged());
        QVERIFY(f.main.buttons["Save"]);

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), messages);
        QCOMPARE(payment ? f.paymentsOf(key) : f.foodOf(key), stored);
        const bool accepted = messages.isEmpty();
        QCOMPARE(f.main.status, accepted ? "Record updated." : "");
        // A refused row keeps every cell the user typed, for correction.
        QCOMPARE(cells(grid, row), typed);
        QCOMPARE(window->DataChanged(), !accepted);
        QCOMPARE(f.main.buttons["Save"], !accepted);
        QCOMPARE(grid->currentRow(), row);
    }

    // Amounts an older version stored (below zero, a fraction of a cent) show as stored and stay
    // so when another cell of the row is changed: only the changed cells are written.
    void storedAmountsStayWhenAnotherCellChanges_data()
    {
        QTest::addColumn<QString>("paid"); // the stored amounts, SQLite literals
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("shown"); // Amt Paid|Amt Req as the grid shows them
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("stored");
        QTest::newRow("-25 paid, requested typed") << "-25" << "30" << "-$25.00|$30.00" << QStringList{"Amt Req=40"}
                                                 << "-25|40";
        QTest::newRow("12.345 paid, requested typed") << "12.345" << "30" << "$12.345|$30.00"
                                                    << QStringList{"Amt Req=40"} << "12.345|40";
        QTest::newRow("-5 requested, paid typed") << "25" << "-5" << "$25.00|-$5.00" << QStringList{"Amt Paid=26"}
                                                << "26|-5";
        QTest::newRow("-25 paid, requested emptied") << "-25" << "30" << "-$25.00|$30.00" << QStringList{"Amt Req="}
                                                   << "-25|";
        QTest::newRow("-25 paid, the name changed") << "-25" << "12.345" << "-$25.00|$12.345"
                                                  << QStringList{"Last Name=Carter-Dunn"} << "-25|12.345";
    }
    void storedAmountsStayWhenAnotherCellChanges()
    {
        QFETCH(QString, paid);
        QFETCH(QString, requested);
        QFETCH(QString, shown);
        QFETCH(QStringList, edits);
        QFETCH(QString, stored);
        QuickEntryFixture f;
        f.db.connection().executeScript(TestSql::of(
            QStringLiteral("UPDATE Payments SET AmountPaid = %1, AmountRequested = %2").arg(paid, requested)));
        auto* window = f.open<frmQuickEntryPayment>();
        DataGrid* grid = gridOf(window);
        const int row = rowOf(grid, f.carter);
        QCOMPARE(grid->model()->index(row, 1).data().toString() + "|" + grid->model()->index(row, 2).data().toString(),
                 shown);
        type(grid, row, edits);

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(f.paymentsOf(f.carter), QStringList{Today + " 1 " + stored});
    }

    // Changed client cells are written as typed (the Social Security number as its digits);
    // the cells left alone are not, so a number with a leading zero stays as stored.
    void clientCellsAreWrittenWhenChanged()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryPayment>();
        DataGrid* grid = gridOf(window);
        type(grid, rowOf(grid, f.baker), {"First Name=Calvin", "Amt Paid=5"});
        type(grid, rowOf(grid, f.adams), "SSN", "987654321"); // leaving Baker's row commits it
        window->SaveCurrentRecord();

        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.clientRow(f.baker), "Baker Calvin 012345678");
        QCOMPARE(f.paymentsOf(f.baker), QStringList{Today + " 1 5|"});
        QCOMPARE(f.clientRow(f.adams), "Adams Bob 987654321");
        QCOMPARE(f.paymentsOf(f.adams), QStringList{});
        QCOMPARE(grid->cellText(rowOf(grid, f.adams), grid->columnIndex("SSN")), "987-65-4321");
    }

    // The duplicate check runs at every commit, also when only the bags changed: Accept saves,
    // Cancel keeps the row's cells, Go To drops them and selects the chosen client's row.
    void duplicateChooserAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("bagsShown");
        QTest::addColumn<bool>("onTwin"); // the twin's row is current afterwards
        QTest::newRow("Accept") << "Accept" << QStringList{Today + " 1 6"} << "6" << false;
        QTest::newRow("Cancel") << "Cancel" << QStringList{} << "6" << false;
        QTest::newRow("closed") << "Close" << QStringList{} << "6" << false;
        QTest::newRow("Go To Selected Client") << "GoTo 1" << QStringList{} << "" << true;
    }
    void duplicateChooserAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, stored);
        QFETCH(QString, bagsShown);
        QFETCH(bool, onTwin);
        QuickEntryFixture f;
        // Abbott lives where Adams does, the address written in capitals.
        const qint64 twin = f.client("Abbott", "Ann", "1 ELM ST");
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        const int row = rowOf(grid, f.adams);
        type(grid, row, "Bags", "6");
        ChooserScript chooser({answer});

        const bool committed = grid->commitRow();

        QCOMPARE(chooser.shown.size(), 1);
        QCOMPARE(chooser.shown[0].caption, "Duplicate Address");
        QCOMPARE(chooser.shown[0].rows, QStringList{"1 Abbott Ann"});
        QCOMPARE(committed, answer == "Accept");
        QCOMPARE(f.foodOf(f.adams), stored);
        QCOMPARE(f.foodOf(twin), QStringList{});
        QCOMPARE(grid->cellText(row, 1), bagsShown);
        QCOMPARE(grid->currentRow(), onTwin ? rowOf(grid, twin) : row);
        QCOMPARE(window->DataChanged(), answer == "Cancel" || answer == "Close");
    }

    // The add row takes a new client: its cells and bags are stored, the grid is filled anew,
    // and the cursor waits on the emptied add row. A service with no client cell there has no
    // client to belong to: typed, it is refused with a beep; pasted, the commit says so once and
    // drops it; Esc drops it; emptied again, the row goes without a word.
    void addRowTakesANewClient()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        const int addRow = grid->rows();
        type(grid, addRow, {"Bags=2"});
        QCOMPARE(f.prompter.beeps, 1);
        QCOMPARE(grid->cellText(addRow, 1), "");
        QCOMPARE(grid->rows(), 3);
        QVERIFY(!window->DataChanged());

        type(grid, addRow, {"Bags=paste:2"});
        QTest::keyClick(cellEditor(grid), Qt::Key_Return);
        QCOMPARE(boxes(f.prompter), QStringList{"Required Field Empty: Enter the new client's name (or another of the "
                                                "client's cells) before the service."});
        QCOMPARE(f.db.count("Client"), 3);
        QCOMPARE(f.db.count("FoodService"), 4);
        QCOMPARE(grid->currentRow(), addRow);
        QCOMPARE(grid->cellText(addRow, 1), "");
        QVERIFY(!window->DataChanged());
        grid->setCurrentCell(0, 1);
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(f.prompter.messages.size(), 1);

        type(grid, addRow, {"Bags=paste:4"});
        QTest::keyClick(cellEditor(grid), Qt::Key_Escape);
        QCOMPARE(grid->cellText(addRow, 1), "");
        QCOMPARE(grid->rows(), 3);
        QVERIFY(!window->DataChanged());
        type(grid, addRow, {"Last Name=Zed", "Last Name="});
        grid->setCurrentCell(0, 1);
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(f.prompter.messages.size(), 1);

        f.prompter.clear();
        type(grid, addRow, {"Last Name=Aaron", "SSN=001234567", "Bags=2"});
        QTest::keyClick(cellEditor(grid), Qt::Key_Return);

        QVERIFY(f.prompter.messages.isEmpty());
        const QStringList added = firstColumn(f.db.connection(), "SELECT ClientID FROM Client WHERE LastName = 'Aaron'");
        QCOMPARE(added.size(), 1);
        QCOMPARE(f.clientRow(added[0].toLongLong()), "Aaron  001234567");
        QCOMPARE(f.foodOf(added[0].toLongLong()), QStringList{Today + " 1 2"});
        QCOMPARE(f.main.status, "Record added.");
        QCOMPARE(grid->rows(), 4);
        QCOMPARE(cells(grid, 0), "2|Aaron|||||||001-23-4567|");
        QVERIFY(grid->isAddRow());
        QCOMPARE(grid->currentRow(), 4);
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(cells(grid, 4), "|||||||||");
        QVERIFY(!window->DataChanged());
    }

    // Households typed one after the other on the add row, as from a sign-in sheet, the name
    // first, become new clients each; the clients listed before are left as they were.
    void newHouseholdsTypedOneAfterTheOther()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        activate(window);
        DataGrid* grid = gridOf(window);
        const QStringList before{f.clientRow(f.adams), f.clientRow(f.baker), f.clientRow(f.carter)};
        grid->setCurrentCell(grid->rows(), 1);

        TypeAhead::type("Tab Okafor Tab Chidi Shift+Tab Shift+Tab 4 Enter Tab Mensah Tab Ama Shift+Tab Shift+Tab 3 Enter");

        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.prompter.beeps, 0);
        QCOMPARE(firstColumn(f.db.connection(), "SELECT LastName & ' ' & FirstName & ' ' & NumberOfBags FROM Client "
                                                "INNER JOIN FoodService ON FoodService.ClientID = Client.ClientID "
                                                "WHERE Client.ClientID > " + QString::number(f.baker) +
                                                " ORDER BY Client.ClientID"),
                 (QStringList{"Okafor Chidi 4", "Mensah Ama 3"}));
        QCOMPARE((QStringList{f.clientRow(f.adams), f.clientRow(f.baker), f.clientRow(f.carter)}), before);
        QCOMPARE(f.foodOf(f.adams), QStringList{});
        QCOMPARE(f.foodOf(f.baker), (QStringList{Today + " 1 2", "2011-03-04 1 7", Today + " 1 9"}));
        QCOMPARE(grid->rows(), 5);
        QVERIFY(grid->isAddRow());
        QCOMPARE(grid->currentCol(), 1);
    }

    // With a rule that pops up for every client, bags typed row after row at a typist's pace
    // land on the rows they were typed in: the pop-ups take none of the keys.
    void alertsTakeNoneOfTheKeys()
    {
        QuickEntryFixture f;
        f.db.insert("INSERT INTO AlertRule (Subject, [Table], Active, CreatedOn, SQL) VALUES ('Served this week', "
                    "'Client', True, #3/1/2011#, 'SELECT Client.LastName AS [Last Name] FROM Client WHERE "
                    "(Client.City = ''Noblesville'')')");
        basTovaro::createQueryObjects();
        auto* window = f.open<frmQuickEntryFood>();
        activate(window);
        basTovaro::setAlertDisplay(basTovaro::ShowAlerts);
        const auto uninstall = qScopeGuard([] {
            basTovaro::setAlertDisplay({});
            basTovaro::releaseQueryObjects();
        });
        DataGrid* grid = gridOf(window);
        QCOMPARE(grid->currentRow(), 0);

        TypeAhead::type("7 Enter 8 Enter 9 Enter");

        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 1 7"});
        QCOMPARE(f.foodOf(f.baker), (QStringList{Today + " 1 8", "2011-03-04 1 7", Today + " 1 9"}));
        QCOMPARE(f.foodOf(f.carter), (QStringList{Today + " 2 4", Today + " 1 9"}));
        // The grid kept the keyboard; on the new row, which has no household, the alerts are gone.
        QCOMPARE(QApplication::activeWindow(), window);
        QVERIFY(grid->isAddRow());
        QVERIFY(!Forms::find("AlertWindow"));
    }

    // Brought forward again after the clerk worked in another window, by the Window menu or a
    // click on its title, the window hands the keys typed next to the grid, never to the date.
    void comingBackTheKeysGoToTheGrid()
    {
        QuickEntryFixture f;
        QMdiArea area;
        area.resize(1000, 700);
        ChildWindows::SetArea(&area);
        const auto unset = qScopeGuard([] { ChildWindows::SetArea(nullptr); });
        area.show();
        activate(&area);
        auto* window = f.open<frmQuickEntryFood>();
        QMdiSubWindow* other = area.addSubWindow(new QLineEdit);
        other->show();
        const auto leave = [&] {
            area.setActiveSubWindow(other);
            other->widget()->setFocus();
        };

        leave();
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ChildWindows::Frame(window)));
        TypeAhead::type("1 Enter");
        leave();
        ChildWindows::Frame(window)->setFocus(Qt::MouseFocusReason);
        TypeAhead::type("3 Enter");

        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 1 1"});
        QCOMPARE(f.foodOf(f.baker), (QStringList{Today + " 1 3", "2011-03-04 1 7", Today + " 1 9"}));
        QCOMPARE(window->findChild<DateBox*>("dtpServiceDate")->date(), Clock::today());
    }

    // Every key of the grid's own movement keeps the keyboard in the grid, from a cell being
    // typed into on any row, the add row and a new client typed there included: the key after it
    // lands in the grid, never in the main window's search bar.
    void movementKeysKeepTheKeyboardInTheGrid_data()
    {
        QTest::addColumn<QString>("start"); // "first", "last" (the last client's last cell), "add", "add end", "typed"
        QTest::addColumn<QString>("key");
        for (const char* start : {"first", "last", "add", "add end", "typed"})
            for (const char* key : {"Right", "Left", "Up", "Down", "Home", "End", "Ctrl+Home", "Ctrl+End", "Tab",
                                    "Shift+Tab", "PageUp", "PageDown"})
                QTest::addRow("%s, %s", start, key) << start << key;
    }
    void movementKeysKeepTheKeyboardInTheGrid()
    {
        QFETCH(QString, start);
        QFETCH(QString, key);
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        activate(window);
        DataGrid* grid = gridOf(window);
        const bool onAddRow = start.startsWith("add") || start == "typed";
        grid->setCurrentCell(onAddRow ? grid->rows() : grid->rows() - 1,
                             start == "first" || start == "add" || start == "typed" ? 1 : grid->cols() - 1);
        if (start == "first")
            grid->setCurrentCell(0, 1);
        grid->setFocus();
        grid->editCurrentCell();
        if (start == "typed")
            TypeAhead::type("Okafor");

        TypeAhead::type(key);

        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
        QCOMPARE(f.main.searchForFocused, 0);
        // A key typed next stays on the row, also in a cell that takes none (the key).
        const int row = grid->currentRow();
        TypeAhead::type("3");
        QCOMPARE(grid->currentRow(), row);
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    }

    // From the grid, Alt and a menu's letter opens that menu (Alt+R the Reports menu, not
    // Refresh, which would ask about the bags being typed); a letter no menu has still presses
    // the window's button (Alt+L, Load).
    void menuLettersOpenTheMenusFromTheGrid()
    {
        QuickEntryFixture f;
        QMainWindow main;
        QMenu* reports = main.menuBar()->addMenu(QStringLiteral("&Reports"));
        reports->addAction(QStringLiteral("Client List"));
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1000, 700);
        ChildWindows::SetArea(area);
        const auto unset = qScopeGuard([] { ChildWindows::SetArea(nullptr); });
        main.show();
        activate(&main);
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        TypeAhead::type("5");
        QVERIFY(window->DataChanged());

        TypeAhead::type("Alt+R");
        QTRY_VERIFY(reports->isVisible());
        QVERIFY(f.prompter.messages.isEmpty());
        // Escape closes the menu and leaves the menu bar; the keyboard is back in the cell.
        TypeAhead::type("Escape Escape");
        QVERIFY(!reports->isVisible());
        TypeAhead::type("7");
        QCOMPARE(grid->text(1), "57");

        grid->setFocus();
        f.prompter.answers << Prompter::Cancel;
        TypeAhead::type("Alt+L");
        QTRY_COMPARE(f.prompter.titles(), QStringList{"Save Record?"});
    }

    // Enter commits a changed row and moves to the bags of the next; on an unchanged row it
    // does nothing; on a refused row it stays.
    void enterCommitsAndMovesOn()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        type(grid, 0, "Bags", "1");
        QTest::keyClick(cellEditor(grid), Qt::Key_Return);
        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 1 1"});
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentCol(), 1);

        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentRow(), 1);

        type(grid, 1, "Bags", "x");
        QTest::keyClick(cellEditor(grid), Qt::Key_Return);
        QCOMPARE(boxes(f.prompter), QStringList{"Data Entry Error: 'Bags' must be numeric."});
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->cellText(1, 1), "x");
        QVERIFY(window->DataChanged());
    }

    // A row is stored whole or not at all: when the service row cannot be written, the client's
    // cells are not either, the failure is reported once nothing holds the file, and the row keeps
    // what was typed.
    void failedSaveStoresNothing()
    {
        QuickEntryFixture f;
        f.db.connection().execute("CREATE TRIGGER Refuse BEFORE INSERT ON FoodService "
                                  "BEGIN SELECT RAISE(ABORT, 'The disk is full.'); END");
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        type(grid, 0, {"Last Name=Adamson", "Bags=3"});
        // The box comes once the row's transaction has ended: another program saves meanwhile.
        const std::unique_ptr<Connection> otherProgram = Connection::open(f.db.path());
        bool otherProgramSaved = false;
        f.prompter.whileShown = [&] {
            try {
                otherProgram->execute("UPDATE Client SET Comments = 'Called' WHERE ClientID = ?", {f.adams});
                otherProgramSaved = true;
            } catch (const TovaroError&) {
            }
        };

        window->SaveCurrentRecord();

        QVERIFY(otherProgramSaved);
        f.prompter.whileShown = nullptr;
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.prompter.texts()[0].contains("The disk is full."));
        QCOMPARE(f.clientRow(f.adams), "Adams Bob 000000000");
        QCOMPARE(f.main.status, "");
        QCOMPARE(cells(grid, 0), "3|Adamson|Bob||1 Elm St|Noblesville|IN|||");
        QVERIFY(window->DataChanged());

        // Once the cause is gone, the same row saves.
        f.db.connection().execute("DROP TRIGGER Refuse");
        f.prompter.clear();
        window->SaveCurrentRecord();
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.clientRow(f.adams), "Adamson Bob 000000000");
        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 1 3"});
    }

    // A row an older version or another tool stored with a time of day is the day's row: its
    // bags show, and a change is stored on it rather than on a second row.
    void aRowStoredWithATimeOfDayIsTheDays()
    {
        QuickEntryFixture f;
        f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) VALUES (?, ?, 1, 2)",
                    {f.adams, Today + " 10:30:00"});
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        QCOMPARE(grid->cellText(0, 1), "2");
        type(grid, 0, "Bags", "5");
        window->SaveCurrentRecord();
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 1 5"});
    }

    // Bags typed for a household another program deleted meanwhile: the box names what is gone,
    // nothing is stored, and the row keeps what was typed.
    void bagsOfAHouseholdDeletedElsewhereAreRefusedInWords()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        Connection::open(f.db.path())->execute("DELETE FROM Client WHERE ClientID = ?", {f.adams});
        type(grid, 0, "Bags", "3");

        window->SaveCurrentRecord();

        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.prompter.texts()[0].contains("This row belongs to a Client record that is no longer on file (another program may "
                                               "have deleted it), so it could not be saved."));
        QCOMPARE(f.foodOf(f.adams), QStringList{});
        QCOMPARE(grid->cellText(0, 1), "3");
    }

    // Closing, Load, Refresh, sorting, a filter and a change of the type ask before a row's edits
    // are dropped: Yes commits (and stops when the commit is refused), No drops them, Cancel
    // stays (and puts the type back: the rows are saved under the one they were typed for).
    void unsavedRowIsAskedFor_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("bags");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("done");      // the window closed, or the grid was filled anew
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown"); // the bags cell afterwards
        const int yes = Prompter::Yes, no = Prompter::No, cancel = Prompter::Cancel;
        const QStringList saved{Today + " 1 4"};
        QTest::newRow("close, Yes") << "close" << "4" << yes << true << saved << "";
        QTest::newRow("close, Yes, refused: stays open") << "close" << "z" << yes << false << QStringList{} << "z";
        QTest::newRow("close, No") << "close" << "4" << no << true << QStringList{} << "";
        QTest::newRow("close, Cancel") << "close" << "4" << cancel << false << QStringList{} << "4";
        QTest::newRow("Load, Yes") << "cmdLoad" << "4" << yes << true << saved << "4";
        QTest::newRow("Load, No") << "cmdLoad" << "4" << no << true << QStringList{} << "";
        QTest::newRow("Refresh, Cancel") << "cmdRefresh" << "4" << cancel << false << QStringList{} << "4";
        QTest::newRow("Refresh, Yes, refused") << "cmdRefresh" << "z" << yes << false << QStringList{} << "z";
        QTest::newRow("sort, No") << "sort" << "4" << no << true << QStringList{} << "";
        QTest::newRow("filter, Cancel") << "filter" << "4" << cancel << false << QStringList{} << "4";
        QTest::newRow("type, Yes: saved under the former type") << "type" << "4" << yes << true << saved << "";
        QTest::newRow("type, No") << "type" << "4" << no << true << QStringList{} << "";
        QTest::newRow("type, Cancel") << "type" << "4" << cancel << false << QStringList{} << "4";
    }
    void unsavedRowIsAskedFor()
    {
        QFETCH(QString, action);
        QFETCH(QString, bags);
        QFETCH(int, answer);
        QFETCH(bool, done);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        auto* types = ClientFixture::child<QComboBox>(window, "cboServiceType");
        type(grid, 0, "Bags", bags);
        f.prompter.answers << Prompter::Answer(answer);

        if (action == "close") {
            window->close();
        } else if (action == "sort") {
            emit grid->headClick(grid->columnIndex("Last Name"));
            window->SortColumn(2);
        } else if (action == "filter") {
            window->setSQL("SELECT * FROM Client WHERE LastName = 'Baker'");
            window->ExecuteSQL();
        } else if (action == "type") {
            types->setCurrentIndex(1);
        } else {
            ClientFixture::click(window, action);
        }

        QCOMPARE(f.prompter.titles().value(0), "Save Record?");
        QCOMPARE(f.prompter.texts().value(0), "Current record has changed. Do you want to save it?");
        QCOMPARE(f.foodOf(f.adams), stored);
        if (action == "close") {
            QCOMPARE(Forms::find("frmQuickEntryFood") == nullptr, done);
            if (!done)
                QCOMPARE(grid->cellText(0, 1), shown);
            return;
        }
        QCOMPARE(grid->rows(), action == "filter" && done ? 1 : 3);
        QCOMPARE(grid->cellText(rowOf(grid, f.adams), 1), shown);
        QCOMPARE(types->currentText(), action == "type" && done ? "Holiday" : "Groceries");
        QCOMPARE(grid->cellText(rowOf(grid, f.carter), 1), action == "type" && done ? "4" : "");
        QCOMPARE(window->DataChanged(), !done);
        QCOMPARE(window->windowTitle(), "Quick Entry - Food Service");
    }

    // The date typed a key at a time over the one shown, at a clerk's pace: nothing is read again
    // while it is typed, also once the text is a whole date ("3/04/2011" from "3/04/201"); it is
    // read once, when the date is entered: Enter sends the keyboard to the first row's bags and
    // shows that client's alerts, Tab goes on to the type list with the rows read.
    void dateTypedKeyByKeyReloadsOnceEntered_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Tab") << "Tab";
    }
    void dateTypedKeyByKeyReloadsOnceEntered()
    {
        QFETCH(QString, entered);
        QuickEntryFixture f;
        AlertsAsked alerts;
        auto* window = f.open<frmQuickEntryFood>();
        activate(window);
        DataGrid* grid = gridOf(window);
        auto* date = ClientFixture::child<DateBox>(window, "dtpServiceDate");
        grid->setCurrentCell(rowOf(grid, f.carter), 1);
        alerts.keys.clear();

        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() / 3, date->height() / 2));
        TypeAhead::type("3/04/201");
        QVERIFY(alerts.keys.isEmpty());
        QCOMPARE(QApplication::focusWidget(), date);
        TypeAhead::type("1");
        QVERIFY(alerts.keys.isEmpty());
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(grid->cellText(rowOf(grid, f.baker), 1), "2");

        TypeAhead::type(entered);
        QCOMPARE(alerts.keys, QStringList{QString::number(f.adams)});
        QCOMPARE(date->text(), "03/04/2011");
        QCOMPARE(grid->cellText(rowOf(grid, f.baker), 1), "7");
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(QApplication::focusWidget() == date, false);
        if (entered == "Tab")
            QCOMPARE(QApplication::focusWidget(), ClientFixture::child<QComboBox>(window, "cboServiceType"));
        TypeAhead::type(entered == "Tab" ? "Tab 5 Enter" : "5 Enter");
        QCOMPARE(f.foodOf(f.adams), QStringList{"2011-03-04 1 5"});
        QCOMPARE(alerts.keys, (QStringList{QString::number(f.adams), QString::number(f.baker)}));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The date and type changed by keys at a clerk's quickest, from a row of the grid, then bags
    // typed row after row: each lands on its row, in order from the first, under the new date and
    // type, and nothing is stored anywhere else (the add row stays empty).
    void criteriaChangedByKeysThenBags_data()
    {
        QTest::addColumn<QString>("start"); // "date" (a click into it) or "type" (the keyboard in the type list)
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("stored"); // Adams's, Baker's and Carter's rows, "|" between them
        const QString baker = Today + " 1 2|2011-03-04 1 7|" + Today + " 1 9";
        const QString carter = Today + " 2 4";
        QTest::newRow("date Tab, Escape Down Tab in the type list")
            << "date" << "3/04/2011 Tab Escape Down Tab 1 Enter 2 Enter 3 Enter"
            << QStringList{"2011-03-04 2 1", baker + "|2011-03-04 2 2", carter + "|2011-03-04 2 3"};
        QTest::newRow("date Enter")
            << "date" << "3/04/2011 Enter 1 Enter 2 Enter 3 Enter"
            << QStringList{"2011-03-04 1 1", Today + " 1 2|2011-03-04 1 2|" + Today + " 1 9", carter + "|2011-03-04 1 3"};
        QTest::newRow("type Down Enter") << "type" << "Down Enter 1 Enter 2 Enter 3 Enter"
                                         << QStringList{Today + " 2 1", baker + "|" + Today + " 2 2", Today + " 2 3"};
        QTest::newRow("type Down Down Up Tab") << "type" << "Down Down Up Tab 1 Enter 5 Enter"
                                               << QStringList{Today + " 1 1", Today + " 1 5|2011-03-04 1 7|" + Today + " 1 9", carter};
    }
    void criteriaChangedByKeysThenBags()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QStringList, stored);
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        activate(window);
        DataGrid* grid = gridOf(window);
        // The clerk was typing in the last row.
        grid->setCurrentCell(rowOf(grid, f.carter), 1);
        ClientFixture::child<QComboBox>(window, "cboServiceType")->setFocus(Qt::BacktabFocusReason);
        if (start == "date") {
            auto* date = ClientFixture::child<DateBox>(window, "dtpServiceDate");
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() / 3, date->height() / 2));
        }

        TypeAhead::type(keys, 40, [] {});

        QCOMPARE((QStringList{f.foodOf(f.adams).join('|'), f.foodOf(f.baker).join('|'), f.foodOf(f.carter).join('|')}),
                 stored);
        QCOMPARE(f.db.count("Client"), 3);
        QCOMPARE(grid->rows(), 3);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A type chosen with the keys in the closed list shows that type's rows at once, the first
    // row current and marked, while the keyboard stays in the list for the next key; one picked
    // from the dropped list with the mouse sends the keyboard on to the first row's bags.
    void aTypeChosenShowsItsRowsAtOnce()
    {
        QuickEntryFixture f;
        AlertsAsked alerts;
        auto* window = f.open<frmQuickEntryFood>();
        activate(window);
        DataGrid* grid = gridOf(window);
        auto* types = ClientFixture::child<QComboBox>(window, "cboServiceType");
        grid->setCurrentCell(rowOf(grid, f.carter), 1);
        types->setFocus(Qt::BacktabFocusReason);
        alerts.keys.clear();

        TypeAhead::type("Down");

        QCOMPARE(types->currentText(), "Holiday");
        QCOMPARE(QApplication::focusWidget(), types);
        QCOMPARE(grid->cellText(rowOf(grid, f.carter), 1), "4");
        QCOMPARE(grid->cellText(rowOf(grid, f.baker), 1), "");
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), basTovaro::RowMarker);
        QCOMPARE(grid->model()->headerData(rowOf(grid, f.carter), Qt::Vertical).toString(), QString());
        QCOMPARE(alerts.keys, QStringList{QString::number(f.adams)});

        TypeAhead::type("Up");
        QCOMPARE(grid->cellText(rowOf(grid, f.baker), 1), "2");
        QCOMPARE(QApplication::focusWidget(), types);

        types->showPopup();
        QAbstractItemView* list = types->view();
        QTRY_COMPARE(QGuiApplication::focusWindow(), list->window()->windowHandle());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QTRY_COMPARE(types->currentText(), "Holiday");
        QCOMPARE(grid->cellText(rowOf(grid, f.carter), 1), "4");
        // The window system gives the keyboard back to the window once the list is gone.
        QTRY_VERIFY(QGuiApplication::focusWindow() != list->window()->windowHandle());
        activate(window);
        TypeAhead::type("6 Enter");
        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 2 6"});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A change of the date or the type reads the rows of the new ones at once, the first row
    // current, so that the grid shows what its rows are saved under.
    void criteriaChangesReload()
    {
        QuickEntryFixture f;
        for (int i = 0; i < 40; ++i)
            f.client(QStringLiteral("Zeta%1").arg(i, 2, 10, QLatin1Char('0')), "Zed", QStringLiteral("%1 Last St").arg(i));
        auto* window = f.open<frmQuickEntryFood>();
        window->resize(600, 200);
        DataGrid* grid = gridOf(window);
        auto* date = ClientFixture::child<DateBox>(window, "dtpServiceDate");
        auto* types = ClientFixture::child<QComboBox>(window, "cboServiceType");
        grid->setCurrentCell(grid->rows() - 1, 3);
        grid->setFirstRow(grid->rows() - 1);

        date->setDate(Clock::today().addDays(-1));
        QCOMPARE(grid->cellText(rowOf(grid, f.baker), 1), "7");
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(grid->firstRow(), 0);

        types->setCurrentIndex(1);
        date->setDate(Clock::today());
        QCOMPARE(grid->cellText(rowOf(grid, f.carter), 1), "4");
        QCOMPARE(grid->cellText(rowOf(grid, f.baker), 1), "");
        type(grid, rowOf(grid, f.adams), "Bags", "5");
        window->SaveCurrentRecord();
        QCOMPARE(f.foodOf(f.adams), QStringList{Today + " 2 5"});

        ClientFixture::click(window, "cmdRefresh");
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->cellText(rowOf(grid, f.carter), 1), "4");
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A header click picks the column that Sort Ascending and Descending sort on, except the
    // service columns; a double click toggles the order; the next Load sorts by last name again.
    void sortingByAColumn()
    {
        QuickEntryFixture f;
        f.db.connection().execute("UPDATE Client SET City = 'Anderson' WHERE LastName = 'Adams'");
        f.db.connection().execute("UPDATE Client SET City = 'Zionsville' WHERE LastName = 'Carter'");
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);
        const auto lastNames = [grid] {
            QStringList names;
            for (int row = 0; row < grid->rows(); ++row)
                names << grid->cellText(row, grid->columnIndex("Last Name"));
            return names;
        };
        const QStringList byName{"Adams", "Baker", "Carter"};
        const QStringList reversed{"Carter", "Baker", "Adams"};

        emit grid->headClick(grid->columnIndex("Bags"));
        QVERIFY(!f.main.buttons["Sort Ascending"]);
        window->SortColumn(2);
        emit grid->dblClick();
        QCOMPARE(lastNames(), byName);

        emit grid->headClick(grid->columnIndex("City"));
        QVERIFY(f.main.buttons["Sort Descending"]);
        window->SortColumn(2);
        QCOMPARE(lastNames(), reversed);
        QCOMPARE(grid->cellText(1, 1), "2"); // Baker's bags move with Baker
        emit grid->dblClick();
        QCOMPARE(lastNames(), byName);
        emit grid->dblClick();
        QCOMPARE(lastNames(), reversed);

        ClientFixture::click(window, "cmdLoad");
        QCOMPARE(lastNames(), byName);
        emit grid->headClick(grid->columnIndex("Last Name"));
        emit grid->dblClick(); // loading sorted ascending
        QCOMPARE(lastNames(), reversed);
    }

    // A filter lists its clients only (a closing comment kept inside it), and what is typed is
    // written to the cell's own column whatever the filter calls its columns; an empty query
    // lists everybody again.
    void filterListsItsClients()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);

        window->setSQL("SELECT ClientID, FirstName AS LastName FROM Client WHERE City = 'Noblesville' AND "
                       "LastName <> 'Adams' -- typed");
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), "Quick Entry - Food Service (Filter Applied)");
        QCOMPARE(grid->rows(), 2);
        type(grid, rowOf(grid, f.carter), {"Last Name=Cartwright", "Bags=1"});
        window->SaveCurrentRecord();
        QCOMPARE(f.clientRow(f.carter), "Cartwright Dee ");
        QCOMPARE(f.foodOf(f.carter), (QStringList{Today + " 2 4", Today + " 1 1"}));

        window->setSQL("SELECT * FROM Client WHERE LastName = 'Nobody'");
        window->ExecuteSQL();
        QCOMPARE(boxes(f.prompter), QStringList{"No Records Found: No records were found that matched the specified "
                                                "criteria."});
        QCOMPARE(grid->rows(), 0);
        QVERIFY(grid->isAddRow());

        f.prompter.clear();
        window->setSQL("DELETE FROM Client");
        window->ExecuteSQL();
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QCOMPARE(f.db.count("Client"), 3);
        QCOMPARE(window->windowTitle(), "Quick Entry - Food Service (Filter Applied)");

        window->setSQL(QString());
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), "Quick Entry - Food Service");
        QCOMPARE(grid->rows(), 3);
    }

    // Edit shows the current row's client in the client details editor, and nothing on the add
    // row; Add opens the editor on a new client and leaves the grid as it is.
    void editAndAddOpenTheClientDetails()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);

        grid->setCurrentCell(grid->rows(), 2);
        ClientFixture::click(window, "cmdEdit");
        QVERIFY(!Forms::find("frmClientDetails"));

        grid->setCurrentCell(rowOf(grid, f.carter), 2);
        ClientFixture::click(window, "cmdEdit");
        auto* details = qobject_cast<frmClientDetails*>(Forms::find("frmClientDetails"));
        QVERIFY(details);
        QCOMPARE(details->ClientID(), QString::number(f.carter));

        ClientFixture::click(window, "cmdAdd");
        QCOMPARE(details->ClientID(), "");
        QCOMPARE(grid->rows(), 3);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The members the main window calls: the current client and a search's client.
    void dataWindowMembers()
    {
        QuickEntryFixture f;
        auto* window = f.open<frmQuickEntryFood>();
        DataGrid* grid = gridOf(window);

        window->ViewRecord(QString::number(f.carter));
        QCOMPARE(window->ClientID(), QString::number(f.carter));
        QCOMPARE(window->Recordset()->field(QStringLiteral("LastName")).value().toString(), "Carter");
        window->ViewRecord("999");
        QCOMPARE(grid->currentRow(), 0);

        grid->setCurrentCell(grid->rows(), 2);
        QCOMPARE(window->ClientID(), "");
        QVERIFY(window->Recordset()->eof());
    }
};

QTEST_MAIN(TestQuickEntry)
#include "tst_quickentry.moc"
