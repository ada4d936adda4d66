#include "Money.h"

#include <QLocale>
#include <QRegularExpression>

namespace Money {

namespace {

// More digits before the point than this would overflow the cents, and no amount has them.
constexpr qsizetype MaximumWholeDigits = 16;

} // namespace

Reading read(const QString& text)
{
    static const QRegularExpression money(QStringLiteral(
        "^\\s*([+-]?)\\s*\\$?\\s*([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch match = money.match(text);
    const QString whole = match.captured(3).remove(QLatin1Char(','));
    QString fraction = match.captured(4);
    const bool signedTwice = !match.captured(1).isEmpty() && !match.captured(2).isEmpty();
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
    qint64 cents = significant.toLongLong() * 100 + fraction.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5'))
        ++cents;
    if (cents > MaximumCents)
        return {Reading::Status::TooLarge, 0};
    const qint64 sign = negative ? -1 : 1;
    if (fraction.size() > 2)
        return {Reading::Status::FractionOfACent, sign * cents};
    if (negative)
        return {Reading::Status::Negative, -cents};
    return {Reading::Status::Amount, cents};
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
        return QStringLiteral(" cannot be more than %1.").arg(show(MaximumCents));
    }
    return {};
}

QString show(qint64 cents)
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    const qint64 amount = qAbs(cents);
    const QString text = us.toString(amount / 100) + QLatin1Char('.')
                         + QString::number(amount % 100).rightJustified(2, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + text;
}

} // namespace Money
