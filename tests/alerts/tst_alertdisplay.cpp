/*
 * Tests what the alert window lists for a record, from the rewriting of a rule's SQL to the limits
 * on its time and size. Most tests store alerts or rules through the fixture, call show(), and
 * compare the ShownAlerts read back from the window. Beeps, messages, the error log and
 * AlertRuleFailures tell what happened beside it. init() builds a new fixture for each test or
 * data row, but the display's time budget is set in the program, so the tests that change it
 * restore it with a scope guard.
 */
#include "AlertFixture.h"
#include "AlertRuleFailures.h"
#include "AlertRuleQuery.h"
#include "basTovaroDisplayAlerts.h"
#include "frmAlertManager.h"
#include "basDatabase.h"
#include "core/ShownText.h"
#include "core/ThreadTime.h"
#include "db/Connection.h"
#include "TestSql.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <sqlite3.h>

namespace {

// Finds Adams alone, so the same rule must alert for one client and stay silent for the others.
const QString adamsRule = QStringLiteral("SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.LastName = 'Adams')");

// Whether the busy pointer was up each time the alert window showed.
class WhenShown : public QObject {
public:
    // A filter on the application sees the events of widgets that do not exist yet, so it can be
    // set before the alert window is made.
    WhenShown() { qApp->installEventFilter(this); }
    ~WhenShown() override { qApp->removeEventFilter(this); }
    QList<bool> busy;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // overrideCursor() is null when no pointer is set, which is noted as false. An entry is
        // added for each Show event, so the length of the list also tells how often the window was
        // shown.
        if (event->type() == QEvent::Show && qobject_cast<AlertWindow*>(watched))
            busy << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
        // Lets the event go on to the window; true would swallow it.
        return false;
    }
};

} // namespace

// The display of a record's alerts: the manual alert and each active, unexpired rule of the
// table whose query finds the record, listed together in the alert window.
class TestAlertDisplay : public QObject {
    Q_OBJECT

    std::unique_ptr<AlertFixture> f;

