// Checking entered values against their columns and writing them, by the column's ADO type.
#include "basDatabase.h"

#include "core/Convert.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"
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

// Digits with an optional sign and decimal point, blanks around them allowed.
std::optional<double> numberFrom(const QVariant& value)
{
    if (Convert::isNumberType(value))
        return value.toDouble();
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QString text = value.toString();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return QLocale::c().toDouble(text.trimmed());
}

// A date as the windows type it ("mm/dd/yyyy", also without leading zeros), optionally with a
// time, or in ISO form. A QDate stays a date; a value with a time becomes a QDateTime.
std::optional<QVariant> dateFrom(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value;
    const QString text = value.toString().trimmed();
    for (const char* format : {"M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return QVariant(date);
    }
    for (const char* format : {"M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy h:mm:ss AP",
                               "M/d/yyyy h:mm AP", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime moment = QLocale::c().toDateTime(text, QLatin1String(format));
        if (moment.isValid())
            return QVariant(moment);
    }
    return std::nullopt;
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

QVariant wholeNumber(const QVariant& value, int adoType)
{
    // Like the database: to the nearest whole number, halves to even.
    const double rounded = std::nearbyint(requireNumber(value));
    const double limit = adoType == 2 ? 32767.0 : adoType == 3 ? 2147483647.0 : 9.2e18;
    if (rounded > limit || rounded < -limit - 1)
        throw TovaroError(6, QStringLiteral("Overflow"));
    return QVariant(qlonglong(rounded));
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
    try {
        const int type = field.type();
        switch (kindOf(type)) {
        case Kind::WholeNumber:
        case Kind::Number:
            if (!numberFrom(Value)) {
                Message = QStringLiteral(" must be numeric.");
                return false;
            }
            break;
        case Kind::Date:
            if (!dateFrom(Value)) {
                Message = QStringLiteral(" is not a valid date.");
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
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("basDatabase.FieldIsValid"), e);
        return false;
    }
}

bool UpdateDataField(Field& field, const QVariant& Value)
{
    try {
        const int type = field.type();
        switch (kindOf(type)) {
        case Kind::WholeNumber:
            field.setValue(isEmptyValue(Value) ? QVariant() : wholeNumber(Value, type));
            return true;
        case Kind::Number:
            field.setValue(isEmptyValue(Value) ? QVariant() : QVariant(requireNumber(Value)));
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
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("basDatabase.UpdateDataField"), e);
        return false;
    }
}

} // namespace basDatabase
