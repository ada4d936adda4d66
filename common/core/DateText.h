#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

// Dates as the program reads them from text: typed into a date box, a grid cell or a criterion,
// or written by the program for the user. Every such text is read here, so that what one entry
// takes no other refuses, and none stores a date other than the one it shows. A date the file
// stores is read by StoredDate.
namespace DateText {

struct Reading {
    QDate date; // invalid when the text is no date
    QTime time; // invalid when the text gives no time of day

    bool isDate() const { return date.isValid(); }
    bool hasTime() const { return time.isValid(); }
};

// Reads month, day and year separated by "/" or "-" (the same both times), the month and the
// day of one or two digits and the year of four ("3/5/2011", "03-05-2011"); the same eight
// digits without separators, as a date box is typed ("03052011"); or year, month and day
// ("2011-03-05"). A time of day may follow after a blank, or after a "T" in the last form:
// hours and minutes, then seconds if any, then "AM" or "PM" if any ("3/5/2011 2:07 PM",
// "2011-03-05 14:07:09"). Blanks around the text do not count. Anything else is no date: a
// day the month lacks, a year of two digits, letters, digits other than 0 to 9.
Reading read(QStringView text);

// The date of a text that holds a date and no time of day; an invalid date otherwise.
QDate date(QStringView text);

// What follows an entry's caption when its text is no date, beginning with a blank: that it is
// none, and the form to type.
QString refusal();

} // namespace DateText
