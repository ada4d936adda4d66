/*
 * Turns run-time values into Jet SQL literals, or stops with a TovaroError that names the value
 * and the column. The work has two steps: canonical() picks a parser by the type code, which
 * rebuilds the value in one fixed spelling, and forField() then adds the quotes or "#" that the
 * type needs. The parsers hand bad input to refuse(), which does not return, so the code after it
 * may rely on the parsed value.
 */
#include "db/JetLiteral.h"

#include "core/Convert.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "core/TovaroError.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {

[[noreturn]] void refuse(const QString& value, const QString& column, const QString& wanted)
{
    throw TovaroError(TovaroErrorNumber::TypeMismatch,
                      QStringLiteral("The value \"%1\" is not %2, as %3 needs.")
                          .arg(value, wanted, column));
}

QString wholeNumber(const QString& value, const QString& column)
{
    // Once this pattern has matched, toLongLong() can fail only on a number outside 64 bits, which
    // is why that failure gets its own "too large" or "too small" message.
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = value.trimmed();
    if (!form.match(trimmed).hasMatch())
        refuse(value, column, QStringLiteral("a whole number"));
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    if (!ok)
        throw TovaroError(TovaroErrorNumber::TypeMismatch,
                          QStringLiteral("The value \"%1\" is too %2 for %3.")
                              .arg(value, trimmed.startsWith(QLatin1Char('-')) ? QStringLiteral("small")
                                                                              : QStringLiteral("large"),
                                   column));
    // Written again from the number, which drops a plus sign and leading zeros: "+007" becomes
    // "7".
    return QString::number(number);
}

// Read as every money box reads it, so that "$1,000" finds what a box stored from "$1,000"; a
// criterion may compare with a negative amount.
QString moneyAmount(const QString& value, const QString& column)
{
    const Money::Reading reading = Money::read(value);
    if (!reading.wholeCents())
        refuse(value, column, QStringLiteral("a number such as 12.50"));
    // The sign is kept apart because dividing by 100 loses it below one unit: -5 cents gives 0 and
    // 5, written "-0.05".
    const qint64 cents = std::abs(reading.cents);
    const QString sign = reading.cents < 0 ? QStringLiteral("-") : QString();
    if (cents % 100 == 0)
        return sign + QString::number(cents / 100);
    // The cents are padded to two digits, so 1205 gives "12.05" and not "12.5"; whole amounts have
    // left above, 100000 as "1000".
    return sign + QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString dateValue(const QString& value, const QString& column)
{
    const QDate date = DateText::date(value);
    if (!date.isValid())
        refuse(value, column, QStringLiteral("a date written mm/dd/yyyy"));
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// Words are tried before numbers. Any number but 0 counts as True, so "-1" gives "True".
QString booleanValue(const QString& value, const QString& column)
{
    if (const std::optional<bool> word = Convert::truthWord(value))
        return *word ? QStringLiteral("True") : QStringLiteral("False");
    bool ok = false;
    const qlonglong number = value.trimmed().toLongLong(&ok);
    if (!ok)
        refuse(value, column, QStringLiteral("True or False"));
    return number != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

bool JetLiteral::isDateType(const QString& typeCode)
{
    return typeCode == QLatin1String("Date") || typeCode == QLatin1String("Date/Time");
}

ProgramSql JetLiteral::text(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return ProgramSql::fromBuilder(QLatin1Char('\'') + doubled + QLatin1Char('\''));
}

ProgramSql JetLiteral::date(const QDate& value)
{
    return ProgramSql::fromBuilder(QLatin1Char('#') + value.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#'));
}

bool JetLiteral::isTextType(const QString& typeCode)
{
    return typeCode == QLatin1String("Text") || typeCode == QLatin1String("Memo")
        || typeCode == QLatin1String("File");
}

// Text leaves first, neither trimmed nor checked. Type codes are compared with regard to case, so
// "integer" matches no branch and ends in the throw below.
QString JetLiteral::canonical(const QString& typeCode, const QString& value, const QString& column)
{
    if (isTextType(typeCode))
        return value;
    if (typeCode == QLatin1String("Integer") || typeCode == QLatin1String("List"))
        return wholeNumber(value, column);
    if (typeCode == QLatin1String("Currency"))
        return moneyAmount(value, column);
    if (isDateType(typeCode))
        return dateValue(value, column);
    if (typeCode == QLatin1String("Boolean"))
        return booleanValue(value, column);
    throw TovaroError(TovaroErrorNumber::General,
                      QStringLiteral("%1 is not a field of the data dictionary, so the value "
                                     "\"%2\" cannot be placed in the statement.")
                          .arg(column, value));
}

ProgramSql JetLiteral::forField(const QString& typeCode, const QString& value, const QString& column)
{
    // Parsing comes first, so a value that does not fit its type throws before any SQL is built
    // from it.
    const QString plain = canonical(typeCode, value, column);
    if (isTextType(typeCode))
        return text(plain);
    if (isDateType(typeCode))
        return ProgramSql::fromBuilder(QLatin1Char('#') + plain + QLatin1Char('#'));
    // These types can stand bare because canonical() rebuilt them from a parsed value: only
    // digits, a sign, a point, or True and False remain.
    return ProgramSql::fromBuilder(plain);
}