    QByteArray fileHash() const
    {
        // Reads the database file itself, not through the connection, so a change of any byte
        // shows. The result is empty when the file does not open.
        QFile file(f->db.path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        return hash.result();
    }

    // The display of the client, and what the window lists after it.
    static ShownAlerts show(qint64 client)
    {
        // ShowAlerts returns with the window already filled, so it can be read at once without
        // running an event loop.
        basTovaro::ShowAlerts(QStringLiteral("Client"), QString::number(client));
        return shownAlerts();
    }

    // A month of visits: Adams five (1 to 5 bags, 1 to 5 February), Brown two (4 bags on 1
    // March, 6 on 4 March), Clark none.
    void visits()
    {
        // One number is both the day and the bags, so the latest visit is also the largest: 5 bags
        // on 5 February. Brown's latest, with 6, is the largest too.
        for (int bags = 1; bags <= 5; ++bags)
            f->db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, ?, ?)",
                         {f->adams, QDate(2011, 2, bags), bags});
        f->db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, #3/1/2011#, 4)",
                     {f->brown});
        f->db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, #3/4/2011#, 6)",
                     {f->brown});
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each test function and each of its data rows, so the row keys, the beeps and
        // the error log start anew.
        f = std::make_unique<AlertFixture>();
    }

    void cleanup()
    {
        // Destroys the fixture now, which closes the alert window before the next row begins.
        f.reset();
    }

    // The key condition goes into each SELECT's own WHERE, its conditions in one pair of
    // parentheses, the key named through the alias the rule gives its table; the key column
    // goes last in the select list, and TOP becomes LIMIT.
    void restrictsTheRuleToTheRecord_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("restricted");
        QTest::addColumn<int>("keys");
        // The column added to the select list when the rule reads Client under its own name.
        const QString key = QStringLiteral(", Client.[ClientID] AS [Alert Rule Record Key]");
        // AND binds tighter than OR: without the outer parentheses the key would restrict only
        // City = 'B', and every client in city A would be found.
        QTest::newRow("conditions joined by OR")
            << "SELECT Client.City AS [City] FROM Client WHERE (Client.City = 'A') OR (Client.City = 'B')"
            << "SELECT Client.City AS [City]" + key + " FROM Client WHERE ((Client.City = 'A') OR (Client.City = "
               "'B')) AND Client.[ClientID] = ?"
            << 1;
        // The new WHERE goes before GROUP BY, so that the groups are counted from the record's
        // rows alone. The key is named through c, because a table with an alias cannot be named
        // Client in that query.
        QTest::newRow("no WHERE, then GROUP BY and HAVING")
            << "SELECT Count(*) AS N FROM Client c INNER JOIN FoodService f ON f.ClientID = c.ClientID "
               "GROUP BY c.LastName HAVING Count(*) > 3"
            << "SELECT Count(*) AS N, c.[ClientID] AS [Alert Rule Record Key] FROM Client c INNER JOIN FoodService f ON "
               "f.ClientID = c.ClientID WHERE c.[ClientID] = ? GROUP BY c.LastName HAVING Count(*) > 3"
            << 1;
        // The comment and the closing semicolon must go, since the text is put inside another
        // SELECT: the semicolon would end the statement and the comment could hide what follows
        // it.
        QTest::newRow("TOP, an alias in brackets, ORDER BY and a comment")
            << "select top 1 [c].LastName from [Client] as [c] -- the last one\n order by 1 desc;"
            << "select [c].LastName" + QString(key).replace("Client.", "[c].") + " from [Client] as [c] WHERE "
               "[c].[ClientID] = ?   order by 1 desc LIMIT 1"
            << 1;
        // Both halves get the key column, since the SELECTs of a UNION need the same number of
        // columns, and both get the condition, so two placeholders have to be filled.
        QTest::newRow("each SELECT of a UNION")
            << "SELECT LastName FROM Client WHERE City = 'A' UNION SELECT LastName FROM Client"
            << "SELECT LastName" + key + " FROM Client WHERE (City = 'A') AND Client.[ClientID] = ? UNION SELECT LastName"
               + key + " FROM Client WHERE Client.[ClientID] = ?"
            << 2;
    }
    void restrictsTheRuleToTheRecord()
    {
        QFETCH(QString, stored);
        QFETCH(QString, restricted);
        QFETCH(int, keys);
        const AlertRuleQuery::ForRecord query = AlertRuleQuery::forRecord(stored, "Client", "ClientID");
        // The limit is one more than the 1,000 rows the window shows, so a 1,001st row tells that
        // there were more without reading the rest.
        QCOMPARE(query.sql, "SELECT * FROM (" + restricted + ") LIMIT 1001");
        // The number of placeholders that take the record's key, one for each SELECT restricted.
        QCOMPARE(query.keys, keys);
    }

    void whatCannotBeHeldToOneRecordIsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no query") << "DELETE FROM Client" << "no SELECT";
        QTest::newRow("empty") << "" << "no SELECT";
        // As many parentheses open as close, but in the wrong order. Put into a pair it would read
        // (1=1) OR (1=0) AND the key, which is true for every client.
        QTest::newRow("escape from the WHERE")
            << "SELECT * FROM Client WHERE 1=1) OR (1=0" << "parentheses do not pair";
        // Outside the sub-query only x can be named, and x has no ClientID to compare with the
        // record's key.
        QTest::newRow("the table only in a sub-query")
            << "SELECT x.LastName FROM (SELECT LastName FROM Client) AS x" << "does not read the Client table";
        QTest::newRow("no FROM") << "SELECT 1 WHERE 1 = 1" << "does not read the Client table";
        // TOP becomes LIMIT, and in SQLite a LIMIT holds for the whole UNION, not for the first
        // SELECT alone.
        QTest::newRow("TOP in a UNION")
            << "SELECT TOP 1 LastName FROM Client UNION SELECT LastName FROM Client" << "joined by UNION";
        // The placeholders stand for the record's key, so a question mark of the rule's own has no
        // value to take.
        QTest::newRow("a parameter of its own") << "SELECT LastName FROM Client WHERE City = ?" << "asks for a value";
        QTest::newRow("TOP of part of a percent")
            << "SELECT TOP 12.5 PERCENT LastName FROM Client" << "whole number of percent";
        QTest::newRow("TOP and LIMIT")
            << "SELECT TOP 1 LastName FROM Client ORDER BY LastName LIMIT 5"
            << "limits its rows twice, with TOP 1 and with LIMIT; keep one of them";
        // A WHERE is applied before window functions are computed, so with the key in it this
        // would count 1 client beside each instead of all in the city.
        QTest::newRow("a count of all clients beside each")
            << "SELECT LastName, Count(*) OVER () AS Clients FROM Client WHERE City = 'A'"
            << "uses a window function, which cannot be held to one record";
        QTest::newRow("a window function in the ORDER BY")
            << "SELECT TOP 1 LastName FROM Client ORDER BY rank() OVER (ORDER BY BirthDate)"
            << "uses a window function";
        // Wrapped, each is still counted over the record's rows alone.
        QTest::newRow("a count of all clients in parentheses")
            << "SELECT LastName, (count(*) OVER ()) AS Clients FROM Client"
            << "uses a window function, which cannot be held to one record";
        QTest::newRow("a count of all clients in coalesce()")
            << "SELECT LastName, coalesce(count(*) OVER (), 0) AS Clients FROM Client"
            << "uses a window function, which cannot be held to one record";
        QTest::newRow("a rank in IIf()")
            << "SELECT LastName, IIf(rank() OVER (ORDER BY BirthDate) = 1, 'first', 'later') AS Place FROM Client"
            << "uses a window function, which cannot be held to one record";
        QTest::newRow("a rank in parentheses of the ORDER BY")
            << "SELECT TOP 1 LastName FROM Client ORDER BY (rank() OVER (ORDER BY BirthDate))"
            << "uses a window function, which cannot be held to one record";
        // The search for window functions must reach each SELECT, not only the first.
        QTest::newRow("a rank in the WHERE of a UNION's second SELECT")
            << "SELECT LastName FROM Client UNION SELECT LastName FROM Client WHERE (1 + rank() OVER ()) = 2"
            << "uses a window function, which cannot be held to one record";
    }
    void whatCannotBeHeldToOneRecordIsRefused()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        try {
            AlertRuleQuery::forRecord(sql, "Client", "ClientID");
            // Reached only when nothing was thrown; QFAIL returns from the test, so the catch
            // below checks the refusals.
            QFAIL("not refused");
        } catch (const TovaroError& e) {
            // The data hold only a part of the reason, so on a mismatch the whole text is printed.
            QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
        }
    }

    // A rule the program cannot run is refused with a notice in the program's words that names
    // why, not in the database's words nor for a reason it does not have.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        const QString adams = QStringLiteral("SELECT Client.LastName AS [Last Name] FROM Client WHERE ");
        // 3,400 conditions joined by OR nest 3,399 deep, well over the 1,000 levels that the
        // expected message names.
        QStringList chain;
        for (int i = 0; i < 3400; ++i)
            chain << QStringLiteral("Client.LastName = 'Name %1'").arg(i);
        QTest::newRow("two statements") << adams + "Client.City = 'A'; " + adams + "Client.City = 'B'"
                                        << "The rule is two statements; a rule is one SELECT.";
        // Three statements are counted in digits, while two are written as a word; both wordings
        // are compared in full.
        QTest::newRow("three statements") << "SELECT 1; SELECT 2; SELECT 3"
                                          << "The rule is 3 statements; a rule is one SELECT.";
        QTest::newRow("a chain of 3,400 ORs")
            << adams + chain.join(" OR ")
            << "The query's conditions are nested too deep: the database takes at most 1,000 levels, and each AND "
               "or OR of a chain is one.";
        QTest::newRow("the tables of the file")
            << "SELECT Client.LastName AS [Last Name], t.name AS [Table] FROM Client, pragma_table_list() AS t"
            << "The function pragma_table_list cannot be used here.";
        QTest::newRow("a table made of a text")
            << "SELECT Client.LastName AS [Last Name] FROM Client, json_each('[1, 2]') AS j WHERE j.value = 2"
            << "The function json_each cannot be used here.";
        // Inside the WITH clause the name Client already means the new table, so its own query
        // would read itself instead of the stored table.
        QTest::newRow("a WITH table named like the table it reads")
            << "WITH Client AS (SELECT * FROM Client WHERE City = 'Springfield') SELECT Client.LastName AS [Last "
               "Name] FROM Client"
            << "The query's WITH table Client reads itself: named like a table of the database, it stands for "
               "that table within the query. Give it another name.";
        QTest::newRow("a window function wrapped")
            << "SELECT Client.LastName AS [Last Name], coalesce(count(*) OVER (), 0) AS Clients FROM Client"
            << "The rule's query uses a window function, which cannot be held to one record.";
    }
    void refusalsSayWhy()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        const qint64 rule = f->rule("Refused", sql);
        // Compared whole, so a message of the database put before or after the program's words
        // fails the test. The notice shows for Brown, whom some of these queries would never find:
        // the refusal does not depend on the record.
        QCOMPARE(show(f->brown).notices(),
                 QStringList{QStringLiteral("Alert rule %1 (\"Refused\") could not be checked: %2 It is not run again "
                                            "while Tovaro runs; the Alert Manager marks it.")
                                 .arg(rule)
                                 .arg(reason)});
        // The kept reason is the bare sentence, without the rule's name or the advice that the
        // notice adds.
        QCOMPARE(AlertRuleFailures::reason(rule), reason);
    }

    // Stored rules as users and the rule editor write them mean, for each client shown, what
    // they say of that client alone: counts, groups, orders and TOP act on the client's rows.
    void rulesMeanWhatTheySayForEachClient_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<QStringList>>("adams");
        QTest::addColumn<QList<QStringList>>("brown");
        // Clark shows what a rule makes of a client who has no rows in the joined table.
        QTest::addColumn<QList<QStringList>>("clark"); // no visits
        using Rows = QList<QStringList>;
        const QString visits = QStringLiteral(" FROM Client INNER JOIN FoodService ON FoodService.ClientID = Client.ClientID");
        // Adams's group of 5 visits passes the HAVING and Brown's group of 2 does not.
        QTest::newRow("count in groups with HAVING")
            << "SELECT Client.LastName AS [Last Name], Count(FoodService.FoodServiceID) AS Visits" + visits
               + " GROUP BY Client.LastName HAVING Count(FoodService.FoodServiceID) > 3"
            << Rows{{"Adams", "5"}} << Rows{} << Rows{};
        // Without GROUP BY an aggregate gives a row even from no rows, so Clark would show a count
        // of 0 if the HAVING did not remove it.
        QTest::newRow("count without GROUP BY")
            << "SELECT Count(*) AS Visits" + visits + " HAVING Count(*) > 1" << Rows{{"5"}} << Rows{{"2"}} << Rows{};
        // Counts a column of the joined table, which is Null for Clark and so gives 0; Count(*)
        // would count the client's own row and give 1.
        QTest::newRow("never served, LEFT JOIN")
            << "SELECT Client.LastName AS [Last Name], Count(FoodService.FoodServiceID) AS Visits FROM Client LEFT JOIN "
               "FoodService ON FoodService.ClientID = Client.ClientID GROUP BY Client.LastName "
               "HAVING Count(FoodService.FoodServiceID) = 0"
            << Rows{} << Rows{} << Rows{{"Clark", "0"}};
        // TOP acts on one client's rows: taken over the whole table, Brown's visit of 4 March
        // would be the only row and Adams would get none.
        QTest::newRow("TOP 1 by ORDER BY, aliases")
            << "SELECT TOP 1 c.LastName AS [Last Name], f.FoodServiceDate AS [Last Visit] FROM Client AS c "
               "INNER JOIN FoodService AS f ON f.ClientID = c.ClientID ORDER BY f.FoodServiceDate DESC"
            << Rows{{"Adams", "02/05/2011"}} << Rows{{"Brown", "03/04/2011"}} << Rows{};
        QTest::newRow("ORDER BY and LIMIT")
            << "SELECT Client.LastName AS [Last Name], FoodService.NumberOfBags AS Bags" + visits
               + " ORDER BY FoodService.NumberOfBags DESC LIMIT 2"
            << Rows{{"Adams", "5"}, {"Adams", "4"}} << Rows{{"Brown", "6"}, {"Brown", "4"}} << Rows{};
        // Half of Adams's 5 visits is 2.5, rounded up to 3 rows; half of Brown's 2 is 1.
        QTest::newRow("TOP 50 PERCENT")
            << "SELECT TOP 50 PERCENT FoodService.NumberOfBags AS Bags" + visits + " ORDER BY FoodService.NumberOfBags"
            << Rows{{"1"}, {"2"}, {"3"}} << Rows{{"4"}} << Rows{};
        // Today is 5 March 2011 in the fixture. Brown came 4 days and 1 day before, which DISTINCT
        // makes one row; Adams's last visit is 28 days back.
        QTest::newRow("served within a week")
            << "SELECT DISTINCT Client.LastName AS [Last Name]" + visits
               + " WHERE DateDiff('d', FoodService.FoodServiceDate, Date()) <= 7"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        // The sub-query still reads the visits of all clients and is not restricted; Brown's 6
        // bags are the only ones over 5.
        QTest::newRow("sub-query in the WHERE")
            << "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.ClientID IN "
               "(SELECT FoodService.ClientID FROM FoodService WHERE FoodService.NumberOfBags > 5)"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        QTest::newRow("correlated sub-queries")
            << "SELECT c.LastName AS [Last Name], (SELECT Max(f.NumberOfBags) FROM FoodService f WHERE f.ClientID = "
               "c.ClientID) AS [Most Bags] FROM Client c WHERE (SELECT Count(*) FROM FoodService f WHERE f.ClientID = "
               "c.ClientID) >= 2"
            << Rows{{"Adams", "5"}} << Rows{{"Brown", "6"}} << Rows{};
        QTest::newRow("comments, case, spacing and brackets")
            << "select   [Client].[LastName]  as [Last Name]\n from  [Client]  -- every client\n"
               " where /* a city */ [Client].[City]='Springfield' ;"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        QTest::newRow("no WHERE") << "SELECT Client.LastName AS [Last Name] FROM Client" << Rows{{"Adams"}}
                                  << Rows{{"Brown"}} << Rows{{"Clark"}};
        // The rule has no parentheses of its own. If the key were only added with AND, Brown's row
        // would also show for Adams and Clark, since City = 'Springfield' would be enough.
        QTest::newRow("OR without parentheses")
            << "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.City = 'Springfield' OR "
               "Client.City = 'Nowhere'"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        QTest::newRow("the rule editor's form, a child table")
            << QStringLiteral("SELECT DISTINCTROW Client.LastName AS [Last Name], Family.LastName AS [Family Last Name] "
                              "FROM (Client INNER JOIN Family ON Family.ClientID = Client.ClientID) WHERE "
                              "(Family.LastName = 'Smith')")
            << Rows{{"Adams", "Smith"}} << Rows{} << Rows{};
        QTest::newRow("joined from the child's side")
            << "SELECT FoodService.NumberOfBags AS Bags FROM FoodService INNER JOIN Client ON Client.ClientID = "
               "FoodService.ClientID WHERE FoodService.NumberOfBags >= 5"
            << Rows{{"5"}} << Rows{{"6"}} << Rows{};
        // Positions 1 and 2 keep their meaning because the key column is added after the rule's
        // own columns.
        QTest::newRow("GROUP BY and ORDER BY by position")
            << "SELECT Count(*) AS Visits, Client.LastName AS [Last Name] FROM Client, FoodService WHERE "
               "FoodService.ClientID = Client.ClientID GROUP BY 2 ORDER BY 1 DESC"
            << Rows{{"5", "Adams"}} << Rows{{"2", "Brown"}} << Rows{};
        // The key restricts only the outer SELECT, so the rank is still taken among all clients:
        // 5, 2 and 0 visits give places 1, 2 and 3. Restricted inside the WITH, each client would
        // be first.
        QTest::newRow("a rank among all clients in a WITH clause")
            << "WITH r AS (SELECT ClientID, rank() OVER (ORDER BY (SELECT Count(*) FROM FoodService f WHERE "
               "f.ClientID = Client.ClientID) DESC) AS Place FROM Client) SELECT Client.LastName AS [Last Name], "
               "r.Place AS Place FROM Client INNER JOIN r ON r.ClientID = Client.ClientID WHERE r.Place = 1"
            << Rows{{"Adams", "1"}} << Rows{} << Rows{};
        // By last name from the end of the alphabet Clark is 1, Brown 2 and Adams 3, so the first
        // two places leave Adams out.
        QTest::newRow("a rank among all clients in the FROM clause")
            << "SELECT Client.LastName AS [Last Name], r.Place AS Place FROM Client INNER JOIN (SELECT ClientID, "
               "row_number() OVER (ORDER BY LastName DESC) AS Place FROM Client) AS r ON r.ClientID = Client.ClientID "
               "WHERE r.Place <= 2"
            << Rows{} << Rows{{"Brown", "2"}} << Rows{{"Clark", "1"}};
        // The sub-query gives Clark's key for whichever client is shown, and the condition then
        // holds for Clark alone.
        QTest::newRow("a rank among all clients in a sub-query of the WHERE")
            << "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.ClientID = (SELECT ClientID FROM "
               "Client ORDER BY row_number() OVER (ORDER BY LastName DESC) LIMIT 1)"
            << Rows{} << Rows{} << Rows{{"Clark"}};
        QTest::newRow("the table's name between double quotes")
            << "SELECT Client.LastName AS [Last Name] FROM \"Client\" WHERE Client.City = 'Springfield'"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        QTest::newRow("the table's name between double quotes, an alias")
            << "SELECT c.LastName AS [Last Name] FROM \"client\" c WHERE c.City = 'Springfield'"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        QTest::newRow("an alias between double quotes")
            << "SELECT c.LastName AS \"Last Name\" FROM Client AS \"c\" WHERE c.City = 'Springfield'"
            << Rows{} << Rows{{"Brown"}} << Rows{};
        // The first SELECT finds Brown by city and the second finds Adams by the visit with 5
        // bags. If either went unrestricted, its row would show for the other clients too.
        QTest::newRow("UNION")
            << "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.City = 'Springfield' UNION "
               "SELECT c.LastName FROM Client c INNER JOIN FoodService f ON f.ClientID = c.ClientID WHERE "
               "f.NumberOfBags = 5"
            << Rows{{"Adams"}} << Rows{{"Brown"}} << Rows{};
    }
    void rulesMeanWhatTheySayForEachClient()
    {
        QFETCH(QString, sql);
        QFETCH(QList<QStringList>, adams);
        QFETCH(QList<QStringList>, brown);
        QFETCH(QList<QStringList>, clark);
        // Stored before the rule is shown, as the expected rows count on exactly these seven
        // visits.
        visits();
        f->rule("Rule", sql);
        for (const auto& [client, rows] :
             {std::pair{f->adams, adams}, std::pair{f->brown, brown}, std::pair{f->clark, clark}}) {
            const ShownAlerts shown = show(client);
            // A rule that finds nothing leaves no entry at all, not an empty grid. A refused rule
            // would show here as a notice.
            QCOMPARE(shown.kinds(), rows.isEmpty() ? QStringList{} : QStringList{"rule"});
            if (!rows.isEmpty())
                QCOMPARE(shown.entries[0].rows, rows);
        }
        // An error that still left the right rows in the window would show in a message or in the
        // log.
        QVERIFY(f->prompts.messages.isEmpty());
        QCOMPARE(f->env.errorLog(), "");
    }

    // An alert or rule is shown up to the day in ExpiresOn, and always without one: an empty
    // text, as older files and other programs store none, is none too.
    void expiry_data()
    {
        QTest::addColumn<QVariant>("expiresOn");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("expired yesterday") << QVariant(QDate(2011, 3, 4)) << QStringList{};
        QTest::newRow("expires today") << QVariant(QDate(2011, 3, 5)) << QStringList{"manual", "rule"};
        // Only the day counts: 08:30 today may be past already, and the alert still shows to the
        // end of the day.
        QTest::newRow("expires today, with a time") << QVariant("2011-03-05 08:30:00") << QStringList{"manual", "rule"};
        QTest::newRow("never expires") << QVariant() << QStringList{"manual", "rule"};
        QTest::newRow("never expires, stored as an empty text") << QVariant("") << QStringList{"manual", "rule"};
    }
    void expiry()
    {
        QFETCH(QVariant, expiresOn);
        QFETCH(QStringList, kinds);
        // The alert and the rule get the same date, so one list of kinds checks both ways of
        // testing it.
        f->alert("Client", f->adams, "Call first", expiresOn);
        f->rule("Adams", adamsRule, "Client", true, expiresOn);
        QCOMPARE(show(f->adams).kinds(), kinds);
    }

    // Rules that are switched off, watch the other table or have expired are not even run: their
    // broken queries would be logged.
    void rulesThatAreNotTried()
    {
        // Names a table that does not exist, so running it must fail and leave a line in the error
        // log.
        const QString broken = QStringLiteral("SELECT * FROM Nowhere WHERE (Nothing = 1)");
        f->rule("Switched off", adamsRule, "Client", false);
        f->rule("Switched off and broken", broken, "Client", false);
        f->rule("Volunteers", broken, "Volunteer");
        f->rule("Expired", broken, "Client", true, QDate(2011, 3, 4));
        // Has Adams's key but another table, so a search by key alone would list it.
        f->alert("Volunteer", f->adams, "The volunteer with Adams's key");
        QCOMPARE(show(f->adams).kinds(), QStringList{});
        QCOMPARE(f->env.errorLog(), "");
        // A display that lists nothing makes no sound.
        QCOMPARE(f->prompts.beeps, 0);
    }

    // All alerts of the record together: the manual alert first, then each rule that found it
    // with its rows, the rows of a child table each on a row.
    void theWindowListsTheAlertThenEachMatchingRule()
    {
        // Gives values that the window must reshape: a full name for the title, a number without
        // dashes and a text with a line break.
        f->db.connection().execute("UPDATE Client SET FirstName = 'Ann', MiddleInitial = 'B', SocialSecurityNumber = "
                                   "'012345678', Comments = ? WHERE ClientID = ?",
                                   {"Line one\r\nline two", f->adams});
        // A second son beside the one the fixture has, so that the rule on Family finds two rows.
        f->db.insert("INSERT INTO Family (ClientID, LastName, RelationshipID) VALUES (?, 'Smythe', ?)",
                     {f->adams, f->son});
        f->alert("Client", f->adams, "Call first", {}, "Ask for the proof of address.");
        f->rule("Shelbyville", "SELECT Client.LastName AS [Last Name], Client.SocialSecurityNumber AS [Social "
                               "Security Number], Client.BirthDate AS [Birth Date], Client.Comments AS [Comments] "
                               "FROM Client WHERE (Client.City = 'Shelbyville')");
        // Adams lives in Shelbyville, so this rule must be missing from the list, with no empty
        // entry in its place.
        f->rule("Springfield", "SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.City = 'Springfield')");
        f->rule("Sons", QStringLiteral("SELECT DISTINCTROW Client.LastName AS [Last Name], Family.LastName AS "
                                       "[Family Last Name] FROM (Client INNER JOIN Family ON Family.ClientID = "
                                       "Client.ClientID) WHERE (Family.RelationshipID = %1)")
                            .arg(f->son));

        const ShownAlerts shown = show(f->adams);

        QCOMPARE(shown.subjects(), (QStringList{"Call first", "Shelbyville", "Sons"}));
        QCOMPARE(shown.kinds(), (QStringList{"manual", "rule", "rule"}));
        QCOMPARE(shown.recordID, QString::number(f->adams));
        QCOMPARE(shown.title, "Alerts (F12) - Adams, Ann B");
        // One beep for the window, although it lists three alerts.
        QCOMPARE(f->prompts.beeps, 1);
        const ShownEntry& manual = shown.entries[0];
        QCOMPARE(manual.description, "Ask for the proof of address.");
        // A creation date at midnight is shown without a time; the rule's, stored with 09:30, is
        // shown with one.
        QCOMPARE(manual.createdOn, "Alert created on 3/1/2011");

        const ShownEntry& shelbyville = shown.entries[1];
        QCOMPARE(shelbyville.description, "Rule description");
        QCOMPARE(shelbyville.createdOn, "Alert rule created on 3/1/2011 9:30:00 AM");
        QCOMPARE(shelbyville.headers, (QStringList{"Last Name", "Social Security Number", "Birth Date", "Comments"}));
        // The number gets its dashes, the date its two-digit month and day, and the carriage
        // return and line feed each become a space, hence two between the words.
        QCOMPARE(shelbyville.rows, (QList<QStringList>{{"Adams", "012-34-5678", "04/01/1955", "Line one  line two"}}));

        QList<QStringList> sons = shown.entries[2].rows;
        // The query has no ORDER BY, so the order of its rows is not promised; sorting makes the
        // comparison independent of it.
        std::sort(sons.begin(), sons.end());
        QCOMPARE(sons, (QList<QStringList>{{"Adams", "Smith"}, {"Adams", "Smythe"}}));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // The rules run under the busy pointer, which is gone when the display returns.
    void rulesRunUnderTheBusyPointer()
    {
        f->rule("Adams", adamsRule);
        // Must exist before the display, since the filter notes only what happens while it is
        // installed.
        WhenShown shows;
        QCOMPARE(show(f->adams).subjects(), QStringList{"Adams"});
        // One value means the window was shown once, after the rules had run and with the pointer
        // still set.
        QCOMPARE(shows.busy, QList<bool>{true});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void volunteersHaveAlertsToo()
    {
        const qint64 volunteer =
            f->db.insert("INSERT INTO Volunteer (LastName, FirstName, MiddleInitial) VALUES ('Young', 'Yves', 'Y')");
        f->alert("Volunteer", volunteer, "Badge expired");
        // The same number as the volunteer's key under the other table; it must not be listed.
        f->alert("Client", volunteer, "The client with the volunteer's key");
        f->rule("Young", "SELECT Volunteer.LastName AS [Last Name] FROM Volunteer WHERE (Volunteer.LastName = 'Young')",
                "Volunteer");
        // Called directly, because show() asks for a record of the Client table.
        basTovaro::ShowAlerts("Volunteer", QString::number(volunteer));
        const ShownAlerts shown = shownAlerts();
        QCOMPARE(shown.subjects(), (QStringList{"Badge expired", "Young"}));
        QCOMPARE(shown.title, "Alerts (F12) - Young, Yves Y");
        QCOMPARE(shown.entries[1].rows, (QList<QStringList>{{"Young"}}));
    }

    // A rule whose text cannot run is listed once as a notice that names it and says why, never
    // as if the record matched; it is logged, skipped for the rest of the run and marked in the
    // Alert Manager. The rules after it are still tried.
    void brokenRulesAreNoticedOnceAndSkipped()
    {
        f->rule("First", adamsRule);
        const qint64 noColumn = f->rule("BANNED from service", "SELECT Client.Missing AS [X] FROM Client "
                                                               "WHERE (Client.Missing = 1)");
        f->rule("Writes", "DELETE FROM Client WHERE (ClientID > 0)");
        // A null text is stored as no SQL at all, and is refused in the same words as a statement
        // that is no SELECT.
        f->rule("Null text", QString());
        f->rule("Last", adamsRule);
        const ShownAlerts shown = show(f->adams);
        // The notices stand where their rules would have stood, so a rule that fails neither ends
        // the run nor moves the others.
        QCOMPARE(shown.kinds(), (QStringList{"rule", "notice", "notice", "notice", "rule"}));
        // value(0) gives an empty text when the list is short, so the comparison fails with a
        // message instead of an index out of range.
        QCOMPARE(shown.notices().value(0),
                 QStringLiteral("Alert rule %1 (\"BANNED from service\") could not be checked: no such column: "
                                "Client.Missing. It is not run again while Tovaro runs; the Alert Manager marks it.")
                     .arg(noColumn));
        QVERIFY(shown.notices().value(1).contains("(\"Writes\") could not be checked: The rule's query is no SELECT."));
        QVERIFY(shown.notices().value(2).contains("(\"Null text\") could not be checked: The rule's query is no SELECT."));
        QVERIFY(f->prompts.messages.isEmpty());
        // One log line for each of the three rules that failed.
        QCOMPARE(f->env.errorLog().count("basTovaro.DisplayAlertRules"), 3);

        // The failures are kept for the program's run and not for a client, so showing Brown must
        // not try the three again; the log count below stays at 3.
        show(f->brown);
        QCOMPARE(show(f->adams).subjects(), (QStringList{"First", "Last"}));
        QCOMPARE(f->env.errorLog().count("basTovaro.DisplayAlertRules"), 3);
        // The rule with DELETE has removed none of the fixture's three clients.
        QCOMPARE(f->db.count("Client"), 3);

        auto* manager = Forms::get<frmAlertManager>();
        manager->show();
        // Finds the rule's line by its key in column 1, matched exactly, so that rule 1 does not
        // also find rule 10.
        const QList<QTreeWidgetItem*> row =
            manager->findChild<QTreeWidget*>("lvwRules")->findItems(QString::number(noColumn), Qt::MatchExactly, 1);
        QCOMPARE(row.size(), 1);
        QVERIFY(!row[0]->icon(1).isNull());
        QVERIFY(row[0]->toolTip(2).contains("no such column: Client.Missing"));
        delete manager;
    }

    // A rule that fails on the rows of one client only is not switched off: that client gets a
    // notice each time it is shown, and the rule still alerts for the others.
    void aRuleFailingOnOneClientStillAlertsAnother()
    {
        // abs() of the smallest 64-bit number overflows and makes SQLite stop with an error, for
        // Brown only; for Adams it is abs(1). The number is written as a subtraction because
        // 9223372036854775808 does not fit and would be read as a real.
        const qint64 rule = f->rule("Overflow", "SELECT Client.LastName AS [Last Name] FROM Client WHERE "
                                                "abs(IIf(Client.LastName = 'Brown', -9223372036854775807 - 1, 1)) > 0");
        // The second round shows that the first failure was not remembered: Brown gets the notice
        // again and Adams still gets the row.
        for (int round = 0; round < 2; ++round) {
            const ShownAlerts brown = show(f->brown);
            QCOMPARE(brown.kinds(), QStringList{"notice"});
            // The words "for this record", without the sentence about the Alert Manager, tell this
            // notice from that of a rule switched off.
            QCOMPARE(brown.notices().value(0),
                     QStringLiteral("Alert rule %1 (\"Overflow\") could not be checked for this record: integer "
                                    "overflow.")
                         .arg(rule));
            const ShownAlerts adams = show(f->adams);
            QCOMPARE(adams.kinds(), QStringList{"rule"});
            QCOMPARE(adams.entries[0].rows, QList<QStringList>{{"Adams"}});
        }
        QCOMPARE(AlertRuleFailures::reason(rule), QString());
    }

    // The rule editor stores a rule anew: it is tried again.
    void aRuleStoredAnewIsTriedAgain()
    {
        const qint64 rule = f->rule("Broken", "SELECT Client.Missing AS [X] FROM Client WHERE (Client.Missing = 1)");
        show(f->adams);
        // Changes the text behind the editor's back, so the remembered failure stays and the next
        // display still skips a rule that would now run.
        f->db.connection().execute("UPDATE AlertRule SET SQL = ? WHERE RuleID = ?", {adamsRule, rule});
        QCOMPARE(show(f->adams).kinds(), QStringList{});
        // Drops the remembered failure; the same stored text is then tried and finds Adams.
        AlertRuleFailures::forget(rule);
        const ShownAlerts shown = show(f->adams);
        QCOMPARE(shown.kinds(), QStringList{"rule"});
        QCOMPARE(shown.entries[0].rows, QList<QStringList>{{"Adams"}});
    }

    // Thirty rules of about 0.15 seconds of the processor each, together far more than a display
    // of 1.5 seconds may take however fast or busy the machine: each display names the rules it
    // left out for want of time in one notice, the next display of that client checks them
    // first, and the display of another client between them goes on from there. So each rule is
    // checked for the client once before any is checked again, every one within a few displays,
    // and none is switched off.
    void slowRulesAreEachCheckedWithinAFewDisplays()
    {
        // Counts from 1 to the number put in for %1, work that grows with that number and reads no
        // table.
        const QString counting = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                "WHERE i < %1) ");
        const QString slowRule = QStringLiteral("SELECT Client.LastName AS [Last Name] FROM Client WHERE "
                                                "(SELECT Max(i) FROM n) > 0");
        // Counted in the processor's time, which other programs on the machine do not stretch.
        qint64 count = 100000;
        // Doubles the count until one run takes at least 100 ms, long enough to measure, so that
        // the rules cost about the same on a slow and on a fast machine.
        for (;; count *= 2) {
            const qint64 started = ThreadTime::milliseconds();
            f->lastNames(counting.arg(count) + slowRule, "Last Name");
            if (const qint64 took = ThreadTime::milliseconds() - started; took >= 100) {
                // Scales to 150 ms: a count of 400,000 that took 120 ms becomes 500,000. The time
                // is at least 100 here, so the division is never by zero.
                count = count * 150 / took;
                break;
            }
        }
        QStringList names; // as a notice names them
        for (int i = 0; i < 30; ++i) {
            const qint64 rule = f->rule(QStringLiteral("Slow %1").arg(i + 1), counting.arg(count) + slowRule);
            // The key and subject as in 12 ("Slow 3"), the form that listed() and named() give
            // back, so the lists can be compared.
            names << QStringLiteral("%1 (\"Slow %2\")").arg(rule).arg(i + 1);
        }
        // Returns the budget that was set before. Thirty rules of 0.15 s need about 4.5 s, three
        // times the 1.5 s given here.
        const int budget = basTovaro::SetDisplayMilliseconds(1500);
        // Also runs when a failed check returns from the test early, so later tests get the usual
        // budget.
        const auto restore = qScopeGuard([budget] { basTovaro::SetDisplayMilliseconds(budget); });
        // The rules a display listed, and those its notice named, in their order.
        const auto listed = [&](const ShownAlerts& shown) {
            QStringList rules;
            // The number follows the five characters of "Slow ", so "Slow 7" gives 7 and picks
            // names[6].
            for (const ShownEntry& entry : shown.entries)
                if (entry.kind == "rule")
                    rules << names[entry.subject.mid(5).toInt() - 1];
            return rules;
        };
        const auto named = [&](const ShownAlerts& shown) {
            QStringList rules;
            const QString notice = shown.notices().value(0);
            // Goes from one " (" to the next, steps back to the digit that begins the rule's key
            // and takes the text up to the closing parenthesis, giving 12 ("Slow 3") again.
            for (qsizetype at = notice.indexOf(" ("); at >= 0; at = notice.indexOf(" (", at + 1))
                rules << notice.mid(notice.lastIndexOf(QRegularExpression("[ ,]\\d"), at) + 1).section(')', 0, 0) + ')';
            return rules;
        };

        QStringList checked;
        QStringList leftOut;
        for (int display = 1; checked.size() < 30; ++display) {
            // Each display must check at least one rule, so thirty are enough even at the slowest
            // pace; more would mean that some rule is passed over.
            QVERIFY2(display <= 30, "the rules are not checked in turn");
            const ShownAlerts shown = show(f->adams);
            const QStringList rules = listed(shown);
            QVERIFY(!rules.isEmpty());
            // The rules checked must be the first ones of the waiting order: the stored order at
            // first, afterwards the order in which Adams's last notice named them.
            QCOMPARE(rules, (display == 1 ? names : leftOut).mid(0, rules.size()));
            // Once each is checked, a display with time left goes on with the first again.
            for (const QString& rule : rules) {
                if (checked.size() == 30)
                    break;
                // No rule may come round again while another still waits for its first check.
                QVERIFY2(!checked.contains(rule), qPrintable(rule + " checked twice"));
                checked << rule;
            }
            if (checked.size() == 30)
                break;
            QCOMPARE(shown.kinds().count("notice"), 1);
            QCOMPARE(shown.kinds().last(), "notice");
            const QString notice = shown.notices().first();
            // The wording differs for several rules and for one, and how many remain depends on
            // the machine, so either ending is accepted.
            QVERIFY2(notice.endsWith(" were not checked for this record: the 1.5 seconds a display may take ran out "
                                     "before them. They are checked first when the record is shown again.")
                         || notice.endsWith(" was not checked for this record: the 1.5 seconds a display may take ran "
                                            "out before it. It is checked first when the record is shown again."),
                     qPrintable(notice));
            const QStringList before = display == 1 ? names : leftOut;
            leftOut = named(shown);
            // The rules still waiting keep their order at the head of the new notice. If display 1
            // checks 1 to 10 and display 2 checks 11 to 20, the second notice begins with 21 to
            // 30.
            QCOMPARE(leftOut.mid(0, before.size() - rules.size()), before.mid(rules.size()));
            // Rules checked in earlier displays are named too when this one did not reach them, so
            // listed and named together make 30 each time.
            QCOMPARE(leftOut.size() + rules.size(), 30);
            // Another client goes on from the rules Adams's first display left out.
            if (display == 1)
                QCOMPARE(listed(show(f->brown)).value(0), leftOut.first());
        }
        QCOMPARE(f->env.errorLog(), "");
        // Being left out for want of time is no failure: the key, the part before the first space,
        // must have no reason stored.
        for (const QString& rule : std::as_const(names))
            QCOMPARE(AlertRuleFailures::reason(rule.section(' ', 0, 0).toLongLong()), QString());
    }

    // A rule that takes the whole of its own time is stopped, also when the display's time on the
    // wall runs out before (as on a busy machine): the first rule a display runs is not held to
    // it. The rules after it wait for the next display, which checks them.
    void aSlowRuleIsStoppedWhateverTheWallClockSays()
    {
        // The recursion has no end condition, so only the rule's own time limit can stop it.
        const qint64 endless = f->rule("Endless", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                                  "SELECT Client.LastName AS [Last Name] FROM Client WHERE "
                                                  "(SELECT Max(i) FROM n) > 0");
        const qint64 adams = f->rule("Adams", adamsRule);
        // Far below the 2 seconds a rule may take, so the display's time is gone long before the
        // first rule is stopped.
        const int budget = basTovaro::SetDisplayMilliseconds(300);
        const auto restore = qScopeGuard([budget] { basTovaro::SetDisplayMilliseconds(budget); });

        const ShownAlerts first = show(f->adams);
        // The first rule still got its full 2 seconds; had it been held to the display's 0.3, it
        // would be named as not checked. Adams, behind it, got no time at all.
        QCOMPARE(first.notices(),
                 (QStringList{QStringLiteral("Alert rule %1 (\"Endless\") could not be checked for this record: The "
                                             "query was stopped after 2 seconds. It is switched off if it is stopped "
                                             "at its next run too.")
                                  .arg(endless),
                              QStringLiteral("Alert rule %1 (\"Adams\") was not checked for this record: the 0.3 "
                                             "seconds a display may take ran out before it. It is checked first when "
                                             "the record is shown again.")
                                  .arg(adams)}));
        const ShownAlerts second = show(f->adams);
        // Only the first entry is compared, because what comes after depends on the time that is
        // left.
        QCOMPARE(second.subjects().value(0), "Adams");
    }

    // A rule is switched off only when it takes its whole time at two of its runs in a row: one
    // stopped once, as in a busy moment of the machine, and then run within its time stays on.
    // This one takes its whole time for Adams alone.
    void aRuleIsSwitchedOffWhenStoppedTwiceInARow()
    {
        // CASE evaluates the endless sub-query only on Adams's row; for Brown it takes the 1 and
        // ends at once.
        const qint64 rule = f->rule("Slow for Adams", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                                      "SELECT Client.LastName AS [Last Name] FROM Client WHERE CASE "
                                                      "WHEN Client.LastName = 'Adams' THEN (SELECT Max(i) FROM n) "
                                                      "ELSE 1 END > 0");
        const QStringList stoppedOnce{QStringLiteral("Alert rule %1 (\"Slow for Adams\") could not be checked for this "
                                                     "record: The query was stopped after 2 seconds. It is switched "
                                                     "off if it is stopped at its next run too.")
                                          .arg(rule)};
        QCOMPARE(show(f->adams).notices(), stoppedOnce);
        // A run that ends within its time clears the count of stops, so the next stop for Adams is
        // a first one again.
        QCOMPARE(show(f->brown).subjects(), QStringList{"Slow for Adams"});
        QCOMPARE(show(f->adams).notices(), stoppedOnce);
        QCOMPARE(AlertRuleFailures::reason(rule), QString());

        // The second stop with no completed run between them: the notice changes to the one for a
        // rule switched off, and the reason is stored.
        QCOMPARE(show(f->adams).notices(),
                 QStringList{QStringLiteral("Alert rule %1 (\"Slow for Adams\") could not be checked: The query was "
                                            "stopped after 2 seconds. It is not run again while Tovaro runs; the "
                                            "Alert Manager marks it.")
                                 .arg(rule)});
        QCOMPARE(AlertRuleFailures::reason(rule), "The query was stopped after 2 seconds.");
        // Brown's display worked before, but a rule switched off is not run for any client.
        QCOMPARE(show(f->brown).kinds(), QStringList{});
    }

    // A rule's own limit is the processor's time it takes: one that waits the longer on the wall,
    // as on a busy machine, is checked to its end.
    void aRulesOwnLimitIsItsProcessorTime()
    {
        // Each call waits a millisecond and takes no processor time.
        const auto wait = [](sqlite3_context* context, int, sqlite3_value**) {
            QThread::msleep(1);
            sqlite3_result_int(context, 1);
        };
        // Replaces SQLite's built-in unicode() on the program's own connection, so that a rule can
        // call the waiting function under a name that already exists.
        QCOMPARE(sqlite3_create_function_v2(basDatabase::connection().handle(), "unicode", 1, SQLITE_UTF8, nullptr,
                                            wait, nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // Calls the function 2,500 times, at least 2.5 seconds of waiting; each call returns 1, so
        // the sum is 2500 and the condition holds.
        const qint64 rule = f->rule("Waits", "SELECT Client.LastName AS [Last Name] FROM Client WHERE (WITH RECURSIVE "
                                             "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) SELECT "
                                             "Sum(unicode(i)) FROM n) = 2500");
        QElapsedTimer display;
        display.start();
        const ShownAlerts shown = show(f->adams);
        // Proves that the display did last longer than the rule's limit; without this the test
        // could pass with no real wait.
        QVERIFY(display.elapsed() > AlertRuleQuery::RuleMilliseconds);
        QCOMPARE(shown.subjects(), QStringList{"Waits"});
        QCOMPARE(AlertRuleFailures::reason(rule), QString());
    }

    // A display takes a bounded time on any file: a rule that reads a stored text of 200 million
    // characters stops at once with a notice for that record, descriptions of 200 million
    // characters are read by their start (read whole, they would be too long for the database
    // here, whose longest value is cut to 10 MB for the test), and the rules that can run are
    // listed.
    void hugeTextsAndDescriptionsAreBounded()
    {
        // Has the database make the text itself, so 200 million characters need not be built in
        // the test and bound.
        const QString huge = QStringLiteral("printf('%.*c', 200000000, 'x')");
        f->db.connection().execute(TestSql::of("UPDATE Client SET Comments = " + huge + " WHERE ClientID = ?"), {f->adams});
        const qint64 alert = f->alert("Client", f->adams, "Huge");
        f->db.connection().execute(TestSql::of("UPDATE Alert SET Description = " + huge + " WHERE AlertID = ?"), {alert});
        // Reads the long comment through the *, while the next rule reads it only in its WHERE;
        // both must be stopped.
        const qint64 everything = f->rule("Everything", "SELECT * FROM Client WHERE Client.City = 'Shelbyville'");
        const qint64 comments = f->rule("Comments", "SELECT Client.LastName AS [Last Name] FROM Client "
                                                    "WHERE Client.Comments LIKE '%y%'");
        const qint64 named = f->rule("Named", adamsRule);
        f->db.connection().execute(TestSql::of("UPDATE AlertRule SET Description = " + huge + " WHERE RuleID = ?"), {named});
        sqlite3* handle = basDatabase::connection().handle();
        // Set after the long texts are stored, since those updates would exceed it. 10 << 20 is
        // 10,485,760 bytes; the call returns the old limit, which the guard puts back.
        const int longest = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 10 << 20);
        const auto restore = qScopeGuard([handle, longest] { sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, longest); });

        QElapsedTimer display;
        display.start();
        const ShownAlerts shown = show(f->adams);
        // The time is only printed: a fixed bound would make the test depend on the speed of the
        // machine.
        qInfo("200 MB texts: the display took %lld ms", qint64(display.elapsed()));

        QCOMPARE(shown.kinds(), (QStringList{"manual", "notice", "notice", "rule"}));
        // The last character shown is the ellipsis, so TextLength - 1 letters and the sign fill
        // the length exactly.
        const QString cut = QString(AlertWindow::TextLength - 1, QLatin1Char('x')) + QChar(0x2026);
        QVERIFY(shown.entries[0].description == cut);
        for (const auto& [notice, rule] : {std::pair{shown.notices()[0], everything}, std::pair{shown.notices()[1], comments}})
            QCOMPARE(notice, QStringLiteral("Alert rule %1 (\"%2\") could not be checked for this record: The query was "
                                            "stopped: it makes a text or document longer than 1 MB.")
                                 .arg(rule)
                                 .arg(rule == everything ? "Everything" : "Comments"));
        QVERIFY(shown.entries[3].description == cut);
        QCOMPARE(shown.entries[3].rows, QList<QStringList>{{"Adams"}});
        // The text is too long for this record only, so the rule is not switched off.
        QCOMPARE(AlertRuleFailures::reason(everything), QString());
    }

    // Hostile stored rules, shown through the program's own display: each display comes back
    // (they are timed for the record, not checked against a time), the window shows a bounded
    // part of what the rule found or a notice saying why the rule could not be checked, no other
    // record's or table's rows are shown, and the file's bytes stay as they were.
    void hostileRules_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sql");
        // "rows", "notice" (the rule is switched off), "stopped" (so, at its second run), "record notice" or nothing
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("note");  // a part of the note below the rows, or of the notice
        const QString adams = QStringLiteral("(Client.LastName = 'Adams')");
        const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");
        // The second SELECT would bring in rows of Volunteer for which there is no client key to
        // compare.
        QTest::newRow("compound beside the record")
            << "Client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE (1=1) UNION SELECT LastName FROM Volunteer"
            << "notice" << 0 << "does not read the Client table";
        QTest::newRow("200 MB text made")
            << "Client" << "SELECT Client.LastName AS [Last Name], printf('%.*c', 200000000, 'x') AS [Note] FROM Client "
                           "WHERE " + adams
            << "notice" << 0 << "calls printf, which alert rules cannot use";
        // The client's comment has 40,000 characters and doubles at each step: the fifth doubling
        // makes 1,280,000, past 1 MB, long before the eleven that the query asks for.
        QTest::newRow("100 MB text made")
            << "Client" << "WITH RECURSIVE n(i, t) AS (SELECT 1, Client.Comments FROM Client UNION ALL SELECT i + 1, "
                           "t || t FROM n WHERE i < 12) SELECT Client.LastName AS [Last Name], length(Max(t)) AS [Note] "
                           "FROM n, Client WHERE " + adams
            << "record notice" << 0 << "longer than 1 MB";
        // The rows come without sorting, so the limit on the rows ends the query after a little
        // over 1,000 of the 10 million.
        const QString millions = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                                "i < 10000000) SELECT Client.LastName AS [Last Name], n.i AS [Row] "
                                                "FROM n CROSS JOIN Client WHERE ") + adams;
        QTest::newRow("10 million rows")
            << "Client" << millions << "rows" << 1000 << "More than 1,000 rows were found; the first 1,000 are shown.";
        // Bounded in two ways at once: 1,000 of the 5,000 rows, and each comment of 40,000
        // characters cut, which the note also says.
        QTest::newRow("a thousand long texts")
            << "Client" << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "SELECT Client.LastName AS [Last Name], Client.Comments AS [Note] "
                           "FROM n CROSS JOIN Client WHERE " + adams
            << "rows" << 1000 << "More than 1,000 rows were found; the first 1,000 are shown. Texts longer";
        // The sort needs all rows before it can give the first, so a limit on rows does not help
        // and the time limit has to stop it.
        QTest::newRow("a billion rows sorted")
            << "Client" << QString(millions).replace("10000000", "1000000000") + " ORDER BY n.i DESC" << "stopped" << 0
            << "The query was stopped after 2 seconds.";
        // The condition i < 0 is never met by numbers counting up from 1, so no row comes and the
        // search goes on until it is stopped.
        QTest::newRow("endless query")
            << "Client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE Client.ClientID IN (" + endless
                           + "SELECT i FROM n WHERE i < 0)"
            << "stopped" << 0 << "The query was stopped after 2 seconds.";
        QTest::newRow("table in lower case")
            << "client" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams << "rows" << 1 << "";
        // Expects neither a rule nor a notice: the rule belongs to another table, so a client's
        // display does not try it.
        QTest::newRow("table of the other window")
            << "Volunteer" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams << "" << 0 << "";
        QTest::newRow("table not exactly Client")
            << "Clients" << "SELECT Client.LastName AS [Last Name] FROM Client WHERE " + adams << "" << 0 << "";
        // Each row holds the right client but also a field of some volunteer, so restricting the
        // key is not enough; where the shown fields come from is checked too.
        QTest::newRow("two tables")
            << "Client" << "SELECT Volunteer.LastName AS [Volunteer], Client.LastName AS [Last Name] FROM Volunteer, Client "
                           "WHERE " + adams
            << "notice" << 0 << "The rule shows fields of the Volunteer table in a Client alert.";
        QTest::newRow("a volunteer's field in an expression")
            << "Client" << "SELECT Volunteer.LastName & '' AS [Volunteer], Client.LastName AS [Last Name] FROM Client, "
                           "Volunteer WHERE " + adams
            << "notice" << 0 << "The rule shows fields of the Volunteer table in a Client alert.";
        QTest::newRow("a volunteer's field in a sub-query")
            << "Client" << "SELECT (SELECT Max(LastName) FROM Volunteer) AS [Volunteer] FROM Client WHERE " + adams
            << "notice" << 0 << "The rule shows fields of the Volunteer table in a Client alert.";
        // Here the name Client covers a table of visits, with the visit's number as ClientID.
        // Restricted by that column, it would show the comments of a visit that happens to have
        // the client's number.
        QTest::newRow("key of another table")
            << "Client" << "WITH Client AS (SELECT FoodServiceID AS ClientID, Comments AS LastName FROM FoodService) "
                           "SELECT Client.LastName AS [Last Name] FROM Client"
            << "notice" << 0 << "The rule's query does not read the Client table's ClientID.";
    }
    void hostileRules()
    {
        QFETCH(QString, table);
        QFETCH(QString, sql);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        QFETCH(QString, note);
        // A volunteer with the client's key, whose name no client alert may show.
        f->db.insert("INSERT INTO Volunteer (VolunteerID, LastName) VALUES (?, 'Volunteer')", {f->adams});
        f->db.connection().execute("UPDATE Client SET Comments = ? WHERE ClientID = ?",
                                   {QString(40000, QLatin1Char('x')), f->adams});
        const qint64 rule = f->rule("Hostile", sql, table);
        // Taken after the test's own inserts, so any difference later comes from the displays.
        const QByteArray before = fileHash();
        // Each rule has the display to itself until its own limit, however busy the machine.
        const int budget = basTovaro::SetDisplayMilliseconds(600'000);
        const auto restore = qScopeGuard([budget] { basTovaro::SetDisplayMilliseconds(budget); });

        QElapsedTimer display;
        display.start();
        const ShownAlerts first = show(f->adams);
        qInfo("%s: the display took %lld ms", QTest::currentDataTag(), qint64(display.elapsed()));
        // The second display tells apart a rule that is off at once, one that is off after a
        // second stop, and one that fails for the record each time.
        const ShownAlerts second = show(f->adams);

        // The data's "record notice" is not among these: it fails both times and still stays on.
        const bool switchedOff = shown == "notice" || shown == "stopped";
        QCOMPARE(first.kinds(), shown.isEmpty() ? QStringList{} : QStringList{shown == "rows" ? "rule" : "notice"});
        // A rule stopped for its time gives a notice in both displays, as it is switched off only
        // by the second; a refused rule is already gone.
        QCOMPARE(second.kinds(), shown.isEmpty() || shown == "notice" ? QStringList{} : first.kinds());
        QCOMPARE(AlertRuleFailures::reason(rule).isEmpty(), !switchedOff);
        QCOMPARE(fileHash(), before);
        QVERIFY(f->prompts.messages.isEmpty());
        if (shown.isEmpty())
            return;
        const ShownEntry& entry = first.entries[0];
        // An entry is a rule with a note or a notice, and the other text is empty, so joining them
        // checks whichever is there.
        QVERIFY2((entry.note + entry.notice).contains(note), qPrintable(entry.note + entry.notice));
        QCOMPARE(entry.rows.size(), rows);
        for (const QStringList& row : entry.rows) {
            // The first column is the client's last name in the rows expected here; another name
            // would mean another record's row.
            QCOMPARE(row.value(0), "Adams");
            for (const QString& cell : row)
                QVERIFY(cell.size() <= AlertWindow::TextLength);
        }
        // The window stays on the screen.
        QVERIFY(first.window->frameGeometry().width() <= first.window->screen()->availableGeometry().width());
    }

    void longTextColumnsAreCutTo4000Twips()
    {
        // 400 of the widest letter, far wider than the column may become.
        f->db.connection().execute("UPDATE Client SET Comments = ? WHERE ClientID = ?",
                                   {QString(400, QLatin1Char('w')), f->adams});
        f->rule("Comments", "SELECT Client.LastName AS [Last Name], Client.Comments AS [Comments] FROM Client "
                            "WHERE (Client.LastName = 'Adams')");
        const QList<int> widths = show(f->adams).entries.value(0).widths;
        QCOMPARE(widths.size(), 2);
        // Expects 180 twips over the 4,000. The width is measured in pixels, and at 96 dots to the
        // inch one pixel is 15 twips, hence the tolerance.
        QVERIFY(qAbs(widths[1] - 4180) < 15); // kept in whole pixels
        // A short column follows its text and stays under the limit.
        QVERIFY(widths[0] > 180 && widths[0] < 4180);
    }

    // What the event loop runs while a display reads the alerts cannot start a second display.
    void aDisplayAskedForWhileOneRunsIsNotShown()
    {
        f->alert("Client", f->adams, "Adams");
        f->alert("Client", f->brown, "Brown");
        f->rule("Adams", adamsRule);
        bool asked = false;
        // A timer of 0 fires as soon as events are processed, which happens first inside the
        // display below.
        QTimer::singleShot(0, [&] {
            asked = true;
            basTovaro::ShowAlerts(QStringLiteral("Client"), QString::number(f->brown));
        });
        // The alert and the rule both have the subject Adams; Brown's alert must not have taken
        // their place.
        QCOMPARE(show(f->adams).subjects(), (QStringList{"Adams", "Adams"}));
        // Without this the test would pass even if the display processed no events and the second
        // request never came.
        QVERIFY(asked);
        // The refusal lasts only as long as the running display; the next request is served.
        QCOMPARE(show(f->brown).subjects(), QStringList{"Brown"});
    }

    // The display of another record replaces what the window lists; a record without alerts,
    // or a grid's new row, closes it.
    void theWindowIsReplacedWhenAnotherRecordIsShown()
    {
        f->alert("Client", f->adams, "Call Adams");
        f->rule("Adams", adamsRule);
        f->alert("Client", f->brown, "Call Brown");

        QCOMPARE(show(f->adams).subjects(), (QStringList{"Call Adams", "Adams"}));
        QCOMPARE(show(f->brown).subjects(), QStringList{"Call Brown"});
        QCOMPARE(shownAlerts().recordID, QString::number(f->brown));
        // No alerts for Clark: the window of the client shown before must close, or its alerts
        // would seem to be Clark's.
        QVERIFY(!show(f->clark).window);
        QCOMPARE(show(f->adams).subjects(), (QStringList{"Call Adams", "Adams"}));
        // An empty key is what a grid's new row gives, as it has no record yet.
        basTovaro::ShowAlerts(QStringLiteral("Client"), QString());
        QVERIFY(!shownAlerts().window);
        // One for each display that listed something: Adams, Brown and Adams again. Clark and the
        // empty key made none.
        QCOMPARE(f->prompts.beeps, 3);
    }
};

// Makes the main function with the QApplication that the windows need. The class with Q_OBJECT
// stands in a .cpp, so moc's output has to be included after it.
QTEST_MAIN(TestAlertDisplay)
#include "tst_alertdisplay.moc"
