#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QStringView>
#include <QTime>
#include <optional>

// Dates as the file stores them. The program writes "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" for a
// time of day, so that text order is date order; files of earlier versions and of other programs
// may also hold a "T" before the time, a time without seconds, or a fraction of a second after
// them ("2011-03-05T14:07:09.000"). Every stored date is read here; a date typed by the user is
// read by DateText.
namespace StoredDate {

// A day that exists, and a time of day (midnight for a date alone; a fraction of a second is
// left out).
struct Moment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    QDate date() const { return QDate(year, month, day); }
    QTime time() const { return QTime(hour, minute, second); }
};

// The stored date of a text or of a cell's UTF-8 bytes; nothing for any other text: another
// order of the parts, a day the month lacks, a year before 1, blanks, or anything after the time.
// By position and without QDate's calendar, so that a million rows are read at little cost.
std::optional<Moment> read(QByteArrayView utf8);
std::optional<Moment> read(QStringView text);

} // namespace StoredDate
