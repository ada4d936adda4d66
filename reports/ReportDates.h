#pragma once

#include "db/ProgramSql.h"

#include <QDate>
#include <QString>

// The dates a report is given (text in the form m/d/yyyy, as the criteria dialogs deliver
// them) and what the reports make of them.
namespace ReportDates {

// The date of `text`; throws TovaroError naming the property `name` when it is no date.
QDate Parse(const QString& text, const QString& name);

// The date as the reports' date line shows it, "dd-mmm-yy": 01-Mar-12.
QString Short(const QDate& date);

// The date line of the statistical and history reports: "For Dates: 01-Mar-12  To  31-Mar-12".
QString ForDates(const QDate& start, const QDate& end);

// Jet condition: the date in `column` lies from `start` to `end`, each taken as a whole day, so
// that a value stored with a time of day on the last day belongs to the range. Every report
// selects its dates with it, so that two reports over the same days agree.
ProgramSql InRange(const ProgramSql& column, const QDate& start, const QDate& end);
// Jet condition: the date in `column` is on or before the whole day `end`; an empty text is no
// date.
ProgramSql ByEndOf(const ProgramSql& column, const QDate& end);

// Jet condition: the person whose birth date is the column `birthDate` is at least `years`
// old, in completed years, on `reference`; Null without a birth date, false for one after
// `reference` when `years` is 0. A birthday on 29 February comes on 1 March in other years.
// A compare of the stored dates, so that it costs little over many rows.
ProgramSql AgeAtLeast(const ProgramSql& birthDate, int years, const QDate& reference);

} // namespace ReportDates
