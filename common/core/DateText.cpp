#include "DateText.h"

namespace DateText {

namespace {

// Read by hand rather than with a format parser: a sort reads a column of dates with it, and a
// format parser takes microseconds for each.
class Cursor {
public:
    explicit Cursor(QStringView text)
        : m_text(text.trimmed())
    {
    }

    bool atEnd() const { return m_at == m_text.size(); }
    QChar next() const { return atEnd() ? QChar() : m_text[m_at]; }

    bool take(QChar c)
    {
        if (next() != c)
            return false;
        ++m_at;
        return true;
    }

    // The digits that follow, up to the next other character.
    qsizetype digitsAhead() const
    {
        qsizetype count = 0;
        while (m_at + count < m_text.size() && isDigit(m_text[m_at + count]))
            ++count;
        return count;
    }

    // The number written with the `least` to `most` digits that follow, up to the next other
    // character; -1 when there are fewer or more.
    int number(qsizetype least, qsizetype most)
    {
        const qsizetype count = digitsAhead();
        return count < least || count > most ? -1 : digits(count);
    }

    // The number written with the next `count` characters, which are digits.
    int digits(qsizetype count)
    {
        int value = 0;
        for (qsizetype i = 0; i < count; ++i)
            value = value * 10 + (m_text[m_at++].unicode() - '0');
        return value;
    }

    bool takeBlanks()
    {
        const qsizetype from = m_at;
        while (!atEnd() && m_text[m_at] == QLatin1Char(' '))
            ++m_at;
        return m_at > from;
    }

    // "AM" or "PM" without regard to case: 0 for AM, 12 for PM, -1 for anything else.
    int takeHalfOfDay()
    {
        const QStringView rest = m_text.mid(m_at);
        if (rest.size() != 2 || rest[1].toUpper() != QLatin1Char('M'))
            return -1;
        const QChar half = rest[0].toUpper();
        if (half != QLatin1Char('A') && half != QLatin1Char('P'))
            return -1;
        m_at += 2;
        return half == QLatin1Char('A') ? 0 : 12;
    }

private:
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

    QStringView m_text;
    qsizetype m_at = 0;
};

// QDate takes a negative year, for a year before Christ.
QDate makeDate(int year, int month, int day)
{
    return year < 0 ? QDate() : QDate(year, month, day);
}

QDate readDate(Cursor& at, bool& iso)
{
    const qsizetype leading = at.digitsAhead();
    if (leading == 8) {
        const int month = at.digits(2);
        const int day = at.digits(2);
        return makeDate(at.digits(4), month, day);
    }
    if (leading == 4) {
        const int year = at.number(4, 4);
        if (!at.take(QLatin1Char('-')))
            return {};
        const int month = at.number(1, 2);
        if (!at.take(QLatin1Char('-')))
            return {};
        iso = true;
        return makeDate(year, month, at.number(1, 2));
    }
    const int month = at.number(1, 2);
    const QChar separator = at.next();
    if (month < 0 || (separator != QLatin1Char('/') && separator != QLatin1Char('-')))
        return {};
    at.take(separator);
    const int day = at.number(1, 2);
    if (day < 0 || !at.take(separator))
        return {};
    return makeDate(at.number(4, 4), month, day);
}

QTime readTime(Cursor& at)
{
    int hour = at.number(1, 2);
    if (hour < 0 || !at.take(QLatin1Char(':')))
        return {};
    const int minute = at.number(2, 2);
    const int second = at.take(QLatin1Char(':')) ? at.number(2, 2) : 0;
    if (minute < 0 || second < 0)
        return {};
    if (at.takeBlanks()) {
        const int half = at.takeHalfOfDay();
        if (half < 0 || hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + half;
    }
    return QTime(hour, minute, second);
}

} // namespace

Reading read(QStringView text)
{
    Cursor at(text);
    bool iso = false;
    const QDate date = readDate(at, iso);
    if (!date.isValid())
        return {};
    if (at.atEnd())
        return {date, QTime()};
    if (!at.takeBlanks() && !(iso && at.take(QLatin1Char('T'))))
        return {};
    const QTime time = readTime(at);
    if (!time.isValid() || !at.atEnd())
        return {};
    return {date, time};
}

QDate date(QStringView text)
{
    const Reading reading = read(text);
    return reading.hasTime() ? QDate() : reading.date;
}

QString refusal()
{
    return QStringLiteral(" is not a valid date. Type the date as month/day/year, for example 3/7/1961.");
}

} // namespace DateText
