#pragma once

#include <QString>
#include <QtGlobal>

// Amounts of money as the program takes them from the user and shows them: whole cents, never
// below zero. Every money entry is read here (the payment, income and expense boxes and the
// quick-entry cells reach it through the field check and the field write), so that what one
// entry refuses no other stores.
namespace Money {

// The most an amount may be: every cent up to it survives being stored as a currency value.
constexpr qint64 MaximumCents = 9'999'999'999'999;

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

    // A number of whole cents, whether or not it may be stored.
    bool wholeCents() const { return status == Status::Amount || status == Status::Negative; }
};

// Reads an entered text: digits with at most one point, optionally a "$" and one sign before
// the digits, "," between groups of three digits, and blanks around it ("$1,234.50", "1234.5",
// ".5", "+3"). Zeros after the cents do not count as a third decimal ("12.340").
Reading read(const QString& text);

// What follows the field's caption when an entry is refused, beginning with a blank
// (" must be numeric."); empty for an amount that may be stored.
QString refusal(const Reading& reading);

// The amount of cents as the program shows money: "$1,234.50", "-$5.00".
QString show(qint64 cents);

} // namespace Money
