#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// Amounts of money as the program takes them from the user and shows them: whole cents, never
// below zero. Every money entry is read here (the payment, income and expense boxes and the
// quick-entry cells reach it through the field check and the field write), so that what one
// entry refuses no other stores; and every amount is shown here, in windows, grids, reports and
// files, so that a stored amount reads the same wherever it is shown.
namespace Money {

// The most an amount may be: every cent up to it survives being stored as a currency value.
constexpr qint64 MaximumCents = 9'999'999'999'999;
// A currency column keeps four decimals: amounts are counted in ten-thousandths of a dollar.
constexpr qint64 UnitsPerCent = 100;

struct Reading {
    enum class Status {
        Amount,          // an amount that may be stored
        NotANumber,      // "abc", "1e9", "$12,34"
        Negative,        // a minus sign: "-25", "$-5", "-$25.00"
        FractionOfACent, // "12.345"
        TooLarge,        // beyond MaximumCents
    };
    Status status = Status::NotANumber;
    // The amount in cents, below zero for a negative one, rounded half away from zero when it
    // has more decimals; 0 when it is no number or too large.
    qint64 cents = 0;
    // The same amount in ten-thousandths of a dollar, rounded half away from zero past the
    // fourth decimal: what a currency column would keep of it.
    qint64 units = 0;

    // A number of whole cents, whether or not it may be stored.
    bool wholeCents() const { return status == Status::Amount || status == Status::Negative; }
    // A number within the largest amount, whether or not it may be stored.
    bool number() const { return wholeCents() || status == Status::FractionOfACent; }
};

// Reads an entered text: digits with at most one point, optionally a "$" and one sign before
// the digits, "," between groups of three digits, and blanks around it ("$1,234.50", "1234.5",
// ".5", "+3"). Zeros after the cents do not count as a third decimal ("12.340").
Reading read(const QString& text);

// What follows the field's caption when an entry is refused, beginning with a blank
// (" must be numeric."); empty for an amount that may be stored.
QString refusal(const Reading& reading);

// A stored amount (a currency column's number, or a text that reads as one) in ten-thousandths
// of a dollar; nothing for Null, any other text, or an amount beyond what the units can count.
// Every stored amount that is added up (a report's total, a statistic) is read here: one that
// is not an amount is shown as stored (shown()) and left out, and the report names it
// (UnreadValues).
std::optional<qint64> units(const QVariant& stored);
// The same for a stored number.
std::optional<qint64> units(double stored);

// The amount of ten-thousandths as the program shows money: "$1,234.50", "-$5.00", and the third
// and fourth decimals only where they are not zero ("$12.345", "-$0.005"): an amount an earlier
// version stored with a fraction of a cent is shown as it is kept.
QString shown(qint64 units);
// A stored amount as shown(units) shows it; empty for Null; a text that is no amount, or an
// amount beyond the units, as it stands ("abc", "1e9"), the latter with "$" and two decimals.
QString shown(const QVariant& stored);

// The amount of ten-thousandths as a file for another program holds it and as SQL reads it: a
// plain number with "." and no grouping, without trailing zeros ("1234.5", "-5", "0").
QString plain(qint64 units);

} // namespace Money
