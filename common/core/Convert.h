#pragma once

#include <QVariant>
#include <optional>

// The conversions that values from the database, the settings and the designs go through
// when the code needs a number or a truth value. Each throws TovaroError: 94 for Null, 13 for
// a value that is no number (no truth value), 6 for a number out of range.
namespace Convert {

// A whole number of 32 bits; halves round to the even number.
int toLong(const QVariant& value);

// A whole number of 16 bits; halves round to the even number.
int toInteger(const QVariant& value);

// A number; text may have blanks around it ("nan" and "inf" are no number).
double toDouble(const QVariant& value);

// A number of single precision (as the label templates read their measures).
float toSingle(const QVariant& value);

// "True" or "False" in any case, or a number (0 is False, any other True).
bool toBoolean(const QVariant& value);

// A value held in one of the number types; a truth value is none.
bool isNumberType(const QVariant& value);

// The word "True" or "False" in any case, blanks around it allowed; nothing for other text.
// What else counts as a truth value differs by caller.
std::optional<bool> truthWord(const QString& text);

// The word "Yes" or "No", or "True" or "False", in any case, blanks around it allowed; nothing
// for other text.
std::optional<bool> yesNoWord(const QString& text);

} // namespace Convert
