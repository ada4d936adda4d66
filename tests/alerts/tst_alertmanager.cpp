#include "AlertFixture.h"
#include "core/Twips.h"
#include "db/Connection.h"
#include "frmAlertCreate.h"
#include "frmAlertCreateRule.h"
#include "frmAlertManager.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

// The Alert Manager: every alert and rule in two lists, the editors opened from them, deletes,
// and the rules' check boxes stored by Close.
class TestAlertManager : public QObject {
    Q_OBJECT

    std::unique_ptr<AlertFixture> f;
    QPointer<frmAlertManager> manager;

    QTreeWidget* alerts() const { return child<QTreeWidget>(manager, "lvwAlerts"); }
    QTreeWidget* rules() const { return child<QTreeWidget>(manager, "lvwRules"); }
    void click(const char* button) { child<QPushButton>(manager, button)->click(); }

    void open()
    {
        manager = Forms::get<frmAlertManager>();
        manager->show();
        QVERIFY(QTest::qWaitForWindowExposed(manager));
    }

    static QStringList headers(const QTreeWidget* list)
    {
        QStringList texts;
        for (int col = 0; col < list->columnCount(); ++col)
            texts << list->headerItem()->text(col);
        return texts;
    }

    // Each row's texts; a check box as "[x]" or "[ ]" in front.
    static QList<QStringList> shownRows(const QTreeWidget* list)
    {
        QList<QStringList> result;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            QStringList texts;
            for (int col = 0; col < list->columnCount(); ++col)
                texts << item->text(col);
            if (item->data(0, Qt::CheckStateRole).isValid())
                texts[0] = item->checkState(0) == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
            result << texts;
        }
        return result;
    }

    static void clickHeader(QTreeWidget* list, int column)
    {
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    }

    static QString selectedKey(const QTreeWidget* list, int column)
    {
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(column);
    }

    static void select(QTreeWidget* list, int column, const QString& key)
    {
        list->setCurrentItem(list->findItems(key, Qt::MatchExactly, column).value(0));
    }

    // Runs `script` on the editor of that name once the manager shows it modally.
    void whenShown(const char* name, std::function<void(QWidget*)> script, bool& ran)
    {
        QTimer::singleShot(0, this, [name, script, &ran] {
            QWidget* editor = Forms::find(QLatin1String(name));
            if (!editor || !editor->isVisible())
                return;
            script(editor);
            ran = true;
        });
    }

    qint64 rule(const QString& subject, bool active)
    {
        const qint64 key = f->rule(subject, "SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.City = 'x')",
                                   "Client", active);
        f->db.insert("INSERT INTO AlertRuleEntry (RuleID, Operator, TableName, FieldName, Condition, Value1) "
                     "VALUES (?, 'AND', 'Client', 'City', 'is equal to', 'x')",
                     {key});
        return key;
    }

    QStringList activeRules() { return firstColumn(f->db.connection(), "SELECT Subject FROM AlertRule WHERE Active ORDER BY RuleID"); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AlertFixture>();
    }

    void cleanup()
    {
        delete manager;
        f.reset();
    }

    void emptyTablesGiveHeadersOnly()
    {
        open();
        QCOMPARE(headers(alerts()), (QStringList{"Alert ID", "Table Name", "Record ID", "Name", "Subject", "Description",
                                                 "Created On", "Expires On"}));
        QCOMPARE(headers(rules()), (QStringList{"Active", "Rule ID", "Subject", "Description", "Created On", "Expires On"}));
        QCOMPARE(alerts()->topLevelItemCount(), 0);
        QCOMPARE(rules()->topLevelItemCount(), 0);
        const QFontMetrics metrics(alerts()->font());
        QCOMPARE(alerts()->columnWidth(0), Twips::toPixels(Twips::fromPixels(metrics.horizontalAdvance("Alert ID")) + 180));
        QCOMPARE(alerts()->columnWidth(3), Twips::toPixels(Twips::fromPixels(metrics.horizontalAdvance("Name")) + 180));
        for (const char* button : {"cmdAlertsEdit", "cmdAlertsDelete", "cmdRulesEdit", "cmdRulesDelete"})
            QVERIFY(!child<QPushButton>(manager, button)->isEnabled());
        QVERIFY(child<QPushButton>(manager, "cmdRulesAdd")->isEnabled());
    }

    // Every alert and rule, expired or switched off, newest alert first and active rules first.
    void listsShowEveryAlertAndRule()
    {
        const qint64 volunteer =
            f->db.insert("INSERT INTO Volunteer (LastName, FirstName, MiddleInitial) VALUES ('Young', 'Yves', 'Y')");
        const qint64 first = f->alert("Client", f->brown, "Call first", QDate(2011, 1, 1));
        const qint64 second = f->alert("Volunteer", volunteer, "Badge", {}, QStringLiteral("word ").repeated(300));
        const qint64 off = rule("Switched off", false);
        const qint64 on = rule("Switched on", true);
        open();
        QCOMPARE(shownRows(alerts()),
                 (QList<QStringList>{{QString::number(second), "Volunteer", QString::number(volunteer), "Young, Yves Y",
                                      "Badge", QStringLiteral("word ").repeated(300), "03/01/2011", ""},
                                     {QString::number(first), "Client", QString::number(f->brown), "Brown,  ",
                                      "Call first", "Description", "03/01/2011", "01/01/2011"}}));
        QCOMPARE(shownRows(rules()),
                 (QList<QStringList>{{"[x]", QString::number(on), "Switched on", "Rule description", "03/01/2011", ""},
                                     {"[ ]", QString::number(off), "Switched off", "Rule description", "03/01/2011", ""}}));
        // A long description is cut to 4000 twips.
        QCOMPARE(alerts()->columnWidth(5), Twips::toPixels(4000 + 180));
        QVERIFY(f->prompts.messages.isEmpty());

        select(alerts(), 0, QString::number(first));
        QVERIFY(child<QPushButton>(manager, "cmdAlertsEdit")->isEnabled());
        QVERIFY(!child<QPushButton>(manager, "cmdRulesEdit")->isEnabled());
    }

    // An alert whose client or volunteer was deleted is listed with an empty name, without an
    // error box.
    void alertOfAPersonWhoIsGone()
    {
        f->alert("Client", 999, "Client gone");
        f->alert("Volunteer", 998, "Volunteer gone");
        f->alert("Client", f->adams, "Here");
        open();
        QStringList names;
        for (const QStringList& row : shownRows(alerts()))
            names << row[3];
        QCOMPARE(names, (QStringList{"Adams,  ", "", ""}));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // A click on a column's header sorts the list by the column's values, numbers as numbers,
    // dates as dates, text without regard to case, the check boxes by their state; a second
    // click reverses the order.
    void headerClicksSortTheLists()
    {
        f->alert("Client", 10, "b", QDate(2010, 12, 1));
        f->alert("Client", 9, "A", QDate(2011, 1, 5));
        f->alert("Client", 100, "c");
        rule("Off", false);
        rule("On", true);
        open();
        const auto column = [](const QTreeWidget* list, int col) {
            QStringList texts;
            for (const QStringList& row : shownRows(list))
                texts << row[col];
            return texts;
        };
        QCOMPARE(column(alerts(), 2), (QStringList{"100", "9", "10"}));
        clickHeader(alerts(), 2);
        QCOMPARE(column(alerts(), 2), (QStringList{"9", "10", "100"}));
        clickHeader(alerts(), 2);
        QCOMPARE(column(alerts(), 2), (QStringList{"100", "10", "9"}));
        clickHeader(alerts(), 4);
        QCOMPARE(column(alerts(), 4), (QStringList{"A", "b", "c"}));
        clickHeader(alerts(), 7);
        QCOMPARE(column(alerts(), 7), (QStringList{"", "12/01/2010", "01/05/2011"}));

        child<QTabWidget>(manager, "SSTab")->setCurrentIndex(1);
        QCOMPARE(column(rules(), 0), (QStringList{"[x]", "[ ]"}));
        clickHeader(rules(), 0);
        QCOMPARE(column(rules(), 0), (QStringList{"[ ]", "[x]"}));
        // Read again after a change, the list keeps the order chosen.
        const qint64 on = firstColumn(f->db.connection(), "SELECT RuleID FROM AlertRule WHERE Subject = 'On'")
                              .first().toLongLong();
        select(rules(), 1, QString::number(on));
        bool ran = false;
        whenShown("frmAlertCreateRule", [](QWidget* editor) { child<QPushButton>(editor, "cmdOK")->click(); }, ran);
        click("cmdRulesEdit");
        QVERIFY(ran);
        QCOMPARE(column(rules(), 2), (QStringList{"Off", "On"}));
    }

    // Check boxes are stored by Close and Esc without a question; the close box asks whether to
    // store them, and only when a box differs from the stored rule.
    void checkBoxesAreStoredOnClose_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<QList<Prompter::Answer>>("answers");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<bool>("stillOpen");
        const QList<Prompter::Answer> none;
        QTest::newRow("Close") << "Close" << 1 << none << QStringList{"Second"} << false;
        QTest::newRow("Esc") << "Esc" << 1 << none << QStringList{"Second"} << false;
        QTest::newRow("close box, Yes") << "close box" << 1 << QList{Prompter::Yes} << QStringList{"Second"} << false;
        QTest::newRow("close box, No") << "close box" << 1 << QList{Prompter::No} << QStringList{"First"} << false;
        QTest::newRow("close box, Cancel")
            << "close box" << 1 << QList{Prompter::Cancel} << QStringList{"First"} << true;
        QTest::newRow("close box, ticked back") << "close box" << 2 << none << QStringList{"First"} << false;
    }
    void checkBoxesAreStoredOnClose()
    {
        QFETCH(QString, closing);
        QFETCH(int, toggles);
        QFETCH(QList<Prompter::Answer>, answers);
        QFETCH(QStringList, active);
        QFETCH(bool, stillOpen);
        rule("First", true);
        rule("Second", false);
        open();
        for (int toggle = 0; toggle < toggles; ++toggle) {
            for (int i = 0; i < rules()->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = rules()->topLevelItem(i);
                item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            }
        }
        QCOMPARE(activeRules(), QStringList{"First"});
        f->prompts.answers << answers;
        if (closing == "Close")
            click("cmdClose");
        else if (closing == "Esc")
            QTest::keyClick(manager, Qt::Key_Escape);
        else
            manager->close();
        QCOMPARE(manager && manager->isVisible(), stillOpen);
        QCOMPARE(activeRules(), active);
        QCOMPARE(f->prompts.titles(), answers.isEmpty() ? QStringList{} : QStringList{"Save Changes?"});
        if (!answers.isEmpty())
            QCOMPARE(f->prompts.messages.first().buttons, Prompter::YesNoCancel);
    }

    // A rule switched on or off as an older version or another tool stored it (-1, the words) is
    // listed ticked or not as the rules are run, closes without a question while untouched, and
    // is stored as 1 with another rule's tick, without a word.
    void aRuleOnAsAnOlderVersionStoredIt_data()
    {
        QTest::addColumn<QVariant>("on");
        QTest::addColumn<QVariant>("off");
        QTest::newRow("-1 and 0") << QVariant(-1) << QVariant(0);
        QTest::newRow("True and False") << QVariant("True") << QVariant("False");
        QTest::newRow("yes and No") << QVariant(" yes ") << QVariant("No");
    }
    void aRuleOnAsAnOlderVersionStoredIt()
    {
        QFETCH(QVariant, on);
        QFETCH(QVariant, off);
        rule("First", true);
        rule("Second", false);
        const QStringList keys = firstColumn(f->db.connection(), "SELECT RuleID FROM AlertRule ORDER BY RuleID");
        f->db.setStored("AlertRule", "RuleID", keys.value(0).toLongLong(), "Active", on);
        f->db.setStored("AlertRule", "RuleID", keys.value(1).toLongLong(), "Active", off);
        open();
        QStringList ticks;
        for (const QStringList& row : shownRows(rules()))
            ticks << row.value(2) + QLatin1Char(' ') + row.value(0);
        ticks.sort();
        QCOMPARE(ticks, (QStringList{"First [x]", "Second [ ]"}));
        manager->close();
        QVERIFY(f->prompts.messages.isEmpty());

        open();
        for (int i = 0; i < rules()->topLevelItemCount(); ++i)
            rules()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click("cmdClose");
        QVERIFY(f->prompts.messages.isEmpty());
        QCOMPARE(firstColumn(f->db.connection(), "SELECT quote(Active) FROM AlertRule ORDER BY RuleID"), (QStringList{"1", "1"}));
    }

    // Close while another program reads the file: the store fails with the reason, the window
    // stays with the user's ticks, and the next Close stores them.
    void aCloseThatMeetsAnotherProgramKeepsTheTicks()
    {
        rule("First", true);
        open();
        rules()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        auto reader = Connection::open(f->db.path());
        reader->executeScript("BEGIN; SELECT * FROM AlertRule;");

        click("cmdClose");

        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY(f->prompts.texts().value(0).contains("The database is in use by another program; try again."));
        QVERIFY(manager && manager->isVisible());
        QCOMPARE(shownRows(rules())[0][0], "[ ]");
        QCOMPARE(activeRules(), QStringList{"First"});

        reader->executeScript("COMMIT");
        click("cmdClose");
        QVERIFY(!manager || !manager->isVisible());
        QCOMPARE(activeRules(), QStringList{});
    }

    // A rule of a table no display watches is marked with the reason.
    void aRuleOfAnotherTableIsMarked()
    {
        const qint64 family = f->rule("Family rule", "SELECT Family.LastName FROM Family", "Family");
        const qint64 client = rule("Client rule", true);
        open();
        const auto row = [this](qint64 key) { return rules()->findItems(QString::number(key), Qt::MatchExactly, 1).value(0); };
        QVERIFY(!row(family)->icon(1).isNull());
        QCOMPARE(row(family)->toolTip(2), "Not checked: alerts are shown for clients and volunteers, and this rule "
                                          "watches the table \"Family\".");
        QVERIFY(row(client)->icon(1).isNull());
        QCOMPARE(row(client)->toolTip(2), "");
    }

    // A rule added with OK is listed ticked: it is stored switched on. The list is read again,
    // and a tick made before and not yet stored stays as the user left it; Close stores the
    // ticks as shown.
    void addingARule()
    {
        rule("First", false);
        open();
        rules()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        bool ran = false;
        whenShown("frmAlertCreateRule", [](QWidget* editor) {
            child<QLineEdit>(editor, "txtData_0")->setText("Added");
            auto* tables = child<QComboBox>(editor, "cboData_2");
            tables->setCurrentIndex(tables->findText("Client"));
            child<DataGrid>(editor, "SSDBGrid")->addItem("AND\tClient\tCity\tis equal to\tSpringfield");
            child<QPushButton>(editor, "cmdOK")->click();
        }, ran);
        click("cmdRulesAdd");
        QVERIFY(ran);
        QCOMPARE(shownRows(rules()).size(), 2);
        QCOMPARE(shownRows(rules())[0][2], "Added");
        QCOMPARE(shownRows(rules())[0][0], "[x]");
        QCOMPARE(shownRows(rules())[1][0], "[x]");
        QCOMPARE(activeRules(), QStringList{"Added"});
        rules()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        click("cmdClose");
        QCOMPARE(activeRules(), QStringList{"First"});
    }

    // The rule editor's OK reads the list again; the boxes the user changed before stay changed.
    void editingARule_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK reloads and reselects") << true;
        QTest::newRow("Cancel leaves the list") << false;
    }
    void editingARule()
    {
        QFETCH(bool, ok);
        rule("First", true);
        const qint64 second = rule("Second", false);
        open();
        select(rules(), 1, QString::number(second));
        rules()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        bool ran = false;
        whenShown("frmAlertCreateRule", [ok](QWidget* editor) {
            QCOMPARE(child<QLineEdit>(editor, "txtData_0")->text(), "Second");
            child<QLineEdit>(editor, "txtData_0")->setText("Renamed");
            child<QPushButton>(editor, ok ? "cmdOK" : "cmdCancel")->click();
        }, ran);
        click("cmdRulesEdit");
        QVERIFY(ran);
        QCOMPARE(selectedKey(rules(), 1), QString::number(second));
        QCOMPARE(shownRows(rules())[1][2], ok ? "Renamed" : "Second");
        QCOMPARE(shownRows(rules())[0][0], "[ ]");
        QCOMPARE(child<QPushButton>(manager, "cmdRulesEdit")->isEnabled(), true);
        QCOMPARE(activeRules(), QStringList{"First"});
        click("cmdClose");
        QCOMPARE(activeRules(), QStringList{});
    }

    // The rule's criteria go with it; a box changed on another rule stays changed.
    void deletingARuleRemovesItsCriteria()
    {
        rule("First", true);
        const qint64 second = rule("Second", true);
        open();
        rules()->findItems("First", Qt::MatchExactly, 2).value(0)->setCheckState(0, Qt::Unchecked);
        select(rules(), 1, QString::number(second));
        f->prompts.answers << Prompter::Yes;
        click("cmdRulesDelete");
        QCOMPARE(f->prompts.texts(), (QStringList{"Are you sure you want to delete this rule?", "Alert Rule deleted."}));
        QCOMPARE(f->prompts.titles(), (QStringList{"Delete Alert Rule?", "Delete Alert Rule"}));
        QCOMPARE(shownRows(rules()).size(), 1);
        QCOMPARE(f->db.count("AlertRuleEntry", "RuleID = ?", {second}), 0);
        QCOMPARE(f->db.count("AlertRuleEntry"), 1);
        QVERIFY(!child<QPushButton>(manager, "cmdRulesDelete")->isEnabled());
        QCOMPARE(shownRows(rules())[0][0], "[ ]");
    }

    void deletingAnAlert_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("Yes") << Prompter::Yes << 1;
        QTest::newRow("No") << Prompter::No << 2;
    }
    void deletingAnAlert()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(int, left);
        f->alert("Client", f->adams, "Adams");
        const qint64 brown = f->alert("Client", f->brown, "Brown");
        open();
        select(alerts(), 0, QString::number(brown));
        f->prompts.answers << answer;
        click("cmdAlertsDelete");
        QCOMPARE(f->db.count("Alert"), left);
        QCOMPARE(alerts()->topLevelItemCount(), left);
    }

    // The list is read again whatever was done in the editor; the alert is selected again
    // while it exists.
    void editingAnAlert_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("selected");
        QTest::newRow("OK") << "OK" << "Renamed" << "alert";
        QTest::newRow("Cancel") << "Cancel" << "Brown" << "alert";
        QTest::newRow("deleted there") << "Delete" << "" << "";
    }
    void editingAnAlert()
    {
        QFETCH(QString, action);
        QFETCH(QString, subject);
        QFETCH(QString, selected);
        f->alert("Client", f->adams, "Adams");
        const qint64 brown = f->alert("Client", f->brown, "Brown");
        open();
        select(alerts(), 0, QString::number(brown));
        bool ran = false;
        whenShown("frmAlertCreate", [this, action](QWidget* editor) {
            QCOMPARE(child<QLineEdit>(editor, "txtData_0")->text(), "Brown");
            child<QLineEdit>(editor, "txtData_0")->setText("Renamed");
            if (action == "Delete")
                f->prompts.answers << Prompter::Yes;
            child<QPushButton>(editor, action == "OK" ? "cmdOK" : action == "Delete" ? "cmdDelete" : "cmdCancel")
                ->click();
        }, ran);
        click("cmdAlertsEdit");
        QVERIFY(ran);
        QCOMPARE(selectedKey(alerts(), 0), selected.isEmpty() ? QString() : QString::number(brown));
        QCOMPARE(child<QPushButton>(manager, "cmdAlertsEdit")->isEnabled(), !selected.isEmpty());
        const QList<QTreeWidgetItem*> row = alerts()->findItems(QString::number(brown), Qt::MatchExactly, 0);
        QCOMPARE(row.isEmpty() ? QString() : row.first()->text(4), subject);
    }
};

QTEST_MAIN(TestAlertManager)
#include "tst_alertmanager.moc"
