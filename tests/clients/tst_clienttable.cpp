// The client table: what it lists, selecting rows with their alerts, the header sorts, Edit,
// Delete, Refresh, the filter, the search and the rows it hands over.
#include "ClientFixture.h"

#include "GridMouse.h"
#include "GridTexts.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmClientGrid.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/RememberedKeys.h"
#include "ui/records/basTovaroAlerts.h"

#include <QPushButton>

namespace {

// The client table on a fresh database, with the client details editor real and the alerts
// recorded as "Client 7".
struct TableFixture : ClientFixture {
    QStringList alerts;
    QStringList buttonsAtAlert; // the window's buttons when the last alert showed

    TableFixture()
    {
        basTovaro::setAlertDisplay([this](const QString& table, const QString& key) {
            alerts << table + ' ' + key;
            if (QWidget* window = Forms::find("frmClientGrid"))
                buttonsAtAlert = enabledButtons(window);
        });
    }
    ~TableFixture() { basTovaro::setAlertDisplay({}); }

    // A client named as given with the fields the save checks ask for.
    qint64 person(const QString& last, const QString& first = QStringLiteral("Ann"),
                  const QString& birth = QString(), const QVariant& key = QVariant())
    {
        return db.insert("INSERT INTO Client (ClientID, LastName, FirstName, Address, City, State, BirthDate) "
                         "VALUES (?, ?, ?, '1 Elm St', 'Noblesville', 'IN', ?)",
                         {key, last, first, birth.isEmpty() ? QVariant() : QVariant(birth)});
    }

    frmClientGrid* open()
    {
        auto* window = Forms::get<frmClientGrid>();
        ChildWindows::Show(window);
        window->resize(1400, 400);
        QCoreApplication::processEvents();
        return window;
    }

    static FlexGrid& grid(QWidget* window) { return *child<FlexGrid>(window, "grdData"); }

    // Column `col` of every data row.
    static QStringList column(QWidget* window, int col) { return columnTexts(grid(window), col, 1); }

    // The rows with a marker.
    static QList<int> marked(QWidget* window)
    {
        QList<int> rows;
        const QStringList markers = column(window, 0);
        for (int i = 0; i < markers.size(); ++i)
            if (!markers[i].isEmpty())
                rows << i + 1;
        return rows;
    }

    static QStringList enabledButtons(QWidget* window)
    {
        QStringList enabled;
        for (const char* name : {"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"})
            if (child<QPushButton>(window, name)->isEnabled())
                enabled << QLatin1String(name);
        return enabled;
    }

    bool sortButtonsOn() const
    {
        return main.buttons.value("Sort Ascending") && main.buttons.value("Sort Descending");
    }

    // The keys of the rows handed over, and the key of the row they stand on.
    static QStringList handedKeys(frmClientGrid* window, QString* current = nullptr)
    {
        Recordset* rows = window->Recordset();
        if (current)
            *current = rows->eof() ? QString() : rows->value("ClientID").toString();
        QStringList keys;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            keys << rows->value("ClientID").toString();
        return keys;
    }
};

} // namespace

class TestClientTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each client is one row of the 19 columns, lookups described and numbers formatted (nine
    // zeros, no number, blank), in the order of the last and first names; the first row's client
    // is current at opening, with its alerts, Edit and Delete.
    void listsEveryClientInNameOrder()
    {
        TableFixture f;
        f.db.insert("INSERT INTO EthnicOrigin (EthnicOriginDescription) VALUES ('Hispanic')");
        f.db.insert("INSERT INTO MaritalStatus (MaritalStatusDescription) VALUES ('Married')");
        const qint64 zed = f.person("Zed", "Al");
        f.db.connection().executeScript("UPDATE Client SET SocialSecurityNumber = '000000000'");
        const qint64 adams = f.db.insert(
            "INSERT INTO Client (LastName, FirstName, MiddleInitial, SocialSecurityNumber, DriversLicenseNumber, "
            "BirthDate, Gender, ReasonForNeedID, EthnicOriginID, MaritalStatusID, Address, City, State, ZipCode, "
            "HomePhone, WorkPhone, MobilePhone, Comments) VALUES ('Adams', 'Bob', 'Q', '012345678', 'D123', "
            "'1970-03-15', 'M', 2, 1, 1, '1 Elm St', 'Noblesville', 'IN', '46060', '3175551234', '5551234', NULL, "
            "'note')");
        auto* window = f.open();

        QCOMPARE(window->windowTitle(), QString("Client Table"));
        QCOMPARE(rowTexts(TableFixture::grid(window), 0),
                 (QStringList{"", "ID", "Last Name", "First Name", "MI", "SSN", "DLN", "Birth Date", "Gender",
                              "Reason For Need", "Ethnic Origin", "Marital Status", "Address", "City", "State",
                              "Zip Code", "Home Phone", "Work Phone", "Mobile Phone", "Comments"}));
        QCOMPARE(rowTexts(TableFixture::grid(window), 1),
                 (QStringList{"\u25B6", QString::number(adams), "Adams", "Bob", "Q", "012-34-5678", "D123", "3/15/1970", "M",
                              "Unemployed", "Hispanic", "Married", "1 Elm St", "Noblesville", "IN", "46060",
                              "(317) 555-1234", "() 555-1234", "", "note"}));
        QCOMPARE(TableFixture::column(window, 2), (QStringList{"Adams", "Zed"}));
        QCOMPARE(TableFixture::column(window, 5), (QStringList{"012-34-5678", ""}));
        QCOMPARE(TableFixture::grid(window).rowData(2), int(zed));
        QCOMPARE(TableFixture::marked(window), QList<int>{1});
        QCOMPARE(f.alerts, QStringList{QString("Client %1").arg(adams)});
        QCOMPARE(window->ClientID(), QString::number(adams));
        QCOMPARE(TableFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"}));
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        window->Form_Activate();
        QCOMPARE(f.main.enabledButtons(), (QStringList{"Open", "New", "Filter", "Create Alert"}));
        QVERIFY(f.main.searchBar);
    }

    // A lookup value that no entry holds shows as the details window shows it: a text or a
    // fraction an older file or another tool stored as it stands, a key without its entry as
    // nothing.
    void aListValueNoEntryHoldsShowsAsStored()
    {
        TableFixture f;
        const qint64 zed = f.person("Zed", "Al");
        f.db.setStored("Client", "ClientID", zed, "ReasonForNeedID", 99);
        f.db.setStored("Client", "ClientID", zed, "EthnicOriginID", 2.5);
        f.db.setStored("Client", "ClientID", zed, "MaritalStatusID", "Partnered");
        auto* window = f.open();
        QCOMPARE(rowTexts(TableFixture::grid(window), 1).mid(9, 3), (QStringList{"", "2.5", "Partnered"}));
    }

    // With no clients the grid keeps one blank row: clicking it enables Edit and Delete, which
    // then do nothing, and no alert or client is taken from it.
    void anEmptyTableHasOneBlankRow()
    {
        TableFixture f;
        auto* window = f.open();
        QCOMPARE(TableFixture::grid(window).rows(), 2);
        QCOMPARE(TableFixture::column(window, 2), QStringList{""});

        GridMouse::click(TableFixture::grid(window), 1, 2);
        QCOMPARE(TableFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"}));
        ClientFixture::click(window, "cmdClientEdit");
        ClientFixture::click(window, "cmdClientDelete");

        QVERIFY(!Forms::find("frmClientDetails"));
        QCOMPARE(f.prompter.messages.size(), 0);
        // The blank row asks for no client's alerts.
        QCOMPARE(f.alerts, QStringList{"Client "});
        QCOMPARE(window->ClientID(), QString());
    }

    // A row's alerts show when it becomes the selected row, by the mouse (once the click is
    // complete) or the arrow keys, and not again while it stays selected (Up on the first row,
    // Down on the last, a second click). The marker follows the selection.
    void alertsShowOnlyWhenTheRowChanges()
    {
        TableFixture f;
        const qint64 adams = f.person("Adams");
        const qint64 brown = f.person("Brown");
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);

        GridMouse::click(grid, 1, 2);
        GridMouse::click(grid, 1, 3);
        QCOMPARE(f.alerts, QStringList{QString("Client %1").arg(adams)});
        QVERIFY(f.buttonsAtAlert.contains("cmdClientEdit"));
        QCOMPARE(TableFixture::marked(window), QList<int>{1});
        QCOMPARE(window->ClientID(), QString::number(adams));

        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(f.alerts.size(), 1);
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(f.alerts, (QStringList{QString("Client %1").arg(adams), QString("Client %1").arg(brown)}));
        QCOMPARE(TableFixture::marked(window), QList<int>{2});
        QCOMPARE(window->ClientID(), QString::number(brown));
        QCOMPARE(grid.row(), 2);
    }

    // A click on a header selects its column and turns the toolbar's sorts on (Edit and Delete
    // off); Sort Descending then sorts by it; a click on a row turns the sorts off again. After
    // the header click, a key or a search makes its row current, with its alerts, Edit and
    // Delete.
    void aHeaderClickSelectsTheColumnForTheSorts()
    {
        TableFixture f;
        f.person("Adams", "Cy");
        f.person("Brown", "Al");
        f.person("Carter", "Bo");
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);
        GridMouse::click(grid, 1, 2);
        QCOMPARE(f.alerts.size(), 1);

        GridMouse::click(grid, 0, 3);
        QVERIFY(f.sortButtonsOn());
        QCOMPARE(grid.col(), 3);
        QCOMPARE(TableFixture::enabledButtons(window), (QStringList{"cmdClientAdd", "cmdRefresh"}));
        window->SortColumn(2);
        QCOMPARE(TableFixture::column(window, 3), (QStringList{"Cy", "Bo", "Al"}));

        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(TableFixture::marked(window), QList<int>{2});
        QCOMPARE(f.alerts.size(), 2);
        QCOMPARE(f.alerts.last(), QString("Client %1").arg(grid.rowData(2)));
        QCOMPARE(TableFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"}));

        GridMouse::click(grid, 0, 2);
        window->ViewRecord(QString::number(grid.rowData(3)));
        QCOMPARE(TableFixture::marked(window), QList<int>{3});
        QCOMPARE(f.alerts.last(), QString("Client %1").arg(grid.rowData(3)));
        QCOMPARE(TableFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"}));

        GridMouse::click(grid, 2, 2);
        QVERIFY(!f.main.buttons.value("Sort Ascending"));
        QVERIFY(!f.main.buttons.value("Sort Descending"));
        QCOMPARE(TableFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"}));
        QCOMPARE(f.alerts.size(), 4);
    }

    // A double click on a header sorts by its column, ascending first and then in turn; the
    // last name, in which the rows came, descending first. Numbers sort as numbers, dates as
    // dates. Keys: Adams 2, Brown 10, Carter 9.
    void headerDoubleClicksToggleTheSort_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("as listed") << QList<int>{} << QStringList{"2", "10", "9"};
        QTest::newRow("last name: descending first") << QList<int>{2} << QStringList{"9", "10", "2"};
        QTest::newRow("last name twice: ascending") << QList<int>{2, 2} << QStringList{"2", "10", "9"};
        QTest::newRow("ID: numbers ascending") << QList<int>{1} << QStringList{"2", "9", "10"};
        QTest::newRow("ID twice: descending") << QList<int>{1, 1} << QStringList{"10", "9", "2"};
        QTest::newRow("another column starts ascending") << QList<int>{2, 1} << QStringList{"2", "9", "10"};
        QTest::newRow("birth date: dates ascending") << QList<int>{7} << QStringList{"10", "9", "2"};
        QTest::newRow("birth date twice") << QList<int>{7, 7} << QStringList{"2", "9", "10"};
    }
    void headerDoubleClicksToggleTheSort()
    {
        QFETCH(QList<int>, columns);
        QFETCH(QStringList, keys);
        TableFixture f;
        f.person("Adams", "Ann", "1980-01-05", 2);
        f.person("Brown", "Ann", "1970-03-15", 10);
        f.person("Carter", "Ann", "1970-12-01", 9);
        auto* window = f.open();

        for (int col : columns)
            GridMouse::doubleClick(TableFixture::grid(window), 0, col);

        QCOMPARE(TableFixture::column(window, 1), keys);
        if (!columns.isEmpty()) {
            QCOMPARE(TableFixture::grid(window).col(), columns.last());
            QVERIFY(f.sortButtonsOn());
        }
        // The first row's only, at opening.
        QCOMPARE(f.alerts, QStringList{"Client 2"});
    }

    // The selected row keeps its marker through a sort, and selecting another row then leaves
    // one marker only; the window is activated on it again.
    void theSelectedRowKeepsItsMarkerThroughASort()
    {
        TableFixture f;
        f.person("Adams");
        f.person("Brown");
        f.person("Carter");
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);
        GridMouse::click(grid, 1, 2);
        GridMouse::click(grid, 2, 2);

        GridMouse::doubleClick(grid, 0, 2);
        QCOMPARE(TableFixture::column(window, 2), (QStringList{"Carter", "Brown", "Adams"}));
        QCOMPARE(TableFixture::marked(window), QList<int>{2});
        GridMouse::click(grid, 1, 2);
        QCOMPARE(TableFixture::marked(window), QList<int>{1});

        GridMouse::doubleClick(grid, 0, 2);
        QCOMPARE(TableFixture::column(window, 2), (QStringList{"Adams", "Brown", "Carter"}));
        QCOMPARE(TableFixture::marked(window), QList<int>{3});
        window->Form_Activate();
        QCOMPARE(grid.row(), 3);
        QCOMPARE(f.alerts.size(), 3);
    }

    // Edit, and a double click on a row, open the row's client in the client details editor;
    // Add opens it on a new client.
    void editOpensTheClientInTheDetailsEditor_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Edit") << false;
        QTest::newRow("double click") << true;
    }
    void editOpensTheClientInTheDetailsEditor()
    {
        QFETCH(bool, doubleClick);
        TableFixture f;
        f.person("Adams");
        const qint64 brown = f.person("Brown");
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);

        if (doubleClick) {
            GridMouse::doubleClick(grid, 2, 3);
        } else {
            GridMouse::click(grid, 2, 3);
            ClientFixture::click(window, "cmdClientEdit");
        }

        auto* details = qobject_cast<frmClientDetails*>(Forms::find("frmClientDetails"));
        QVERIFY(details);
        QCOMPARE(details->ClientID(), QString::number(brown));

        ClientFixture::click(window, "cmdClientAdd");
        QCOMPARE(details->ClientID(), QString());
    }

    // Delete asks about the row's client by last, first and middle name and deletes it with its
    // rows; the row goes (the only one is blanked), nothing stays selected and the client's
    // alerts go. No deletes nothing.
    void deleteRemovesTheClient_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the only client") << "Adams" << "Bob" << Prompter::Yes << "Adams, Bob Q" << QStringList{""};
        QTest::newRow("no first name: the last alone") << "Adams" << "" << Prompter::Yes << "Adams" << QStringList{""};
        QTest::newRow("no last name: no comma") << "" << "Bob" << Prompter::Yes << "Bob Q" << QStringList{""};
        QTest::newRow("No keeps it") << "Adams" << "Bob" << Prompter::No << "Adams, Bob Q" << QStringList{"Adams"};
    }
    void deleteRemovesTheClient()
    {
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(Prompter::Answer, answer);
        QFETCH(QString, name);
        QFETCH(QStringList, left);
        TableFixture f;
        const qint64 key = f.db.insert("INSERT INTO Client (LastName, FirstName, MiddleInitial, Address) "
                                       "VALUES (?, ?, 'Q', '1 Elm St')",
                                       {last, first});
        f.db.insert("INSERT INTO Family (ClientID, LastName) VALUES (?, 'Kid')", {key});
        auto* window = f.open();
        GridMouse::click(TableFixture::grid(window), 1, 2);
        f.prompter.answers << answer;

        ClientFixture::click(window, "cmdClientDelete");

        QCOMPARE(f.prompter.texts(),
                 QStringList{QString("This will delete client '%1' and all supporting data from the database. \r\n"
                                     "Are you sure you want to do this?")
                                 .arg(name)});
        QCOMPARE(f.prompter.titles(), QStringList{"Delete Client?"});
        QCOMPARE(f.prompter.messages[0].icon, Prompter::Warning);
        const bool deleted = answer == Prompter::Yes;
        QCOMPARE(TableFixture::column(window, 2), left);
        QCOMPARE(f.db.count("Client"), deleted ? 0 : 1);
        QCOMPARE(f.db.count("Family"), deleted ? 0 : 1);
        QCOMPARE(f.main.status, deleted ? QString("Record deleted.") : QString());
        QCOMPARE(window->ClientID(), deleted ? QString() : QString::number(key));
        QCOMPARE(TableFixture::marked(window), deleted ? QList<int>{} : QList<int>{1});
        QCOMPARE(TableFixture::grid(window).rowData(1), deleted ? 0 : int(key));
        QCOMPARE(TableFixture::enabledButtons(window).contains("cmdClientEdit"), !deleted);
        QVERIFY(!f.main.buttons.value("Delete"));
        QCOMPARE(f.alerts.last(), deleted ? QString("Client ") : QString("Client %1").arg(key));
    }

    // A client deleted here while the client details editor shows it, with edits: the editor
    // shows the client its records now stand on, clean, so that a save stores what it shows.
    void theDetailsOfADeletedClientGo()
    {
        TableFixture f;
        f.client("Adams", "Bob", "1 Elm St");
        const qint64 brown = f.client("Brown", "Cy", "2 Oak St");
        auto* details = ClientFixture::open(QString::number(brown));
        ClientFixture::type(details, "FirstName", "Robert");
        auto* window = f.open();
        window->ViewRecord(QString::number(brown));
        f.prompter.answers << Prompter::Yes;

        ClientFixture::click(window, "cmdClientDelete");

        QCOMPARE(ClientFixture::status(details), QStringLiteral("Client ID: 1     Record 1 of 1"));
        QCOMPARE(ClientFixture::shown(details, "LastName"), QStringLiteral("Adams"));
        QVERIFY(!details->DataChanged());
        ClientFixture::type(details, "FirstName", "Al");
        details->SaveCurrentRecord();
        QCOMPARE(f.prompter.titles(), QStringList{"Delete Client?"});
        QCOMPARE(firstColumn(f.db.connection(), "SELECT FirstName FROM Client"), QStringList{"Al"});
    }

    // Refresh lists what the database now holds in the query's order, even after a sort, with
    // no row marked and no alerts; the selected client stays the window's client.
    void refreshReadsTheRowsAgain()
    {
        TableFixture f;
        const qint64 adams = f.person("Adams");
        f.person("Brown");
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);
        GridMouse::click(grid, 1, 2);
        GridMouse::doubleClick(grid, 0, 2);
        f.db.connection().executeScript("UPDATE Client SET LastName = 'Abbot' WHERE LastName = 'Brown'");
        f.person("Cole");

        ClientFixture::click(window, "cmdRefresh");

        QCOMPARE(TableFixture::column(window, 2), (QStringList{"Abbot", "Adams", "Cole"}));
        QCOMPARE(TableFixture::marked(window), QList<int>{});
        QCOMPARE(TableFixture::enabledButtons(window), (QStringList{"cmdClientAdd", "cmdRefresh"}));
        QCOMPARE(window->ClientID(), QString::number(adams));
        QCOMPARE(f.prompter.messages.size(), 0);
        QCOMPARE(f.alerts.last(), "Client ");
    }

    // The filter lists its clients under its caption and forgets the selected client; one that
    // finds nothing warns and leaves the blank row; an empty query lists every client again.
    // A query that fails keeps the rows, the query and the caption.
    void theFilterListsItsClients()
    {
        TableFixture f;
        f.person("Adams");
        f.person("Brown");
        f.db.connection().executeScript("UPDATE Client SET City = 'Hamilton' WHERE LastName = 'Brown'");
        auto* window = f.open();
        GridMouse::click(TableFixture::grid(window), 1, 2);

        const QString hamilton = "SELECT * FROM Client WHERE City = 'Hamilton'";
        window->setSQL(hamilton);
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), QString("Client Table (Filter Applied)"));
        QCOMPARE(window->SQL(), hamilton);
        QCOMPARE(TableFixture::column(window, 2), QStringList{"Brown"});
        QCOMPARE(window->ClientID(), QString());
        QCOMPARE(f.prompter.messages.size(), 0);

        // A query that ends in a comment lists its clients all the same.
        window->setSQL("SELECT * FROM Client WHERE LastName = 'Adams' -- one client");
        window->ExecuteSQL();
        QCOMPARE(TableFixture::column(window, 2), QStringList{"Adams"});
        QCOMPARE(f.prompter.messages.size(), 0);

        window->setSQL("SELECT * FROM Client WHERE City = 'Nowhere'");
        window->ExecuteSQL();
        QCOMPARE(f.prompter.texts(), QStringList{"No client records were found that matched the specified criteria."});
        QCOMPARE(f.prompter.titles(), QStringList{"No Client Records Found"});
        QCOMPARE(TableFixture::column(window, 2), QStringList{""});

        f.prompter.clear();
        window->setSQL(hamilton);
        window->ExecuteSQL();
        window->setSQL("SELECT * FROM NoSuchTable");
        window->ExecuteSQL();
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.env.errorLog().contains("frmClientGrid.OpenRecordset"));
        QCOMPARE(TableFixture::column(window, 2), QStringList{"Brown"});
        QCOMPARE(window->SQL(), hamilton);
        QCOMPARE(window->windowTitle(), QString("Client Table (Filter Applied)"));

        window->setSQL(QString());
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), QString("Client Table"));
        QCOMPARE(window->SQL(), QString("SELECT * FROM Client"));
        QCOMPARE(TableFixture::column(window, 2), (QStringList{"Adams", "Brown"}));
    }

    // The search selects the client's row, scrolled to the second visible line, marked with its
    // alerts, Edit and Delete ready for it; the filter leaves no row selected, and the alerts go;
    // a client the filter leaves out selects nothing, and the key is kept.
    void theSearchSelectsAndScrollsToTheRow()
    {
        TableFixture f;
        QList<qint64> keys;
        for (int i = 1; i <= 60; ++i)
            keys << f.person(QStringLiteral("Client %1").arg(i, 2, 10, QLatin1Char('0')));
        auto* window = f.open();
        FlexGrid& grid = TableFixture::grid(window);

        window->ViewRecord(QString::number(keys[39]));
        QCOMPARE(grid.row(), 40);
        QCOMPARE(grid.topRow(), 39);
        QCOMPARE(TableFixture::marked(window), QList<int>{40});
        QCOMPARE(f.alerts, (QStringList{QString("Client %1").arg(keys[0]), QString("Client %1").arg(keys[39])}));
        QCOMPARE(window->ClientID(), QString::number(keys[39]));
        QCOMPARE(TableFixture::enabledButtons(window),
                 (QStringList{"cmdClientAdd", "cmdClientEdit", "cmdClientDelete", "cmdRefresh"}));

        window->setSQL("SELECT * FROM Client WHERE LastName = 'Client 01'");
        window->ExecuteSQL();
        QCOMPARE(f.alerts.last(), "Client ");
        window->ViewRecord(QString::number(keys[5]));
        QCOMPARE(TableFixture::marked(window), QList<int>{});
        QCOMPARE(f.alerts.size(), 3);
        QCOMPARE(window->ClientID(), QString::number(keys[5]));
    }

    // The rows handed to labels are the ones listed, standing on the selected client: a client
    // added elsewhere joins them at the next Refresh, a deleted one leaves them.
    void theRowsHandedOverAreTheOnesListed()
    {
        TableFixture f;
        const qint64 adams = f.person("Adams");
        const qint64 brown = f.person("Brown");
        auto* window = f.open();
        QString current;
        QCOMPARE(TableFixture::handedKeys(window, &current),
                 (QStringList{QString::number(adams), QString::number(brown)}));
        QCOMPARE(current, QString::number(adams));

        const qint64 cole = f.person("Cole");
        GridMouse::click(TableFixture::grid(window), 2, 2);
        QCOMPARE(TableFixture::handedKeys(window, &current),
                 (QStringList{QString::number(adams), QString::number(brown)}));
        QCOMPARE(current, QString::number(brown));

        ClientFixture::click(window, "cmdRefresh");
        QCOMPARE(TableFixture::handedKeys(window),
                 (QStringList{QString::number(adams), QString::number(brown), QString::number(cole)}));

        GridMouse::click(TableFixture::grid(window), 1, 2);
        f.prompter.answers << Prompter::Yes;
        ClientFixture::click(window, "cmdClientDelete");
        QCOMPARE(TableFixture::handedKeys(window), (QStringList{QString::number(brown), QString::number(cole)}));

        window->setSQL("SELECT * FROM Client WHERE LastName = 'Cole'");
        window->ExecuteSQL();
        QCOMPARE(TableFixture::handedKeys(window), QStringList{QString::number(cole)});
    }

    // Closed, the table keeps the client selected last; opened again, it lists every client with
    // the first one current. Escape closes it and the sorts go off.
    void reopeningKeepsTheClientSelectedLast()
    {
        TableFixture f;
        const qint64 adams = f.person("Adams");
        const qint64 brown = f.person("Brown");
        auto* window = f.open();
        GridMouse::click(TableFixture::grid(window), 2, 2);
        window->setSQL("SELECT * FROM Client WHERE LastName = 'Brown'");
        GridMouse::click(TableFixture::grid(window), 0, 2);

        QTest::keyClick(&TableFixture::grid(window), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::find("frmClientGrid"));
        QVERIFY(!f.sortButtonsOn());
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
        QCOMPARE(RememberedKeys::get("frmClientGrid"), QString::number(brown));

        window = f.open();
        QCOMPARE(window->ClientID(), QString::number(adams));
        QCOMPARE(window->windowTitle(), QString("Client Table"));
        QCOMPARE(TableFixture::column(window, 2), (QStringList{"Adams", "Brown"}));
        QCOMPARE(TableFixture::marked(window), QList<int>{1});
    }
};

QTEST_MAIN(TestClientTable)
#include "tst_clienttable.moc"
