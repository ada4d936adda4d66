/*
 * Turns typed or stored amounts into integers and those integers back into text. read() parses a
 * text into cents and ten-thousandths of a dollar with a status, which refusal() words for the
 * user. units() brings a stored number or text to ten-thousandths, using read() for text, and
 * shown() and plain() write them out through composed(). The size checks in read() and units()
 * must come before the multiplications they protect from overflow.
 */
#include "Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace Money {

namespace {

// More digits before the point than this would overflow the cents, and no amount has them.
constexpr qsizetype MaximumWholeDigits = 16;

// Beyond this many dollars a stored number has no exact count of ten-thousandths.
constexpr double MaximumUnitsDollars = 9e14;

// Fixed to US English so that grouping and the point do not follow the user's own locale.
const QLocale& us()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Leading digits of a decimal fraction, as a number of `places` places, rounded half up at the
// next place.
qint64 fractionPlaces(const QString& fraction, int places)
{
    qint64 value = fraction.left(places).leftJustified(places, QLatin1Char('0')).toLongLong();
    // May carry into the next whole unit: "995" at two places gives 99, then 100, which the caller
    // adds to the cents as a full dollar.
    if (fraction.size() > places && fraction.at(places) >= QLatin1Char('5'))
        ++value;
    return value;
}

// The ten-thousandths as a sign, the dollars, and the decimals: two, or more where not zero.
QString composed(qint64 units, bool grouped)
{
    const qint64 amount = qAbs(units);
    QString fraction = QString::number(amount % (100 * UnitsPerCent)).rightJustified(4, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const qint64 dollars = amount / (100 * UnitsPerCent);
    // The sign comes from the units, since -50 has 0 dollars and would otherwise lose it:
    // "-0.005".
    return (units < 0 ? QStringLiteral("-") : QString())
           + (grouped ? us().toString(dollars) : QString::number(dollars)) + QLatin1Char('.') + fraction;
}

} // namespace

Reading read(const QString& text)
{
    static const QRegularExpression money(QStringLiteral(
        "^\\s*([+-]?)\\s*\\$?\\s*([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch match = money.match(text);
    const QString whole = match.captured(3).remove(QLatin1Char(','));
    QString fraction = match.captured(4);
    const bool signedTwice = !match.captured(1).isEmpty() && !match.captured(2).isEmpty();
    // Tested before the trailing zeros are cut, so ".0" is zero while "." or "$" alone is no
    // number.
    if (!match.hasMatch() || signedTwice || (whole.isEmpty() && fraction.isEmpty()))
        return {};
    const bool negative = (match.captured(1) + match.captured(2)) == QLatin1String("-");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QStringView significant(whole);
    while (significant.startsWith(QLatin1Char('0')))
        significant = significant.mid(1);
    if (significant.size() > MaximumWholeDigits)
        return {Reading::Status::TooLarge, 0};
    const qint64 dollars = significant.toLongLong();
    const qint64 cents = dollars * 100 + fractionPlaces(fraction, 2);
    // Sixteen digits of dollars still fit as cents, but not as ten-thousandths, so this limit has
    // to hold before the units are computed.
    if (cents > MaximumCents)
        return {Reading::Status::TooLarge, 0};
    const qint64 units = dollars * 100 * UnitsPerCent + fractionPlaces(fraction, 4);
    const qint64 sign = negative ? -1 : 1;
    // Asked before the sign, so "-12.345" is a fraction of a cent, with -1235 cents and -123450
    // units.
    if (fraction.size() > 2)
        return {Reading::Status::FractionOfACent, sign * cents, sign * units};
    if (negative)
        return {Reading::Status::Negative, -cents, -units};
    return {Reading::Status::Amount, cents, units};
}

QString refusal(const Reading& reading)
{
    switch (reading.status) {
    case Reading::Status::Amount:
        return {};
    case Reading::Status::NotANumber:
        return QStringLiteral(" must be numeric.");
    case Reading::Status::Negative:
        return QStringLiteral(" cannot be negative.");
    case Reading::Status::FractionOfACent:
        return QStringLiteral(" cannot have more than two decimal places.");
    case Reading::Status::TooLarge:
        return QStringLiteral(" cannot be more than %1.").arg(shown(MaximumCents * UnitsPerCent));
    }
    return {};
}

std::optional<qint64> units(double stored)
{
    // Written as a negated comparison so that NaN is turned away too; below the limit the product
    // stays under 9e18, which a qint64 holds.
    if (!(std::abs(stored) < MaximumUnitsDollars))
        return std::nullopt;
    return std::llround(stored * double(100 * UnitsPerCent));
}

std::optional<qint64> units(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return units(stored.toDouble());
    case QMetaType::QString:
        // Negative amounts and fractions of a cent count here, although refusal() has a reason
        // against both as entries.
        if (const Reading reading = read(stored.toString()); reading.number())
            return reading.units;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString shown(qint64 units)
{
    QString text = composed(units, true);
    return text.insert(units < 0 ? 1 : 0, QLatin1Char('$'));
}

QString shown(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    if (const std::optional<qint64> amount = units(stored))
        return shown(*amount);
    if (stored.typeId() != QMetaType::Double)
        return stored.toString();
    // Another program's number beyond any amount: the same form, to the cent.
    const double amount = stored.toDouble();
    return (amount < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + us().toString(std::abs(amount), 'f', 2);
}

QString plain(qint64 units)
{
    QString text = composed(units, false);
    // The point stops the loop, so "100.00" loses its decimals but keeps the zeros of 100.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace Money
