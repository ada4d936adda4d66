/*
 * Turns loosely typed values into numbers and truth values, throwing instead of guessing. The
 * numeric conversions all go through toNumber, which rejects Null and whatever is not a finite
 * number; the callers then add rounding and range checks. The word readers return an empty
 * optional for unknown text, so the caller decides what comes next.
 */
#include "Convert.h"

#include "TovaroError.h"

#include <cmath>
#include <limits>

namespace Convert {

namespace {

double toNumber(const QVariant& value)
{
    // An invalid variant would also fail the conversion below, but as a type mismatch instead of
    // error 94.
    if (value.isNull())
        throw TovaroError(94, QStringLiteral("Invalid use of Null"));
    bool ok = false;
    // Text is read in the C locale whatever the user's: "1.5" is a number, "1,5" a type mismatch.
    const double number = value.typeId() == QMetaType::QString
        ? value.toString().trimmed().toDouble(&ok)
        : value.toDouble(&ok);
    // Text such as "nan" or "inf" reads as a double but is no number.
    if (!ok || !std::isfinite(number))
        throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    return number;
}

int toWhole(const QVariant& value, double lowest, double highest)
{
    // Rounding comes before the range check: for toInteger 32767.4 gives 32767, while 32767.5
    // becomes 32768 and overflows.
    const double whole = std::nearbyint(toNumber(value));
    if (whole < lowest || whole > highest)
        throw TovaroError(TovaroErrorNumber::Overflow, QStringLiteral("Overflow"));
    return int(whole);
}

// The one word or the other, in any case, blanks around it allowed.
std::optional<bool> either(const QString& text, QLatin1String yes, QLatin1String no)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(yes, Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(no, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace

int toLong(const QVariant& value)
{
    return toWhole(value, -2147483648.0, 2147483647.0);
}

int toInteger(const QVariant& value)
{
    return toWhole(value, -32768.0, 32767.0);
}

double toDouble(const QVariant& value)
{
    return toNumber(value);
}

float toSingle(const QVariant& value)
{
    const double number = toNumber(value);
    // Checked before the cast, whose result is undefined for a double beyond float's range.
    if (std::abs(number) > double(std::numeric_limits<float>::max()))
        throw TovaroError(TovaroErrorNumber::Overflow, QStringLiteral("Overflow"));
    return float(number);
}

bool toBoolean(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (const std::optional<bool> word = truthWord(value.toString()))
        return *word;
    // Nothing is rounded, so 0.4 is True; "Yes" is no number and throws.
    return toNumber(value) != 0;
}

bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<bool> truthWord(const QString& text)
{
    return either(text, QLatin1String("True"), QLatin1String("False"));
}

std::optional<bool> yesNoWord(const QString& text)
{
    // Tests whether a word was found, not its value, so "No" returns false here.
    if (const std::optional<bool> word = either(text, QLatin1String("Yes"), QLatin1String("No")))
        return word;
    return truthWord(text);
}

} // namespace Convert
