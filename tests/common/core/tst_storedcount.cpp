// The one reading of stored counts: whole numbers, reals and texts as older files hold them, and
// what is no number.
#include "core/StoredCount.h"

#include <QTest>
#include <limits>

class TestStoredCount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedValues_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("count"); // null: no number
        // The variants are made from the arguments as they stand: a string literal becomes a
        // QString, so "12" is a text row, while the QByteArray of the last row stays bytes.
        const auto row = [](const char* tag, const QVariant& stored, const QVariant& count) {
            QTest::newRow(tag) << stored << count;
        };
        row("a whole number", qint64(3), qint64(3));
        row("below zero", qint64(-2), qint64(-2));
        row("beyond 32 bits", qint64(20000000000), qint64(20000000000));
        row("a whole real", 7.0, qint64(7));
        row("a real rounded down", 3.4, qint64(3));
        row("a real rounded up", 3.6, qint64(4));
        // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The text
        // "2.5" below follows the same rule.
        row("a half to the even number below", 2.5, qint64(2));
        row("a half to the even number above", 3.5, qint64(4));
        row("a negative half", -2.5, qint64(-2));
        row("text of digits", "12", qint64(12));
        row("text with blanks around", " 12 ", qint64(12));
        row("text of a real", "2.5", qint64(2));
        row("text with an exponent", "1e3", qint64(1000));
        row("a word", "two", QVariant());
        // The whole text has to be a number; a number at its start is not taken out.
        row("a number and a word", "3 bags", QVariant());
        row("a comma", "1,000", QVariant());
        row("empty text", "", QVariant());
        row("text of no number", "nan", QVariant());
        row("text of infinity", "inf", QVariant());
        row("a real of no number", std::numeric_limits<double>::quiet_NaN(), QVariant());
        // A qint64 ends near 9.22e18, so 1e19 has no count and is not cut down to the largest one.
        row("a real beyond 64 bits", 1e19, QVariant());
        row("Null", QVariant(), QVariant());
        // Bytes inside a variant are no number, although the same characters passed as a
        // QByteArrayView are read as text.
        row("bytes", QByteArray("12"), QVariant());
    }
    void storedValues()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, count);
        const std::optional<qint64> read = StoredCount::read(stored);
        // Settles first whether there is a count at all, since the optional may be read only when
        // it holds one.
        QCOMPARE(read.has_value(), !count.isNull());
        if (read)
            QCOMPARE(*read, count.toLongLong());
        // Reads the text rows a second time from their UTF-8 bytes; both ways must agree, also on
        // what is no number.
        if (stored.typeId() == QMetaType::QString)
            QCOMPARE(StoredCount::read(QByteArrayView(stored.toString().toUtf8())), read);
    }
};

QTEST_GUILESS_MAIN(TestStoredCount)
#include "tst_storedcount.moc"
