/*
 * Compares the SQL that criteria rows turn into as text, without running it. The rows take three
 * paths: filterStatement returns a whole statement with one sub-select per row that has a
 * condition, buildWhere adds joins and predicates to a constructor the test has prepared, and
 * addSearchFields adds columns to one. Each test runs between init and cleanup, and the messages
 * FakePrompter recorded show whether a builder reported anything on the way.
 */
#include "core/basErrorHandler.h"
#include "query/CriteriaSql.h"
#include "query/clsSQLConstructor.h"
#include "query/clsTableMaster.h"

#include "FakePrompter.h"
#include "TestEnvironment.h"

#include <QTest>

#include <memory>

using namespace CriteriaSql;

namespace {

// Cells go by position: And/Or, table, field, condition, first value, second value, then the list
// keys of the two values. So "A", "B", "4", "6" after "is between" gives BETWEEN 4 And 6 on a list
// field. An empty list makes a blank row.
CriteriaRow row(const QStringList& cells)
{
    return CriteriaRow::fromCells(cells);
}

} // namespace

class TestCriteriaSql : public QObject {
    Q_OBJECT

    clsTableMaster tm;
    // Made anew by init for each test function and data row, unlike tm, which lives as long as the
    // test object.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<FakePrompter> prompts;

    // Uses a fresh constructor for each call, so nothing of an earlier statement can reach the
    // next one.
    QString filter(const QString& table, const QList<CriteriaRow>& rows)
    {
        clsSQLConstructor sc(tm);
        return filterStatement(tm, sc, table, rows);
    }

    // The rule query of a host: its own fields, then the rows' conditions.
    QString ruleQuery(const QList<CriteriaRow>& rows)
    {
        // The field and the FROM table are in place before buildWhere runs, because the joins it
        // adds are written around that main table.
        clsSQLConstructor sc(tm);
        sc.Clear();
        sc.AddField("Client", "LastName");
        sc.setFromTable("Client");
        buildWhere(tm, sc, rows);
        return sc.SQL();
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        basErrorHandler::SetLogFolder(env->folder());
        prompts = std::make_unique<FakePrompter>();
    }

    void cleanup()
    {
        // Undoes init in reverse: the log folder is replaced while the environment that supplied
        // it still exists.
        prompts.reset();
        basErrorHandler::SetLogFolder(QString());
        env.reset();
    }

    void filterStatementHasOneSubSelectPerRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<CriteriaRow>>("rows");
        QTest::addColumn<QString>("sql");

