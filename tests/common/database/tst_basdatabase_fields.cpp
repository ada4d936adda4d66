/*
 * Checks how typed text is judged against a database column by FieldIsValid and written to it by
 * UpdateDataField, and that the two agree on what is acceptable. A slot whose name ends in _data
 * fills a table of rows, and QtTest runs the slot of the same name once for each row. A row builds
 * its own environment, prompter and database, so no data passes from one to the next. The tests
 * take a field from an open Recordset and hand it to the function; a written value reaches the
 * database only when the recordset's update() is called.
 */
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

using namespace basDatabase;

namespace {

// What a date entry that is no date is told, after its caption.
const QString NotADate = QStringLiteral(" is not a valid date. Type the date as month/day/year, for example 3/7/1961.");

} // namespace

// QtTest runs all slots on one object, so the temporary log folder exists until the last test has
// run and is removed with the object.
class TestBasDatabaseFields : public QObject {
    Q_OBJECT

    QTemporaryDir m_logs;

private Q_SLOTS:
    // QtTest calls this once before the other slots, so the error handler has its folder before a
    // test makes it report something.
    void initTestCase() { basErrorHandler::SetLogFolder(m_logs.path()); }

    // The expected messages begin with a blank because they are the part that follows a field's
    // caption.
    void fieldIsValidChecksByColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // empty when the value passes

