#pragma once

#include "db/ProgramSql.h"

#include <QDate>
#include <QString>

class Connection;

// How the statistical reports read the rows of a table in a range of dates.
namespace DateRange {

// The column `table`.`dateField` as a condition on the range from `start` to `end` should name
// it. Through the date index SQLite reads each row of a range with a lookup in the table, which
// costs about eight times a straight read of it: when the range holds more than an eighth of
// the days of the table (its rows taken as spread evenly), the column has a unary plus, which
// keeps SQLite off the index, and the condition reads the whole table.
struct Column {
    ProgramSql name;
    bool wholeTable = false;
};
// Throws TovaroError when the table cannot be read.
Column dateColumn(Connection& connection, const QString& table, const QString& dateField, const QDate& start,
                  const QDate& end);

} // namespace DateRange
