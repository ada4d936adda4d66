// Checking entered values against their columns and writing them, by the column's ADO type.
#include "basDatabase.h"

#include "core/Convert.h"
#include "core/DateText.h"
#include "core/ErrorTraps.h"
#include "core/Money.h"
#include "core/TovaroError.h"
#include "db/Recordset.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace basDatabase {

namespace {

enum class Kind { WholeNumber, Number, Date, Boolean, Text, Binary, Other };

Kind kindOf(int adoType)
{
    switch (adoType) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21:
        return Kind::WholeNumber;
    case 4: case 5: case 6: case 14: case 131:
        return Kind::Number;
    case 7: case 133:
        return Kind::Date;
    case 11:
        return Kind::Boolean;
    case 129: case 130: case 200: case 201: case 202: case 203:
        return Kind::Text;
    case 205:
        return Kind::Binary;
    default:
        return Kind::Other;
    }
}

// The width that FieldIsValid checks: the fixed- and variable-length text types, not memo.
bool hasWidth(int adoType)
{
    return adoType == 129 || adoType == 130 || adoType == 200 || adoType == 202;
}

// Digits with an optional sign and decimal point, blanks around them allowed. Digits beyond the
// range of a double read as infinite.
std::optional<double> numberFrom(const QVariant& value)
{
    if (Convert::isNumberType(value))
        return value.toDouble();
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QString text = value.toString();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double read = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read))
        return text.contains(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    return read;
}

struct Range {
    double lowest;
    double highest;
    const char* text; // as the message names it
};

// The values a number column holds; nothing for the types that hold any finite number.
std::optional<Range> rangeOf(int adoType)
{
    switch (adoType) {
    case 2: return Range{-32768.0, 32767.0, "-32768 to 32767"};
    case 3: return Range{-2147483648.0, 2147483647.0, "-2147483648 to 2147483647"};
    case 16: return Range{-128.0, 127.0, "-128 to 127"};
    case 17: return Range{0.0, 255.0, "0 to 255"};
    case 18: return Range{0.0, 65535.0, "0 to 65535"};
    case 19: return Range{0.0, 4294967295.0, "0 to 4294967295"};
    // The largest doubles below 2^63, so that the rounded value converts to 64 bits.
    case 20: return Range{-9223372036854774784.0, 9223372036854774784.0,
                          "-9223372036854775808 to 9223372036854775807"};
    case 21: return Range{0.0, 9223372036854774784.0, "0 to 9223372036854775807"};
    default: return std::nullopt;
    }
}

// An entered number as its column stores it: a whole number for a whole-number column, within
// the column's range. FieldIsValid and UpdateDataField both ask here, so that what passes the
// check can be written.
struct NumberEntry {
    QVariant stored;
    long errorNumber = 0; // TypeMismatch or Overflow when the entry cannot be stored
    QString message;      // FieldIsValid's reason
};

// Money is read by its own rule: whole cents, never below zero.
NumberEntry moneyEntry(const QVariant& value)
{
    const Money::Reading reading = Money::read(value.toString());
    switch (reading.status) {
    case Money::Reading::Status::Amount:
        // Whole cents, so that the value stored is the amount entered to the cent.
        return {QVariant(double(reading.cents) / 100.0), 0, QString()};
    case Money::Reading::Status::TooLarge:
        return {QVariant(), TovaroErrorNumber::Overflow, Money::refusal(reading)};
    default:
        return {QVariant(), TovaroErrorNumber::TypeMismatch, Money::refusal(reading)};
    }
}

NumberEntry numberEntry(const QVariant& value, int adoType)
{
    if (adoType == int(AdoType::Currency))
        return moneyEntry(value);
    const std::optional<double> number = numberFrom(value);
    if (!number)
        return {QVariant(), TovaroErrorNumber::TypeMismatch, QStringLiteral(" must be numeric.")};
    const bool whole = kindOf(adoType) == Kind::WholeNumber;
    if (whole && std::isfinite(*number) && *number != std::trunc(*number))
        return {QVariant(), TovaroErrorNumber::TypeMismatch, QStringLiteral(" must be a whole number.")};
    const double stored = *number;
    const std::optional<Range> range = rangeOf(adoType);
    const bool fits = range ? stored >= range->lowest && stored <= range->highest : std::isfinite(stored);
    if (!fits)
        return {QVariant(), TovaroErrorNumber::Overflow,
                range ? QStringLiteral(" must be a number from %1.").arg(QLatin1String(range->text))
                      : QStringLiteral(" is too large a number.")};
    return {whole ? QVariant(qlonglong(stored)) : QVariant(stored), 0, QString()};
}

