/*
 * Turns stored values into display text by a Jet pattern, and measures the distance between two
 * moments in a chosen unit. For text output, the type of the value and the characters of the
 * pattern together select one of several routines, tried in a fixed order from currency and dates
 * to placeholders, digit positions and numbers; what fits none comes back as plain text. Date
 * differences compare calendar fields or counts of whole units, not elapsed time, and use no time
 * zone.
 */
#include "db/JetFormat.h"

#include "core/Money.h"
#include "core/basTovaroFormat.h"
#include "core/StoredDate.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace JetFormat {

namespace {

const QLocale& usLocale()
{
    // Fixed to US English, so month names, the decimal point and the thousands comma do not change
    // with the machine's settings.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Jet's date letters mapped onto Qt's: "n" is the minute, "m" the month.
QString dateText(const StoredDate::Moment& moment, const QString& pattern)
{
    // Each run of one letter is translated as a whole, and other characters are quoted so that Qt
    // does not read them as format letters: "hh:nn" becomes "hh':'mm" and "m/d/yyyy" becomes
    // "M'/'d'/'yyyy".
    QString qtPattern;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        const QString letters(run, c);
        if (c == QLatin1Char('m'))
            qtPattern += QString(run, QLatin1Char('M'));
        else if (c == QLatin1Char('n'))
            qtPattern += QString(run, QLatin1Char('m'));
        else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('h') || c == QLatin1Char('s'))
            qtPattern += letters;
        else
            qtPattern += QLatin1Char('\'') + pattern.mid(i, run) + QLatin1Char('\'');
        i += run;
    }
    // In UTC, which has no offset to look up: the pattern shows no zone.
    return usLocale().toString(QDateTime(moment.date(), moment.time(), Qt::UTC), qtPattern);
}

QString placeholders(const QString& value, const QString& pattern)
{
    // "5551234" in "@@@-@@@@" gives "555-1234". When the value runs out, "@" leaves a space and
    // "&" leaves nothing: "12" gives " 12" in "@@@" but "12" in "&&&".
    QString result;
    qsizetype next = value.size() - 1;
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        const QChar p = pattern[i];
        if (p == QLatin1Char('@') || p == QLatin1Char('&')) {
            if (next >= 0)
                result.prepend(value[next--]);
            else if (p == QLatin1Char('@'))
                result.prepend(QLatin1Char(' '));
        } else {
            result.prepend(p);
        }
    }
    // Characters beyond the placeholders are kept in front: "15551234" in "@@@-@@@@" gives
    // "1555-1234".
    return value.left(next + 1) + result;
}

// The "0" and "#" places with "," and "." in between; literal text around them stays, so
// "$#,##0.00" gives "$1,234.50" and "-$5.00".
QString number(double value, const QString& pattern)
{
    const auto isPlace = [](QChar c) { return QStringLiteral("0#,.").contains(c); };
    qsizetype first = 0;
    while (first < pattern.size() && !isPlace(pattern[first]))
        ++first;
    qsizetype last = pattern.size() - 1;
    while (last > first && !isPlace(pattern[last]))
        --last;
    const QString places = pattern.mid(first, last - first + 1);
    const qsizetype point = places.indexOf(QLatin1Char('.'));
    // In "#,##0.00" the point is at index 5 of 8 characters, which leaves 8 - 5 - 1 = 2 decimals.
    const int decimals = point < 0 ? 0 : int(places.size() - point - 1);
    QLocale locale = usLocale();
    if (!places.contains(QLatin1Char(',')))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Formatted without its sign, which is put before the leading literal text further down.
    const QString digits = locale.toString(std::abs(value), 'f', decimals);
    // An amount that rounds to zero shows no minus sign.
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + pattern.left(first) + digits + pattern.mid(last + 1);
}

