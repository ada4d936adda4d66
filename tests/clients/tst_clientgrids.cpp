// The client details editor's child grids: what they list, the selection of a row, the Add,
// Edit and Delete buttons, the row editors they open and the refresh after them.
#include "ClientFixture.h"

#include "GridTexts.h"
#include "RowEditorCatalog.h"
#include "db/Connection.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include <QPushButton>

namespace {

// Adams (1) with a son, two food services, a payment, two incomes and an expense; Brown (2)
// with nothing.
struct Household {
    qint64 adams = 0, brown = 0, son = 0;
    explicit Household(ClientFixture& f)
    {
        f.db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Son'), ('Daughter')");
        f.db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries')");
        f.db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
        f.db.insert("INSERT INTO IncomeSources (IncomeSourceDescription) VALUES ('Wages'), ('Child Support')");
        f.db.insert("INSERT INTO ExpenseCategories (ExpenseCategoryDescription) VALUES ('Rent')");
        adams = f.client("Adams", "Bob", "1 Elm St");
        brown = f.client("Brown", "Cy", "2 Oak St");
        son = f.db.insert("INSERT INTO Family (ClientID, LastName, FirstName, MiddleInitial, RelationshipID, BirthDate, "
                          "Gender, SocialSecurityNumber) VALUES (?, 'Smith', 'John', 'A', 1, '2000-12-15', 'M', "
                          "'012345678')",
                          {adams});
        f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags, Comments) "
                    "VALUES (?, '2011-02-14', 1, 1, 'late'), (?, '2011-03-01', 1, 2, NULL)",
                    {adams, adams});
        f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid) "
                    "VALUES (?, '2010-03-14', 1, 12.5)",
                    {adams});
        f.db.insert("INSERT INTO Income (ClientID, IncomeSourceID, Amount) VALUES (?, 1, 500), (?, 2, 200)",
                    {adams, adams});
        f.db.insert("INSERT INTO Expenses (ClientID, ExpenseCategoryID, Amount) VALUES (?, 1, 450)", {adams});
    }
};

void showTab(QWidget* window, int tab)
{
    ClientFixture::child<QTabWidget>(window, "SSTab")->setCurrentIndex(tab);
}

FlexGrid* grid(QWidget* window, int n)
{
    return ClientFixture::child<FlexGrid>(window, QStringLiteral("grdData_%1").arg(n));
}

QPushButton* button(QWidget* window, const char* kind, int set)
{
    return ClientFixture::child<QPushButton>(window, QStringLiteral("cmdGridData%1_%2").arg(QLatin1String(kind)).arg(set));
}

// The data rows as the grid shows them, columns 1 onward joined by "|".
QStringList shownRows(const FlexGrid* shown)
{
    QStringList rows;
    for (int row = 1; row < shown->rows(); ++row)
        rows << rowTexts(*shown, row).mid(1).join('|');
    return rows;
}

// "Edit, Delete" as the enabled buttons of a set.
QStringList enabledButtons(QWidget* window, int set)
{
    QStringList enabled;
    for (const char* kind : {"Add", "Edit", "Delete"})
        if (button(window, kind, set)->isEnabled())
            enabled << QLatin1String(kind);
    return enabled;
}

} // namespace

