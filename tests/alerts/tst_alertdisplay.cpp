#include "AlertFixture.h"
#include "AlertRuleQuery.h"
#include "FakeMainWindow.h"
#include "TypeAhead.h"
#include "basTovaroDisplayAlerts.h"
#include "frmClientDetails.h"
#include "ui/basTovaroAlerts.h"
#include "basDatabase.h"
#include "core/ShownText.h"
#include "db/Connection.h"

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

    // The record's key restricts every row of the rule's query, whatever joins its conditions.
    void restrictsTheRuleToTheRecord_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("restricted");
        QTest::newRow("conditions joined by OR")
            << "SELECT Client.City AS [City] FROM Client WHERE (Client.City = 'A') OR (Client.City = 'B')"
            << "SELECT Client.City AS [City] FROM Client WHERE ((Client.City = 'A') OR (Client.City = 'B')) "
               "AND (Client.ClientID = ?)";
        QTest::newRow("WHERE inside quotes and brackets")
            << "SELECT ' WHERE ' AS [WHERE], \" WHERE \" AS X FROM Client where (Client.City = 'a WHERE b')"
            << "SELECT ' WHERE ' AS [WHERE], \" WHERE \" AS X FROM Client WHERE ((Client.City = 'a WHERE b')) "
               "AND (Client.ClientID = ?)";
        QTest::newRow("WHERE of a sub-select")
            << "SELECT * FROM (SELECT * FROM Client WHERE City = 'A') WHERE (LastName = 'B')"
            << "SELECT * FROM (SELECT * FROM Client WHERE City = 'A') WHERE ((LastName = 'B')) "
               "AND (Client.ClientID = ?)";
    }
    void restrictsTheRuleToTheRecord()
    {
        QFETCH(QString, stored);
        QFETCH(QString, restricted);
        QCOMPARE(AlertRuleQuery::forRecord(stored, "Client", "ClientID"), restricted);
    }

    void ruleWithoutConditionsCannotBeRestricted()
    {
        QVERIFY_THROWS_EXCEPTION(TovaroError, AlertRuleQuery::forRecord("SELECT * FROM Client", "Client", "ClientID"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, AlertRuleQuery::forRecord("", "Client", "ClientID"));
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

    // A rule whose query cannot run is written to the log, without a box, and the rules after
    // it are still tried. Stored text never changes the data.
    void brokenRulesAreSkippedAndLogged()
    {
        f->rule("First", adamsRule);
        const qint64 noColumn = f->rule("No column", "SELECT Client.Nothing AS [X] FROM Client WHERE (Client.Nothing = 1)");
        const qint64 noWhere = f->rule("No condition", "SELECT * FROM Client");
        f->rule("Writes", "DELETE FROM Client WHERE (ClientID > 0)");
        f->rule("Null text", QString());
        f->rule("Last", adamsRule);
        show(f->adams);
        QCOMPARE(popups->subjects(), (QStringList{"First", "Last"}));
        QVERIFY(f->prompts.messages.isEmpty());
        const QString log = f->env.errorLog();
        QCOMPARE(log.count("basTovaro.DisplayAlertRules"), 4);
        QVERIFY(log.contains(QStringLiteral("Alert rule %1: ").arg(noColumn)));
        QVERIFY(log.contains(QStringLiteral("Alert rule %1: ").arg(noWhere)));
        QCOMPARE(f->db.count("Client"), 3);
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
