#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Value-to-text conversions shared by the binding routines, the grids, the chooser and the
// reports. None of them fails.
namespace basTovaro {

// The value as text: empty for Null, "True"/"False" for Yes/No, numbers without trailing
// zeros, dates as "M/d/yyyy" (with " h:mm:ss AM" when they carry a time).
QString NullToString(const QVariant& Value);

// The one rule for dates on screen: a box that a date is typed or picked in shows it
// "mm/dd/yyyy", each part in its places; a date that is only read (grids, lists, the card,
// messages) shows "m/d/yyyy", as NullToString writes it.
inline const QString DateBoxFormat = QStringLiteral("MM/dd/yyyy");

// A date value as a date box shows it: "mm/dd/yyyy".
QString FormatDate(const QVariant& Value);

// The Social Security number stored for a person who has none; shown blank.
inline const QString NoSocialSecurityNumber = QStringLiteral("000000000");

// How FormatValue shows the values of a field.
enum class ValueFormat { Plain, SocialSecurityNumber, PhoneNumber, YesNo };
ValueFormat FormatOf(const QString& FieldName);

// The display text of a field's value: line breaks become blanks; Social Security and
// telephone numbers take their pattern by digit position (leading zeros stay), the Social
// Security number "000000000", which stands for none, blank; Yes/No flags read "Yes" or "No".
QString FormatValue(const QString& FieldName, const QString& Value);
QString FormatValue(ValueFormat Format, const QString& Value);
// FormatValue of a Social Security or telephone number held as ASCII digits, written from `out`,
// which has room for Text.size() + NumberPatternExtra bytes; returns the end, or null when Text
// holds anything but digits (FormatValue shows it as it is).
inline constexpr qsizetype NumberPatternExtra = 4;
char* FormatNumber(ValueFormat Format, QByteArrayView Text, char* out);

// 10 characters as "(&&&) &&&-&&&&", 7 as "(   ) &&&-&&&&"; any other length unchanged.
QString FormatPhoneNumber(const QString& Digits);

// 9 characters as "&&&-&&-&&&&"; any other length unchanged.
QString FormatSSN(const QString& Digits);

// Places the digits from the right into the pattern's "#" places; places without a digit
// stay empty, digits beyond the places go into the leftmost place, and the pattern's other
// characters always show. The digits are placed as they stand, so leading zeros are kept.
QString fillDigitPattern(const QString& digits, QStringView pattern);

// The text without "-", " ", "(" and ")": a typed telephone number as stored.
QString StripPhoneNumber(const QString& Text);

} // namespace basTovaro