        const QString must9 = QStringLiteral(" must be 9 characters.");
        // The number must have exactly 9 characters: 8 and 10 are refused with the same message,
        // and the leading zero counts as one.
        QTest::newRow("SSN of 9") << "Client" << "SocialSecurityNumber" << "012345678" << "";
        QTest::newRow("SSN of 8") << "Client" << "SocialSecurityNumber" << "12345678" << must9;
        QTest::newRow("SSN of 10") << "Family" << "SocialSecurityNumber" << "1234567890" << must9;
        // 255 is the last length that passes and 256 the first that fails, so a check that is off
        // by one shows up here.
        QTest::newRow("text of 255") << "Client" << "LastName" << QString(255, u'x') << "";
        QTest::newRow("text of 256") << "Client" << "LastName" << QString(256, u'x')
                                     << " cannot exceed 255 characters.";
        QTest::newRow("zip of 21") << "Volunteer" << "ZipCode" << QString(21, u'4')
                                   << " cannot exceed 20 characters.";
        // A memo column has no limit to compare with, so 5000 characters pass where LastName stops
        // at 255.
        QTest::newRow("memo has no width") << "Client" << "Comments" << QString(5000, u'x') << "";
        QTest::newRow("whole number") << "Client" << "EthnicOriginID" << "12" << "";
        QTest::newRow("signed decimal") << "LabelDetails" << "TopMargin" << "-12.50" << "";
        QTest::newRow("decimal label measure") << "LabelDetails" << "TopMargin" << ".5" << "";
        QTest::newRow("12a") << "Client" << "EthnicOriginID" << "12a" << " must be numeric.";
        // Money is whole cents, never below zero, and never in an exponent's form.
        const QString negative = QStringLiteral(" cannot be negative.");
        // The limit concerns value, not digits typed: 12.340 passes because its third decimal is
        // zero, while 12.345 would lose half a cent.
        const QString fraction = QStringLiteral(" cannot have more than two decimal places.");
        QTest::newRow("money as shown") << "Income" << "Amount" << "$1,234.50" << "";
        QTest::newRow("money with zeros after the cents") << "Expenses" << "Amount" << "12.340" << "";
        // Blanks around an amount are ignored and the digit before the point may be left out, so
        // this entry means fifty cents.
        QTest::newRow("money of a point and cents") << "Payments" << "AmountRequested" << " .5 " << "";
        QTest::newRow("-25") << "Payments" << "AmountPaid" << "-25" << negative;
        QTest::newRow("$-5") << "Payments" << "AmountRequested" << "$-5" << negative;
        QTest::newRow("-$25.00") << "Income" << "Amount" << "-$25.00" << negative;
        // The minus sign alone is enough for a refusal, even though the amount is zero.
        QTest::newRow("-0") << "Expenses" << "Amount" << "-0" << negative;
        QTest::newRow("12.345") << "Payments" << "AmountPaid" << "12.345" << fraction;
        QTest::newRow("1e3") << "Payments" << "AmountPaid" << "1e3" << " must be numeric.";
        QTest::newRow("1e9") << "Income" << "Amount" << "1e9" << " must be numeric.";
        // With two signs the text is no number at all, so it gets the numeric message and not the
        // one about negative amounts.
        QTest::newRow("two signs") << "Payments" << "AmountPaid" << "+$-5" << " must be numeric.";
        // Separators must stand before groups of three digits: $1,234.50 above is accepted, $12,34
        // is not.
        QTest::newRow("money in bad groups") << "Income" << "Amount" << "$12,34" << " must be numeric.";
        QTest::newRow("the most money") << "Payments" << "AmountPaid" << "$99,999,999,999.99" << "";
        // The dollar sign and the separator are allowed only in money columns; a measure or a
        // whole number that has one is not numeric.
        QTest::newRow("dollar sign on a measure") << "LabelDetails" << "TopMargin" << "$1" << " must be numeric.";
        QTest::newRow("separator in a whole number") << "Client" << "EthnicOriginID" << "1,234" << " must be numeric.";
        QTest::newRow("fraction in a whole number") << "Client" << "EmployerDurationYears" << "2.5"
                                                    << " must be a whole number.";
        // What counts is whether the fraction is zero: 2.0 is the whole number 2, while 2.5 above
        // is refused.
        QTest::newRow("whole number written with a point") << "Client" << "EmployerDurationYears" << "2.0" << "";
        // These are the limits of a signed 32-bit integer, which is what a long integer column
        // holds.
        const QString longRange = QStringLiteral(" must be a number from -2147483648 to 2147483647.");
        QTest::newRow("largest long integer") << "Client" << "EthnicOriginID" << "2147483647" << "";
        QTest::newRow("beyond a long integer") << "Client" << "EthnicOriginID" << "3000000000" << longRange;
        // A 1 with 400 zeros is far beyond the largest double, about 1.8 times 10 to the 308th.
        // The entry must still be told the column's range, not that it is no number.
        QTest::newRow("digits beyond any number") << "Client" << "EthnicOriginID" << "1" + QString(400, u'0') << longRange;
        QTest::newRow("beyond the most money") << "Payments" << "AmountPaid" << "100000000000"
                                               << " cannot be more than $99,999,999,999.99.";
        QTest::newRow("digits beyond any money") << "Payments" << "AmountPaid" << "1" + QString(400, u'0')
                                                 << " cannot be more than $99,999,999,999.99.";
        // A measure has no range of its own, so the only limit it can exceed is that of a double.
        QTest::newRow("beyond a double") << "LabelDetails" << "TopMargin" << "-1" + QString(400, u'0')
                                         << " is too large a number.";
        QTest::newRow("mm/dd/yyyy") << "Client" << "BirthDate" << "03/05/1961" << "";
        QTest::newRow("m/d/yyyy") << "FoodService" << "FoodServiceDate" << "3/5/2011" << "";
        QTest::newRow("13/45/2011") << "Client" << "BirthDate" << "13/45/2011" << NotADate;
        // Day and month are each in range here, so only a check against the calendar finds that
        // February has no 30th day.
        QTest::newRow("30 February") << "Payments" << "PaymentDate" << "02/30/2011" << NotADate;
        // An entry of blanks counts as empty. Whether that passes depends on the column: LastName
        // may be Null, Active may not.
        QTest::newRow("blanks where Null is allowed") << "Client" << "LastName" << "   " << "";
        QTest::newRow("blanks where Null is not") << "Volunteer" << "Active" << "   " << " cannot be empty.";
        // FieldIsValid asks of a Yes/No column only that the entry is not empty, so passing the
        // check does not mean that the text is a Yes/No value.
        QTest::newRow("Yes/No takes no type check") << "Volunteer" << "Active" << "maybe" << "";
    }

    void fieldIsValidChecksByColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The order matters at the end of the test: locals are destroyed in reverse, so the
        // database goes before the environment it was made in.
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // A table name cannot be a bound parameter in SQL, so it is put into the statement's text.
        auto rs = Recordset::open(db.connection(), ProgramSql("SELECT * FROM %1").arg(table));

        // A passing value must clear the reason. Starting from "stale" makes the comparison with
        // an empty message fail if the function leaves the text alone.
        QString reason = QStringLiteral("stale");
        QCOMPARE(FieldIsValid(rs->field(field), value, reason), message.isEmpty());
        QCOMPARE(reason, message);
        // The check answers through its result and the reason only; showing a message is left to
        // the caller.
        QVERIFY(prompts.messages.isEmpty());
    }

    // An empty entry becomes Null in number, date and document columns, but stays an empty text in
    // text and memo columns.
    void updateDataFieldWritesNullOrEmptyTextByType_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("stored"); // an invalid QVariant means Null

        QTest::newRow("empty number") << "EthnicOriginID" << "" << QVariant();
        QTest::newRow("number") << "EthnicOriginID" << "7" << QVariant(qlonglong(7));
        QTest::newRow("empty date") << "BirthDate" << "" << QVariant();
        // A date is read back with a time, so 03/05/1961 is expected as 5 March 1961 at midnight.
        QTest::newRow("date") << "BirthDate" << "03/05/1961" << QVariant(QDateTime(QDate(1961, 3, 5), QTime(0, 0)));
        QTest::newRow("empty document") << "DocumentContents" << "" << QVariant();
        QTest::newRow("empty text") << "LastName" << "" << QVariant(QStringLiteral(""));
        QTest::newRow("text") << "LastName" << "O'Brien" << QVariant(QStringLiteral("O'Brien"));
        QTest::newRow("empty memo") << "Comments" << "" << QVariant(QStringLiteral(""));
        QTest::newRow("Yes/No True") << "FEMAEligible" << "True" << QVariant(true);
        QTest::newRow("Yes/No 0") << "FEMAContacted" << "0" << QVariant(false);
        // Access stores True as -1, so -1 has to be read as true just as the word is.
        QTest::newRow("Yes/No -1") << "FEMAContacted" << "-1" << QVariant(true);
    }

    void updateDataFieldWritesNullOrEmptyTextByType()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QVariant, stored);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // The columns start with values so that an empty entry has something to replace: a write
        // that did nothing would leave 'Old' or 1 behind.
        const qint64 key = db.insert("INSERT INTO Client (LastName, EthnicOriginID, BirthDate, Comments, "
                                     "DocumentContents, FEMAContacted) VALUES ('Old', 1, #1/1/1950#, 'Old', ?, True)",
                                     {QByteArray("old")});
        auto rs = Recordset::open(db.connection(), "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);

        QVERIFY(UpdateDataField(rs->field(field), value));
        rs->update();

        // A second recordset fetches the row by its key, so the comparison sees what was stored
        // and not what the edited recordset still holds.
        auto check = Recordset::open(db.connection(), "SELECT * FROM Client WHERE ClientID = ?", {key});
        const QVariant read = check->value(field);
        // Null is compared first, in both directions, which keeps an empty text and Null apart:
        // LastName must come back as "", BirthDate as Null.
        QCOMPARE(read.isNull(), !stored.isValid());
        if (stored.isValid())
            QCOMPARE(read, stored);
        QVERIFY(prompts.messages.isEmpty());
    }

    void updateDataFieldReportsWhatItCannotWriteAndKeepsTheValue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("no date") << "BirthDate" << "13/45/2011";
        // Unlike an empty number or date, an empty Yes/No entry does not turn into Null; it is
        // refused.
        QTest::newRow("empty Yes/No") << "FEMAContacted" << "";
        QTest::newRow("beyond a 32-bit number") << "EthnicOriginID" << "3000000000";
        QTest::newRow("no number") << "EthnicOriginID" << "12a";
    }

    void updateDataFieldReportsWhatItCannotWriteAndKeepsTheValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO Client (EthnicOriginID, BirthDate, FEMAContacted) VALUES (1, #1/1/1950#, True)");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
        const QVariant before = rs->value(field);

        QVERIFY(!UpdateDataField(rs->field(field), value));
        // A refused write must leave the field as it was, so that a later update() would not save
        // half an entry.
        QCOMPARE(rs->value(field), before);
        // UpdateDataField reports a failure itself, once, and names itself in the text;
        // FieldIsValid stays silent.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basDatabase.UpdateDataField")));
    }

    // One check of number and range serves both: an entry passes exactly when it can be written.
    void theCheckAndTheWriteAgreeOnNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // The rows state no expected result, since only agreement is tested. Rounded to the
        // nearest whole number, 2147483647.4 would still fit 32 bits and 2147483647.5 would not,
        // so a difference in rounding between the two functions shows here.
        for (const char* value : {"2147483647", "2147483647.4", "2147483647.5", "-2147483648", "3000000000",
                                  "99999999999999999999", "12a", " 7 "})
            QTest::newRow(value) << "PaymentsTypeID" << value;
        for (const char* value : {"99999999999.99", "100000000000", "-5", "12.345", "1e9", ".5", "$9,999.99"})
            QTest::newRow(value) << "AmountPaid" << value;
    }
    void theCheckAndTheWriteAgreeOnNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        // The fields need a row to stand on; a payment without a client is enough.
        db.insert("INSERT INTO Payments (ClientID) VALUES (NULL)");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM Payments", {}, Recordset::Lock::Optimistic);
        QString message;
        const bool valid = FieldIsValid(rs->field(field), value, message);
        // The write's answer is compared with the check's, whichever it is. The prompter's
        // messages are not counted, because a refused write reports one and an accepted write
        // none.
        QCOMPARE(UpdateDataField(rs->field(field), value), valid);
        if (valid)
            rs->update();
    }

    void whatPassesTheCheckCanBeWritten()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO Payments (ClientID) VALUES (NULL)");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM Payments", {}, Recordset::Lock::Optimistic);
        // Later entries overwrite earlier ones in the same row: AmountPaid is set to 0.5, then 12,
        // then 1234.5, and both dates mean 5 March 2011.
        const QList<std::pair<QString, QString>> entries = {
            {"PaymentDate", "3/5/2011"}, {"PaymentDate", "2011-03-05"}, {"AmountPaid", "+.5"},
            {"AmountPaid", " 12 "}, {"AmountPaid", "$1,234.5"}, {"PaymentsTypeID", " 7 "}};
        for (const auto& [field, value] : entries) {
            QString message;
            QVERIFY2(FieldIsValid(rs->field(field), value, message), qPrintable(value));
            QVERIFY2(UpdateDataField(rs->field(field), value), qPrintable(value));
        }
        // One save after the loop stores the last value of each field, which is what the
        // comparisons below expect.
        rs->update();
        QCOMPARE(rs->value("PaymentDate").toDate(), QDate(2011, 3, 5));
        QCOMPARE(rs->value("AmountPaid").toDouble(), 1234.5);
        QCOMPARE(rs->value("PaymentsTypeID").toLongLong(), 7);
    }

    // An amount is stored to the cent as it was entered, up to the most that money may be.
    void moneyIsStoredToTheCent_data()
    {
        QTest::addColumn<QString>("entered");
        // The amount as NullToString writes it, without dollar sign, separators or closing zeros:
        // 10.100 comes back as 10.1.
        QTest::addColumn<QString>("stored");
        QTest::newRow("cents") << "0.07" << "0.07";
        QTest::newRow("as shown") << "$1,234,567.89" << "1234567.89";
        QTest::newRow("the most") << "99999999999.99" << "99999999999.99";
        QTest::newRow("zeros after the cents") << "10.100" << "10.1";
    }
    void moneyIsStoredToTheCent()
    {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO Payments (ClientID) VALUES (NULL)");
        auto rs = Recordset::open(db.connection(), "SELECT * FROM Payments", {}, Recordset::Lock::Optimistic);
        QVERIFY(UpdateDataField(rs->field("AmountPaid"), entered));
        rs->update();
        // The amount is read through a new recordset, so it has been through the database before
        // it is compared to the cent.
        QCOMPARE(basTovaro::NullToString(Recordset::open(db.connection(), "SELECT AmountPaid FROM Payments")
                                             ->value("AmountPaid")),
                 stored);
    }
};

// The main function made here needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBasDatabaseFields)
#include "tst_basdatabase_fields.moc"
