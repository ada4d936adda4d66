/*
 * Builds statements with the SQL builder, runs them on a small database and compares both the text
 * and the keys of the rows that come back. The environment and database are made once, before the
 * first test, and shared by the tests that follow, so the rows inserted there must stay as they
 * are; the one test that adds clients deletes them again. conditionByType takes its cases from
 * conditionByType_data, lets the builder make a statement for each and passes it to keysOf, which
 * runs it.
 */
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Field.h"
#include "db/Recordset.h"
#include "query/clsSQLConstructor.h"
#include "query/clsTableMaster.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QTest>

#include <memory>

// Statements of the SQL builder run on a small database: four clients, their family members
// and three payments, each row there to show one case of the condition table.
class TestSQLConstructorRows : public QObject {
    Q_OBJECT

    clsTableMaster tm;
    // The database is built on the environment, so this member comes first: members are destroyed
    // in reverse order, which lets the database go before it.
    std::unique_ptr<TestEnvironment> env; // today is 5 March 2011
    std::unique_ptr<TestDatabase> db;

    // The keys (first column) of the rows that the statement selects, in order.
    QList<int> keysOf(const QString& sql)
    {
        FakePrompter prompts;
        const std::unique_ptr<Recordset> rs = basDatabase::GetRecordset(sql);
        if (!rs) {
            qWarning("%s", qPrintable(prompts.texts().join('\n')));
            // No fixture row has the key -1, so a failed statement cannot pass for one that
            // selects nothing, which gives an empty list.
            return {-1};
        }
        QList<int> keys;
        for (; !rs->eof(); rs->moveNext())
            keys << rs->field(0).value().toInt();
        return keys;
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnvironment>();
        basErrorHandler::SetLogFolder(env->folder());
        db = std::make_unique<TestDatabase>(*env);
        db->insert("INSERT INTO EthnicOrigin (EthnicOriginID, EthnicOriginDescription) "
                   "VALUES (1, 'Asian'), (3, 'Hispanic')");
        // Client 3 had its comments and document name emptied, which stores "".
        const QString client = QStringLiteral(
            "INSERT INTO Client (ClientID, LastName, BirthDate, EthnicOriginID, Comments, "
            "DocumentName, EmployerDurationYears, FEMAEligible) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // A default QVariant is bound as NULL. The empty text given for client 3 is a different
        // value, and "is empty" must find both.
        const QVariant null;
        db->insert(client, {1, "Smith", "1955-06-15", 3, "Wants rice", "a.pdf", 12, true});
        // The apostrophe is for the conditions that must double it, and the 5 years hold no digit
        // of the numbers searched for below.
        db->insert(client, {2, "O'Brien", "1970-01-02", null, null, null, 5, false});
        db->insert(client, {3, "Smyth", null, 3, "", "", null, false});
        // Born four days before today's 5 March 2011, for the day counts. The 120 years share
        // digits with client 1's 12, which the text searches on numbers need.
        db->insert(client, {4, "Adams", "2011-03-01", 1, "Rice and beans", "b.pdf", 120, true});
        // Family member 2's birth date is the empty text older files and other programs store.
        const QString family = QStringLiteral(
            "INSERT INTO Family (ClientID, LastName, FirstName, BirthDate) VALUES (?, ?, ?, ?)");
        // The insert gives no key of its own, so the database numbers the rows 1 to 4 in this
        // order; the expected keys for Family rely on it.
        db->insert(family, {1, "Smith", "Ann", "1980-05-05"});
        db->insert(family, {1, "Jones", "Carl", ""});
        db->insert(family, {1, "Smith", "Ann", null});
        db->insert(family, {2, "Adams", "Dora", "1990-01-01 00:00:00"});
        const QString payment = QStringLiteral(
            "INSERT INTO Payments (PaymentID, ClientID, AmountPaid) VALUES (?, ?, ?)");
        db->insert(payment, {1, 1, 25.5});
        db->insert(payment, {2, 2, 75});
        // A payment without an amount, found by "is empty" and by no comparison.
        db->insert(payment, {3, 4, null});
    }

    void cleanupTestCase()
    {
        // The reverse of the order of making: the database goes before the environment it was
        // built on.
        db.reset();
        basErrorHandler::SetLogFolder(QString());
        env.reset();
    }

    // Rows of the first client only (born in the range), one per family member, sorted by the
    // family member's name; two family members of the same name stay two rows.
    void workedExample()
    {
        clsSQLConstructor sc(tm);
        sc.Clear();
        sc.setFromTable("Client");
        sc.AddField("Client", "LastName");
        sc.AddField("Family", "LastName", "ASC");
        sc.AddField("Client", "EthnicOriginID");
        // Added after the list field, yet its join comes first in the text: the join asked for
        // stands before the list join L1.
        sc.AddJoin("INNER JOIN", "Family", "ClientID", " = ", "Client", "ClientID");
        // DISTINCT would merge the two equal Smith rows of the result; DISTINCTROW goes by the
        // underlying records, so they stay two.
        sc.setPredicate("DISTINCTROW");
        sc.AddWhere("Client", "BirthDate", "is between", "01/01/1950", "12/31/1960", "AND");
        QCOMPARE(sc.SQL(),
                 QStringLiteral(
                     "SELECT DISTINCTROW Client.LastName AS [Last Name], Family.LastName AS "
                     "[Family Last Name], L1.EthnicOriginDescription AS [Ethnic Origin] FROM "
                     "((Client INNER JOIN Family ON Family.ClientID = Client.ClientID) LEFT JOIN "
                     "EthnicOrigin L1 ON L1.EthnicOriginID = Client.EthnicOriginID) WHERE "
                     "(Client.BirthDate BETWEEN #01/01/1950# And #12/31/1960#) ORDER BY "
                     "Family.LastName ASC"));
        QCOMPARE(sc.SQL(), sc.SQL()); // reading changes nothing

        FakePrompter prompts;
        const std::unique_ptr<Recordset> rs = basDatabase::GetRecordset(sc.SQL());
        QVERIFY2(rs, qPrintable(prompts.texts().join('\n')));
        QCOMPARE(rs->field(0).name(), QStringLiteral("Last Name"));
        QCOMPARE(rs->field(1).name(), QStringLiteral("Family Last Name"));
        QCOMPARE(rs->field(2).name(), QStringLiteral("Ethnic Origin"));
        QStringList rows;
        for (; !rs->eof(); rs->moveNext())
            rows << QStringLiteral("%1|%2|%3").arg(rs->field(0).value().toString(),
                                                   rs->field(1).value().toString(),
                                                   rs->field(2).value().toString());
        // Client 2 has a family member too, but was born in 1970, outside the range. Jones comes
        // first by the sort on Family.LastName, although that member was inserted second.
        QCOMPARE(rows, QStringList({"Smith|Jones|Hispanic", "Smith|Smith|Hispanic",
                                    "Smith|Smith|Hispanic"}));
    }

    // One condition per row: the text AddWhere gives and the keys of the fixture rows that
    // the statement selects (today is 5 March 2011).
    void conditionByType_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value1");
        QTest::addColumn<QString>("value2");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("keys");
        auto row = [](const char* table, const char* field, const char* condition,
                      const char* value1, const char* value2, const char* sql, QList<int> keys) {
            QTest::addRow("%s.%s %s %s %s", table, field, condition, value1, value2)
                << QString::fromUtf8(table) << QString::fromUtf8(field)
                << QString::fromUtf8(condition) << QString::fromUtf8(value1)
                << QString::fromUtf8(value2) << QString::fromUtf8(sql) << keys;
        };
        // Text
        row("Client", "LastName", "is equal to", "smith", "", "Client.LastName = 'smith'", {1});
        // The quote is doubled inside the literal; a single one would end the text after the O.
        row("Client", "LastName", "is equal to", "O'Brien", "", "Client.LastName = 'O''Brien'",
            {2});
        row("Client", "LastName", "is not equal to", "Smith", "", "Client.LastName <> 'Smith'",
            {2, 3, 4});
        row("Client", "LastName", "is less than", "Smith", "", "Client.LastName < 'Smith'", {2, 4});
        row("Client", "LastName", "contains", "SM", "", "InStr(1, Client.LastName, 'SM') > 0",
            {1, 3});
        row("Client", "LastName", "does not contain", "mit", "",
            "NOT (InStr(1, Client.LastName, 'mit') > 0)", {2, 3, 4});
        row("Client", "LastName", "begins with", "Sm", "", "LEFT(Client.LastName, 2) = 'Sm'",
            {1, 3});
        // The length counts the value, not the literal: O' has two characters although the doubled
        // quote makes three.
        row("Client", "LastName", "does not begin with", "O'", "",
            "NOT (LEFT(Client.LastName, 2) = 'O''')", {1, 3, 4});
        // O'Brien is longer than O and so sorts after it, which leaves Adams.
        row("Client", "LastName", "is between", "A", "O", "Client.LastName BETWEEN 'A' And 'O'",
            {4});
        row("Client", "LastName", "is not between", "A", "O",
            "NOT (Client.LastName BETWEEN 'A' And 'O')", {1, 2, 3});
        // The underscore is passed on as a wildcard for one character, so sm_th matches Smith and
        // Smyth. The builder adds the percent signs.
        row("Client", "LastName", "is like", "sm_th", "", "Client.LastName LIKE '%sm_th%'", {1, 3});
        row("Client", "LastName", "is not like", "'B", "", "NOT (Client.LastName LIKE '%''B%')",
            {1, 3, 4});
        // Memo and File: emptied values are stored as "".
        row("Client", "Comments", "is empty", "x", "y",
            "IsNull(Client.Comments) OR Client.Comments = ''", {2, 3});
        // The negated phrase puts NOT around the whole plain condition, so both parts of the OR
        // are turned.
        row("Client", "Comments", "is not empty", "", "",
            "NOT (IsNull(Client.Comments) OR Client.Comments = '')", {1, 4});
        row("Client", "Comments", "contains", "rice", "", "InStr(1, Client.Comments, 'rice') > 0",
            {1, 4});
        row("Client", "DocumentName", "is equal to", "a.pdf", "", "Client.DocumentName = 'a.pdf'",
            {1});
        row("Client", "DocumentName", "is empty", "", "",
            "IsNull(Client.DocumentName) OR Client.DocumentName = ''", {2, 3});
        // List
        row("Client", "EthnicOriginID", "is equal to", "3", "", "Client.EthnicOriginID = 3",
            {1, 3});
        // The blanks around the key are dropped. Client 2 has no key, and a comparison with NULL
        // is not true, so "is not equal to" leaves it out as well.
        row("Client", "EthnicOriginID", "is not equal to", " 3 ", "", "Client.EthnicOriginID <> 3",
            {4});
        // A list key is a number, so the test for empty text that memo, file and date fields get
        // is left out.
        row("Client", "EthnicOriginID", "is empty", "", "", "IsNull(Client.EthnicOriginID)", {2});
        row("Client", "EthnicOriginID", "is not empty", "", "",
            "NOT (IsNull(Client.EthnicOriginID))", {1, 3, 4});
        // Date
        row("Client", "BirthDate", "is equal to", "1/2/1970", "", "Client.BirthDate = #01/02/1970#",
            {2});
        // Client 3 has no birth date and so is neither equal nor unequal. The same holds for the
        // negated comparisons below, as NOT of NULL is still NULL.
        row("Client", "BirthDate", "is not equal to", "01/02/1970", "",
            "Client.BirthDate <> #01/02/1970#", {1, 4});
        row("Client", "BirthDate", "is less than", "01/01/1960", "",
            "Client.BirthDate < #01/01/1960#", {1});
        row("Client", "BirthDate", "is not less than", "01/01/1960", "",
            "NOT (Client.BirthDate < #01/01/1960#)", {2, 4});
        row("Client", "BirthDate", "is less than or equal to", "01/02/1970", "",
            "Client.BirthDate <= #01/02/1970#", {1, 2});
        row("Client", "BirthDate", "is not less than or equal to", "01/02/1970", "",
            "NOT (Client.BirthDate <= #01/02/1970#)", {4});
        row("Client", "BirthDate", "is greater than", "01/02/1970", "",
            "Client.BirthDate > #01/02/1970#", {4});
        row("Client", "BirthDate", "is not greater than", "01/02/1970", "",
            "NOT (Client.BirthDate > #01/02/1970#)", {1, 2});
        row("Client", "BirthDate", "is greater than or equal to", "01/02/1970", "",
            "Client.BirthDate >= #01/02/1970#", {2, 4});
        row("Client", "BirthDate", "is not greater than or equal to", "01/02/1970", "",
            "NOT (Client.BirthDate >= #01/02/1970#)", {1});
        row("Client", "BirthDate", "is between", "01/01/1950", "12/31/1960",
            "Client.BirthDate BETWEEN #01/01/1950# And #12/31/1960#", {1});
        row("Client", "BirthDate", "is not between", "01/01/1950", "12/31/1960",
            "NOT (Client.BirthDate BETWEEN #01/01/1950# And #12/31/1960#)", {2, 4});
        // Thirty days back from 5 March 2011 is 3 February; the range ends today, so the phrase
        // looks back and not ahead.
        row("Client", "BirthDate", "is within 'x' days", "30", "",
            "Client.BirthDate BETWEEN #02/03/2011# And #03/05/2011#", {4});
        row("Client", "BirthDate", "is not within 'x' days", "30", "",
            "NOT (Client.BirthDate BETWEEN #02/03/2011# And #03/05/2011#)", {1, 2});
        row("Client", "BirthDate", "is within 'x' days", "0", "",
            "Client.BirthDate BETWEEN #03/05/2011# And #03/05/2011#", {});
        // A negative count puts the start two days after the end, and BETWEEN with its limits
        // reversed selects nothing.
        row("Client", "BirthDate", "is within 'x' days", "-2", "",
            "Client.BirthDate BETWEEN #03/07/2011# And #03/05/2011#", {});
        // A half is rounded to the even neighbour: 2.5 becomes 2, so the range starts on 3 March
        // and misses client 4, born on 1 March.
        row("Client", "BirthDate", "is within 'x' days", "2.5", "",
            "Client.BirthDate BETWEEN #03/03/2011# And #03/05/2011#", {});
        // By the same rule 3.5 becomes 4, and 5 March less 4 days is 1 March, which takes client 4
        // in.
        row("Client", "BirthDate", "is within 'x' days", "3.5", "",
            "Client.BirthDate BETWEEN #03/01/2011# And #03/05/2011#", {4});
        row("Client", "BirthDate", "is empty", "", "",
            "IsNull(Client.BirthDate) OR Client.BirthDate = ''", {3});
        row("Client", "BirthDate", "is not empty", "", "",
            "NOT (IsNull(Client.BirthDate) OR Client.BirthDate = '')", {1, 2, 4});
        // Member 2 has the empty text and member 3 has NULL, so each half of the OR finds one row.
        row("Family", "BirthDate", "is empty", "", "",
            "IsNull(Family.BirthDate) OR Family.BirthDate = ''", {2, 3});
        row("Family", "BirthDate", "is not empty", "", "",
            "NOT (IsNull(Family.BirthDate) OR Family.BirthDate = '')", {1, 4});
        // Integer
        row("Client", "EmployerDurationYears", "is equal to", "12", "stale",
            "Client.EmployerDurationYears = 12", {1});
        // The plus sign is accepted but not written into the statement.
        row("Client", "EmployerDurationYears", "is not equal to", "+12", "",
            "Client.EmployerDurationYears <> 12", {2, 4});
        row("Client", "EmployerDurationYears", "is less than", "12", "",
            "Client.EmployerDurationYears < 12", {2});
        row("Client", "EmployerDurationYears", "is not less than", "12", "",
            "NOT (Client.EmployerDurationYears < 12)", {1, 4});
        row("Client", "EmployerDurationYears", "is less than or equal to", "12", "",
            "Client.EmployerDurationYears <= 12", {1, 2});
        row("Client", "EmployerDurationYears", "is not less than or equal to", "12", "",
            "NOT (Client.EmployerDurationYears <= 12)", {4});
        row("Client", "EmployerDurationYears", "is greater than", "12", "",
            "Client.EmployerDurationYears > 12", {4});
        row("Client", "EmployerDurationYears", "is not greater than", "12", "",
            "NOT (Client.EmployerDurationYears > 12)", {1, 2});
        row("Client", "EmployerDurationYears", "is greater than or equal to", "12", "",
            "Client.EmployerDurationYears >= 12", {1, 4});
        row("Client", "EmployerDurationYears", "is not greater than or equal to", "12", "",
            "NOT (Client.EmployerDurationYears >= 12)", {2});
        // Numbers are searched by their digits, so 2 is found in 12 and 120 but not in 5.
        row("Client", "EmployerDurationYears", "contains", "2", "",
            "InStr(1, Client.EmployerDurationYears, 2) > 0", {1, 4});
        row("Client", "EmployerDurationYears", "does not contain", "2", "",
            "NOT (InStr(1, Client.EmployerDurationYears, 2) > 0)", {2});
        row("Client", "EmployerDurationYears", "begins with", "12", "",
            "LEFT(Client.EmployerDurationYears, 2) = 12", {1, 4});
        // The length is taken after the plus sign is dropped. Counting +12 as three would lose
        // client 4, whose first three digits are 120.
        row("Client", "EmployerDurationYears", "begins with", "+12", "",
            "LEFT(Client.EmployerDurationYears, 2) = 12", {1, 4});
        row("Client", "EmployerDurationYears", "does not begin with", "12", "",
            "NOT (LEFT(Client.EmployerDurationYears, 2) = 12)", {2});
        row("Client", "EmployerDurationYears", "is between", "3", "12",
            "Client.EmployerDurationYears BETWEEN 3 And 12", {1, 2});
        row("Client", "EmployerDurationYears", "is not between", "3", "12",
            "NOT (Client.EmployerDurationYears BETWEEN 3 And 12)", {4});
        row("Client", "EmployerDurationYears", "is like", "2", "",
            "Client.EmployerDurationYears LIKE '%2%'", {1, 4});
        row("Client", "EmployerDurationYears", "is not like", "2", "",
            "NOT (Client.EmployerDurationYears LIKE '%2%')", {2});
        row("Client", "EmployerDurationYears", "is empty", "", "",
            "IsNull(Client.EmployerDurationYears)", {3});
        row("Client", "EmployerDurationYears", "is not empty", "", "",
            "NOT (IsNull(Client.EmployerDurationYears))", {1, 2, 4});
        // Currency
        row("Payments", "AmountPaid", "is equal to", "25.50", "", "Payments.AmountPaid = 25.50",
            {1});
        row("Payments", "AmountPaid", "is greater than", "30", "", "Payments.AmountPaid > 30", {2});
        // An amount with a fraction is written with two decimals and a leading zero, so .5 becomes
        // 0.50.
        row("Payments", "AmountPaid", "is less than or equal to", ".5", "",
            "Payments.AmountPaid <= 0.50", {});
        // Read as a money box reads it.
        row("Payments", "AmountPaid", "is greater than", " $1,000 ", "", "Payments.AmountPaid > 1000", {});
        // The dollar sign goes and the minus stays, so the limit is -5 and both payments with an
        // amount are above it.
        row("Payments", "AmountPaid", "is greater than", "-$5", "", "Payments.AmountPaid > -5", {1, 2});
        row("Payments", "AmountPaid", "is between", "20", "100",
            "Payments.AmountPaid BETWEEN 20 And 100", {1, 2});
        // The 25.5 is inside the range, and payment 3 without an amount is neither inside nor
        // outside.
        row("Payments", "AmountPaid", "is not between", "20", "50",
            "NOT (Payments.AmountPaid BETWEEN 20 And 50)", {2});
        row("Payments", "AmountPaid", "is empty", "", "", "IsNull(Payments.AmountPaid)", {3});
        // Boolean
        row("Client", "FEMAEligible", "is True", "ignored", "", "CBool(Client.FEMAEligible) = True",
            {1, 4});
        row("Client", "FEMAEligible", "is False", "", "", "CBool(Client.FEMAEligible) = False", {2, 3});
    }

