#include "db/SqlText.h"

#include <sqlite3.h>

namespace SqlText {

namespace {

// The number written with exactly `digits` digits from `at`, or -1.
template <typename Char>
int number(const Char* at, int digits)
{
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        if (at[i] < '0' || at[i] > '9')
            return -1;
        value = value * 10 + (at[i] - '0');
    }
    return value;
}

// By position, as the forms are fixed: cheaper than a format parser, which shows when a
// column of a hundred thousand rows is read.
template <typename Char>
std::optional<Moment> parseFixed(const Char* at, qsizetype size)
{
    if ((size != 10 && size != 19) || at[4] != '-' || at[7] != '-')
        return std::nullopt;
    Moment moment{QDate(number(at, 4), number(at + 5, 2), number(at + 8, 2)), QTime(0, 0)};
    if (number(at, 4) < 0 || !moment.date.isValid())
        return std::nullopt;
    if (size == 19) {
        if (at[10] != ' ' || at[13] != ':' || at[16] != ':')
            return std::nullopt;
        moment.time = QTime(number(at + 11, 2), number(at + 14, 2), number(at + 17, 2));
        if (!moment.time.isValid())
            return std::nullopt;
    }
    return moment;
}

QString padded(int value, int digits)
{
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString isoDate(const QDate& date)
{
    return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) + QLatin1Char('-')
        + padded(date.day(), 2);
}

QString isoDateTime(const QDateTime& moment)
{
    const QTime time = moment.time();
    if (time == QTime(0, 0))
        return isoDate(moment.date());
    return isoDate(moment.date()) + QLatin1Char(' ') + padded(time.hour(), 2) + QLatin1Char(':')
        + padded(time.minute(), 2) + QLatin1Char(':') + padded(time.second(), 2);
}

std::optional<Moment> parseIso(QStringView text)
{
    return parseFixed(text.utf16(), text.size());
}

std::optional<Moment> parseIso(QByteArrayView utf8)
{
    return parseFixed(utf8.data(), utf8.size());
}

QDateTime parseIsoDateTime(const QString& text)
{
    const std::optional<Moment> moment = parseIso(text);
    return moment ? QDateTime(moment->date, moment->time) : QDateTime();
}

bool isBlank(const QString& sqlTail)
{
    int i = 0;
    const int n = int(sqlTail.size());
    while (i < n) {
        if (sqlTail[i].isSpace() || sqlTail[i] == QLatin1Char(';')) {
            ++i;
        } else if (sqlTail.mid(i, 2) == QLatin1String("--")) {
            const int end = int(sqlTail.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? n : end + 1;
        } else if (sqlTail.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(sqlTail.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool isOneStatement(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    // The statement ends at the first ";" before which SQLite reads a complete one.
    for (qsizetype end = text.indexOf(';'); end >= 0; end = text.indexOf(';', end + 1)) {
        if (sqlite3_complete(text.left(end + 1).constData()))
            return !isBlank(QString::fromUtf8(text.left(end))) && isBlank(QString::fromUtf8(text.mid(end + 1)));
    }
    return !isBlank(sql) && sqlite3_complete((text + ';').constData());
}

} // namespace SqlText
