#include "basTovaroFormat.h"

#include "Money.h"

#include <QDateTime>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace basTovaro {

namespace {

const QString usDate = QStringLiteral("M/d/yyyy");

// "M/d/yyyy", put together by hand: a grid shows and sorts a column of dates.
QString usDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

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

namespace {

// fillDigitPattern for both kinds of text: written back to front into a buffer of its full
// size, then the unused front cut off; the grids and the export format every row.
template <typename Out, typename Digits, typename Pattern>
Out fillDigits(const Digits& digits, const Pattern& pattern)
{
    using Unit = std::remove_reference_t<decltype(*std::declval<Out&>().data())>;
    const qsizetype leftmostPlace = pattern.indexOf(QLatin1Char('#'));
    Out out(pattern.size() + digits.size(), Qt::Uninitialized);
    Unit* at = out.data() + out.size();
    qsizetype left = digits.size();
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        if (pattern[i] != QLatin1Char('#')) {
            *--at = static_cast<Unit>(QChar(pattern[i]).unicode());
        } else if (i == leftmostPlace) {
            while (left > 0)
                *--at = static_cast<Unit>(digits[--left]);
        } else if (left > 0) {
            *--at = static_cast<Unit>(digits[--left]);
        }
    }
    out.remove(0, at - out.data());
    return out;
}

// fillDigitPattern of ASCII bytes.
QByteArray fillDigitPattern(QByteArrayView digits, QLatin1StringView pattern)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return digits.toByteArray();
    return fillDigits<QByteArray>(digits, pattern);
}

QLatin1StringView digitPattern(ValueFormat Format)
{
    return Format == ValueFormat::SocialSecurityNumber ? QLatin1StringView("###-##-####")
                                                       : QLatin1StringView("(###) ###-####");
}

} // namespace

QString fillDigitPattern(const QString& digits, QStringView pattern)
{
    if (digits.isEmpty() || !isDigits(digits))
        return digits;
    return fillDigits<QString>(digits, pattern);
}

QByteArray FormatNumber(ValueFormat Format, QByteArrayView Text)
{
    static const QByteArray none = NoSocialSecurityNumber.toLatin1();
    if (Format == ValueFormat::SocialSecurityNumber && Text == none)
        return {};
    return fillDigitPattern(Text, digitPattern(Format));
}

QString FormatCurrency(const QString& Amount)
{
    // Rounded, a refused third decimal would look like the amount it is not.
    const Money::Reading reading = Money::read(Amount);
    return reading.wholeCents() ? Money::show(reading.cents) : Amount;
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
        return usDateText(Value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = Value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return usDateText(moment.date());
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
    return Value.toDate().toString(DateBoxFormat);
}

QDate parseShownDate(const QString& text)
{
    // Month and day of one or two digits, the year of four, read by hand: a sort reads a
    // column of dates, and a format parser takes microseconds for each.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    auto number = [](const QString& digits, int least, int most) {
        if (digits.size() < least || digits.size() > most)
            return -1;
        int value = 0;
        for (const QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    const int month = number(parts[0], 1, 2);
    const int day = number(parts[1], 1, 2);
    const int year = number(parts[2], 4, 4);
    if (month < 0 || day < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}

ValueFormat FormatOf(const QString& FieldName)
{
    static const QStringList phoneFields = {
        QStringLiteral("HomePhone"),     QStringLiteral("WorkPhone"),
        QStringLiteral("MobilePhone"),   QStringLiteral("Fax"),
        QStringLiteral("LandlordPhone"), QStringLiteral("LandlordFax"),
        QStringLiteral("EmergencyContactPhone"),
    };
    static const QStringList yesNoFields = {
        QStringLiteral("FEMAEligible"), QStringLiteral("FEMAContacted"), QStringLiteral("Active")};

    if (FieldName == QLatin1String("SocialSecurityNumber"))
        return ValueFormat::SocialSecurityNumber;
    if (phoneFields.contains(FieldName))
        return ValueFormat::PhoneNumber;
    if (yesNoFields.contains(FieldName))
        return ValueFormat::YesNo;
    return ValueFormat::Plain;
}

QString FormatValue(const QString& FieldName, const QString& Value)
{
    return FormatValue(FormatOf(FieldName), Value);
}

QString FormatValue(ValueFormat Format, const QString& Value)
{
    QString text = Value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    switch (Format) {
    case ValueFormat::SocialSecurityNumber:
    case ValueFormat::PhoneNumber:
        return isDigits(text) ? QString::fromLatin1(FormatNumber(Format, text.toLatin1())) : text;
    case ValueFormat::YesNo:
        return text == QLatin1String("True") ? QStringLiteral("Yes") : QStringLiteral("No");
    case ValueFormat::Plain:
        break;
    }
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
