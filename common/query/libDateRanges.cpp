#include "libDateRanges.h"

namespace libDateRanges {

namespace {

// A date from a year, a month and a day, carrying overflow: month 0 is December of the year
// before, day 0 the last day of the month before.
QDate dateSerial(int year, int month, int day)
{
    const int months = year * 12 + (month - 1); // counted from January of year 0
    return QDate(months / 12, months % 12 + 1, 1).addDays(day - 1);
}

} // namespace

void GetDateRange(const QString& RangeName, QDate& RangeStart, QDate& RangeEnd,
                  const QDate& Today)
{
    if (!Today.isValid())
        return;
    const QDate t = Today;
    const int y = t.year();
    const int m = t.month();
    const int w = t.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    const int q = 3 * ((m - 1) / 3) + 1; // first month of the quarter

    QDate start;
    QDate end;
    if (RangeName == QLatin1String("Today")) {
        start = end = t;
    } else if (RangeName == QLatin1String("Yesterday")) {
        start = end = t.addDays(-1);
    } else if (RangeName == QLatin1String("This Week")) {
        start = t.addDays(1 - w);
        end = t.addDays(7 - w);
    } else if (RangeName == QLatin1String("This Month")) {
        start = dateSerial(y, m, 1);
        end = dateSerial(y, m + 1, 0);
    } else if (RangeName == QLatin1String("This Quarter")) {
        start = dateSerial(y, q, 1);
        end = dateSerial(y, q + 3, 0);
    } else if (RangeName == QLatin1String("This Year")) {
        start = dateSerial(y, 1, 1);
        end = dateSerial(y, 12, 31);
    } else if (RangeName == QLatin1String("Last Week")) {
        start = t.addDays(-7 - w + 1);
        end = t.addDays(-w);
    } else if (RangeName == QLatin1String("Last Month")) {
        start = dateSerial(y, m - 1, 1);
        end = dateSerial(y, m, 0);
    } else if (RangeName == QLatin1String("Last Quarter")) {
        start = dateSerial(y, q - 3, 1);
        end = dateSerial(y, q, 0);
    } else if (RangeName == QLatin1String("Last Year")) {
        start = dateSerial(y - 1, 1, 1);
        end = dateSerial(y - 1, 12, 31);
    }
    // A date that could not be computed leaves its output as it was.
    if (start.isValid())
        RangeStart = start;
    if (end.isValid())
        RangeEnd = end;
}

} // namespace libDateRanges
