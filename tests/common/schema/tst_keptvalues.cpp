/*
 * Feeds stored values of three kinds to storedForm() and compares what comes back with the form an
 * update should write. The _data function fills a table of cases, and Qt then runs the test
 * function once for each row. An invalid QVariant in the last column stands for a value that
 * storedForm() must answer with no form at all.
 */
#include "schema/KeptValues.h"

#include <QTest>

Q_DECLARE_METATYPE(StoredValues)

// Values that older files and other tools store, as the update writes them.
class TestKeptValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedFormsKeepTheirMeaning_data()
    {
        QTest::addColumn<StoredValues>("values");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("written"); // invalid: no meaning, which refuses the file
        auto row = [](const char* tag, StoredValues values, const QVariant& stored, const QVariant& written) {
            QTest::newRow(tag) << values << stored << written;
        };
        const QVariant none;
        row("Yes/No: True", StoredValues::YesNo, "True", 1);
        row("Yes/No: no, in another case", StoredValues::YesNo, " no", 0);
        row("Yes/No: -1", StoredValues::YesNo, qlonglong(-1), 1);
        row("Yes/No: a number other than 0", StoredValues::YesNo, 2.5, 1);
        row("Yes/No: -1 as text", StoredValues::YesNo, "-1", 1);
        // A QVariant made from a type alone is null but still valid, so this passes a Null on,
        // unlike none above, which has no type.
        row("Yes/No: Null is No", StoredValues::YesNo, QVariant(QMetaType(QMetaType::QString)), 0);
        row("Yes/No: an empty text is No", StoredValues::YesNo, "", 0);
        row("Yes/No: Y has no meaning", StoredValues::YesNo, "Y", none);
        row("Yes/No: bytes have none", StoredValues::YesNo, QByteArray("1"), none);
        row("date: month/day/year", StoredValues::Dates, "3/7/1961", "1961-03-07");
        row("date: with zeros", StoredValues::Dates, "03/07/1961", "1961-03-07");
        row("date: eight digits, as a date box is typed", StoredValues::Dates, "03071961", "1961-03-07");
        row("date: with a time", StoredValues::Dates, "12/31/1985 2:07 PM", "1985-12-31 14:07:00");
        // A time of midnight is dropped and the date stands alone, while 2:07 PM above is kept as
        // 14:07:00.
        row("date: T before a time of midnight", StoredValues::Dates, "1961-03-07T00:00:00.000", "1961-03-07");
        row("date: an empty text stays", StoredValues::Dates, "", "");
        row("date: a year of two digits has no meaning", StoredValues::Dates, "3/7/61", none);
        row("date: day first has none", StoredValues::Dates, "31/12/1961", none);
        row("date: a number has none", StoredValues::Dates, qlonglong(3071961), none);
        row("money: an amount as text", StoredValues::Money, "$1,234.50", 1234.5);
        row("money: a number stays", StoredValues::Money, 12.345, 12.345);
        row("money: n/a has no meaning", StoredValues::Money, "n/a", none);
    }

    void storedFormsKeepTheirMeaning()
    {
        QFETCH(StoredValues, values);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, written);
        const std::optional<QVariant> form = storedForm(values, stored);
        // Compared first because QCOMPARE leaves the function on a mismatch: past this line a form
        // exists exactly when one is expected.
        QCOMPARE(form.has_value(), written.isValid());
        if (form)
            QCOMPARE(*form, written);
    }
};

QTEST_GUILESS_MAIN(TestKeptValues)
#include "tst_keptvalues.moc"
