#include "core/StoredDate.h"

namespace StoredDate {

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

// As QDate::isValid for a year of four digits, which costs more than the rest of a read.
bool isDay(int year, int month, int day)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= days[month - 1] + (month == 2 && leap);
}

template <typename Char>
std::optional<Moment> readFixed(const Char* at, qsizetype size)
{
    if (size < 10 || at[4] != '-' || at[7] != '-')
        return std::nullopt;
    Moment moment{number(at, 4), number(at + 5, 2), number(at + 8, 2)};
    if (!isDay(moment.year, moment.month, moment.day))
        return std::nullopt;
    if (size == 10)
        return moment;
    // The time of day: "HH:mm", then ":ss", then "." and the digits of a fraction.
    if (size < 16 || (at[10] != ' ' && at[10] != 'T') || at[13] != ':')
        return std::nullopt;
    moment.hour = number(at + 11, 2);
    moment.minute = number(at + 14, 2);
    if (size > 16) {
        if (size < 19 || at[16] != ':')
            return std::nullopt;
        moment.second = number(at + 17, 2);
        if (size > 19) {
            if (size == 20 || at[19] != '.')
                return std::nullopt;
            for (qsizetype i = 20; i < size; ++i)
                if (at[i] < '0' || at[i] > '9')
                    return std::nullopt;
        }
    }
    if (moment.hour < 0 || moment.hour > 23 || moment.minute < 0 || moment.minute > 59 || moment.second < 0
        || moment.second > 59)
        return std::nullopt;
    return moment;
}

} // namespace

std::optional<Moment> read(QByteArrayView utf8)
{
    return readFixed(utf8.data(), utf8.size());
}

std::optional<Moment> read(QStringView text)
{
    return readFixed(text.utf16(), text.size());
}

} // namespace StoredDate
