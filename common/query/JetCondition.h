#pragma once

#include <QString>

// The SQL condition for one of the query wizard's condition phrases ("is equal to",
// "begins with", "is within 'x' days", ...; compared upper-cased) on a column whose values
// have the given dictionary type code. Values are placed through JetLiteral; a value that
// does not parse and a phrase that is not known throw TovaroError.
namespace JetCondition {

// How the two within conditions ("is within 'x' days") place their range of days.
enum class Within {
    Dates,       // between the date x days before today and today, as date literals
    DaysWhenRun, // x days or less before the day the statement runs, counted by DateDiff
};

QString text(const QString& column, const QString& typeCode, const QString& condition,
             const QString& value1, const QString& value2, Within within = Within::Dates);

} // namespace JetCondition
