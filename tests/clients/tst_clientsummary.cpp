// The client summary: the card, the three grids with their buttons, moving through the
// clients, deleting a client, the search, the filter and reopening on the last client.
#include "ClientFixture.h"
#include "TestSql.h"

#include "GridTexts.h"
#include "RowEditorCatalog.h"
#include "db/Connection.h"
#include "frmClientSummary.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/basTovaroAlerts.h"

#include <QPushButton>
#include <QTextEdit>

namespace {

// The summary on a fresh database with the row editors' catalog and the alerts recorded as
// "Client 7".
struct SummaryFixture : ClientFixture {
    CatalogInstalled catalog;
    QStringList alerts;

    SummaryFixture()
    {
        basTovaro::setAlertDisplay([this](const QString& table, const QString& key) { alerts << table + ' ' + key; });
    }
    ~SummaryFixture() { basTovaro::setAlertDisplay({}); }

    frmClientSummary* open(const QString& key = QString())
    {
        auto* window = Forms::get<frmClientSummary>();
        if (key.isEmpty())
            ChildWindows::Show(window);
        else
            window->ViewRecord(key);
        return window;
    }

    static QString card(QWidget* window) { return child<QTextEdit>(window, "rtbClientInfo")->toPlainText(); }
    static FlexGrid& grid(QWidget* window, int i) { return *child<FlexGrid>(window, QStringLiteral("grdData_%1").arg(i)); }

    // The data rows of grid i, columns 1 onward joined by "|".
    static QStringList rows(QWidget* window, int i)
    {
        QStringList shown;
        for (int row = 1; row < grid(window, i).rows(); ++row)
            shown << rowTexts(grid(window, i), row).mid(1).join('|');
        return shown;
    }

    static QPushButton* gridButton(QWidget* window, const char* kind, int i)
    {
        return child<QPushButton>(window, QStringLiteral("cmdGridData%1_%2").arg(QLatin1String(kind)).arg(i));
    }

    // The enabled buttons of the window: the client's, then each grid's as "Add 0".
    static QStringList enabledButtons(QWidget* window)
    {
        QStringList enabled;
        for (const char* name : {"cmdClientAdd", "cmdClientEdit", "cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
            if (child<QWidget>(window, name)->isEnabled())
                enabled << QLatin1String(name);
        for (int i = 0; i < 3; ++i)
            for (const char* kind : {"Add", "Edit", "Delete"})
                if (gridButton(window, kind, i)->isEnabled())
                    enabled << QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(i);
        return enabled;
    }
};

// Adams with a son, a daughter without a relationship, two food services and a payment; Brown
// and Cole with nothing.
struct Household {
    qint64 adams = 0, brown = 0, cole = 0, son = 0, daughter = 0, food = 0, payment = 0;
    explicit Household(ClientFixture& f)
    {
        f.db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Son')");
        f.db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries')");
        f.db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
        adams = f.client("Adams", "Bob", "1 Elm St", "012345678");
        brown = f.client("Brown", "Cy", "2 Oak St");
        cole = f.client("Cole", "Di", "3 Ash St");
        son = f.db.insert("INSERT INTO Family (ClientID, LastName, FirstName, MiddleInitial, RelationshipID, BirthDate) "
                          "VALUES (?, 'Smith', 'John', 'A', 1, '2000-12-15')",
                          {adams});
        daughter = f.db.insert("INSERT INTO Family (ClientID, LastName, FirstName, BirthDate) "
                               "VALUES (?, '', 'Amy', '2010-03-05')",
                               {adams});
        food = f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                           "VALUES (?, '2011-03-01', 1, 2)",
                           {adams});
        f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                    "VALUES (?, '2011-02-14', 1, 1)",
                    {adams});
        payment = f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid) "
                              "VALUES (?, '2010-03-14', 1, 12.5)",
                              {adams});
    }
};

} // namespace

class TestClientSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The card: the name line in bold, the Social Security number on it from its 41st
    // character, then the address, the city line and the home telephone; Null fields empty,
    // numbers of other lengths as stored.
    void theCardShowsTheClient_data()
    {
        QTest::addColumn<QVariantList>("fields"); // last, first, middle, ssn, phone, address
        QTest::addColumn<QString>("card");
        const auto row = [](const char* tag, QVariantList fields, const QString& card) {
            QTest::newRow(tag) << fields << card;
        };
        const QString pad = QString(28, ' ');
        row("every field", {"Adams", "Bob", "Q", "012345678", "3175551234", "1 Elm St\r\nApt 2"},
            "Adams, Bob Q" + pad + "012-34-5678\n1 Elm St\nApt 2\nNoblesville, IN  46060\n(317) 555-1234");
        row("every field empty", {"Adams", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            "Adams,  " + QString(32, ' ') + "\n\nNoblesville, IN  46060\n");
        row("no number stored as zeros, a seven-digit telephone",
            {"Adams", "Bob", "Q", "000000000", "5551234", "1 Elm St"},
            "Adams, Bob Q" + pad + "\n1 Elm St\nNoblesville, IN  46060\n(   ) 555-1234");
        row("numbers of other lengths as stored", {"Adams", "Bob", "Q", "12345", "12345", "1 Elm St"},
            "Adams, Bob Q" + pad + "12345\n1 Elm St\nNoblesville, IN  46060\n12345");
        const QString last35 = QString(35, 'L');
        const QString last36 = QString(36, 'L');
        row("name line of 39: one blank", {last35, "B", "", "012345678", "", ""},
            last35 + ", B  012-34-5678\n\nNoblesville, IN  46060\n");
        row("name line of 40: no blank", {last36, "B", "", "012345678", "", ""},
            last36 + ", B 012-34-5678\n\nNoblesville, IN  46060\n");
        row("name line over 40: no blank", {last36, "Bob", "Q", "012345678", "", ""},
            last36 + ", Bob Q012-34-5678\n\nNoblesville, IN  46060\n");
    }
    void theCardShowsTheClient()
    {
        QFETCH(QVariantList, fields);
        QFETCH(QString, card);
        SummaryFixture f;
        f.db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial, SocialSecurityNumber, HomePhone, Address, "
                    "City, State, ZipCode) VALUES (?, ?, ?, ?, ?, ?, 'Noblesville', 'IN', '46060')",
                    fields);
        auto* window = f.open();

        QCOMPARE(SummaryFixture::card(window), card);
        auto* box = ClientFixture::child<QTextEdit>(window, "rtbClientInfo");
        QTextCursor cursor(box->document());
        cursor.setPosition(1);
        QVERIFY(cursor.charFormat().font().bold());
        QCOMPARE(cursor.charFormat().fontPointSize(), 10.0);
        cursor.movePosition(QTextCursor::End);
        QVERIFY(!cursor.charFormat().font().bold());
        QCOMPARE(cursor.charFormat().fontPointSize(), 10.0);
    }

    // The grids list the client's family members with their ages in completed years (none for a
    // birth date after today), and the food service and payments oldest first, amounts as plain
    // numbers; the position line names the client; the client's alerts show.
    void theGridsListTheClientsRows()
    {
        SummaryFixture f;
        Household home(f);
        f.db.insert("INSERT INTO Family (ClientID, FirstName, BirthDate) VALUES (?, 'Zed', '2099-06-01')", {home.brown});
        auto* window = f.open();

        QCOMPARE(window->windowTitle(), QString("Client Summary"));
        QCOMPARE(ClientFixture::status(window), QString("Client ID: %1     Record 1 of 3").arg(home.adams));
        QCOMPARE(rowTexts(SummaryFixture::grid(window, 0), 0), (QStringList{"", "Relationship", "Name", "Age"}));
        QCOMPARE(SummaryFixture::rows(window, 0), (QStringList{"Son|Smith, John A|10", "|Amy |1"}));
        QCOMPARE(rowTexts(SummaryFixture::grid(window, 1), 0), (QStringList{"", "Date", "Type of Service", "Bags"}));
        QCOMPARE(SummaryFixture::rows(window, 1), (QStringList{"2/14/2011|Groceries|1", "3/1/2011|Groceries|2"}));
        QCOMPARE(rowTexts(SummaryFixture::grid(window, 2), 0), (QStringList{"", "Date", "Type of Payment", "Amount"}));
        QCOMPARE(SummaryFixture::rows(window, 2), QStringList{"3/14/2010|Rent|$12.50"});
        QTRY_COMPARE(f.alerts, QStringList{QString("Client %1").arg(home.adams)});
        QCOMPARE(SummaryFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdNext", "cmdLast", "Add 0", "Add 1", "Add 2"}));

        ClientFixture::click(window, "cmdNext");
        QCOMPARE(SummaryFixture::rows(window, 0), QStringList{"|Zed |"});
        QCOMPARE(SummaryFixture::rows(window, 1), QStringList{"||"});
        QCOMPARE(f.alerts.size(), 2);
    }

    // A type that no entry holds shows as the details window's grids show it: a text or a
    // fraction an older file or another tool stored as it stands, a key without its entry as
    // nothing.
    void aListValueNoEntryHoldsShowsAsStored()
    {
        SummaryFixture f;
        Household home(f);
        f.db.setStored("Family", "FamilyMemberID", home.son, "RelationshipID", "Grandson");
        f.db.setStored("FoodService", "FoodServiceID", home.food, "FoodServiceTypeID", 99);
        f.db.setStored("Payments", "PaymentID", home.payment, "PaymentsTypeID", 1.5);
        auto* window = f.open();
        QCOMPARE(SummaryFixture::rows(window, 0).value(0), QString("Grandson|Smith, John A|10"));
        QCOMPARE(SummaryFixture::rows(window, 1), (QStringList{"2/14/2011|Groceries|1", "3/1/2011||2"}));
        QCOMPARE(SummaryFixture::rows(window, 2), QStringList{"3/14/2010|1.5|$12.50"});
    }

    // With no client on file: no position, no client, every button but Add off, blank grids,
    // no alerts, the toolbar's Delete off and the main window's Delete doing nothing.
    void anEmptyClientTable()
    {
        SummaryFixture f;
        auto* window = f.open();
        window->Form_Activate();

        QCOMPARE(ClientFixture::status(window), QString("Record: 0 of 0"));
        QCOMPARE(SummaryFixture::card(window), QString());
        QCOMPARE(SummaryFixture::enabledButtons(window), QStringList{"cmdClientAdd"});
        for (int i = 0; i < 3; ++i)
            QCOMPARE(SummaryFixture::rows(window, i), QStringList{"||"});
        QCOMPARE(window->ClientID(), QString());
        QCOMPARE(f.alerts, QStringList{});
        QVERIFY(!f.main.buttons.value("Delete"));

        window->DeleteCurrentRecord();
        QTest::keyClick(ClientFixture::child(window, "rtbClientInfo"), Qt::Key_PageDown);
        QCOMPARE(f.prompter.messages.size(), 0);
        QCOMPARE(f.prompter.beeps, 0);
    }

    // Home and End go to the first and last client; Page Up and Page Down move by one, and with
    // Ctrl alone to the first and last; past either end a beep shows the same client again.
    void theKeysMoveThroughTheClients_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Home") << 2 << int(Qt::Key_Home) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("End") << 1 << int(Qt::Key_End) << int(Qt::NoModifier) << 3 << 0;
        QTest::newRow("Page Down") << 1 << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 2 << 0;
        QTest::newRow("Page Down on the last") << 3 << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 3 << 1;
        QTest::newRow("Page Up on the first") << 1 << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 1 << 1;
        QTest::newRow("Ctrl+Page Down") << 1 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 3 << 0;
        QTest::newRow("Ctrl+Page Up") << 3 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 1 << 0;
        QTest::newRow("Ctrl+Shift+Page Down: the next")
            << 1 << int(Qt::Key_PageDown) << int(Qt::ControlModifier | Qt::ShiftModifier) << 2 << 0;
    }
    void theKeysMoveThroughTheClients()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(int, beeps);
        SummaryFixture f;
        Household home(f);
        const QList<qint64> keys{home.adams, home.brown, home.cole};
        auto* window = f.open(QString::number(keys[from - 1]));
        f.alerts.clear();

        QTest::keyClick(ClientFixture::child(window, "rtbClientInfo"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(ClientFixture::status(window), QString("Client ID: %1     Record %2 of 3").arg(keys[to - 1]).arg(to));
        QCOMPARE(f.prompter.beeps, beeps);
        QCOMPARE(f.alerts, QStringList{QString("Client %1").arg(keys[to - 1])});
    }

    // Selecting a grid row marks it and enables its grid's Edit and Delete; a row without its
    // first column enables neither, yet a double click opens it. Edit opens the grid's row
    // editor on the row for the client shown; Add on a new row.
    void theGridButtonsOpenTheRowEditors_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QStringList>("enabled"); // the grid's buttons after the selection
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("rowKey"); // which key of the household; 0: a new row
        QTest::newRow("family member") << 0 << 1 << false << QStringList{"Add 0", "Edit 0", "Delete 0"}
                                       << "frmFamilyMember" << 1;
        QTest::newRow("family member without relationship, double click")
            << 0 << 2 << true << QStringList{"Add 0"} << "frmFamilyMember" << 2;
        QTest::newRow("food service") << 1 << 2 << false << QStringList{"Add 1", "Edit 1", "Delete 1"}
                                      << "frmFoodService" << 3;
        QTest::newRow("payment") << 2 << 1 << true << QStringList{"Add 2", "Edit 2", "Delete 2"}
                                 << "frmPaymentHistory" << 4;
        QTest::newRow("a new payment") << 2 << 0 << false << QStringList{"Add 2"} << "frmPaymentHistory" << 0;
    }
    void theGridButtonsOpenTheRowEditors()
    {
        QFETCH(int, i);
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        QFETCH(QStringList, enabled);
        QFETCH(QString, editor);
        QFETCH(int, rowKey);
        SummaryFixture f;
        Household home(f);
        const QList<qint64> keys{0, home.son, home.daughter, home.food, home.payment};
        auto* window = f.open();
        FlexGrid& grid = SummaryFixture::grid(window, i);

        if (row > 0)
            grid.setRow(row);
        QStringList gridButtons;
        for (const QString& button : SummaryFixture::enabledButtons(window))
            if (button.endsWith(QString::number(i)) && button.contains(' '))
                gridButtons << button;
        QCOMPARE(gridButtons, enabled);
        QCOMPARE(columnTexts(grid, 0, 1).contains(basTovaro::RowMarker), enabled.size() > 1);

        if (doubleClick)
            emit grid.rowDoubleClicked(row);
        else if (row > 0)
            SummaryFixture::gridButton(window, "Edit", i)->click();
        else
            SummaryFixture::gridButton(window, "Add", i)->click();

        auto* opened = dynamic_cast<RowEditor*>(Forms::find(editor));
        QVERIFY(opened);
        QCOMPARE(opened->OwnerKey(), QString::number(home.adams));
        QCOMPARE(opened->RowKey(), rowKey ? QString::number(keys[rowKey]) : QString());
    }

    // A row added in an editor shows in its grid when the summary is active again, with no row
    // marked; without an editor opened since, activation reads nothing.
    void aGridIsReadAgainOnActivation()
    {
        SummaryFixture f;
        Household home(f);
        auto* window = f.open();
        SummaryFixture::grid(window, 1).setRow(1);
        SummaryFixture::gridButton(window, "Add", 1)->click();
        auto* editor = qobject_cast<frmFoodService*>(Forms::find("frmFoodService"));
        QVERIFY(editor);
        ClientFixture::type(editor, {"FoodServiceTypeID=Groceries", "NumberOfBags=3"});
        editor->SaveCurrentRecord();
        QCOMPARE(SummaryFixture::rows(window, 1).size(), 2);

        window->Form_Activate();
        QCOMPARE(SummaryFixture::rows(window, 1),
                 (QStringList{"2/14/2011|Groceries|1", "3/1/2011|Groceries|2", "3/5/2011|Groceries|3"}));
        QCOMPARE(columnTexts(SummaryFixture::grid(window, 1), 0, 1), (QStringList{"", "", ""}));

        f.db.connection().executeScript("DELETE FROM FoodService");
        window->Form_Activate();
        QCOMPARE(SummaryFixture::rows(window, 1).size(), 3);
    }

    // A grid's Delete asks about the row by its first two columns; Yes deletes it and reads the
    // grid again, No deletes nothing and gives the grid the focus.
    void aGridRowIsDeletedAfterAsking_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Yes") << Prompter::Yes << QStringList{"2/14/2011|Groceries|1"};
        QTest::newRow("No") << Prompter::No << QStringList{"2/14/2011|Groceries|1", "3/1/2011|Groceries|2"};
    }
    void aGridRowIsDeletedAfterAsking()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(QStringList, left);
        SummaryFixture f;
        Household home(f);
        auto* window = f.open();
        FlexGrid& grid = SummaryFixture::grid(window, 1);
        grid.setRow(2);
        f.prompter.answers << answer;

        SummaryFixture::gridButton(window, "Delete", 1)->click();

        QCOMPARE(f.prompter.texts(), QStringList{"Are you sure you want to delete '3/1/2011 - Groceries'?"});
        QCOMPARE(f.prompter.titles(), QStringList{"Delete Record?"});
        QCOMPARE(f.prompter.messages[0].icon, Prompter::Question);
        QCOMPARE(SummaryFixture::rows(window, 1), left);
        QCOMPARE(f.db.count("FoodService"), left.size());
        QCOMPARE(columnTexts(grid, 0, 1).contains(basTovaro::RowMarker), answer == Prompter::No);
        QVERIFY(f.main.status.isEmpty());
    }

    // Deleting the client shown asks, reports the deletion in a box (not in the status bar) and
    // shows the client that followed it; deleting the last leaves no client.
    void deletingTheClientShowsTheOneThatFollowed()
    {
        SummaryFixture f;
        Household home(f);
        auto* window = f.open(QString::number(home.brown));
        f.prompter.answers << Prompter::Yes << Prompter::Ok;

        window->DeleteCurrentRecord();

        QCOMPARE(f.prompter.texts(),
                 (QStringList{"This will delete client 'Brown, Cy ' and all supporting data from the database. \r\n"
                              "Are you sure you want to do this?",
                              "Client 'Brown, Cy ' deleted."}));
        QCOMPARE(f.prompter.titles(), (QStringList{"Delete Client?", "Delete Client"}));
        QCOMPARE(f.prompter.messages[1].icon, Prompter::NoIcon);
        QVERIFY(f.main.status.isEmpty());
        QCOMPARE(ClientFixture::status(window), QString("Client ID: %1     Record 2 of 2").arg(home.cole));
        QVERIFY(SummaryFixture::card(window).startsWith("Cole, Di"));
        QCOMPARE(f.alerts.last(), QString("Client %1").arg(home.cole));

        f.db.connection().executeScript(TestSql::of(QStringLiteral("DELETE FROM Client WHERE ClientID <> %1").arg(home.cole)));
        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();
        QCOMPARE(ClientFixture::status(window), QString("Record: 0 of 0"));
        QCOMPARE(SummaryFixture::card(window), QString());
        QCOMPARE(f.db.count("Family"), 0);
    }

    // The filter shows its first client under its caption, or none with a warning; the search
    // for a client the filter leaves out says so and keeps the client shown.
    void theFilterAndTheSearch()
    {
        SummaryFixture f;
        Household home(f);
        auto* window = f.open();

        window->setSQL("SELECT * FROM Client WHERE LastName = 'Cole'");
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), QString("Client Summary (Filter Applied)"));
        QCOMPARE(ClientFixture::status(window), QString("Client ID: %1     Record 1 of 1").arg(home.cole));

        window->ViewRecord(QString::number(home.adams));
        QCOMPARE(f.prompter.texts(), QStringList{"Error retrieving record."});
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QCOMPARE(window->ClientID(), QString::number(home.cole));

        f.prompter.clear();
        window->setSQL("SELECT * FROM Client WHERE LastName = 'Nobody'");
        window->ExecuteSQL();
        QCOMPARE(f.prompter.texts(), QStringList{"No client records were found that matched the specified criteria."});
        QCOMPARE(f.prompter.titles(), QStringList{"No Client Records Found"});
        QCOMPARE(ClientFixture::status(window), QString("Record: 0 of 0"));
        QCOMPARE(SummaryFixture::enabledButtons(window), QStringList{"cmdClientAdd"});
    }

    // Closed on a client and opened again, the summary shows that client under the default
    // query; a search opens it on the client asked for.
    void reopeningShowsTheLastClient()
    {
        SummaryFixture f;
        Household home(f);
        auto* window = f.open();
        window->setSQL("SELECT * FROM Client WHERE LastName <> 'Adams'");
        window->ExecuteSQL();
        ClientFixture::click(window, "cmdNext");
        ChildWindows::Frame(window)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(basTovaro::gintOpenFormCount, 0);

        window = f.open();
        QCOMPARE(window->windowTitle(), QString("Client Summary"));
        QCOMPARE(ClientFixture::status(window), QString("Client ID: %1     Record 3 of 3").arg(home.cole));
        ChildWindows::Frame(window)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        window = f.open(QString::number(home.brown));
        QCOMPARE(window->ClientID(), QString::number(home.brown));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Edit shows the client in the client details editor; the client's Add and the bar's Add
    // open a new client there.
    void theClientButtonsOpenTheDetailsEditor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("newClient");
        QTest::newRow("Edit") << "cmdClientEdit" << false;
        QTest::newRow("Add") << "cmdClientAdd" << true;
        QTest::newRow("the bar's Add") << "cmdAdd" << true;
    }
    void theClientButtonsOpenTheDetailsEditor()
    {
        QFETCH(QString, button);
        QFETCH(bool, newClient);
        SummaryFixture f;
        Household home(f);
        auto* window = f.open(QString::number(home.brown));

        ClientFixture::click(window, button);

        auto* details = qobject_cast<frmClientDetails*>(Forms::find("frmClientDetails"));
        QVERIFY(details);
        QCOMPARE(details->ClientID(), newClient ? QString() : QString::number(home.brown));
        QCOMPARE(window->ClientID(), QString::number(home.brown));
    }
};

QTEST_MAIN(TestClientSummary)
#include "tst_clientsummary.moc"
