/*
 * Turns stored values into display text. FormatValue is the route by field: FormatOf picks a
 * format from the field's name, and digit numbers are then laid into a pattern from the right.
 * FormatNumber does that on raw bytes in a buffer of the caller's, and fillDigitPattern on a
 * QString; both share the template fillDigits. FormatPhoneNumber and FormatSSN work differently,
 * filling from the left and going by length alone. What does not fit its format is passed through
 * as it stands, not refused.
 */
#include "basTovaroFormat.h"

#include "StoredYesNo.h"

#include <QDateTime>

#include <algorithm>

namespace basTovaro {

namespace {

const QString usDate = QStringLiteral("M/d/yyyy");

// "M/d/yyyy", put together by hand: a grid shows and sorts a column of dates.
QString usDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    // The year is padded to four places, so year 33 shows as "0033"; month and day are not padded.
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

// Accepts ASCII digits only, not those of other scripts. Empty text passes, so a caller that cares
// must test for it first.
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
    // Nothing checks the length here: the text needs at least as many characters as the pattern
    // has "&", which the callers ensure by testing the size first.
    QString out;
    qsizetype next = 0;
    for (const QChar c : pattern)
        out += c == QLatin1Char('&') ? text[next++] : c;
    return out;
}

} // namespace

namespace {

// fillDigitPattern for both kinds of text, written back to front so that it ends just before
// `end`; returns where it begins. Every digit and every character of the pattern but its "#"
// is written, so it takes digits.size() plus the pattern's other characters.
template <typename Unit, typename Digits, typename Pattern>
Unit* fillDigits(const Digits& digits, const Pattern& pattern, Unit* end)
{
    // By hand, not indexOf(): the grids and the export format every row.
    qsizetype leftmostPlace = 0;
    while (leftmostPlace < pattern.size() && pattern[leftmostPlace] != QLatin1Char('#'))
        ++leftmostPlace;
    Unit* at = end;
    qsizetype left = digits.size();
    // Going backwards lets the last digit meet the last place. "1234567" in "(###) ###-####" gives
    // "() 123-4567", as the first three places find no digit left. Twelve digits, "123456789012",
    // give "(12345) 678-9012", the leftmost place taking all that remain.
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
    return at;
}

QLatin1StringView digitPattern(ValueFormat Format)
{
    // Every format but the Social Security number gets the telephone pattern, so only those two
    // formats should be passed in.
    return Format == ValueFormat::SocialSecurityNumber ? QLatin1StringView("###-##-####")
                                                       : QLatin1StringView("(###) ###-####");
}

} // namespace

QString fillDigitPattern(const QString& digits, QStringView pattern)
{
    if (digits.isEmpty() || !isDigits(digits))
        return digits;
    // Room for the longest possible result. The text is written against the end of the buffer, and
    // the unused front, at least one character per "#", is cut off afterwards.
    QString out(pattern.size() + digits.size(), Qt::Uninitialized);
    const QChar* at = fillDigits(digits, pattern, out.data() + out.size());
    out.remove(0, at - out.constData());
    return out;
}

char* FormatNumber(ValueFormat Format, QByteArrayView Text, char* out)
{
    static const QByteArray none = NoSocialSecurityNumber.toLatin1();
    // Returning `out` itself means a text of length zero, shown blank. Null is kept for text that
    // has no digit form, so callers must tell the two apart.
    if (Text.isEmpty() || (Format == ValueFormat::SocialSecurityNumber && Text == none))
        return out;
    if (!std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return nullptr;
    const QLatin1StringView pattern = digitPattern(Format);
    // The end is worked out beforehand so that the backward filling begins exactly at `out`. The
    // telephone pattern has 14 characters, 10 of them places, so it adds 4 bytes, which is
    // NumberPatternExtra; the Social Security pattern adds 2.
    char* const end = out + Text.size() + pattern.size() - std::count(pattern.begin(), pattern.end(), '#');
    fillDigits(Text, pattern, end);
    return end;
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
        // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 shows as
        // "0.3". From 1e15 on the text takes exponent form.
        return QString::number(Value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return usDateText(Value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = Value.toDateTime();
        // A moment at exactly midnight counts as a date without a time.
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
    // A value that does not convert to a date gives an invalid QDate, whose text is empty.
    return Value.toDate().toString(DateBoxFormat);
}

ValueFormat FormatOf(const QString& FieldName)
{
    // Names match whole and case-sensitively; a field that is in neither list and is not the
    // Social Security number shows as plain text.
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
    // Each character is replaced on its own, so a CR LF pair becomes two blanks.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    switch (Format) {
    case ValueFormat::SocialSecurityNumber:
    case ValueFormat::PhoneNumber: {
        // A character outside Latin-1 becomes a substitute that is no digit. FormatNumber then
        // returns null and the text itself is shown, not these bytes.
        const QByteArray bytes = text.toLatin1();
        QByteArray shown(bytes.size() + NumberPatternExtra, Qt::Uninitialized);
        const char* end = FormatNumber(Format, bytes, shown.data());
        return end ? QString::fromLatin1(shown.first(end - shown.constData())) : text;
    }
    case ValueFormat::YesNo: {
        // As the one reader of Yes/No reads it; a value that it does not read as it stands.
        if (text.isEmpty())
            return QStringLiteral("No");
        const std::optional<bool> yes = StoredYesNo::read(text);
        return yes ? (*yes ? QStringLiteral("Yes") : QStringLiteral("No")) : text;
    }
    case ValueFormat::Plain:
        break;
    }
    return text;
}

QString FormatPhoneNumber(const QString& Digits)
{
    // Only the length counts, and any character is placed as it is. Text that still has its
    // punctuation, such as "555-1234" with 8 characters, comes back unchanged, so StripPhoneNumber
    // belongs before this.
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
    // Only these four characters go; a dot, a plus sign or letters stay in the text.
    for (const char c : {'-', ' ', '(', ')'})
        out.remove(QLatin1Char(c));
    return out;
}

} // namespace basTovaro
