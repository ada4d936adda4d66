/*
 * Drives the alert rule dialog through its child widgets as a user would, then checks the SELECT
 * it builds, the rows it leaves in AlertRule and AlertRuleEntry, and the prompts it raises. A test
 * calls open first, which sets the dialog and grid that the helpers and checks work on, then fills
 * in fields and criteria and clicks a button. Two tests go on to display alerts, so that the
 * stored statement is also run. Failed saves are forced with database triggers, to show that a
 * rule and its criteria are stored together or not at all.
 */
#include "AlertFixture.h"
#include "AlertRuleFailures.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "basTovaroDisplayAlerts.h"
#include "core/Clock.h"
#include "frmAlertCreateRule.h"
#include "ui/controls/CheckedDatePicker.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <memory>

// The alert rule editor: the rule's SELECT built from the criteria grid, tested, and stored with
// the grid's rows, which come back when the rule is opened again.
class TestAlertRuleEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<AlertFixture> f;
    // QPointer turns null by itself when the dialog is destroyed, so close() can run when no
    // dialog was opened or when it is already gone, and a test can ask whether it still exists.
    QPointer<frmAlertCreateRule> dialog;
    // Belongs to the dialog and is found again by each open(); use it only while that dialog
    // exists.
    DataGrid* grid = nullptr;

    // click() returns after directly connected slots have run, so a test can check the result on
    // the next line. A disabled button ignores it.
    void click(const char* button) { child<QPushButton>(dialog, button)->click(); }

    // The Alert Manager's add or edit command.
    void open(const QString& ruleID = QString())
    {
        dialog = Forms::get<frmAlertCreateRule>();
        // The ID is set before the dialog is shown. An empty one opens the dialog for a new rule,
        // a key opens that stored rule.
        dialog->setRuleID(ruleID);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        grid = child<DataGrid>(dialog, "SSDBGrid");
    }

    void close()
    {
        delete dialog;
        // Carries out pending deleteLater calls now, while the fixture still exists, instead of
        // leaving them for a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void describe(const QString& subject, const QString& table)
    {
        child<QLineEdit>(dialog, "txtData_0")->setText(subject);
        child<QPlainTextEdit>(dialog, "txtData_1")->setPlainText(QStringLiteral("Check the papers."));
        auto* tables = child<QComboBox>(dialog, "cboData_2");
        // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) clears the
        // choice. The refusal case without a table relies on this.
        tables->setCurrentIndex(tables->findText(table));
    }

    // The example's rows: City is Springfield, or a family member is a daughter.
    void buildExampleRows()
    {
        // Columns: 0 operator, 1 table, 2 field, 3 condition, 4 first value. Row 0 gets no
        // operator here and is still stored with AND.
        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "City");
        user::choose(*grid, 0, 3, "is equal to");
        user::type(*grid, 0, 4, "Springfield");
        user::choose(*grid, 1, 0, "OR");
        user::choose(*grid, 1, 1, "Family");
        user::choose(*grid, 1, 2, "Relationship");
        user::choose(*grid, 1, 3, "is equal to");
        // Chosen by its text, but the statement and the stored row carry the relationship's key
        // instead.
        user::choose(*grid, 1, 4, "Daughter");
    }

    QString example() const
    {
        // Each criterion's field is selected after the five identifying columns: City directly,
        // the relationship through the joined lookup L1, so that its description is shown and not
        // its key. The WHERE clause compares the key itself, which replaces %1.
        return QStringLiteral(
                   "SELECT DISTINCTROW Client.LastName AS [Last Name], Client.FirstName AS [First Name], "
                   "Client.MiddleInitial AS [Middle Initial], Client.SocialSecurityNumber AS [Social Security "
                   "Number], Client.DriversLicenseNumber AS [Drivers License Number], Client.City AS [City], "
                   "L1.RelationshipDescription AS [Relationship] FROM ((Client INNER JOIN Family ON "
                   "Family.ClientID = Client.ClientID) LEFT JOIN Relationships L1 ON L1.RelationshipID = "
                   "Family.RelationshipID) WHERE (Client.City = 'Springfield') OR (Family.RelationshipID = %1)")
            .arg(f->daughter);
    }

    // Each row of the query, its values as text.
    QList<QStringList> rows(const ProgramSql& sql, const QVariantList& params = {})
    {
        // Values are compared in the text form NullToString gives them, for example 3/5/2011
        // 2:07:09 PM for a time, 3/5/2011 for a date alone and True for a Boolean.
        QList<QStringList> result;
        for (auto rs = Recordset::open(f->db.connection(), sql, params); !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (int i = 0; i < rs->fieldCount(); ++i)
                values << basTovaro::NullToString(rs->field(i).value());
            result << values;
        }
        return result;
    }

    QList<QStringList> entries(qint64 rule)
    {
        // EntryID order is the order in which the rows were stored, so the result can be compared
        // with the grid row by row.
        return rows("SELECT Operator, TableName, FieldName, Condition, Value1, Value2 FROM AlertRuleEntry "
                    "WHERE RuleID = ? ORDER BY EntryID",
                    {rule});
    }

    qint64 storedRule(const QString& subject)
    {
        // The SQL text 'old' is a marker, not a statement: a test can tell from it whether the
        // editor rewrote the rule or left it alone.
        const qint64 rule = f->db.insert("INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, SQL) "
                                         "VALUES (?, 'Old description', 'Client', True, '2011-01-02 08:05:00', 'old')",
                                         {subject});
        // Criteria in stored form: the column name RelationshipID, not the caption Relationship,
        // and the daughter's key as text. The rule's key is bound twice, once for each row.
        f->db.insert("INSERT INTO AlertRuleEntry (RuleID, Operator, TableName, FieldName, Condition, Value1, Value2) "
                     "VALUES (?, 'AND', 'Client', 'City', 'is equal to', 'Springfield', ''), "
                     "(?, 'OR', 'Family', 'RelationshipID', 'is equal to', ?, '')",
                     {rule, rule, QString::number(f->daughter)});
        return rule;
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture for each test and each data row, so checks for an empty AlertRule table or
        // for a single prompt do not depend on earlier tests.
        f = std::make_unique<AlertFixture>();
    }

    void cleanup()
    {
        // The dialog goes before the fixture, whose database and prompts it works with.
        close();
        f.reset();
    }

    void okStoresTheRuleWithItsCriteria()
    {
        open();
        QCOMPARE(dialog->windowTitle(), "Create Alert Rule");
        // The tabs are off in an empty new rule and come on once describe() has filled in the
        // general fields.
        QVERIFY(!child<QTabWidget>(dialog, "SSTab")->isEnabled());
        auto* expires = child<CheckedDatePicker>(dialog, "dtpData_3");
        QVERIFY(!expires->isChecked());
        describe("Springfield or daughters", "Client");
        QVERIFY(child<QTabWidget>(dialog, "SSTab")->isEnabled());
        buildExampleRows();
        expires->setChecked(true); // offers today

        // The SQL tab has not been opened, so OK itself has to build the statement.
        click("cmdOK");

        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->OKClicked());
        QCOMPARE(dialog->SQL(), example());
        const qint64 rule = dialog->RuleID().toLongLong();
        QVERIFY(rule > 0);
        // Active is True although the test never sets it, and ExpiresOn is the day of CreatedOn
        // without the time.
        QCOMPARE(rows("SELECT Subject, Description, [Table], Active, CreatedOn, ExpiresOn, SQL FROM AlertRule"),
                 (QList<QStringList>{{"Springfield or daughters", "Check the papers.", "Client", "True",
                                      "3/5/2011 2:07:09 PM", "3/5/2011", example()}}));
        // Tables and fields by name, a list value by its key.
        QCOMPARE(entries(rule), (QList<QStringList>{{"AND", "Client", "City", "is equal to", "Springfield", ""},
                                                    {"OR", "Family", "RelationshipID", "is equal to",
                                                     QString::number(f->daughter), ""}}));
        // The family table is joined inner: Brown, of Springfield, has no family member.
        QCOMPARE(f->lastNames(example(), "Last Name"), QStringList{"Clark"});
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void editingShowsTheStoredRuleAndRewritesItsCriteria()
    {
        const qint64 rule = storedRule("Springfield or daughters");
        // Only a new rule is switched on by OK; a rule switched off stays so.
        f->db.connection().execute("UPDATE AlertRule SET Active = False");
        // Keys from before the edit, for the last check: if they are 1 and 2, the first key
        // afterwards must be 3 or more. Rows updated in place would keep their keys and fail it.
        const QList<QStringList> before = rows("SELECT EntryID FROM AlertRuleEntry");
        open(QString::number(rule));
        QCOMPARE(dialog->windowTitle(), "Edit Alert Rule");
        QCOMPARE(child<QLineEdit>(dialog, "txtData_0")->text(), "Springfield or daughters");
        QCOMPARE(child<QComboBox>(dialog, "cboData_2")->currentText(), "Client");
        QVERIFY(!child<CheckedDatePicker>(dialog, "dtpData_3")->isChecked());
        QCOMPARE(child<QLabel>(dialog, "lblCreatedOn")->text(), "01/02/2011 08:05:00 AM");
        QCOMPARE(grid->rows(), 2);
        QStringList second;
        // All the columns are read, also those after the values: column 6 holds the key behind the
        // text Daughter. The stored RelationshipID comes back as its caption, Relationship.
        for (int col = 0; col < grid->cols(); ++col)
            second << grid->cellText(1, col);
        QCOMPARE(second, (QStringList{"OR", "Family", "Relationship", "is equal to", "Daughter", "",
                                      QString::number(f->daughter), ""}));

        // The statement is built when the wizard's tab is left, not read from the rule.
        auto* sqlBox = child<QPlainTextEdit>(dialog, "txtData_4");
        QCOMPARE(sqlBox->toPlainText(), "");
        // Moving to the second tab leaves the wizard's tab, which triggers the build.
        child<QTabWidget>(dialog, "SSTab")->setCurrentIndex(1);
        QCOMPARE(sqlBox->toPlainText(), example());

        click("cmdOK");
        QVERIFY(dialog->OKClicked());
        QCOMPARE(dialog->RuleID(), QString::number(rule));
        // Key, creation time and the switched-off state survive the edit; only the marker 'old'
        // gives way to the built statement.
        QCOMPARE(rows("SELECT RuleID, CreatedOn, Active, SQL FROM AlertRule"),
                 (QList<QStringList>{{QString::number(rule), "1/2/2011 8:05:00 AM", "False", example()}}));
        QCOMPARE(entries(rule).size(), 2);
        // Rewritten whole, with new keys, also when nothing changed.
        QVERIFY(rows("SELECT EntryID FROM AlertRuleEntry").first().first().toInt()
                > before.last().first().toInt());
    }

    // A rule stored on one day and shown on later days counts "within" from each display.
    void withinDaysCountFromEachDisplay()
    {
        open();
        describe("Food service within 7 days", "Client");
        user::choose(*grid, 0, 1, "Food Service");
        user::choose(*grid, 0, 2, "Food Service Date");
        user::choose(*grid, 0, 3, "is within 'x' days");
        user::type(*grid, 0, 4, "7");
        click("cmdOK");
        QVERIFY(dialog->OKClicked());
        // The statement must keep Date() as a call. A date written in at this point would fix the
        // seven days to the day of storing.
        QVERIFY2(dialog->SQL().endsWith(
                     " WHERE (DateDiff('d', FoodService.FoodServiceDate, Date()) BETWEEN 0 And 7)"),
                 qPrintable(dialog->SQL()));
        // On 25 March, Adams's date is 5 days back, within 0 to 7, and Brown's is 15 days back,
        // outside it. Counted from 5 March, the fixture's day, Adams would give -15 and not be
        // shown.
        f->db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate) VALUES (?, #3/20/2011#), (?, #3/10/2011#)",
                     {f->adams, f->brown});
        // The clock moves on only after the rule is stored, so storing and displaying fall on
        // different days.
        Clock::setNow(QDateTime(QDate(2011, 3, 25), QTime(9, 0)));
        basTovaro::ShowAlerts("Client", QString::number(f->adams));
        const ShownAlerts adams = shownAlerts();
        QCOMPARE(adams.kinds(), QStringList{"rule"});
        // The criterion's field comes after the identifying columns, so it is the last cell of the
        // row.
        QCOMPARE(adams.entries[0].rows.value(0).last(), "03/20/2011");
        basTovaro::ShowAlerts("Client", QString::number(f->brown));
        // With no matching rule, no alert window appears at all.
        QVERIFY(!shownAlerts().window);
    }

    // A rule whose query was not made with the wizard, and that the display marked: the editor
    // says why it is marked and shows the stored query; criteria stored in its place clear the
    // mark, and the display runs the rule again.
    void aMarkedRuleOpensWithItsReasonAndStoringItClearsTheMark()
    {
        // Client has no column Missing, so running this query fails, which is what gets the rule
        // marked.
        const QString handMade = QStringLiteral("SELECT Client.Missing AS [X] FROM Client WHERE Client.Missing = 1");
        const qint64 rule = f->rule("Hand-made", handMade);
        // The mark is made by a display, not by storing the rule, so one display has to come
        // before the editor is opened.
        basTovaro::ShowAlerts("Client", QString::number(f->adams));
        QVERIFY(!AlertRuleFailures::reason(rule).isEmpty());

        open(QString::number(rule));
        auto* note = child<QLabel>(dialog, "lblNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), "Not checked while Tovaro runs: no such column: Client.Missing. Storing the rule tries "
                               "it again. This rule's query was not made with the wizard; the SQL tab shows it. "
                               "Criteria entered here replace it.");
        auto* sql = child<QPlainTextEdit>(dialog, "txtData_4");
        QCOMPARE(sql->toPlainText(), handMade);
        // Leaving the wizard's tab normally rebuilds the statement. With no criteria in the grid,
        // the stored query must stay in the box.
        child<QTabWidget>(dialog, "SSTab")->setCurrentIndex(1);
        QCOMPARE(sql->toPlainText(), handMade);
        child<QTabWidget>(dialog, "SSTab")->setCurrentIndex(0);

        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "City");
        user::choose(*grid, 0, 3, "is equal to");
        user::type(*grid, 0, 4, "Shelbyville");
        click("cmdOK");
        QVERIFY(dialog->OKClicked());
        // Checked before the next display, so it is the storing that clears the mark and not a
        // later successful run.
        QCOMPARE(AlertRuleFailures::reason(rule), QString());
        basTovaro::ShowAlerts("Client", QString::number(f->adams));
        QCOMPARE(shownAlerts().subjects(), QStringList{"Hand-made"});
    }

    void refusals_data()
    {
        // Each gridRows string is one grid row with its cells separated by tabs. An empty message
        // means that only the prompt's title is compared.
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("gridRows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QStringList springfield{"AND\tClient\tCity\tis equal to\tSpringfield"};
        QTest::newRow("no subject") << "" << "Client" << springfield << "Name is required."
                                    << "Required Field Empty";
        QTest::newRow("no table") << "Rule" << "" << QStringList{} << "Table is required."
                                  << "Required Field Empty";
        QTest::newRow("no criteria") << "Rule" << "Client" << QStringList{} << "No criteria has been entered."
                                     << "Required Fields Empty";
        // Such a rule would match every client.
        QTest::newRow("no condition") << "Rule" << "Client"
                                      << QStringList{"AND\tClient\tCity", "\t\t\t\t"}
                                      << "No criteria has been entered." << "Required Fields Empty";
        // The criterion names Client while the rule is for Volunteer. The row is complete, so the
        // refusal comes under the title for SQL errors and not as an empty field.
        QTest::newRow("fields of the other table")
            << "Rule" << "Volunteer" << springfield << "" << "SQL Error";
    }
    void refusals()
    {
        QFETCH(QString, subject);
        QFETCH(QString, table);
        QFETCH(QStringList, gridRows);
        QFETCH(QString, message);
        QFETCH(QString, title);
        open();
        describe(subject, table);
        // Rows are put in directly, which also allows incomplete ones such as a field without a
        // condition.
        for (const QString& cells : gridRows)
            grid->addItem(cells);

        click("cmdOK");

        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->OKClicked());
        // Compares the whole list, so a second prompt after the first would fail the test too.
        QCOMPARE(f->prompts.titles(), QStringList{title});
        if (!message.isEmpty())
            QCOMPARE(f->prompts.messages.first().text, message);
        QCOMPARE(f->prompts.messages.first().icon, Prompter::Warning);
        QCOMPARE(f->db.count("AlertRule"), 0);
        // A refusal is an answer to the user's input, not an application error, so nothing is
        // logged.
        QCOMPARE(f->env.errorLog(), "");
    }

    // A criterion on a field the rule selects already (an identifying field, or a field of an
    // earlier row) selects it once, without an error.
    void criteriaOnOneFieldSelectItOnce()
    {
        open();
        describe("Names and towns", "Client");
        grid->addItem("AND\tClient\tLast Name\tis equal to\tAdams");
        grid->addItem("OR\tClient\tCity\tis equal to\tSpringfield");
        grid->addItem("OR\tClient\tCity\tis equal to\tShelbyville");
        click("cmdOK");
        // Last Name is already an identifying column and City is named by two rows, yet each is
        // selected once while all three conditions stay in the WHERE clause. With only Client
        // involved there is no join and no DISTINCTROW.
        QCOMPARE(dialog->SQL(),
                 "SELECT Client.LastName AS [Last Name], Client.FirstName AS [First Name], Client.MiddleInitial "
                 "AS [Middle Initial], Client.SocialSecurityNumber AS [Social Security Number], "
                 "Client.DriversLicenseNumber AS [Drivers License Number], Client.City AS [City] FROM Client "
                 "WHERE (Client.LastName = 'Adams') OR (Client.City = 'Springfield') OR (Client.City = "
                 "'Shelbyville')");
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // The rule and its rows are stored together: a refused row leaves the rule as it was, the
    // dialog open with the user's entries, and another OK can store them.
    void failedSaveLeavesTheOldRuleWhole()
    {
        const qint64 rule = storedRule("Old subject");
        // Takes every column, EntryID included, so rows deleted and inserted again with the same
        // contents would not pass as unchanged.
        const QList<QStringList> oldEntries = rows("SELECT * FROM AlertRuleEntry");
        // Refuses only rows whose first value is Shelbyville. The stored rows do not have it, so
        // the save fails at the row edited below.
        f->db.connection().executeScript(
            "CREATE TRIGGER refuse BEFORE INSERT ON AlertRuleEntry WHEN NEW.Value1 = 'Shelbyville' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        open(QString::number(rule));
        child<QLineEdit>(dialog, "txtData_0")->setText("New subject");
        user::type(*grid, 0, 4, "Shelbyville");

        click("cmdOK");

        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->OKClicked());
        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY(f->env.errorLog().contains("frmAlertCreateRule.Update"));
        // The marker 'old' shows that the change to the rule itself was undone along with its
        // rows.
        QCOMPARE(rows("SELECT Subject, SQL FROM AlertRule"), (QList<QStringList>{{"Old subject", "old"}}));
        QCOMPARE(rows("SELECT * FROM AlertRuleEntry"), oldEntries);
        QCOMPARE(child<QLineEdit>(dialog, "txtData_0")->text(), "New subject");
        QCOMPARE(grid->cellText(0, 4), "Shelbyville");

        // The same dialog is used again without reopening it, so the failed attempt must not have
        // left it unable to save.
        f->db.connection().executeScript("DROP TRIGGER refuse;");
        click("cmdOK");
        QVERIFY(dialog->OKClicked());
        QCOMPARE(rows("SELECT Subject FROM AlertRule"), QList<QStringList>{{"New subject"}});
        // Index 4 is Value1 in the column order of entries().
        QCOMPARE(entries(rule).first().value(4), "Shelbyville");
    }

    void failedSaveOfANewRuleStoresNothingUntilItWorks()
    {
        // Has no WHEN condition, so it refuses any criteria row while a row in AlertRule could
        // still be written.
        f->db.connection().executeScript(
            "CREATE TRIGGER refuse BEFORE INSERT ON AlertRuleEntry BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        open();
        describe("Springfield", "Client");
        grid->addItem("AND\tClient\tCity\tis equal to\tSpringfield");
        click("cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(f->db.count("AlertRule"), 0);
        // An empty ID stands for a new rule. A key kept from the failed attempt would name a rule
        // that is not in the table.
        QCOMPARE(dialog->RuleID(), "");

        f->db.connection().executeScript("DROP TRIGGER refuse;");
        click("cmdOK");
        QVERIFY(dialog->OKClicked());
        // Exactly one rule, under the key the dialog now reports: the failed attempt left no
        // second one.
        QCOMPARE(rows("SELECT RuleID, Subject FROM AlertRule"),
                 (QList<QStringList>{{dialog->RuleID(), "Springfield"}}));
        QCOMPARE(entries(dialog->RuleID().toLongLong()).size(), 1);
    }

    void cancelAndTheCloseBoxStoreNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndTheCloseBoxStoreNothing()
    {
        QFETCH(bool, closeBox);
        open();
        describe("Springfield", "Client");
        grid->addItem("AND\tClient\tCity\tis equal to\tSpringfield");
        if (closeBox)
            dialog->close();
        else
            click("cmdCancel");
        // The close box may destroy the dialog, so the null test has to come first; the OK flag is
        // read only if the dialog still exists.
        QVERIFY(!dialog || !dialog->OKClicked());
        QCOMPARE(f->db.count("AlertRule"), 0);
        QCOMPARE(f->db.count("AlertRuleEntry"), 0);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAlertRuleEditor)
#include "tst_alertruleeditor.moc"
