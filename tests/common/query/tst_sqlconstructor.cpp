/*
 * Checks the text that the SQL builder gives and the reports it makes, without running a
 * statement, so a field may come from a table that the statement does not join. Calls on a
 * clsSQLConstructor record fields, joins and conditions, and SQL() or Where() puts them together
 * for comparison with a literal. Types, display names and lists come from one clsTableMaster that
 * the tests share. Where the builder refuses something, a FakePrompter collects the report and the
 * test looks for its wording.
 */
#include "core/basErrorHandler.h"
#include "query/clsSQLConstructor.h"
#include "query/clsTableMaster.h"

#include "FakePrompter.h"
#include "TestEnvironment.h"

#include <QTest>

#include <memory>

class TestSQLConstructor : public QObject {
    Q_OBJECT

    clsTableMaster tm;
    std::unique_ptr<TestEnvironment> env; // today is 5 March 2011

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row, so a row of
    // refusals also gets a new environment for its log.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        basErrorHandler::SetLogFolder(env->folder());
    }

    void cleanup()
    {
        // The folder is taken from the handler first, so that it does not keep the folder of an
        // environment that is gone.
        basErrorHandler::SetLogFolder(QString());
        env.reset();
    }

    void nearlyEmptyStatements()
    {
        clsSQLConstructor sc(tm);
        QCOMPARE(sc.SQL(), QString());
        sc.setFromTable("Client");
        // The two blanks stand around an empty field list. One part that is set is enough to bring
        // out both SELECT and FROM.
        QCOMPARE(sc.SQL(), QStringLiteral("SELECT  FROM Client"));
        sc.Clear();
        QCOMPARE(sc.SQL(), QString());
        sc.setPredicate("DISTINCTROW");
        QCOMPARE(sc.SQL(), QStringLiteral("SELECT DISTINCTROW  FROM "));
        sc.Clear();
        sc.setFromTable("Client");
        sc.AddField("Client", "*", "ASC");
        sc.AddField("Client", "*"); // never a duplicate
        QCOMPARE(sc.SQL(),
                 QStringLiteral("SELECT Client.*, Client.* FROM Client ORDER BY Client.* ASC"));
    }

    // The first field to use a display name gets it as alias; a later field with the same display
    // name gets the name of its table in front. LastName thus becomes Last Name, then Family Last
    // Name, then Volunteer Last Name. The sort term names the column itself, not the alias.
    void aliases()
    {
        clsSQLConstructor sc(tm);
        sc.setFromTable("Client");
        sc.AddField("Client", "Nonsense"); // unknown: no alias, and its empty alias is not taken
        sc.AddField("Family", "Unknown");
        sc.AddField("Client", "LastName");
        sc.AddField("Family", "LastName");
        sc.AddField("Volunteer", "LastName", "DESC");
        QCOMPARE(sc.SQL(),
                 QStringLiteral(
                     "SELECT Client.Nonsense, Family.Unknown, Client.LastName AS [Last Name], "
                     "Family.LastName AS [Family Last Name], Volunteer.LastName AS "
                     "[Volunteer Last Name] FROM Client ORDER BY Volunteer.LastName DESC"));
    }

    // A list field holds a key, so the builder selects and sorts by the description from the
    // list's table and joins that table itself. The joins are numbered L1, L2, L3 in the order of
    // adding; EthnicOrigin comes in twice and needs two names to stay apart. Three joins open
    // three parentheses, as each join wraps what stands before it.
    void listJoins()
    {
        clsSQLConstructor sc(tm);
        sc.setFromTable("Client");
        sc.AddField("Client", "EthnicOriginID", "ASC");
        sc.AddField("Family", "EthnicOriginID");
        // The key is called PaymentTypeID in the list and PaymentsTypeID in Payments, so the join
        // must take each name from its own side.
        sc.AddField("Payments", "PaymentsTypeID", "DESC");
        QCOMPARE(sc.SQL(),
                 QStringLiteral(
                     "SELECT L1.EthnicOriginDescription AS [Ethnic Origin], "
                     "L2.EthnicOriginDescription AS [Family Ethnic Origin], "
                     "L3.PaymentTypeDescription AS [Payment Type] FROM (((Client"
                     " LEFT JOIN EthnicOrigin L1 ON L1.EthnicOriginID = Client.EthnicOriginID)"
                     " LEFT JOIN EthnicOrigin L2 ON L2.EthnicOriginID = Family.EthnicOriginID)"
                     " LEFT JOIN PaymentTypes L3 ON L3.PaymentTypeID = Payments.PaymentsTypeID)"
                     " ORDER BY L1.EthnicOriginDescription ASC, L3.PaymentTypeDescription DESC"));
    }

    void joinsOncePerTable()
    {
        clsSQLConstructor sc(tm);
        sc.setFromTable("Client");
        sc.AddFieldNoAlias("Client", "ClientID", "ASC");
        sc.AddJoin("INNER JOIN", "Family", "ClientID", " = ", "Client", "ClientID");
        // Family is joined already and table names compare without case, so this call adds
        // nothing: the INNER JOIN stays, and no condition on Other appears.
        sc.AddJoin("LEFT JOIN", "family", "Other", "=", "Client", "Other");
        sc.AddJoin("INNER JOIN", "FoodService", "ClientID", " = ", "Client", "ClientID");
        QCOMPARE(
            sc.SQL(),
            QStringLiteral("SELECT Client.ClientID FROM ((Client INNER JOIN Family ON "
                           "Family.ClientID = Client.ClientID) INNER JOIN FoodService ON "
                           "FoodService.ClientID = Client.ClientID) ORDER BY Client.ClientID ASC"));
    }

    // The second add is reported and selects nothing more; AddField's alias and list join of
    // that call stay recorded.
    void fieldAddedTwice()
    {
        FakePrompter prompts;
        clsSQLConstructor sc(tm);
        sc.setFromTable("Client");
        sc.AddField("Client", "LastName", "ASC");
        sc.AddField("Client", "EthnicOriginID");
        // Another sort order does not make it another field: the add is refused and the order
        // stays ASC.
        sc.AddField("Client", "LastName", "DESC");
        // This repeat leaves a second join, L2, in the expected text although nothing is selected
        // from it.
        sc.AddField("Client", "EthnicOriginID");
        sc.AddFieldNoAlias("Family", "ClientID");
        // Names that differ in case are the same field, and the refused call adds no sort term
        // either.
        sc.AddFieldNoAlias("FAMILY", "CLIENTID", "ASC");
        QCOMPARE(prompts.messages.size(), 3);
        QCOMPARE(prompts.titles(), QStringList(3, QStringLiteral("Application Error")));
        QVERIFY(prompts.messages[0].text.contains("Module: \t\tclsSQLConstructor.AddField\r\n"));
        QVERIFY(prompts.messages[0].text.contains("Client.LastName is already in the select list"));
        QVERIFY(prompts.messages[2].text.contains("clsSQLConstructor.AddFieldNoAlias"));
        QCOMPARE(sc.SQL(),
                 QStringLiteral("SELECT Client.LastName AS [Last Name], L1.EthnicOriginDescription "
                                "AS [Ethnic Origin], Family.ClientID FROM ((Client LEFT JOIN "
                                "EthnicOrigin L1 ON L1.EthnicOriginID = Client.EthnicOriginID) "
                                "LEFT JOIN EthnicOrigin L2 ON L2.EthnicOriginID = "
                                "Client.EthnicOriginID) ORDER BY Client.LastName ASC"));
    }

    // The connector given with a condition goes before it, and the first condition's is dropped in
    // favour of WHERE. No parentheses group the conditions, so AND binds before OR: the text below
    // reads as Springfield, or Shelbyville together with Smith.
    void conditionsAndConnectors()
    {
        clsSQLConstructor sc(tm);
        sc.AddWhere("Client", "City", "Is Equal To", "Springfield", "", "OR");
        sc.AddWhere("Client", "City", "IS EQUAL TO", "Shelbyville", "", "OR");
        sc.AddWhere("Client", "LastName", "is equal to", "Smith", "", "AND");
        // No connector is given here, and the text shows just two blanks in its place; a caller
        // who wants a runnable statement has to pass one.
        sc.AddWhere("Client", "FEMAEligible", "is True", "", "");
        QCOMPARE(sc.Where(),
                 QStringLiteral(" WHERE (Client.City = 'Springfield') OR (Client.City = "
                                "'Shelbyville') AND (Client.LastName = 'Smith')  "
                                "(CBool(Client.FEMAEligible) = True)"));

        sc.Clear();
        // The text set here brings its own WHERE. The next condition finds it and so starts with
        // its connector instead of a second WHERE.
        sc.setWhere(" WHERE Client.ClientID IN(SELECT ClientID FROM Family)");
        sc.AddWhere("Client", "ClientID", "EQUALS", "12", "", "AND");
        QCOMPARE(sc.Where(),
                 QStringLiteral(" WHERE Client.ClientID IN(SELECT ClientID FROM "
                                "Family) AND (Client.ClientID = 12)"));
    }

    // A refused value or phrase is reported, and the statement is left open so that it fails
    // when run instead of selecting more than was asked.
    void refusals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value1");
        QTest::addColumn<QString>("value2");
        QTest::addColumn<QString>("message");
        // Splits the column at its dot, so it must be given as table.field. The message may be a
        // part of the report, since the test looks for it inside the text.
        auto row = [](const char* tag, const char* column, const char* condition,
                      const char* value1, const char* value2, const char* message) {
            const QStringList parts = QString::fromUtf8(column).split('.');
            QTest::newRow(tag) << parts[0] << parts[1] << QString::fromUtf8(condition)
                               << QString::fromUtf8(value1) << QString::fromUtf8(value2)
                               << QString::fromUtf8(message);
        };
        row("statement in a number", "Client.EmployerDurationYears", "is equal to", "1 OR 1=1", "",
            "The value \"1 OR 1=1\" is not a whole number, as Client.EmployerDurationYears needs.");
        row("empty number", "Client.EmployerDurationYears", "is less than", "", "",
            "The value \"\" is not a whole number");
        row("fraction for a whole number", "Client.EmployerDurationYears", "is equal to", "1.5", "",
            "is not a whole number");
        // The type of the field decides what is accepted, not the phrase, so the start of a number
        // must be a whole number too.
        row("text begins a number", "Client.EmployerDurationYears", "begins with", "1'", "",
            "is not a whole number");
        row("statement in a list key", "Client.EthnicOriginID", "is equal to", "3) OR (1=1", "",
            "is not a whole number, as Client.EthnicOriginID needs.");
        row("statement in an amount", "Payments.AmountPaid", "is greater than", "25 OR 1=1", "",
            "The value \"25 OR 1=1\" is not a number such as 12.50, as Payments.AmountPaid needs.");
        row("fraction of a cent", "Payments.AmountPaid", "is equal to", "12.345", "", "is not a number");
        // A comma passes as thousands separator in 1,000, but not with two digits after it.
        row("misplaced thousands separator", "Payments.AmountPaid", "is equal to", "12,50", "", "is not a number");
        row("yes or no", "Client.FEMAEligible", "is equal to", "maybe", "", "is not True or False");
        row("date in the locale's order", "Client.BirthDate", "is equal to", "31/12/1960", "",
            "The value \"31/12/1960\" is not a date written mm/dd/yyyy, as Client.BirthDate "
            "needs.");
        row("two-digit year", "Client.BirthDate", "is equal to", "12/31/60", "",
            "is not a date written");
        row("no such day", "Client.BirthDate", "is equal to", "02/30/2011", "",
            "is not a date written");
        row("date with a statement", "Client.BirthDate", "is equal to",
            "01/01/2011# OR 1=1 OR #1/1/2011", "", "is not a date written");
        // The first date is good; the empty second one is what the report quotes.
        row("missing second date", "Client.BirthDate", "is between", "01/01/2011", "",
            "The value \"\" is not a date written");
        row("day count not a number", "Client.BirthDate", "is within 'x' days", "abc", "",
            "The value \"abc\" is not a number of days from -32767 to 32767.");
        // Fractions are rounded, and 32767.6 becomes 32768, one above the limit.
        row("day count too large", "Client.BirthDate", "is not within 'x' days", "32767.6", "",
            "is not a number of days");
        row("unknown phrase", "Client.LastName", "is equal to; DROP TABLE Client", "x", "",
            "\"is equal to; DROP TABLE Client\" is not a condition that the query builder knows.");
        // Blanks around a number are tolerated, but a phrase has to match without trimming, though
        // its case is ignored.
        row("phrase with a leading blank", "Client.LastName", " is equal to", "x", "",
            "\" is equal to\" is not a condition");
        row("unknown field", "Client.Nonsense", "is equal to", "x", "",
            "Client.Nonsense is not a field of the data dictionary, so the value \"x\" cannot be "
            "placed in the statement.");
    }

    void refusals()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, condition);
        QFETCH(QString, value1);
        QFETCH(QString, value2);
        QFETCH(QString, message);
        FakePrompter prompts;
        clsSQLConstructor sc(tm);
        sc.setFromTable("Client");
        sc.AddFieldNoAlias("Client", "ClientID");
        sc.AddWhere("Client", "LastName", "is equal to", "Smith", "", "AND");
        sc.AddWhere(table, field, condition, value1, value2, "OR");
        // The condition accepted before the refusal stays whole, and the refused one leaves its
        // connector and an opening parenthesis behind.
        QCOMPARE(sc.SQL(),
                 QStringLiteral("SELECT Client.ClientID FROM Client WHERE "
                                "(Client.LastName = 'Smith') OR ("));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Application Error"));
        QVERIFY(prompts.messages[0].text.contains("Module: \t\tclsSQLConstructor.AddWhere\r\n"));
        QVERIFY2(prompts.messages[0].text.contains(message), qPrintable(prompts.messages[0].text));
    }
};

QTEST_GUILESS_MAIN(TestSQLConstructor)
#include "tst_sqlconstructor.moc"
