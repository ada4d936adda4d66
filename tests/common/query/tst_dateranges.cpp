/*
 * Checks the first and last day GetDateRange gives for a named range, both days included. Most
 * cases pass the current day in, so that edges of weeks, months, quarters and years can be tried
 * on fixed dates. The last test leaves that day out and relies on the clock TestEnvironment sets.
 */
#include "query/libDateRanges.h"

#include "TestEnvironment.h"

#include <QTest>

using libDateRanges::GetDateRange;

class TestDateRanges : public QObject {
    Q_OBJECT

    static QDate d(int y, int m, int day) { return QDate(y, m, day); }

private Q_SLOTS:
    void ranges_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // The values must be streamed in the order of the columns above. QTest checks their types,
        // but start and end are both dates, so swapping them would show only as a failed
        // comparison.
        auto row = [](const char* tag, QDate today, const char* name, QDate start, QDate end) {
            QTest::newRow(tag) << today << QString::fromLatin1(name) << start << end;
        };
        row("today", d(2011, 3, 5), "Today", d(2011, 3, 5), d(2011, 3, 5));
        // Weeks run from Sunday to Saturday, so a Sunday starts its own week, and last week ends
        // the day before it.
        row("week from its Sunday", d(2011, 3, 6), "This Week", d(2011, 3, 6), d(2011, 3, 12));
        row("last week from a Sunday", d(2011, 3, 6), "Last Week", d(2011, 2, 27), d(2011, 3, 5));
        row("week from its Saturday", d(2011, 3, 12), "This Week", d(2011, 3, 6), d(2011, 3, 12));
        row("last week from a Saturday", d(2011, 3, 12), "Last Week", d(2011, 2, 27),
            d(2011, 3, 5));
        // January 1, 2011 is a Saturday, so its week starts in December 2010.
        row("week across the year", d(2011, 1, 1), "This Week", d(2010, 12, 26), d(2011, 1, 1));
        row("last week across the year", d(2012, 1, 1), "Last Week", d(2011, 12, 25),
            d(2011, 12, 31));
        // Going back from January or the first quarter must also take one from the year.
        row("last month in January", d(2011, 1, 15), "Last Month", d(2010, 12, 1), d(2010, 12, 31));
        row("last quarter in the first", d(2011, 1, 15), "Last Quarter", d(2010, 10, 1),
            d(2010, 12, 31));
        row("first quarter", d(2011, 1, 15), "This Quarter", d(2011, 1, 1), d(2011, 3, 31));
        row("month on its last day", d(2012, 3, 31), "This Month", d(2012, 3, 1), d(2012, 3, 31));
        // March 31 has no counterpart in February, so the range must come from the month itself,
        // with its 29 days in 2012.
        row("last month in a leap year", d(2012, 3, 31), "Last Month", d(2012, 2, 1),
            d(2012, 2, 29));
        row("yesterday across the year", d(2011, 1, 1), "Yesterday", d(2010, 12, 31),
            d(2010, 12, 31));
        row("last year", d(2011, 1, 1), "Last Year", d(2010, 1, 1), d(2010, 12, 31));
        row("this year on its last day", d(2011, 12, 31), "This Year", d(2011, 1, 1),
            d(2011, 12, 31));
        row("quarter on its first day", d(2011, 4, 1), "This Quarter", d(2011, 4, 1),
            d(2011, 6, 30));
        row("quarter on its last day", d(2011, 6, 30), "This Quarter", d(2011, 4, 1),
            d(2011, 6, 30));
        row("last quarter on a quarter's first day", d(2011, 7, 1), "Last Quarter", d(2011, 4, 1),
            d(2011, 6, 30));
        row("fourth quarter", d(2011, 12, 31), "This Quarter", d(2011, 10, 1), d(2011, 12, 31));
        row("last quarter in the fourth", d(2011, 12, 31), "Last Quarter", d(2011, 7, 1),
            d(2011, 9, 30));
        row("last month on the first of a month", d(2011, 3, 1), "Last Month", d(2011, 2, 1),
            d(2011, 2, 28));
    }

    void ranges()
    {
        QFETCH(QDate, today);
        QFETCH(QString, name);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // These start as invalid dates, so a name that GetDateRange did not recognise would fail
        // the comparisons.
        QDate rangeStart, rangeEnd;
        GetDateRange(name, rangeStart, rangeEnd, today);
        QCOMPARE(rangeStart, start);
        QCOMPARE(rangeEnd, end);
    }

    void otherNamesLeaveTheDates()
    {
        // Names match exactly: a lower-case "this week" or a trailing space in "Today " is enough
        // to leave both dates as the caller set them.
        for (const char* name : {"Custom Date", "this week", "", "Today "}) {
            QDate start = d(2000, 1, 2), end = d(2000, 3, 4);
            GetDateRange(QString::fromLatin1(name), start, end, d(2011, 3, 5));
            QCOMPARE(start, d(2000, 1, 2));
            QCOMPARE(end, d(2000, 3, 4));
        }
    }

    void todayComesFromTheClock()
    {
        // Must stay alive during the call below, which passes no day. March 9 lies midweek, so the
        // expected range runs from Sunday the 6th to Saturday the 12th.
        TestEnvironment env(QDateTime(d(2011, 3, 9), QTime(23, 59))); // a Wednesday
        QDate start, end;
        GetDateRange(QStringLiteral("This Week"), start, end);
        QCOMPARE(start, d(2011, 3, 6));
        QCOMPARE(end, d(2011, 3, 12));
    }
};

QTEST_GUILESS_MAIN(TestDateRanges)
#include "tst_dateranges.moc"
