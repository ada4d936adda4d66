#pragma once

#include <QDate>

class Connection;

// How the statistical reports read the rows of a table in a range of dates.
namespace DateRange {

// Through the date index SQLite reads each row of a range with a lookup in the table, which
// costs about eight times a straight read of it: true when the range from `start` to `end`
// holds more than an eighth of the days of `table` (its rows taken as spread evenly), so that
// the table is better read straight through. Throws TovaroError when the table cannot be read.
bool readsWholeTable(Connection& connection, const QString& table, const QString& dateField, const QDate& start,
                     const QDate& end);

} // namespace DateRange