    // A Yes/No stored as earlier versions and other tools stored it is True or False as the
    // windows and reports read it; an empty text and other values are neither.
    void yesNoAsStored()
    {
        // Value i goes to client 100 + i. The first six, 1 to "-1", are True for clients 100 to
        // 105; the next four, 0 to "0", are False for 106 to 109; the empty text and "maybe" of
        // 110 and 111 are neither. Case and outer blanks do not count.
        const QList<QVariant> stored{1, -1, 2, "True", " yes ", "-1", 0, "False", "NO", "0", "", "maybe"};
        for (qsizetype i = 0; i < stored.size(); ++i) {
            db->insert("INSERT INTO Client (ClientID, LastName) VALUES (?, 'Yes/No')", {100 + i});
            db->setStored("Client", "ClientID", 100 + i, "FEMAEligible", stored[i]);
        }
        const auto keys = [this](const QString& condition) {
            clsSQLConstructor sc(tm);
            sc.setFromTable("Client");
            sc.AddFieldNoAlias("Client", "ClientID", "ASC");
            // Keeps out the fixture's clients 1 to 4, which have yes and no values of their own.
            sc.AddWhere("Client", "ClientID", "is not less than", "100", "", "AND");
            sc.AddWhere("Client", "FEMAEligible", condition, "", "", "AND");
            return keysOf(sc.SQL());
        };
        const QList<int> yes = keys("is True");
        const QList<int> no = keys("is False");
        // The rows are deleted before the comparisons, because a failing QCOMPARE leaves the
        // function at once and would leave clients 100 and up for conditionByType to find.
        db->insert("DELETE FROM Client WHERE ClientID >= 100");
        QCOMPARE(yes, (QList<int>{100, 101, 102, 103, 104, 105}));
        QCOMPARE(no, (QList<int>{106, 107, 108, 109}));
    }

    // Checks a case twice: the text first, then the rows. A case whose text is as expected can
    // still fail on the keys if the database reads the condition otherwise.
    void conditionByType()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, condition);
        QFETCH(QString, value1);
        QFETCH(QString, value2);
        QFETCH(QString, sql);
        QFETCH(QList<int>, keys);
        FakePrompter prompts;
        clsSQLConstructor sc(tm);
        sc.setFromTable(table);
        // keysOf reads the first column, so the key is the one field selected, and it is sorted
        // because the keys are compared in order.
        sc.AddFieldNoAlias(table, tm.GetPrimaryKeyFieldName(table), "ASC");
        sc.AddWhere(table, field, condition, value1, value2, "AND");
        // This is the first condition, so its connector AND is not written.
        QCOMPARE(sc.Where(), " WHERE (" + sql + ")");
        QCOMPARE(keysOf(sc.SQL()), keys);
        QCOMPARE(prompts.messages.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSQLConstructorRows)
#include "tst_sqlconstructor_rows.moc"