// A date as DateText reads it; a QDate stays a date, and a value with a time of day becomes a
// QDateTime.
std::optional<QVariant> dateFrom(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value;
    const DateText::Reading reading = DateText::read(value.toString());
    if (!reading.isDate())
        return std::nullopt;
    return reading.hasTime() ? QVariant(QDateTime(reading.date, reading.time)) : QVariant(reading.date);
}

[[noreturn]] void typeMismatch()
{
    throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

double requireNumber(const QVariant& value)
{
    const std::optional<double> number = numberFrom(value);
    if (!number)
        typeMismatch();
    return *number;
}

QVariant storedNumber(const QVariant& value, int adoType)
{
    const NumberEntry entry = numberEntry(value, adoType);
    if (entry.errorNumber == TovaroErrorNumber::Overflow)
        throw TovaroError(TovaroErrorNumber::Overflow, QStringLiteral("Overflow"));
    if (entry.errorNumber != 0)
        typeMismatch();
    return entry.stored;
}

QVariant booleanFrom(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value;
    if (const std::optional<bool> word = Convert::truthWord(value.toString()))
        return *word;
    return requireNumber(value) != 0;
}

bool isEmptyValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().isEmpty();
    return value.toString().isEmpty();
}

} // namespace

bool FieldIsValid(const Field& field, const QVariant& Value, QString& Message)
{
    Message.clear();
    return reportErrors(QStringLiteral("basDatabase.FieldIsValid"), false, [&] {
        const int type = field.type();
        switch (kindOf(type)) {
        case Kind::WholeNumber:
        case Kind::Number:
            Message = numberEntry(Value, type).message;
            if (!Message.isEmpty())
                return false;
            break;
        case Kind::Date:
            if (!dateFrom(Value)) {
                Message = DateText::refusal();
                return false;
            }
            break;
        default:
            if (hasWidth(type)) {
                const int width = field.definedSize();
                const qsizetype length = Value.toString().size();
                if (field.name() == QLatin1String("SocialSecurityNumber")) {
                    // Nine digits in a column of width 11.
                    if (length != width - 2) {
                        Message = QStringLiteral(" must be %1 characters.").arg(width - 2);
                        return false;
                    }
                } else if (length > width) {
                    Message = QStringLiteral(" cannot exceed %1 characters.").arg(width);
                    return false;
                }
            }
        }
        if (field.attributes() < AdoAttribute::IsNullable && Value.toString().trimmed().isEmpty()) {
            Message = QStringLiteral(" cannot be empty.");
            return false;
        }
        return true;
    });
}

bool UpdateDataField(Field& field, const QVariant& Value)
{
    return reportErrors(QStringLiteral("basDatabase.UpdateDataField"), false, [&] {
        const int type = field.type();
        switch (kindOf(type)) {
        case Kind::WholeNumber:
        case Kind::Number:
            field.setValue(isEmptyValue(Value) ? QVariant() : storedNumber(Value, type));
            return true;
        case Kind::Binary:
            field.setValue(isEmptyValue(Value) ? QVariant() : Value);
            return true;
        case Kind::Date:
            if (isEmptyValue(Value)) {
                field.setValue(QVariant());
            } else {
                const std::optional<QVariant> date = dateFrom(Value);
                if (!date)
                    typeMismatch();
                field.setValue(*date);
            }
            return true;
        case Kind::Boolean:
            field.setValue(booleanFrom(Value));
            return true;
        case Kind::Text: {
            // An emptied text is stored as an empty text, never as Null.
            const QString text = Value.toString();
            field.setValue(Value.isNull() ? QVariant() : QVariant(text.isNull() ? QStringLiteral("") : text));
            return true;
        }
        case Kind::Other:
            return false;
        }
        return false;
    });
}

} // namespace basDatabase
