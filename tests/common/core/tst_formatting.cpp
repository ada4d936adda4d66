/*
 * Checks how values become the text that users see and files hold: by the name of the field, by
 * the number of digits, by the type of the variant, and as money. The tables are filled by the
 * functions ending in _data; Qt Test calls the function of the same name once for each row, and
 * QFETCH takes the columns by name, so a name or type changed on one side must be changed on the
 * other. Two ways of formatting phone and social security numbers are covered, and they treat
 * short numbers differently.
 */
#include "core/Money.h"
#include "core/basTovaroFormat.h"

#include <QDateTime>
#include <QTest>

using namespace basTovaro;

class TestFormatting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The field's name picks the rule: a social security number, a phone or fax number, a yes/no
    // flag, or plain text, where line breaks become blanks. The values are texts, which is how a
    // leading zero survives.
    void formatValue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const QString ssn = QStringLiteral("SocialSecurityNumber");
        QTest::newRow("ssn") << ssn << "123456789" << "123-45-6789";
        QTest::newRow("ssn keeps a leading zero") << ssn << "012345678" << "012-34-5678";
        QTest::newRow("ssn of zeros: none, blank") << ssn << "000000000" << "";
        // The digits are placed from the right: 2345 fills the last group, the remaining 1 goes to
        // the middle one, and the first stays empty while both hyphens are kept.
        QTest::newRow("ssn short: places fill from the right") << ssn << "12345" << "-1-2345";
        QTest::newRow("ssn with other characters unchanged") << ssn << "12-345" << "12-345";
        QTest::newRow("ssn empty") << ssn << "" << "";
        QTest::newRow("phone ten digits") << "HomePhone" << "5551234567" << "(555) 123-4567";
        // Seven digits fill 4567 and 123 and leave the brackets empty, without blanks between
        // them.
        QTest::newRow("phone seven digits") << "WorkPhone" << "1234567" << "() 123-4567";
        QTest::newRow("phone leading zero") << "EmergencyContactPhone" << "0551234567" << "(055) 123-4567";
        // Of eleven digits the last seven are placed as usual, and the four left over, 1555, all
        // go into the brackets.
        QTest::newRow("phone extra digits go left") << "LandlordFax" << "15551234567" << "(1555) 123-4567";
        QTest::newRow("field names are case-sensitive") << "homephone" << "5551234567" << "5551234567";
        QTest::newRow("yes") << "Active" << "True" << "Yes";
        QTest::newRow("no") << "FEMAEligible" << "False" << "No";
        QTest::newRow("empty flag is no") << "FEMAContacted" << "" << "No";
        // CR and LF are replaced one by one, so a pair leaves two blanks, and a lone CR or LF
        // leaves one.
        QTest::newRow("crlf gives two blanks") << "Comments" << "one\r\ntwo" << "one  two";
        QTest::newRow("line breaks in an address") << "Address" << "1 Main St\nApt 2\rRear" << "1 Main St Apt 2 Rear";
        QTest::newRow("no field name") << "" << "a\r\nb" << "a  b";
    }
    void formatValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(FormatValue(field, value), shown);
    }

    // These two go by the exact length: the phone format acts on 7 and 10 digits, the other on 9.
    // The remaining lengths in the table come back unchanged. Seven digits get three blanks in the
    // brackets here, where FormatValue leaves them empty.
    void fixedLengthFormats_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("ssn");
        QTest::newRow("7") << "5551234" << "(   ) 555-1234" << "5551234";
        QTest::newRow("9") << "012345678" << "012345678" << "012-34-5678";
        QTest::newRow("10") << "0551234567" << "(055) 123-4567" << "0551234567";
        QTest::newRow("8") << "12345678" << "12345678" << "12345678";
        QTest::newRow("5") << "12345" << "12345" << "12345";
        QTest::newRow("empty") << "" << "" << "";
    }
    void fixedLengthFormats()
    {
        QFETCH(QString, digits);
        QFETCH(QString, phone);
        QFETCH(QString, ssn);
        QCOMPARE(FormatPhoneNumber(digits), phone);
        QCOMPARE(FormatSSN(digits), ssn);
    }

    // Brackets, blank and hyphen are taken out, which undoes the ten-digit format. A point is not
    // among the characters removed.
    void stripPhoneNumber()
    {
        QCOMPARE(StripPhoneNumber(QStringLiteral("(555) 123-4567")), QStringLiteral("5551234567"));
        QCOMPARE(StripPhoneNumber(QStringLiteral("555.1234")), QStringLiteral("555.1234"));
    }

    void valuesAsText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        const QDate march3(2004, 3, 3);
        QTest::newRow("null") << QVariant() << "" << "";
        QTest::newRow("true") << QVariant(true) << "True" << "";
        QTest::newRow("false") << QVariant(false) << "False" << "";
        QTest::newRow("integer") << QVariant(qlonglong(42)) << "42" << "";
        QTest::newRow("currency") << QVariant(12.5) << "12.5" << "";
        QTest::newRow("whole currency") << QVariant(100.0) << "100" << "";
        QTest::newRow("text") << QVariant(QStringLiteral("007")) << "007" << "";
        // A time of midnight is left out of the text, while 14:07:09 is added as 2:07:09 PM.
        // FormatDate drops the time in both rows and pads month and day to two digits.
        QTest::newRow("date") << QVariant(QDateTime(march3, QTime(0, 0))) << "3/3/2004" << "03/03/2004";
        QTest::newRow("date and time") << QVariant(QDateTime(march3, QTime(14, 7, 9)))
                                       << "3/3/2004 2:07:09 PM" << "03/03/2004";
    }
    void valuesAsText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(QString, date);
        QCOMPARE(NullToString(value), text);
        // FormatDate is compared for Null and for dates. In the other rows the empty date column
        // is a filler that is not looked at.
        if (value.isNull() || value.typeId() == QMetaType::QDateTime)
            QCOMPARE(FormatDate(value), date);
    }

    // A stored amount as windows and reports show it and as files hold it: the cents always,
    // the third and fourth decimals where stored, a real rounded to the fourth (a double holds
    // 1.13 a little below it); another program's number beyond any amount to the cent; a text
    // that is no amount as it stands.
    void storedMoney_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("inFile"); // empty: no amount, the file holds the value's text
        QTest::newRow("grouped") << QVariant(1234567.891) << "$1,234,567.891" << "1234567.891";
        QTest::newRow("four decimals") << QVariant(0.0001) << "$0.0001" << "0.0001";
        // A fifth decimal of exactly 5 rounds away from zero: 12.3456|5 becomes 12.3457, where
        // rounding to the even digit would give 12.3456.
        QTest::newRow("a fifth decimal rounds as the column keeps it") << QVariant(QStringLiteral("-12.34565"))
                                                                      << "-$12.3457" << "-12.3457";
        // Cutting off instead of rounding would turn this double into 1.1299, and the 1.0049 of
        // the next row into 1.0048.
        QTest::newRow("a real of cents a little below them") << QVariant(1.13) << "$1.13" << "1.13";
        QTest::newRow("a real of a fourth decimal a little below it") << QVariant(1.0049) << "$1.0049" << "1.0049";
        QTest::newRow("a real with a fifth decimal, rounded") << QVariant(-12.34567) << "-$12.3457" << "-12.3457";
        // The window shows two decimals at least, while the file gets the bare -5.
        QTest::newRow("whole, kept as an integer") << QVariant(qlonglong(-5)) << "-$5.00" << "-5";
        QTest::newRow("zero") << QVariant(0.0) << "$0.00" << "0";
        QTest::newRow("text of an amount") << QVariant(QStringLiteral("12.345")) << "$12.345" << "12.345";
        QTest::newRow("text of no amount") << QVariant(QStringLiteral("1e9")) << "1e9" << "";
        // Units that can tell 0.0001 from zero run out in a qint64 near 9.2e14, so 1e16 has no
        // units, though it can still be shown.
        QTest::newRow("beyond any amount") << QVariant(-1e16) << "-$10,000,000,000,000,000.00" << "";
        QTest::newRow("Null") << QVariant() << "" << "";
    }
    void storedMoney()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, inFile);
        QCOMPARE(Money::shown(stored), shown);
        const std::optional<qint64> units = Money::units(stored);
        // A value without units compares as empty text, which is what the column holds for such
        // rows.
        QCOMPARE(units ? Money::plain(*units) : QString(), inFile);
    }
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
