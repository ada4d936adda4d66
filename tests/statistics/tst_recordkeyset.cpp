#include "RecordKeySet.h"

#include <QTest>

class TestRecordKeySet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keys at the edges of the map's words and of the map itself, and beyond it either way:
    // each is in the set once, and its neighbours are not.
    void keysInAndBeyondTheMap()
    {
        const qint64 mapEnd = qint64(1) << 26;
        const QList<qint64> keys = {0, 1, 63, 64, 65, 130, mapEnd - 1, mapEnd, -1, -(qint64(1) << 40), qint64(1) << 40};
        RecordKeySet set;
        for (const qint64 key : keys)
            QVERIFY2(set.insert(key), qPrintable(QString::number(key)));
        for (const qint64 key : keys) {
            QVERIFY2(!set.insert(key), qPrintable(QString::number(key)));
            QVERIFY2(set.contains(key), qPrintable(QString::number(key)));
        }
        QCOMPARE(set.size(), keys.size());
        for (const qint64 key : {qint64(2), qint64(62), qint64(66), qint64(129), mapEnd - 2, mapEnd + 1, qint64(-2), qint64(1) << 30})
            QVERIFY2(!set.contains(key), qPrintable(QString::number(key)));
        QVERIFY(!RecordKeySet().contains(5));
    }

    // A set adds another's keys, in the map and beyond it, each counted once.
    void addsTheKeysOfAnother()
    {
        const qint64 far = qint64(1) << 40;
        RecordKeySet set;
        for (const qint64 key : {qint64(1), qint64(64), far})
            set.insert(key);
        RecordKeySet other;
        for (const qint64 key : {qint64(64), qint64(65), qint64(5000), far, -far})
            other.insert(key);
        set.add(other);
        QCOMPARE(set.size(), 6);
        for (const qint64 key : {qint64(1), qint64(64), qint64(65), qint64(5000), far, -far})
            QVERIFY2(set.contains(key), qPrintable(QString::number(key)));
        QVERIFY(!set.contains(2));
        QVERIFY(!set.insert(5000));
        QVERIFY(set.insert(4999));
    }
};

QTEST_MAIN(TestRecordKeySet)
#include "tst_recordkeyset.moc"
