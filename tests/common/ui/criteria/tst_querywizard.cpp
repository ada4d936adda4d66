#include "ui/criteria/clsQueryWizard.h"
#include "ui/controls/DateBox.h"
#include "ui/criteria/frmFilter.h"

#include "CriteriaFixture.h"

#include <QApplication>
#include <QPushButton>

#include <memory>

// The wizard as the filter dialog hosts it: the dialog's own wizard answers the grid's
// events, and a second one on the same host stands for the alert-rule editor's calls.
class TestQueryWizard : public QObject {
    Q_OBJECT

    std::unique_ptr<CriteriaFixture> f;
    std::unique_ptr<frmFilter> host;
    DataGrid* grid = nullptr;
    DateBox* picker = nullptr;

    QStringList cells(int row) const
    {
        QStringList texts;
        for (int col = 0; col < grid->cols(); ++col)
            texts << grid->cellText(row, col);
        return texts;
    }

    // The rows stored for a rule, read back as the alert-rule editor reads them.
    std::unique_ptr<Recordset> storedRows(const QList<QStringList>& rows)
    {
        const qint64 rule = f->db.insert("INSERT INTO AlertRule (Subject) VALUES ('r')");
        for (const QStringList& r : rows)
            f->db.insert("INSERT INTO AlertRuleEntry (RuleID, Operator, TableName, FieldName, "
                         "Condition, Value1, Value2) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {rule, r.value(0), r.value(1), r.value(2), r.value(3), r.value(4),
                          r.value(5)});
        return Recordset::open(f->db.connection(),
                               "SELECT Operator, TableName, FieldName, Condition, Value1, Value2 "
                               "FROM AlertRuleEntry WHERE RuleID = ? ORDER BY EntryID",
                               {rule});
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<CriteriaFixture>();
        host = std::make_unique<frmFilter>();
        host->setTableName("Client");
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        grid = host->findChild<DataGrid*>("SSDBGrid");
        picker = host->findChild<DateBox*>("dtpEditBox");
        QVERIFY(grid && picker);
        host->findChild<QPushButton*>("cmdClear")->click();
    }

    void cleanup()
    {
        host.reset();
        f.reset();
    }

    void enteringCellsOffersTheirLists()
    {
        user::enter(*grid, 0, 1);
        QCOMPARE(user::offered(*grid), QStringList({"Client", "Family", "Food Service",
                                                    "Payment History", "Income", "Expenses"}));
        user::choose(*grid, 0, 1, "Family");
        QCOMPARE(grid->cellText(0, 0), "AND"); // shown, never used

        user::enter(*grid, 0, 2);
        QCOMPARE(user::offered(*grid).mid(0, 4),
                 QStringList({"Family Member ID", "Client ID", "Last Name", "First Name"}));
        user::choose(*grid, 0, 2, "Relationship");
        user::enter(*grid, 0, 3);
        QCOMPARE(user::offered(*grid),
                 QStringList({"is equal to", "is not equal to", "is empty", "is not empty"}));
        user::choose(*grid, 0, 3, "is equal to");

        // The list's entries in the table's order, each with its key.
        user::choose(*grid, 0, 4, "Daughter");
        QCOMPARE(user::offered(*grid), QStringList());
        QCOMPARE(grid->listCount(4), 2);
        QCOMPARE(grid->listText(4, 0), "Son");
        QCOMPARE(cells(0), QStringList({"AND", "Family", "Relationship", "is equal to", "Daughter",
                                        "", QString::number(f->daughter), ""}));

        // Typing in a value cell empties its key.
        user::type(*grid, 0, 4, "Nephew");
        QCOMPARE(grid->cellText(0, 6), "");
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // Each list dropped down on entering its cell is chosen from by typing and Enter, Tab going
    // on to the next cell, as a clerk builds a condition without the mouse.
    void listsChosenByKeys()
    {
        // The offscreen platform leaves no window active once a dropped list has closed.
        const auto activate = [this] {
            host->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(host.get()));
        };
        const auto choose = [this, &activate](const char* typed) {
            activate();
            auto* combo = user::openEditor<QComboBox>(*grid);
            QVERIFY(combo);
            QTRY_VERIFY(combo->view()->isVisible());
            QTest::keyClicks(combo->view(), typed);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyClick(grid, Qt::Key_Tab);
            QCoreApplication::processEvents();
        };
        user::enter(*grid, 0, 1);
        choose("C");
        choose("Ci");
        choose("is eq");
        activate();
        for (const QChar c : QStringLiteral("Springfield"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(cells(0).mid(0, 5), QStringList({"AND", "Client", "City", "is equal to", "Springfield"}));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // Tab and Shift+Tab in a dropped list choose its entry and go on, as Enter then Tab would.
    void tabInADroppedListChoosesAndGoesOn()
    {
        const auto typeInList = [this](const char* typed, Qt::Key key) {
            // The offscreen platform leaves no window active once a dropped list has closed, and
            // closes the next one when the window is activated again: it is dropped again.
            host->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(host.get()));
            auto* combo = user::openEditor<QComboBox>(*grid);
            if (!combo || !combo->view()->isVisible()) {
                grid->dropDown();
                combo = user::openEditor<QComboBox>(*grid);
            }
            QVERIFY(combo);
            QTRY_VERIFY(combo->view()->isVisible());
            const int column = grid->currentIndex().column();
            QTest::keyClicks(combo->view(), typed);
            QTest::keyClick(combo->view(), key);
            QTRY_COMPARE(grid->currentIndex().column(), column + (key == Qt::Key_Tab ? 1 : -1));
        };
        user::enter(*grid, 0, 1);
        typeInList("C", Qt::Key_Tab);
        typeInList("Ci", Qt::Key_Tab);
        typeInList("is eq", Qt::Key_Backtab);
        QCOMPARE(cells(0).mid(0, 4), QStringList({"AND", "Client", "City", "is equal to"}));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void topRowTakesNoAndOrAndLaterRowsOfferIt()
    {
        user::enter(*grid, 0, 0);
        QVERIFY(grid->locked(0));
        QCOMPARE(grid->style(0), DataGrid::Style::Edit);

        user::choose(*grid, 0, 1, "Client");
        user::enter(*grid, 1, 0); // the add row below
        QCOMPARE(grid->cellText(1, 0), "AND");
        QCOMPARE(user::offered(*grid), QStringList({"AND", "OR", "[Clear row]"}));
        QCOMPARE(grid->style(0), DataGrid::Style::DropDown);
        QVERIFY(grid->locked(0)); // a choice, no typing
    }

    void clearRowEmptiesAllEightCells()
    {
        grid->addItem("AND\tClient\tCity\tis equal to\tSpringfield");
        grid->addItem("OR\tClient\tEthnic Origin\tis equal to\tHispanic\t\t2");
        user::choose(*grid, 1, 0, "[Clear row]");
        QCOMPARE(cells(1), QStringList(8));
        QCOMPARE(grid->rows(), 2); // the row stays, empty

        clsQueryWizard rule;
        rule.setQueryForm(host.get());
        rule.setParentTable("Client");
        basTovaro::gobjSQLConstructor->Clear();
        basTovaro::gobjSQLConstructor->setFromTable("Client");
        basTovaro::gobjSQLConstructor->AddField("Client", "LastName");
        rule.BuildWhere();
        QCOMPARE(basTovaro::gobjSQLConstructor->SQL(),
                 "SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.City = 'Springfield')");
    }

    void betweenShowsValue2AndClearHidesIt()
    {
        QVERIFY(!grid->colVisible(5));
        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "Birth Date");
        user::choose(*grid, 0, 3, "is between");
        QVERIFY(grid->colVisible(5));
        QCOMPARE(grid->caption(4), "Value 1");
        QCOMPARE(grid->caption(5), "Value 2");

        // Another condition leaves Value 2 shown; Clear hides it and keeps the captions.
        user::choose(*grid, 0, 3, "is not equal to");
        QVERIFY(grid->colVisible(5));
        host->findChild<QPushButton*>("cmdClear")->click();
        QVERIFY(!grid->colVisible(5));
        QCOMPARE(grid->caption(4), "Value 1");
        QCOMPARE(grid->rows(), 0);
        QCOMPARE(cells(0), QStringList(8));
    }

    void datePickerOverDateCells()
    {
        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "Birth Date");
        user::choose(*grid, 0, 3, "is between");

        // An empty date cell takes the picker's date: today when the host opened.
        user::enter(*grid, 0, 4);
        QCOMPARE(grid->cellText(0, 4), "03/05/2011");
        QVERIFY(picker->isVisible());
        const QRect cell = grid->visualRect(grid->model()->index(0, 4));
        QCOMPARE(picker->geometry(),
                 QRect(grid->viewport()->mapTo(picker->parentWidget(), cell.topLeft()), cell.size()));

        picker->setDate(QDate(1950, 1, 1)); // a pick
        QCOMPARE(grid->cellText(0, 4), "01/01/1950");

        // The picker shows a cell's date; entering another cell hides it.
        user::enter(*grid, 0, 5);
        QCOMPARE(grid->cellText(0, 5), "01/01/1950");
        picker->setDate(QDate(1960, 12, 31));
        user::enter(*grid, 0, 4);
        QCOMPARE(picker->date(), QDate(1950, 1, 1));
        QCOMPARE(grid->cellText(0, 5), "12/31/1960");
        user::enter(*grid, 0, 3);
        QVERIFY(!picker->isVisible());

        // A number of days takes no picker.
        user::choose(*grid, 0, 3, "is within 'x' days");
        user::type(*grid, 0, 4, "30");
        QVERIFY(!picker->isVisible());
        QCOMPARE(grid->cellText(0, 4), "30");
    }

    void newTableEmptiesTheFieldNewFieldTheValues()
    {
        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "Ethnic Origin");
        user::choose(*grid, 0, 3, "is equal to");
        user::choose(*grid, 0, 4, "Hispanic");
        QCOMPARE(grid->cellText(0, 6), QString::number(f->hispanic));

        // Another List field: no key of the old list survives.
        user::choose(*grid, 0, 2, "Marital Status");
        QCOMPARE(cells(0), QStringList({"AND", "Client", "Marital Status", "is equal to", "", "",
                                        "", ""}));
        user::choose(*grid, 0, 1, "Family");
        QCOMPARE(cells(0), QStringList({"AND", "Family", "", "is equal to", "", "", "", ""}));
    }

    void populateGridFromStoredRows()
    {
        clsQueryWizard rule;
        rule.setQueryForm(host.get());
        auto rs = storedRows({{"AND", "Client", "EthnicOriginID", "is equal to",
                               QString::number(f->hispanic), ""},
                              {"OR", "Family", "BirthDate", "is between", "01/01/1950", "12/31/1960"},
                              {"AND", "Family", "RelationshipID", "is not equal to", "999", ""}});
        rule.PopulateGrid(*rs);
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(cells(0), QStringList({"AND", "Client", "Ethnic Origin", "is equal to", "Hispanic",
                                        "", QString::number(f->hispanic), ""}));
        QCOMPARE(cells(1), QStringList({"OR", "Family", "Birth Date", "is between", "01/01/1950",
                                        "12/31/1960", "", ""}));
        // A key no longer in the list: no description, the key kept.
        QCOMPARE(cells(2), QStringList({"AND", "Family", "Relationship", "is not equal to", "",
                                        "", "999", ""}));
        QVERIFY(!grid->colVisible(5)); // until a between condition is chosen again
        QVERIFY(f->prompts.messages.isEmpty());

        // The rows give the rule's statement, which runs.
        clsSQLConstructor& sc = *basTovaro::gobjSQLConstructor;
        sc.Clear();
        sc.AddField("Client", "ClientID");
        sc.AddField("Client", "LastName");
        sc.setFromTable("Client");
        rule.BuildWhere();
        QCOMPARE(sc.SQL(), QStringLiteral(
                     "SELECT DISTINCTROW Client.ClientID AS [Client ID], Client.LastName AS [Last "
                     "Name] FROM (Client INNER JOIN Family ON Family.ClientID = Client.ClientID) "
                     "WHERE (Client.EthnicOriginID = %1) OR (Family.BirthDate BETWEEN #01/01/1950# "
                     "And #12/31/1960#) AND (Family.RelationshipID <> 999)")
                     .arg(f->hispanic));
        QCOMPARE(f->lastNames(sc.SQL(), "Last Name"), QStringList({"Clark"}));

        // An empty recordset leaves the grid empty.
        auto none = storedRows({});
        rule.PopulateGrid(*none);
        QCOMPARE(grid->rows(), 0);
    }

    // The rule editor's statement: a refused row adds no part of the conditions, so no rule
    // selects more than was asked, and the user sees which row to correct.
    void aRefusedRowAddsNoConditionAndIsShown()
    {
        grid->addItem("AND\tClient\tCity\tis equal to\tSpringfield");
        grid->addItem("OR\tFamily\tRelationship\tis equal to\tNephew");
        clsQueryWizard rule;
        rule.setQueryForm(host.get());
        clsSQLConstructor& sc = *basTovaro::gobjSQLConstructor;
        sc.Clear();
        sc.AddField("Client", "LastName");
        sc.setFromTable("Client");
        QVERIFY(!rule.BuildWhere());
        QCOMPARE(sc.SQL(), "SELECT Client.LastName AS [Last Name] FROM Client");
        QCOMPARE(f->prompts.titles(), QStringList({"Data Entry Error"}));
        QCOMPARE(f->prompts.messages.first().text, "Row 2: The value of Relationship must be chosen from its list.");
        QCOMPARE(f->env.errorLog(), "");
    }

    void addSearchFieldsSelectsTheRowsFields()
    {
        grid->addItem("AND\tFamily\tLast Name\tis equal to\tSmith");
        grid->addItem("AND\tClient\tCity");
        grid->addItem("\t\t\t\t");
        clsQueryWizard rule;
        rule.setQueryForm(host.get());
        clsSQLConstructor& sc = *basTovaro::gobjSQLConstructor;
        sc.Clear();
        sc.AddField("Client", "LastName");
        rule.AddSearchFields();
        sc.setFromTable("Client");
        rule.BuildWhere();
        QCOMPARE(sc.SQL(), "SELECT DISTINCTROW Client.LastName AS [Last Name], Family.LastName AS "
                           "[Family Last Name], Client.City AS [City] FROM (Client INNER JOIN "
                           "Family ON Family.ClientID = Client.ClientID) WHERE (Family.LastName = "
                           "'Smith')");
        QCOMPARE(f->lastNames(sc.SQL(), "Last Name"), QStringList({"Adams"}));
    }

    void hostWithoutTheGridReportsTheError()
    {
        QWidget bare;
        clsQueryWizard rule;
        rule.setQueryForm(&bare);
        rule.Clear();
        QCOMPARE(f->prompts.titles(), QStringList({"Application Error"}));
    }
};

QTEST_MAIN(TestQueryWizard)
#include "tst_querywizard.moc"