// "###-##-####", "(###) ###-####": digit places and literal characters only.
bool isDigitPattern(const QString& pattern)
{
    // A "0", point or comma marks a number pattern such as "#,##0", which is left to `number`.
    if (!pattern.contains(QLatin1Char('#')))
        return false;
    for (const QChar c : QStringLiteral("0.,"))
        if (pattern.contains(c))
            return false;
    return true;
}

bool isDatePattern(const QString& pattern)
{
    // One such letter anywhere is enough, so the caller also requires that the value can be read
    // as a date.
    for (const QChar c : pattern) {
        switch (c.unicode()) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's':
        case 'D': case 'M': case 'Y': case 'H': case 'N': case 'S':
            return true;
        }
    }
    return false;
}

} // namespace

QString format(const QVariant& value, const QString& pattern)
{
    // These are the two number types the SQL function passes in; a number that arrives as text is
    // not numeric here.
    const bool numeric = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
    if (pattern.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0 && numeric)
        return Money::shown(value);
    // The pattern decides whether the value is read as a date at all: a column of telephone
    // numbers is never parsed.
    const bool shortDate = pattern.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0;
    // A text that is no date falls through to the tests below, so the order of these branches
    // matters.
    if (!numeric && (shortDate || isDatePattern(pattern))) {
        if (const std::optional<StoredDate::Moment> moment = StoredDate::read(value.toString()))
            return dateText(*moment, shortDate ? QStringLiteral("m/d/yyyy") : pattern);
    }
    if (pattern.contains(QLatin1Char('@')) || pattern.contains(QLatin1Char('&')))
        return placeholders(value.toString(), pattern);
    // Stored digits (a Social Security or telephone number) go by position, so leading zeros
    // stay; any other text comes back as it is.
    if (value.typeId() != QMetaType::Double && isDigitPattern(pattern))
        return basTovaro::fillDigitPattern(value.toString(), pattern);
    if (numeric && (pattern.contains(QLatin1Char('0')) || pattern.contains(QLatin1Char('#'))))
        return number(value.toDouble(), pattern);
    return value.toString();
}

std::optional<qint64> dateDiff(const QString& interval, const StoredDate::Moment& from, const StoredDate::Moment& to)
{
    const QString unit = interval.toLower();
    const QDate a = from.date();
    const QDate b = to.date();
    const qint64 days = a.daysTo(b);
    // Seconds on one continuous scale from the Julian day number, with fractions of a second
    // dropped.
    auto secondsOf = [](const StoredDate::Moment& m) { return m.date().toJulianDay() * 86400 + m.time().msecsSinceStartOfDay() / 1000; };
    // Rounds down for negative numbers as well: -1 by 60 gives -1, where plain division gives 0
    // and would merge the units on both sides of zero.
    auto floorDiv = [](qint64 x, qint64 d) { return x >= 0 ? x / d : -((-x + d - 1) / d); };
    if (unit == QLatin1String("yyyy"))
        return b.year() - a.year();
    // Quarters are numbered through the years: from 2023-12-31 to 2024-01-01 is 8096 - 8095 = 1,
    // although one day has passed.
    if (unit == QLatin1String("q"))
        return (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    if (unit == QLatin1String("m"))
        return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    if (unit == QLatin1String("d") || unit == QLatin1String("y"))
        return days;
    // Whole spans of seven days, whatever the weekday; "ww" below depends on the weekday instead.
    if (unit == QLatin1String("w"))
        return days / 7;
    if (unit == QLatin1String("ww")) // Sundays crossed
        return (days + a.dayOfWeek() % 7 - b.dayOfWeek() % 7) / 7;
    // Each moment is cut to its unit before subtracting, so 10:59 to 11:01 is one hour.
    if (unit == QLatin1String("h"))
        return floorDiv(secondsOf(to), 3600) - floorDiv(secondsOf(from), 3600);
    if (unit == QLatin1String("n"))
        return floorDiv(secondsOf(to), 60) - floorDiv(secondsOf(from), 60);
    if (unit == QLatin1String("s"))
        return secondsOf(to) - secondsOf(from);
    return std::nullopt;
}

} // namespace JetFormat
