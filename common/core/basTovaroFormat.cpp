#include "basTovaroFormat.h"

#include <QDateTime>

#include <algorithm>

namespace basTovaro {

namespace {

const QString usDate = QStringLiteral("M/d/yyyy");

bool isDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Each "&" takes the next character of the text.
QString fillCharacterPattern(const QString& text, QStringView pattern)
{
    QString out;
    qsizetype next = 0;
    for (const QChar c : pattern)
        out += c == QLatin1Char('&') ? text[next++] : c;
    return out;
}

} // namespace

QString fillDigitPattern(const QString& digits, QStringView pattern)
{
    if (digits.isEmpty() || !isDigits(digits))
        return digits;
    const qsizetype leftmostPlace = pattern.indexOf(QLatin1Char('#'));
    // Built back to front and turned round once: grid queries format every row.
    QString reversed;
    reversed.reserve(pattern.size() + digits.size());
    qsizetype left = digits.size();
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        if (pattern[i] != QLatin1Char('#')) {
            reversed += pattern[i];
        } else if (i == leftmostPlace) {
            while (left > 0)
                reversed += digits[--left];
        } else if (left > 0) {
            reversed += digits[--left];
        }
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString NullToString(const QVariant& Value)
{
    if (Value.isNull())
        return {};
    switch (Value.typeId()) {
    case QMetaType::Bool:
        return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(Value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return Value.toDate().toString(usDate);
    case QMetaType::QDateTime: {
        const QDateTime moment = Value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return moment.date().toString(usDate);
        return moment.toString(usDate + QStringLiteral(" h:mm:ss AP"));
    }
    default:
        return Value.toString();
    }
}

QString FormatDate(const QVariant& Value)
{
    if (Value.isNull())
        return {};
    return Value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
}

QDate parseShownDate(const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? date : QDate::fromString(text, usDate);
}

QString FormatValue(const QString& FieldName, const QString& Value)
{
    static const QStringList phoneFields = {
        QStringLiteral("HomePhone"),     QStringLiteral("WorkPhone"),
        QStringLiteral("MobilePhone"),   QStringLiteral("Fax"),
        QStringLiteral("LandlordPhone"), QStringLiteral("LandlordFax"),
        QStringLiteral("EmergencyContactPhone"),
    };
    static const QStringList yesNoFields = {
        QStringLiteral("FEMAEligible"), QStringLiteral("FEMAContacted"), QStringLiteral("Active")};

    QString text = Value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (FieldName == QLatin1String("SocialSecurityNumber"))
        return fillDigitPattern(text, u"###-##-####");
    if (phoneFields.contains(FieldName))
        return fillDigitPattern(text, u"(###) ###-####");
    if (yesNoFields.contains(FieldName))
        return text == QLatin1String("True") ? QStringLiteral("Yes") : QStringLiteral("No");
    return text;
}

QString FormatPhoneNumber(const QString& Digits)
{
    if (Digits.size() == 10)
        return fillCharacterPattern(Digits, u"(&&&) &&&-&&&&");
    if (Digits.size() == 7)
        return fillCharacterPattern(Digits, u"(   ) &&&-&&&&");
    return Digits;
}

QString FormatSSN(const QString& Digits)
{
    if (Digits.size() == 9)
        return fillCharacterPattern(Digits, u"&&&-&&-&&&&");
    return Digits;
}

QString StripPhoneNumber(const QString& Text)
{
    QString out = Text;
    for (const char c : {'-', ' ', '(', ')'})
        out.remove(QLatin1Char(c));
    return out;
}

} // namespace basTovaro
