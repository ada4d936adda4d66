/*
 * Checks how a text is split at a delimiter: taking one field, taking a range of fields and
 * counting them. Fields are numbered from 1, the delimiter is matched as a whole, with its case,
 * from left to right and without overlap, and a field past the end is empty rather than an error.
 * A text always has at least one field, even when it is empty.
 */
#include "core/basStringFunctions.h"

#include <QTest>

using namespace basStringFunctions;

class TestStringFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nthField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");

        QTest::newRow("first") << "a|b|c" << "|" << 1 << "a";
        QTest::newRow("last") << "a|b|c" << "|" << 3 << "c";
        QTest::newRow("past the end") << "a|b|c" << "|" << 4 << "";
        QTest::newRow("empty middle") << "a||c" << "|" << 2 << "";
        QTest::newRow("no delimiter, first") << "abc" << "|" << 1 << "abc";
        QTest::newRow("no delimiter, second") << "abc" << "|" << 2 << "";
        // Any number below 1 is taken as 1.
        QTest::newRow("zero means first") << "a|b" << "|" << 0 << "a";
        QTest::newRow("negative means first") << "a|b" << "|" << -3 << "a";
        QTest::newRow("leading delimiter") << "|b" << "|" << 1 << "";
        QTest::newRow("trailing delimiter") << "a|" << "|" << 2 << "";
        // The blank belongs to the delimiter, so the second field is "y" with nothing before it.
        // The blank in front of the word is not part of it and stays with the first field, "x ".
        QTest::newRow("word delimiter") << "x WHERE y" << "WHERE " << 2 << "y";
        QTest::newRow("word delimiter, first") << "x WHERE y" << "WHERE " << 1 << "x ";
        QTest::newRow("case-sensitive") << "x where y" << "WHERE " << 2 << "";
        QTest::newRow("CR LF") << "one\r\ntwo\r\nthree" << "\r\n" << 2 << "two";
        // The lone LF stays inside the first field, "one\ntwo", which makes "three" the second.
        QTest::newRow("lone LF is no CR LF") << "one\ntwo\r\nthree" << "\r\n" << 2 << "three";
        // The four bars are two delimiters, not three overlapping ones, and give the fields "a",
        // "" and "b".
        QTest::newRow("non-overlapping") << "a||||b" << "||" << 2 << "";
        QTest::newRow("non-overlapping, third") << "a||||b" << "||" << 3 << "b";
        QTest::newRow("empty text") << "" << "," << 1 << "";
    }

    void nthField()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, n);
        QFETCH(QString, field);
        // Three calls for the same field must agree; in the last one the range starts and ends at
        // n.
        QCOMPARE(GetNthField(text, delimiter, n), field);
        QCOMPARE(GetDelimitedField(text, delimiter, n), field);
        QCOMPARE(GetDelimitedField(text, delimiter, n, n), field);
    }

    void countFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("count");

        QTest::newRow("empty text") << "" << "," << 1;
        QTest::newRow("no delimiter") << "abc" << "," << 1;
        // The empty field after the last comma counts.
        QTest::newRow("trailing delimiter") << "a,b," << "," << 3;
        // "aaaa" holds two delimiters side by side, hence three empty fields.
        QTest::newRow("non-overlapping") << "aaaa" << "aa" << 3;
        QTest::newRow("case-sensitive word") << "a AND b and c" << " AND " << 2;
        // An empty delimiter splits nothing, so the whole text is one field.
        QTest::newRow("empty delimiter") << "abc" << "" << 1;
    }

    void countFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, count);
        QCOMPARE(CountFields(text, delimiter), count);
    }

    void delimitedFieldJoinsARange()
    {
        // The fields of a range are joined again with the delimiter that separated them.
        QCOMPARE(GetDelimitedField(QStringLiteral("a, b, c, d"), QStringLiteral(", "), 2, 3),
                 QStringLiteral("b, c"));
        // Fields 3 and 4 do not exist, yet each still adds its delimiter: "b", "" and "" give
        // "b||".
        QCOMPARE(GetDelimitedField(QStringLiteral("a|b"), QStringLiteral("|"), 2, 4),
                 QStringLiteral("b||"));
        QCOMPARE(GetDelimitedField(QStringLiteral("a|b|c"), QStringLiteral("|"), 0, 2),
                 QStringLiteral("a|b"));
    }
};

QTEST_GUILESS_MAIN(TestStringFunctions)
#include "tst_stringfunctions.moc"