class TestClientGrids : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each grid lists the client's rows of its kind in its order, with the ages in completed
    // years (ten, not the eleven calendar years), the amounts as money and nine zeros, no Social
    // Security number, blank; a client without rows leaves one blank row.
    void gridsListTheClientsRows_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("ssn"); // the family member's, when not the household's own
        QTest::newRow("family") << 2 << 0 << QStringList{"Relationship", "Name", "Age", "Gender", "SSN"}
                                << QStringList{"Son|Smith, John A|10|M|012-34-5678"} << "";
        QTest::newRow("family, no number") << 2 << 0 << QStringList{"Relationship", "Name", "Age", "Gender", "SSN"}
                                           << QStringList{"Son|Smith, John A|10|M|"} << "000000000";
        QTest::newRow("food service, latest first")
            << 3 << 1 << QStringList{"Date", "Type of Service", "Bags", "Comments"}
            << QStringList{"3/1/2011|Groceries|2|", "2/14/2011|Groceries|1|late"} << "";
        QTest::newRow("payments") << 4 << 2 << QStringList{"Date", "Type of Payment", "Amt Paid", "Amt Req", "Comments"}
                                  << QStringList{"3/14/2010|Rent|$12.50||"} << "";
        QTest::newRow("income, by source") << 5 << 3 << QStringList{"Source", "Amount"}
                                           << QStringList{"Child Support|$200.00", "Wages|$500.00"} << "";
        QTest::newRow("expenses") << 5 << 4 << QStringList{"Category", "Amount"} << QStringList{"Rent|$450.00"} << "";
    }
    void gridsListTheClientsRows()
    {
        QFETCH(int, tab);
        QFETCH(int, n);
        QFETCH(QStringList, header);
        QFETCH(QStringList, rows);
        QFETCH(QString, ssn);
        ClientFixture f;
        Household home(f);
        if (!ssn.isEmpty())
            f.db.connection().execute("UPDATE Family SET SocialSecurityNumber = ?", {ssn});
        auto* window = f.open();
        showTab(window, tab);

        QCOMPARE(rowTexts(*grid(window, n), 0).mid(1), header);
        QCOMPARE(shownRows(grid(window, n)), rows);

        ClientFixture::click(window, "cmdNext");
        QCOMPARE(shownRows(grid(window, n)), QStringList{QString(header.size() - 1, '|')});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A type that no entry holds shows as its row editor's list shows it: a text or a fraction an
    // older file or another tool stored as it stands, a key without its entry as nothing.
    void aListValueNoEntryHoldsShowsAsStored_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("relationship, a text") << 2 << 0 << "UPDATE Family SET RelationshipID = 'Grandson'"
                                              << QStringList{"Grandson|Smith, John A|10|M|012-34-5678"};
        QTest::newRow("food service, a text and a key without its entry")
            << 3 << 1 << "UPDATE FoodService SET FoodServiceTypeID = IIf(NumberOfBags = 1, 'Pantry', 99)"
            << QStringList{"3/1/2011||2|", "2/14/2011|Pantry|1|late"};
        QTest::newRow("payment, a fraction") << 4 << 2 << "UPDATE Payments SET PaymentsTypeID = 1.5"
                                             << QStringList{"3/14/2010|1.5|$12.50||"};
        QTest::newRow("income, a text") << 5 << 3 << "UPDATE Income SET IncomeSourceID = 'Job' WHERE Amount = 500"
                                        << QStringList{"Job|$500.00", "Child Support|$200.00"};
        QTest::newRow("expense, a text") << 5 << 4 << "UPDATE Expenses SET ExpenseCategoryID = 'Heat'"
                                         << QStringList{"Heat|$450.00"};
    }
    void aListValueNoEntryHoldsShowsAsStored()
    {
        QFETCH(int, tab);
        QFETCH(int, n);
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        ClientFixture f;
        Household home(f);
        f.db.connection().executeScript("PRAGMA foreign_keys=OFF");
        f.db.insert(change);
        f.db.connection().executeScript("PRAGMA foreign_keys=ON");
        auto* window = f.open();
        showTab(window, tab);
        QCOMPARE(shownRows(grid(window, n)), rows);
    }

    // Selecting a row with a record marks it and enables its set's Edit and Delete; the blank
    // row enables neither, but the shared income and expense set's Add. The marker moves with
    // the selection, across the two grids of a tab too; another client disables the buttons.
    void selectingARowEnablesItsButtons()
    {
        ClientFixture f;
        Household home(f);
        f.db.connection().executeScript("DELETE FROM Expenses");
        auto* window = f.open();
        showTab(window, 5);
        QCOMPARE(enabledButtons(window, 3), QStringList{});

        grid(window, 3)->setRow(2);
        QCOMPARE(enabledButtons(window, 3), (QStringList{"Add", "Edit", "Delete"}));
        QCOMPARE(columnTexts(*grid(window, 3), 0, 1), (QStringList{"", basTovaro::RowMarker}));

        grid(window, 3)->setRow(1);
        QCOMPARE(columnTexts(*grid(window, 3), 0, 1), (QStringList{basTovaro::RowMarker, ""}));

        grid(window, 4)->setRow(1);
        QCOMPARE(columnTexts(*grid(window, 3), 0, 1), (QStringList{"", ""}));
        QCOMPARE(enabledButtons(window, 3), QStringList{"Add"});

        showTab(window, 2);
        grid(window, 0)->setRow(1);
        QCOMPARE(enabledButtons(window, 0), (QStringList{"Add", "Edit", "Delete"}));

        ClientFixture::click(window, "cmdNext");
        QCOMPARE(enabledButtons(window, 0), QStringList{"Add"});
        QCOMPARE(enabledButtons(window, 3), QStringList{});
    }

    // Delete asks about the marked row by its first two columns and removes it from its table
    // and the grid, marker and all; the only row is blanked. No keeps it.
    void deleteRemovesTheMarkedRow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("row");
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("left");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the only family member")
            << 2 << 0 << 1 << Prompter::Yes << "Are you sure you want to delete 'Son Smith, John A'?" << "Family" << 0
            << QStringList{"||||"};
        QTest::newRow("No keeps it") << 2 << 0 << 1 << Prompter::No
                                     << "Are you sure you want to delete 'Son Smith, John A'?" << "Family" << 1
                                     << QStringList{"Son|Smith, John A|10|M|012-34-5678"};
        QTest::newRow("one of two food services")
            << 3 << 1 << 2 << Prompter::Yes << "Are you sure you want to delete '2/14/2011 Groceries'?" << "FoodService"
            << 1 << QStringList{"3/1/2011|Groceries|2|"};
        QTest::newRow("an income") << 5 << 3 << 2 << Prompter::Yes << "Are you sure you want to delete 'Wages $500.00'?"
                                   << "Income" << 1 << QStringList{"Child Support|$200.00"};
    }
    void deleteRemovesTheMarkedRow()
    {
        QFETCH(int, tab);
        QFETCH(int, n);
        QFETCH(int, row);
        QFETCH(Prompter::Answer, answer);
        QFETCH(QString, question);
        QFETCH(QString, table);
        QFETCH(int, left);
        QFETCH(QStringList, rows);
        ClientFixture f;
        Household home(f);
        auto* window = f.open();
        showTab(window, tab);
        grid(window, n)->setRow(row);
        f.prompter.answers << answer;

        button(window, "Delete", tab - 2)->click();

        QCOMPARE(f.prompter.texts(), QStringList{question});
        QCOMPARE(f.prompter.titles(), QStringList{"Delete Record?"});
        QCOMPARE(f.db.count(table), left);
        QCOMPARE(shownRows(grid(window, n)), rows);
        QCOMPARE(button(window, "Delete", tab - 2)->isEnabled(), answer != Prompter::Yes);
        if (answer == Prompter::Yes && left > 0) // the marker goes with its row, to no other
            QCOMPARE(columnTexts(*grid(window, n), 0, 1), QStringList(rows.size(), QString()));
    }

    // The income and expense buttons act on the grid whose row was marked last; showing the
    // tab again makes the income grid the one again.
    void sharedButtonsActOnTheMarkedGrid()
    {
        ClientFixture f;
        Household home(f);
        auto* window = f.open();
        showTab(window, 5);
        grid(window, 4)->setRow(1);
        f.prompter.answers << Prompter::Yes;
        button(window, "Delete", 3)->click();
        QCOMPARE(f.prompter.texts(), QStringList{"Are you sure you want to delete 'Rent $450.00'?"});
        QCOMPARE(f.db.count("Expenses"), 0);
        QCOMPARE(f.db.count("Income"), 2);

        f.prompter.clear();
        grid(window, 3)->setRow(1);
        showTab(window, 0);
        showTab(window, 5);
        f.prompter.answers << Prompter::Yes;
        button(window, "Delete", 3)->click();
        QCOMPARE(f.prompter.texts(), QStringList{"Are you sure you want to delete 'Child Support $200.00'?"});
        QCOMPARE(f.db.count("Income"), 1);
    }

    // Add on a client not saved yet: without entries it says what to do and opens nothing;
    // with them it saves the client first and opens the editor for the new key.
    void addOnANewClient_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("owner"); // the editor's; empty: none opened
        QTest::newRow("no entries")
            << QStringList{}
            << QStringList{"Required Client Data Not Entered: Please enter the required client information before "
                           "entering any supporting details."}
            << "";
        QTest::newRow("entries that cannot be saved")
            << QStringList{"LastName=Cole"} << QStringList{"Required Field Empty: First Name is required."} << "";
        QTest::newRow("entries")
            << QStringList{"LastName=Cole", "FirstName=Dee", "Address=3 Ash St", "City=Noblesville", "State=IN",
                           "SocialSecurityNumber=000000000"}
            << QStringList{} << "3";
    }
    void addOnANewClient()
    {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, messages);
        QFETCH(QString, owner);
        ClientFixture f;
        CatalogInstalled installed;
        Household home(f);
        auto* window = f.open("ADD");
        showTab(window, 2);
        ClientFixture::type(window, edits);

        button(window, "Add", 0)->click();

        QStringList shown;
        for (const FakePrompter::Message& message : f.prompter.messages)
            shown << message.title + ": " + message.text;
        QCOMPARE(shown, messages);
        auto* editor = qobject_cast<frmFamilyMember*>(Forms::find("frmFamilyMember"));
        QCOMPARE(editor ? editor->ClientID() : QString(), owner);
        if (editor) {
            QCOMPARE(editor->FamilyMemberID(), QString());
            QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 3 of 3"));
        }
    }

    // Edit and a double-click open the editor on the marked row; the grid learns of the
    // editor's changes when the client window is activated again, and its marker goes.
    void gridIsReadAgainOnActivation()
    {
        ClientFixture f;
        CatalogInstalled installed;
        Household home(f);
        auto* window = f.open();
        showTab(window, 2);
        grid(window, 0)->setRow(1);
        emit grid(window, 0)->rowDoubleClicked(1);
        auto* editor = qobject_cast<frmFamilyMember*>(Forms::find("frmFamilyMember"));
        QVERIFY(editor);
        QCOMPARE(editor->FamilyMemberID(), QString::number(home.son));
        QCOMPARE(editor->ClientID(), QString::number(home.adams));

        ClientFixture::click(editor, "cmdAdd");
        ClientFixture::type(editor, {"LastName=Adams", "FirstName=Amy", "RelationshipID=Daughter"});
        editor->SaveCurrentRecord();
        QCOMPARE(grid(window, 0)->rows(), 2);

        window->Form_Activate();
        QCOMPARE(shownRows(grid(window, 0)),
                 (QStringList{"Son|Smith, John A|10|M|012-34-5678", "Daughter|Adams, Amy |||"}));
        QCOMPARE(columnTexts(*grid(window, 0), 0, 1), (QStringList{"", ""}));
        QCOMPARE(enabledButtons(window, 0), QStringList{"Add"});

        // Without a row editor opened since, activation reads nothing.
        f.db.connection().executeScript("DELETE FROM Family");
        window->Form_Activate();
        QCOMPARE(grid(window, 0)->rows(), 3);
    }

    // Each grid's Add opens its own editor on a new row of the client.
    void addOpensTheGridsEditor_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("editor");
        QTest::newRow("family") << 2 << "frmFamilyMember";
        QTest::newRow("food service") << 3 << "frmFoodService";
        QTest::newRow("payments") << 4 << "frmPaymentHistory";
    }
    void addOpensTheGridsEditor()
    {
        QFETCH(int, tab);
        QFETCH(QString, editor);
        ClientFixture f;
        CatalogInstalled installed;
        Household home(f);
        auto* window = f.open();
        showTab(window, tab);

        button(window, "Add", tab - 2)->click();

        auto* opened = dynamic_cast<RowEditor*>(Forms::find(editor));
        QVERIFY(opened);
        QCOMPARE(opened->OwnerKey(), QString::number(home.adams));
        QCOMPARE(opened->RowKey(), QString());
        QCOMPARE(Forms::loaded().size(), 2);
    }

    // The shared buttons open the income and expense editor on the table of the marked grid; an
    // editor open on the other table closes and opens again on this one.
    void incomeAndExpenseGridsOpenTheirTable()
    {
        ClientFixture f;
        CatalogInstalled installed;
        Household home(f);
        auto* window = f.open();
        showTab(window, 5);
        grid(window, 4)->setRow(1);
        button(window, "Edit", 3)->click();
        QPointer<frmIncomeExpense> expenses = qobject_cast<frmIncomeExpense*>(Forms::find("frmIncomeExpense"));
        QVERIFY(expenses);
        QCOMPARE(expenses->TableName(), QStringLiteral("Expenses"));
        QCOMPARE(expenses->IncomeExpenseItemID(), QString::number(grid(window, 4)->rowData(1)));
        QCOMPARE(ClientFixture::shown(expenses, "ExpenseCategoryID"), QStringLiteral("Rent"));

        grid(window, 3)->setRow(2);
        button(window, "Edit", 3)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!expenses);
        auto* income = qobject_cast<frmIncomeExpense*>(Forms::find("frmIncomeExpense"));
        QVERIFY(income);
        QCOMPARE(income->TableName(), QStringLiteral("Income"));
        QCOMPARE(ClientFixture::shown(income, "IncomeSourceID"), QStringLiteral("Wages"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Deleting a client closes the editors open on its rows, without asking about their edits;
    // editors of other clients stay.
    void deletingAClientClosesItsRowEditors()
    {
        ClientFixture f;
        CatalogInstalled installed;
        Household home(f);
        auto* window = f.open();
        auto* editor = Forms::get<frmFamilyMember>();
        editor->Open(QString::number(home.adams), QString::number(home.son));
        ClientFixture::type(editor, "FirstName", "Jon");
        f.prompter.answers << Prompter::Yes << Prompter::Ok;

        window->DeleteCurrentRecord();

        QCOMPARE(f.prompter.titles(), (QStringList{"Delete Client?", "Delete Client"}));
        QVERIFY(!Forms::find("frmFamilyMember"));
        QCOMPARE(f.db.count("Family"), 0);
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
    }

    // Deleting a row from a grid while its row editor shows it: the editor shows the rows left
    // (here a new one, as none is), its edits dropped, so that a save stores a new row.
    void deletingARowMovesItsEditorOn()
    {
        ClientFixture f;
        CatalogInstalled installed;
        Household home(f);
        auto* window = f.open();
        auto* editor = Forms::get<frmFamilyMember>();
        editor->Open(QString::number(home.adams), QString::number(home.son));
        ClientFixture::type(editor, "FirstName", "Jon");
        showTab(window, 2);
        grid(window, 0)->setRow(1);
        f.prompter.answers << Prompter::Yes;

        button(window, "Delete", 0)->click();

        QCOMPARE(ClientFixture::shown(editor, "FirstName"), QString());
        QVERIFY(!editor->DataChanged());
        QVERIFY(editor->RowKey().isEmpty());
        QCOMPARE(f.prompter.titles(), QStringList{"Delete Record?"});
    }
};

QTEST_MAIN(TestClientGrids)
#include "tst_clientgrids.moc"