        // A row on the main table gets a sub-select too, so And/Or combines sets of ClientIDs. Two
        // rows on Family can therefore be met by two different members of a household.
        QTest::newRow("child row OR main row")
            << "Client"
            << QList<CriteriaRow>{row({"AND", "Family", "Last Name", "is equal to", "Smith"}),
                                  row({"OR", "Client", "City", "is equal to", "Springfield"})}
            << "SELECT * FROM Client WHERE ClientID IN(SELECT Family.ClientID FROM Family WHERE "
               "(Family.LastName = 'Smith')) OR ClientID IN(SELECT Client.ClientID FROM Client "
               "WHERE (Client.City = 'Springfield'))";
        // The OR of the payment row disappears, since that row is the first to give a condition;
        // the AND of the Family row stays. The 2 in LEFT is the length of the typed "Jo".
        QTest::newRow("first And/Or unused, rows without condition skipped")
            << "Client"
            << QList<CriteriaRow>{row({"OR", "Client", "Last Name"}), row({}),
                                  row({"OR", "Payment History", "Amount Paid", "is greater than", "50"}),
                                  row({"AND", "Family", "First Name", "begins with", "Jo"})}
            << "SELECT * FROM Client WHERE ClientID IN(SELECT Payments.ClientID FROM Payments "
               "WHERE (Payments.AmountPaid > 50)) AND ClientID IN(SELECT Family.ClientID FROM "
               "Family WHERE (LEFT(Family.FirstName, 2) = 'Jo'))";
        // The key 3 is compared with RelationshipID; the text "Son" does not appear in the SQL.
        QTest::newRow("list field by its key")
            << "Client"
            << QList<CriteriaRow>{row({"AND", "Family", "Relationship", "is equal to", "Son", "", "3"})}
            << "SELECT * FROM Client WHERE ClientID IN(SELECT Family.ClientID FROM Family WHERE "
               "(Family.RelationshipID = 3))";
        // The key column follows the main table, here VolunteerID, and both dates go between #
        // signs as typed.
        QTest::newRow("volunteer service")
            << "Volunteer"
            << QList<CriteriaRow>{row({"AND", "Volunteer Service", "Start Date", "is between",
                                       "01/01/2010", "12/31/2010"})}
            << "SELECT * FROM Volunteer WHERE VolunteerID IN(SELECT VolunteerService.VolunteerID "
               "FROM VolunteerService WHERE (VolunteerService.StartDate BETWEEN #01/01/2010# And "
               "#12/31/2010#))";
        // Without a condition the result is an empty string, not a SELECT of the whole table.
        QTest::newRow("no row with a condition") << "Client"
            << QList<CriteriaRow>{row({"AND", "Client", "City"}), row({})} << "";
        QTest::newRow("no rows") << "Volunteer" << QList<CriteriaRow>{} << "";
    }

    void filterStatementHasOneSubSelectPerRow()
    {
        QFETCH(QString, table);
        QFETCH(QList<CriteriaRow>, rows);
        QFETCH(QString, sql);
        QCOMPARE(filter(table, rows), sql);
        QVERIFY(prompts->messages.isEmpty());
    }

    // Counted as the grid counts its rows, blank ones too; the builder never sees the rows, so
    // it reports nothing and no broken statement is made.
    void aRowTheBuilderWouldRefuseIsRefusedByItsNumber()
    {
        const QList<CriteriaRow> rows{row({"AND", "Client", "City", "is equal to", "Springfield"}), row({}),
                                      row({"OR", "Client", "Birth Date", "is equal to", "1960"})};
        // The number is 3 because the blank second row counts. The valid first row does not save
        // the statement: one refused row stops all of it.
        const QString refusal =
            QStringLiteral("Row 3: The value \"1960\" is not a date written mm/dd/yyyy, as Birth Date needs.");
        QVERIFY_THROWS_EXCEPTION(RowRefused, filter("Client", rows));
        // The text of the refusal is compared here, so the exception is caught by hand; QFAIL is
        // reached only if ruleQuery returns without throwing.
        try {
            ruleQuery(rows);
            QFAIL("built");
        } catch (const RowRefused& e) {
            QCOMPARE(e.description(), refusal);
        }
        QVERIFY(prompts->messages.isEmpty());
    }

    void buildWhereJoinsEachChildTableOnce()
    {
        // Two rows name Family, yet it is joined once. The "First Name" row has no condition and
        // leaves neither a predicate nor its OR, while the OR of the Client row stays because a
        // predicate stands before it.
        QCOMPARE(ruleQuery({row({"AND", "Family", "Last Name", "is equal to", "Smith"}),
                            row({"OR", "Family", "First Name"}), row({}),
                            row({"OR", "Client", "City", "is equal to", "Springfield"})}),
                 "SELECT DISTINCTROW Client.LastName AS [Last Name] FROM (Client INNER JOIN "
                 "Family ON Family.ClientID = Client.ClientID) WHERE (Family.LastName = 'Smith') "
                 "OR (Client.City = 'Springfield')");
        // A child table joins even without a condition.
        QCOMPARE(ruleQuery({row({"AND", "Income", "Income Amount"})}),
                 "SELECT DISTINCTROW Client.LastName AS [Last Name] FROM (Client INNER JOIN "
                 "Income ON Income.ClientID = Client.ClientID)");
        // Rows on the main table alone: no join, no predicate; AND binds tighter than OR.
        QCOMPARE(ruleQuery({row({"OR", "Client", "City", "is equal to", "Springfield"}),
                            row({"AND", "Client", "State", "is equal to", "IL"}),
                            row({"OR", "Client", "Ethnic Origin", "is between", "A", "B", "4", "6"})}),
                 "SELECT Client.LastName AS [Last Name] FROM Client WHERE (Client.City = "
                 "'Springfield') AND (Client.State = 'IL') OR (Client.EthnicOriginID BETWEEN 4 And 6)");
        QVERIFY(prompts->messages.isEmpty());
    }

    void addSearchFieldsSelectsEachNamedField()
    {
        clsSQLConstructor sc(tm);
        sc.Clear();
        sc.setFromTable("Client");
        sc.AddField("Client", "LastName");
        // Only columns come from the rows here: their conditions leave no WHERE. Ethnic Origin is
        // stored as a key, so its lookup table is joined as L1 to select the description, and the
        // LEFT JOIN keeps clients without one.
        addSearchFields(tm, sc,
                        {row({"AND", "Family", "Last Name", "is equal to", "Smith"}), row({}),
                         row({"AND", "Client", "Ethnic Origin", "is empty"}),
                         row({"OR", "Client", "Last Name", "is equal to", "Jones"})});
        QCOMPARE(sc.SQL(), "SELECT Client.LastName AS [Last Name], Family.LastName AS [Family "
                           "Last Name], L1.EthnicOriginDescription AS [Ethnic Origin] FROM "
                           "(Client LEFT JOIN EthnicOrigin L1 ON L1.EthnicOriginID = "
                           "Client.EthnicOriginID)");
        // The field the host selected already is reported once as a duplicate.
        QCOMPARE(prompts->titles(), QStringList({"Application Error"}));
    }
};

// Runs on a QCoreApplication, without a GUI. The moc include below it is needed because a Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCriteriaSql)
#include "tst_criteriasql.moc"
