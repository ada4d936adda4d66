// The one reading of typed date texts: what a date box, a grid cell and a criterion
// take as a date, and what none of them takes.
#include "core/DateText.h"

#include <QTest>

class TestDateText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: no date
        QTest::addColumn<QTime>("time"); // invalid: none given
        const QDate march5(2011, 3, 5);
        // Leaving out the time means none is expected. The text is read as UTF-8 for the sake of
        // the full-width digits below.
        const auto row = [](const char* tag, const char* text, QDate date, QTime time = QTime()) {
            QTest::newRow(tag) << QString::fromUtf8(text) << date << time;
        };
        row("as shown", "03/05/2011", march5);
        row("month and day of one digit", "3/5/2011", march5);
        // Without separators the digits are month, day and year, so "13012011" below fails as
        // month 13.
        row("typed as eight digits", "12122026", QDate(2026, 12, 12));
        row("hyphens", "3-5-2011", march5);
        row("as stored", "2011-03-05", march5);
        row("blanks around", "  3/5/2011 ", march5);
        row("leap day", "2/29/2012", QDate(2012, 2, 29));
        row("time of day", "3/5/2011 14:07:09", march5, QTime(14, 7, 9));
        row("time without seconds", "3/5/2011 14:07", march5, QTime(14, 7));
        row("afternoon", "3/5/2011 2:07:09 PM", march5, QTime(14, 7, 9));
        // 12 AM is hour 0. Midnight written out is a valid time and so differs from no time at
        // all.
        row("midnight written 12 AM", "3/5/2011 12:00 am", march5, QTime(0, 0));
        row("stored with a time", "2011-03-05 14:07:09", march5, QTime(14, 7, 9));
        row("ISO with a T", "2011-03-05T14:07:09", march5, QTime(14, 7, 9));

        row("no such day", "2/30/2011", QDate());
        row("not a leap year", "2/29/2011", QDate());
        row("month 13", "13/1/2011", QDate());
        row("two-digit year", "3/5/11", QDate());
        row("three-digit month", "003/5/2011", QDate());
        row("seven digits", "1212202", QDate());
        row("eight digits, no such month", "13012011", QDate());
        row("separators mixed", "3/5-2011", QDate());
        row("the day cut short", "12/1", QDate());
        row("letters", "March 5, 2011", QDate());
        // Unicode counts these as digits, but only the ASCII ones are taken.
        row("full-width digits", "１２/１２/２０２６", QDate());
        row("a date and more", "3/5/2011x", QDate());
        // A wrong time spoils the whole reading; the date in front of it is not kept.
        row("hour 25", "3/5/2011 25:00", QDate());
        row("13 PM", "3/5/2011 13:00 PM", QDate());
        row("T after the month first form", "3/5/2011T14:07", QDate());
        row("empty", "", QDate());
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        const DateText::Reading reading = DateText::read(text);
        QCOMPARE(reading.date, date);
        QCOMPARE(reading.time, date.isValid() ? time : QTime());
        // A date alone: the one a box shows.
        QCOMPARE(DateText::date(text), time.isValid() ? QDate() : date);
    }
};

// Reading dates needs no application object, so none is created.
QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
