/*
 * Checks how values become whole numbers, 16-bit numbers and truth values, and which error number
 * a refused value raises. Failing conversions run through one helper that turns the thrown error
 * into its number, with 0 for success, so good and bad values can share a table.
 */
#include "core/Convert.h"
#include "core/TovaroError.h"

#include <QTest>
#include <functional>

class TestConvert : public QObject {
    Q_OBJECT

    static long errorOf(const std::function<void()>& convert)
    {
        try {
            convert();
        } catch (const TovaroError& e) {
            return e.number();
        }
        return 0;
    }

private Q_SLOTS:
    void wholeNumbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("result");
        QTest::addColumn<long>("error"); // 0 when the value converts
        QTest::newRow("text") << QVariant(QStringLiteral(" 700 ")) << 700 << 0L;
        QTest::newRow("integer") << QVariant(qlonglong(-12)) << -12 << 0L;
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("half down to even") << QVariant(2.5) << 2 << 0L;
        QTest::newRow("half up to even") << QVariant(QStringLiteral("3.5")) << 4 << 0L;
        QTest::newRow("null") << QVariant() << 0 << 94L;
        QTest::newRow("no number") << QVariant(QStringLiteral("wide")) << 0 << 13L;
        QTest::newRow("empty") << QVariant(QString()) << 0 << 13L;
        QTest::newRow("not a number") << QVariant(QStringLiteral("nan")) << 0 << 13L;
        QTest::newRow("infinite") << QVariant(QStringLiteral("inf")) << 0 << 13L;
        // 2147483648 is one more than the largest 32-bit number.
        QTest::newRow("beyond 32 bits") << QVariant(qlonglong(1) << 31) << 0 << 6L;
    }
    void wholeNumbers()
    {
        QFETCH(QVariant, value);
        QFETCH(int, result);
        QFETCH(long, error);
        // The inner comparison is reached only when the conversion succeeds, so the 0 in the error
        // rows is never compared.
        QCOMPARE(errorOf([&] { QCOMPARE(Convert::toLong(value), result); }), error);
    }

    void sixteenBits()
    {
        QCOMPARE(Convert::toInteger(QStringLiteral("32767")), 32767);
        // 40000 would fit in 32 bits but not in 16.
        QCOMPARE(errorOf([] { Convert::toInteger(QStringLiteral("40000")); }), 6L);
    }

    void truthValues()
    {
        QCOMPARE(Convert::toBoolean(QStringLiteral("True")), true);
        QCOMPARE(Convert::toBoolean(QStringLiteral("false")), false);
        QCOMPARE(Convert::toBoolean(QStringLiteral("0")), false);
        QCOMPARE(Convert::toBoolean(QStringLiteral("-1")), true);
        QCOMPARE(errorOf([] { Convert::toBoolean(QStringLiteral("maybe")); }), 13L);
    }
};

QTEST_GUILESS_MAIN(TestConvert)
#include "tst_convert.moc"
