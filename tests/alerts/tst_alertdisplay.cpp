#include "AlertFixture.h"
#include "AlertRuleFailures.h"
#include "AlertRuleQuery.h"
#include "FakeMainWindow.h"
#include "TypeAhead.h"
#include "basTovaroDisplayAlerts.h"
#include "frmAlertManager.h"
#include "frmClientDetails.h"
#include "ui/basTovaroAlerts.h"
#include "basDatabase.h"
#include "core/ShownText.h"
#include "db/Connection.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

#include <memory>

namespace {

const QString adamsRule = QStringLiteral("SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.LastName = 'Adams')");

} // namespace

// The display of a record's alerts: the manual alert, then each active, unexpired rule of the
// table whose query finds the record, one pop-up after the other.
class TestAlertDisplay : public QObject {
    Q_OBJECT

    std::unique_ptr<AlertFixture> f;
    std::unique_ptr<PopupWatcher> popups;

    QByteArray fileHash() const
    {
        QFile file(f->db.path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        return hash.result();
    }

    // The display, with every pop-up it brings up seen and closed.
    void show(qint64 client)
    {
        basTovaro::ShowAlerts(QStringLiteral("Client"), QString::number(client));
        QTRY_VERIFY(!PopupWatcher::up());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AlertFixture>();
        popups = std::make_unique<PopupWatcher>();
    }

    void cleanup()
    {
        popups.reset();
        f.reset();
    }

    // The stored SELECT runs as a derived table restricted outside it to the record's key, which
    // goes first in the rule's own select list, after DISTINCT and the like.
    void restrictsTheRuleToTheRecord_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("restricted");
        const QString key = QStringLiteral("Client.ClientID AS [Alert Rule Record Key],");
        const QString outside = QStringLiteral(") WHERE [Alert Rule Record Key] = ? LIMIT 1001");
        QTest::newRow("conditions joined by OR")
            << "SELECT Client.City AS [City] FROM Client WHERE (Client.City = 'A') OR (Client.City = 'B')"
            << "SELECT * FROM (SELECT " + key + " Client.City AS [City] FROM Client WHERE (Client.City = 'A') OR "
               "(Client.City = 'B')" + outside;
        QTest::newRow("DISTINCTROW")
            << "SELECT DISTINCTROW Client.LastName AS [Last Name] FROM Client"
            << "SELECT * FROM (SELECT DISTINCTROW " + key + " Client.LastName AS [Last Name] FROM Client" + outside;
        QTest::newRow("TOP n PERCENT")
            << "select top 5 percent * from Client"
            << "SELECT * FROM (select top 5 percent " + key + " * from Client" + outside;
        QTest::newRow("WITH clause")
            << "WITH c AS (SELECT 1 AS x) SELECT c.x FROM Client, c"
            << "SELECT * FROM (WITH c AS (SELECT 1 AS x) SELECT " + key + " c.x FROM Client, c" + outside;
    }
    void restrictsTheRuleToTheRecord()
    {
        QFETCH(QString, stored);
        QFETCH(QString, restricted);
        QCOMPARE(AlertRuleQuery::forRecord(stored, "Client", "ClientID"), restricted);
    }

