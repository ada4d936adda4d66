// The one reading of stored dates: the forms the program writes and those older files hold,
// and what is no date, from text and from a cell's bytes alike.
#include "core/StoredDate.h"

#include <QTest>

class TestStoredDate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: no date
        QTest::addColumn<QTime>("time");
        const QDate march5(2011, 3, 5);
        // The time defaults to midnight, which is what a date without a time must give, and the
        // same as one with 00:00:00 written out.
        const auto row = [](const char* tag, const char* text, QDate date, QTime time = QTime(0, 0)) {
            QTest::newRow(tag) << QString::fromUtf8(text) << date << time;
        };
        row("a date", "2011-03-05", march5);
        row("with a time", "2011-03-05 14:07:09", march5, QTime(14, 7, 9));
        row("with a T", "2011-03-05T14:07:09", march5, QTime(14, 7, 9));
        row("with a fraction of a second", "2011-03-05T14:07:09.000", march5, QTime(14, 7, 9));
        // The fraction is accepted and dropped: .123456 gives 14:07:09 with no milliseconds, and
        // QTime's comparison would notice any that were kept.
        row("a long fraction", "2011-03-05 14:07:09.123456", march5, QTime(14, 7, 9));
        row("without seconds", "2011-03-05 14:07", march5, QTime(14, 7));
        row("midnight written out", "2011-03-05 00:00:00", march5);
        row("the last second", "2011-12-31 23:59:59", QDate(2011, 12, 31), QTime(23, 59, 59));
        row("a leap day", "2012-02-29", QDate(2012, 2, 29));
        // A century year has a leap day only when it divides by 400, so 2000 has one and 1900,
        // further down, has none.
        row("a leap day of a century", "2000-02-29", QDate(2000, 2, 29));
        // The years run from 1 to 9999, with four digits written; year 0 is refused below.
        row("the first year", "0001-01-01", QDate(1, 1, 1));
        row("the last year", "9999-12-31", QDate(9999, 12, 31));

        row("no leap day", "2011-02-29", QDate());
        row("no leap day of a century", "1900-02-29", QDate());
        row("month 13", "2011-13-01", QDate());
        row("day 0", "2011-03-00", QDate());
        row("year 0", "0000-03-05", QDate());
        row("as typed", "3/5/2011", QDate());
        // Year, month and day are accepted in that order only, with two digits for month and day,
        // so nothing has to be guessed from a text such as 03-05.
        row("month first with hyphens", "03-05-2011", QDate());
        row("one-digit month", "2011-3-05", QDate());
        // The text is not trimmed, and it has to match to its last character: a blank, a word, PM
        // or a zone after a valid date or time makes the whole text no date.
        row("blanks around", " 2011-03-05", QDate());
        row("a blank after", "2011-03-05 ", QDate());
        row("anything after the date", "2011-03-05garbage", QDate());
        row("anything after the time", "2011-03-05 14:07:09 PM", QDate());
        row("a zone", "2011-03-05T14:07:09Z", QDate());
        // Hour 24 is refused and not carried over to midnight of the next day.
        row("hour 24", "2011-03-05 24:00:00", QDate());
        row("minute 60", "2011-03-05 14:60", QDate());
        row("a point without a fraction", "2011-03-05 14:07:09.", QDate());
        row("one-digit hour", "2011-03-05 4:07:09", QDate());
        row("a number", "40607", QDate());
        row("letters", "yesterday", QDate());
        row("empty", "", QDate());
        // Unicode counts these characters as digits too, so a check by character class would let
        // them through; the reader must take 0 to 9 only.
        row("digits of another script", "٢٠١١-٠٣-٠٥", QDate());
    }
    void storedTexts()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        // A QByteArrayView does not own its bytes, so they are kept in a variable here.
        const QByteArray bytes = text.toUtf8();
        // Runs the same checks on both overloads, so text and bytes cannot drift apart.
        for (const std::optional<StoredDate::Moment>& read : {StoredDate::read(text), StoredDate::read(QByteArrayView(bytes))}) {
            // An invalid date in the table stands for no result; date and time are compared only
            // where there is one.
            QCOMPARE(read.has_value(), date.isValid());
            if (read) {
                QCOMPARE(read->date(), date);
                QCOMPARE(read->time(), time);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestStoredDate)
#include "tst_storeddate.moc"