    void onlyASelectCanBeRestricted()
    {
        QVERIFY_THROWS_EXCEPTION(TovaroError, AlertRuleQuery::forRecord("DELETE FROM Client", "Client", "ClientID"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, AlertRuleQuery::forRecord("", "Client", "ClientID"));
        QVERIFY_THROWS_EXCEPTION(TovaroError,
                                 AlertRuleQuery::forRecord("SELECT * FROM Client WHERE 1=1) OR (1=0", "Client", "ClientID"));
    }

    // An alert or rule is shown up to the day in ExpiresOn, and always without one.
    void expiry_data()
    {
        QTest::addColumn<QVariant>("expiresOn");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("expired yesterday") << QVariant(QDate(2011, 3, 4)) << QStringList{};
        QTest::newRow("expires today") << QVariant(QDate(2011, 3, 5)) << QStringList{"manual", "rule"};
        QTest::newRow("never expires") << QVariant() << QStringList{"manual", "rule"};
    }
    void expiry()
    {
        QFETCH(QVariant, expiresOn);
        QFETCH(QStringList, kinds);
        f->alert("Client", f->adams, "Call first", expiresOn);
        f->rule("Adams", adamsRule, "Client", true, expiresOn);
        show(f->adams);
        QCOMPARE(popups->kinds(), kinds);
    }

    // Rules that are switched off, watch the other table or have expired are not even run: their
    // broken queries would be logged.
    void rulesThatAreNotTried()
    {
        const QString broken = QStringLiteral("SELECT * FROM Nowhere WHERE (Nothing = 1)");
        f->rule("Switched off", adamsRule, "Client", false);
        f->rule("Switched off and broken", broken, "Client", false);
        f->rule("Volunteers", broken, "Volunteer");
        f->rule("Expired", broken, "Client", true, QDate(2011, 3, 4));
        f->alert("Volunteer", f->adams, "The volunteer with Adams's key");
        show(f->adams);
        QCOMPARE(popups->kinds(), QStringList{});
        QCOMPARE(f->env.errorLog(), "");
        QCOMPARE(f->prompts.beeps, 0);
    }

    void popupsShowTheAlertThenEachMatchingRule()
    {
        f->db.connection().execute("UPDATE Client SET FirstName = 'Ann', MiddleInitial = 'B', SocialSecurityNumber = "
                                   "'012345678', Comments = ? WHERE ClientID = ?",
                                   {"Line one\r\nline two", f->adams});
        f->db.insert("INSERT INTO Family (ClientID, LastName, RelationshipID) VALUES (?, 'Smythe', ?)",
                     {f->adams, f->son});
        f->alert("Client", f->adams, "Call first", {}, "Ask for the proof of address.");
        f->rule("Shelbyville", "SELECT Client.LastName AS [Last Name], Client.SocialSecurityNumber AS [Social "
                               "Security Number], Client.BirthDate AS [Birth Date], Client.Comments AS [Comments] "
                               "FROM Client WHERE (Client.City = 'Shelbyville')");
        f->rule("Springfield", "SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.City = 'Springfield')");
        f->rule("Sons", QStringLiteral("SELECT DISTINCTROW Client.LastName AS [Last Name], Family.LastName AS "
                                       "[Family Last Name] FROM (Client INNER JOIN Family ON Family.ClientID = "
                                       "Client.ClientID) WHERE (Family.RelationshipID = %1)")
                            .arg(f->son));

        show(f->adams);

        QCOMPARE(popups->subjects(), (QStringList{"Call first", "Shelbyville", "Sons"}));
        QCOMPARE(popups->kinds(), (QStringList{"manual", "rule", "rule"}));
        QCOMPARE(f->prompts.beeps, 3);
        const ShownPopup& manual = popups->shown[0];
        QCOMPARE(manual.recordID, QString::number(f->adams));
        QCOMPARE(manual.name, "Adams, Ann B");
        QCOMPARE(manual.description, "Ask for the proof of address.");
        QCOMPARE(manual.createdOn, "Alert created on 3/1/2011");

        const ShownPopup& shelbyville = popups->shown[1];
        QCOMPARE(shelbyville.name, "Adams, Ann B");
        QCOMPARE(shelbyville.description, "Rule description");
        QCOMPARE(shelbyville.createdOn, "Alert rule created on 3/1/2011 9:30:00 AM");
        QCOMPARE(shelbyville.headers, (QStringList{"Last Name", "Social Security Number", "Birth Date", "Comments"}));
        QCOMPARE(shelbyville.rows, (QList<QStringList>{{"Adams", "012-34-5678", "04/01/1955", "Line one  line two"}}));

        // A rule on a child table lists each matching child row.
        QList<QStringList> sons = popups->shown[2].rows;
        std::sort(sons.begin(), sons.end());
        QCOMPARE(sons, (QList<QStringList>{{"Adams", "Smith"}, {"Adams", "Smythe"}}));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // The rules run under the busy pointer, which is gone when the display returns.
    void rulesRunUnderTheBusyPointer()
    {
        f->rule("Adams", adamsRule);
        show(f->adams);
        QCOMPARE(popups->subjects(), QStringList{"Adams"});
        QVERIFY(popups->shown[0].busy);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void volunteersHaveAlertsToo()
    {
        const qint64 volunteer =
            f->db.insert("INSERT INTO Volunteer (LastName, FirstName, MiddleInitial) VALUES ('Young', 'Yves', 'Y')");
        f->alert("Volunteer", volunteer, "Badge expired");
        f->alert("Client", volunteer, "The client with the volunteer's key");
        f->rule("Young", "SELECT Volunteer.LastName AS [Last Name] FROM Volunteer WHERE (Volunteer.LastName = 'Young')",
                "Volunteer");
        basTovaro::ShowAlerts("Volunteer", QString::number(volunteer));
        QTRY_VERIFY(!PopupWatcher::up());
        QCOMPARE(popups->subjects(), (QStringList{"Badge expired", "Young"}));
        QCOMPARE(popups->shown[1].name, "Young, Yves Y");
        QCOMPARE(popups->shown[1].rows, (QList<QStringList>{{"Young"}}));
    }

    void orRuleMatchesOnlyItsRecord_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("first condition") << "brown" << QList<QStringList>{{"Brown"}};
        QTest::newRow("second condition") << "adams" << QList<QStringList>{{"Adams"}};
        QTest::newRow("neither") << "clark" << QList<QStringList>{};
    }
    void orRuleMatchesOnlyItsRecord()
    {
        QFETCH(QString, client);
        QFETCH(QList<QStringList>, rows);
        const QHash<QString, qint64> keys = {{"adams", f->adams}, {"brown", f->brown}, {"clark", f->clark}};
        f->rule("Either", "SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.City = 'Springfield') OR "
                          "(Client.LastName = 'Adams')");
        show(keys.value(client));
        QCOMPARE(popups->shown.size(), rows.isEmpty() ? 0 : 1);
        if (!rows.isEmpty())
            QCOMPARE(popups->shown[0].rows, rows);
    }

    void whereInsideAValueDoesNotSplitTheRule()
    {
        f->rule("Quoted", "SELECT Client.LastName AS [Last Name], ' WHERE ' AS [Note] FROM Client WHERE "
                          "(Client.City = 'Springfield') OR (Client.City = 'a WHERE b')");
        show(f->adams);
        QCOMPARE(popups->kinds(), QStringList{});
        show(f->brown);
        QCOMPARE(popups->shown.size(), 1);
        QCOMPARE(popups->shown[0].rows, (QList<QStringList>{{"Brown", " WHERE "}}));
        QCOMPARE(f->env.errorLog(), "");
    }

    // A rule that cannot be checked is noticed once while the program runs, in a pop-up that
    // names it and the reason, and written to the log once; it is not run again, and the Alert
    // Manager marks it. The rules after it are still tried; stored text never changes the data.
    void brokenRulesAreNoticedOnceAndSkipped()
    {
        f->rule("First", adamsRule);
        const qint64 noColumn = f->rule("No column", "SELECT Client.Missing AS [X] FROM Client WHERE (Client.Missing = 1)");
        f->rule("Writes", "DELETE FROM Client WHERE (ClientID > 0)");
        f->rule("Null text", QString());
        f->rule("Last", adamsRule);
        show(f->adams);
        QCOMPARE(popups->subjects(), (QStringList{"First", "No column", "Writes", "Null text", "Last"}));
        QCOMPARE(popups->shown[1].note,
                 QStringLiteral("Alert rule %1 could not be checked: no such column: Client.Missing. It is not run "
                                "again while Tovaro runs; the Alert Manager marks it.")
                     .arg(noColumn));
        QCOMPARE(popups->shown[1].rows, QList<QStringList>{});
        QVERIFY(popups->shown[2].note.contains("The rule's query is no SELECT."));
        QVERIFY(popups->shown[3].note.contains("The rule's query is no SELECT."));
        QCOMPARE(popups->shown[0].note, "");
        QVERIFY(f->prompts.messages.isEmpty());
        QCOMPARE(f->env.errorLog().count("basTovaro.DisplayAlertRules"), 3);

        show(f->brown);
        show(f->adams);
        QCOMPARE(popups->subjects().mid(5), (QStringList{"First", "Last"}));
        QCOMPARE(f->env.errorLog().count("basTovaro.DisplayAlertRules"), 3);
        QCOMPARE(f->db.count("Client"), 3);

        auto* manager = Forms::get<frmAlertManager>();
        manager->show();
        const QList<QTreeWidgetItem*> row =
            manager->findChild<QTreeWidget*>("lvwRules")->findItems(QString::number(noColumn), Qt::MatchExactly, 1);
        QCOMPARE(row.size(), 1);
        QVERIFY(!row[0]->icon(1).isNull());
        QVERIFY(row[0]->toolTip(2).contains("no such column: Client.Missing"));
        delete manager;
    }

    // The rule editor stores a rule anew: it is tried again.
    void aRuleStoredAnewIsTriedAgain()
    {
        const qint64 rule = f->rule("Broken", "SELECT Client.Missing AS [X] FROM Client WHERE (Client.Missing = 1)");
        show(f->adams);
        f->db.connection().execute("UPDATE AlertRule SET SQL = ? WHERE RuleID = ?", {adamsRule, rule});
        show(f->adams);
        QCOMPARE(popups->shown.size(), 1);
        AlertRuleFailures::forget(rule);
        show(f->adams);
        QCOMPARE(popups->shown.size(), 2);
        QCOMPARE(popups->shown[1].rows, QList<QStringList>{{"Adams"}});
    }

    // Hostile stored rules, shown through the program's own display: each display comes back
    // (they are timed for the record, not checked against a time), the pop-up shows a bounded
    // part of what the rule found or says once why the rule could not be checked, no other
    // record's or table's rows are shown, and the file's bytes stay as they were.
    void hostileRules_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("description"); // SQL making the rule's description
        QTest::addColumn<QString>("shown");       // "rows", "notice" or nothing
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("note");        // a part of the note below the grid
        const QString adams = QStringLiteral("(Client.LastName = 'Adams')");
        const QString plain = "'Rule description'";
        const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");
        QTest::newRow("escape from the record")
            << "Client" << "SELECT Client.LastName AS [Last Name], Client.SocialSecurityNumber AS [SSN] FROM Client "
                           "WHERE 1=1) OR (1=0"
            << plain << "notice" << 0 << "The query's parentheses do not pair.";
        QTest::newRow("compound beside the record")
            << "Client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE (1=1) UNION SELECT LastName FROM Client"
            << plain << "notice" << 0 << "do not have the same number of result columns";
        QTest::newRow("200 MB text")
            << "Client" << "SELECT Client.LastName AS [Last Name], printf('%.*c', 200000000, 'x') AS [Note] FROM Client "
                           "WHERE " + adams
            << plain << "rows" << 1 << "Texts longer than 32,767 characters are shown by their start and a \u2026 mark.";
        const QString millions = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                                "i < 10000000) SELECT Client.LastName AS [Last Name], n.i AS [Row] "
                                                "FROM n CROSS JOIN Client WHERE ") + adams;
        QTest::newRow("10 million rows")
            << "Client" << millions << plain << "rows" << 1000 << "More than 1,000 rows were found; the first 1,000 are shown.";
        QTest::newRow("a thousand long texts")
            << "Client" << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "SELECT Client.LastName AS [Last Name], printf('%.*c', 100000, 'x') AS [Note] "
                           "FROM n CROSS JOIN Client WHERE " + adams
            << plain << "rows" << 1000 << "More than 1,000 rows were found; the first 1,000 are shown. Texts longer";
        QTest::newRow("10 million rows sorted")
            << "Client" << millions + " ORDER BY n.i DESC" << plain << "notice" << 0 << "The query was stopped after 2 seconds.";
        QTest::newRow("endless query")
            << "Client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.ClientID IN (" + endless
                           + "SELECT i FROM n WHERE i < 0)"
            << plain << "notice" << 0 << "The query was stopped after 2 seconds.";
        QTest::newRow("30 MB description")
            << "Client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams
            << "printf('%.*c', 30000000, 'x')" << "rows" << 1 << "";
        QTest::newRow("table in lower case")
            << "client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams << plain << "rows" << 1 << "";
        QTest::newRow("table of the other window")
            << "Volunteer" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams << plain << "" << 0 << "";
        QTest::newRow("table not exactly Client")
            << "Clients" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams << plain << "" << 0 << "";
        QTest::newRow("two tables")
            << "Client" << "SELECT Volunteer.LastName AS [Volunteer], Client.LastName AS [Last Name] FROM Volunteer, Client "
                           "WHERE " + adams
            << plain << "notice" << 0 << "The rule shows fields of the Volunteer table in a Client alert.";
        QTest::newRow("key of another table")
            << "Client" << "WITH Client AS (SELECT VolunteerID AS ClientID, LastName FROM Volunteer) "
                           "SELECT Client.LastName AS [Last Name] FROM Client"
            << plain << "notice" << 0 << "The rule's query does not read the Client table's ClientID.";
    }
    void hostileRules()
    {
        QFETCH(QString, table);
        QFETCH(QString, sql);
        QFETCH(QString, description);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        QFETCH(QString, note);
        // A volunteer with the client's key, whose name no client pop-up may show.
        f->db.insert("INSERT INTO Volunteer (VolunteerID, LastName) VALUES (?, 'Volunteer')", {f->adams});
        const qint64 rule = f->rule("Hostile", sql, table);
        f->db.connection().execute(QStringLiteral("UPDATE AlertRule SET Description = %1 WHERE RuleID = ?").arg(description),
                                   {rule});
        const QByteArray before = fileHash();

        QElapsedTimer display;
        display.start();
        basTovaro::ShowAlerts(QStringLiteral("Client"), QString::number(f->adams));
        qInfo("%s: the display took %lld ms", QTest::currentDataTag(), qint64(display.elapsed()));
        QTRY_VERIFY(!PopupWatcher::up());
        show(f->adams);

        QCOMPARE(popups->shown.size(), shown.isEmpty() ? 0 : shown == "notice" ? 1 : 2);
        QCOMPARE(f->env.errorLog().count("basTovaro.DisplayAlertRules"), shown == "notice" ? 1 : 0);
        QCOMPARE(fileHash(), before);
        QVERIFY(f->prompts.messages.isEmpty());
        if (shown.isEmpty())
            return;
        const ShownPopup& popup = popups->shown[0];
        QCOMPARE(popup.rows.size(), rows);
        for (const QStringList& row : popup.rows)
            QCOMPARE(row.value(0), "Adams");
        QVERIFY2(popup.note.contains(note), qPrintable(popup.note));
        QVERIFY(popup.description.size() <= ShownText::MaxLength);
        // A long word is cut at the pop-up's edge: the pop-up, and its OK, stay on the screen.
        QVERIFY(popup.size.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
        for (const QStringList& row : popup.rows)
            for (const QString& cell : row)
                QVERIFY(cell.size() <= ShownText::MaxLength);
    }

    void longTextColumnsAreCutTo4000Twips()
    {
        f->db.connection().execute("UPDATE Client SET Comments = ? WHERE ClientID = ?",
                                   {QString(400, QLatin1Char('w')), f->adams});
        f->rule("Comments", "SELECT Client.LastName AS [Last Name], Client.Comments AS [Comments] FROM Client "
                            "WHERE (Client.LastName = 'Adams')");
        show(f->adams);
        const QList<int> widths = popups->shown.value(0).widths;
        QCOMPARE(widths.size(), 2);
        QVERIFY(qAbs(widths[1] - 4180) < 15); // kept in whole pixels
        QVERIFY(widths[0] > 180 && widths[0] < 4180);
    }

    // A long value in a rule's rows, or a long description, is shown by its start and a mark
    // that it goes on, and the pop-up is shown at once.
    void longValuesAreShownByTheirStart()
    {
        const QString shown = QString(ShownText::MaxLength - 1, QLatin1Char('x')) + QChar(0x2026);
        f->alert("Client", f->adams, "Long", {}, QString(100'000, QLatin1Char('x')));
        f->rule("Huge", "SELECT Client.LastName AS [Last Name], printf('%.*c', 200000000, 'x') AS [Note] FROM Client "
                        "WHERE (Client.LastName = 'Adams')");
        show(f->adams);
        QCOMPARE(popups->kinds(), (QStringList{"manual", "rule"}));
        QVERIFY(popups->shown[0].description == shown);
        QCOMPARE(popups->shown[1].rows.size(), 1);
        QCOMPARE(popups->shown[1].rows[0].value(0), "Adams");
        QVERIFY(popups->shown[1].rows[0].value(1) == shown);
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void manualPopupGrowsWithItsDescription()
    {
        f->alert("Client", f->adams, "Short", {}, "One line.");
        f->alert("Client", f->brown, "Long", {}, QStringLiteral("A long description that wraps. ").repeated(12));
        show(f->adams);
        show(f->brown);
        QCOMPARE(popups->shown.size(), 2);
        QCOMPARE(popups->shown[0].size.width(), 394);
        QCOMPARE(popups->shown[1].size.width(), 394);
        QVERIFY(popups->shown[1].size.height() > popups->shown[0].size.height() + 40);
    }

    void rulePopupKeepsItsSizeAndPlace()
    {
        f->rule("Adams", adamsRule);
        popups->whileShown = [](AlertPopup* popup) { popup->resize(700, 330); };
        show(f->adams);
        popups->whileShown = nullptr;
        show(f->adams);
        QCOMPARE(popups->shown.size(), 2);
        QCOMPARE(popups->shown[1].size, QSize(700, 330));
        QVERIFY(!storedSetting("frmAlertRuleShow").isEmpty());
        QCOMPARE(storedSetting("frmAlertShow"), "");
    }

    // What the event loop runs while a display reads the alerts cannot start a second display.
    void aDisplayAskedForWhileOneRunsIsNotShown()
    {
        f->alert("Client", f->adams, "Adams");
        f->alert("Client", f->brown, "Brown");
        popups->whileShown = [this](AlertPopup*) {
            basTovaro::ShowAlerts(QStringLiteral("Client"), QString::number(f->brown));
        };
        show(f->adams);
        QCOMPARE(popups->subjects(), QStringList{"Adams"});
        popups->whileShown = nullptr;
        show(f->brown);
        QCOMPARE(popups->subjects(), (QStringList{"Adams", "Brown"}));
    }

    // The pop-ups wait for the user without holding the program: the next comes up when the one
    // before is closed, and the display of another record closes those of the record before,
    // the ones still waiting included.
    void popupsStayUntilClosedOrAnotherRecordIsShown()
    {
        f->alert("Client", f->adams, "Call Adams");
        f->rule("Adams", adamsRule);
        f->alert("Client", f->brown, "Call Brown");
        popups->pressOK = false;

        basTovaro::ShowAlerts("Client", QString::number(f->adams));
        QCOMPARE(popups->subjects(), QStringList{"Call Adams"});
        PopupWatcher::up()->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(popups->subjects(), (QStringList{"Call Adams", "Adams"}));
        QCOMPARE(PopupWatcher::up()->AlertRecordID(), QString::number(f->adams));

        basTovaro::ShowAlerts("Client", QString::number(f->clark));
        QVERIFY(!PopupWatcher::up());

        f->db.connection().execute("UPDATE Client SET LastName = 'Adams' WHERE ClientID = ?", {f->brown});
        basTovaro::ShowAlerts("Client", QString::number(f->adams));
        basTovaro::ShowAlerts("Client", QString::number(f->brown));
        QCOMPARE(popups->subjects(), (QStringList{"Call Adams", "Adams", "Call Adams", "Call Brown"}));
        PopupWatcher::up()->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(popups->subjects(), (QStringList{"Call Adams", "Adams", "Call Adams", "Call Brown", "Adams"}));
        QCOMPARE(PopupWatcher::up()->AlertRecordID(), QString::number(f->brown));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Forms::loaded().size(), 1);
    }

    void clientDetailsShowTheirClientsAlerts()
    {
        FakeMainWindow main;
        for (bool& shown : basDatabase::gablnOptions[0])
            shown = true;
        basTovaro::setAlertDisplay(basTovaro::ShowAlerts);
        f->alert("Client", f->brown, "Call first");
        popups->pressOK = false;
        auto* details = Forms::get<frmClientDetails>();
        details->ViewRecord(QString::number(f->brown));
        QApplication::setActiveWindow(details);
        QVERIFY(QTest::qWaitForWindowActive(details));

        // The pop-up is up beside the window, which keeps the keyboard: the keys go to the
        // client shown.
        TypeAhead::type("Browne");
        basTovaro::setAlertDisplay({});
        QCOMPARE(popups->subjects(), QStringList{"Call first"});
        QCOMPARE(popups->shown[0].name, "Brown,  ");
        QVERIFY(PopupWatcher::up());
        QCOMPARE(QApplication::activeWindow(), details);
        QCOMPARE(child<QLineEdit>(details, "txtData_1")->text(), "Browne");
    }
};

QTEST_MAIN(TestAlertDisplay)
#include "tst_alertdisplay.moc"
