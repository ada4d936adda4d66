#include "JetCondition.h"

#include "db/JetLiteral.h"
#include "core/Clock.h"
#include "core/TovaroError.h"

#include <cmath>
#include <initializer_list>

namespace JetCondition {

namespace {

// How a row places its values.
enum class Values {
    Typed,     // literals of the field's type
    Pattern,   // a LIKE pattern: the text between '%' wildcards
    DayCount,  // a number of days before today; {v} and {w} are the range's ends
    None,      // the values are ignored
};

// Templates: {c} the column, {v} and {w} the two values, {n} the length of the first value,
// {e} the emptiness test.
struct Row {
    std::initializer_list<const char*> phrases;
    Values values;
    const char* pattern;
};

const Row rows[] = {
    {{"=", "EQUALS", "IS EQUAL TO"}, Values::Typed, "{c} = {v}"},
    {{"<>", "IS NOT EQUAL TO"}, Values::Typed, "{c} <> {v}"},
    {{"<", "IS LESS THAN"}, Values::Typed, "{c} < {v}"},
    {{"IS NOT LESS THAN"}, Values::Typed, "NOT ({c} < {v})"},
    {{"IS LESS THAN OR EQUAL TO"}, Values::Typed, "{c} <= {v}"},
    {{"IS NOT LESS THAN OR EQUAL TO"}, Values::Typed, "NOT ({c} <= {v})"},
    {{">", "IS GREATER THAN"}, Values::Typed, "{c} > {v}"},
    {{"IS NOT GREATER THAN"}, Values::Typed, "NOT ({c} > {v})"},
    {{">=", "IS GREATER THAN OR EQUAL TO"}, Values::Typed, "{c} >= {v}"},
    {{"IS NOT GREATER THAN OR EQUAL TO"}, Values::Typed, "NOT ({c} >= {v})"},
    {{"CONTAINS"}, Values::Typed, "InStr(1, {c}, {v}) > 0"},
    {{"DOES NOT CONTAIN"}, Values::Typed, "NOT (InStr(1, {c}, {v}) > 0)"},
    {{"BEGINS WITH"}, Values::Typed, "LEFT({c}, {n}) = {v}"},
    {{"DOES NOT BEGIN WITH"}, Values::Typed, "NOT (LEFT({c}, {n}) = {v})"},
    {{"BETWEEN", "IS BETWEEN"}, Values::Typed, "{c} BETWEEN {v} And {w}"},
    {{"NOT BETWEEN", "IS NOT BETWEEN"}, Values::Typed, "NOT ({c} BETWEEN {v} And {w})"},
    {{"IS WITHIN 'X' DAYS"}, Values::DayCount, "{c} BETWEEN {v} And {w}"},
    {{"IS NOT WITHIN 'X' DAYS"}, Values::DayCount, "NOT ({c} BETWEEN {v} And {w})"},
    {{"LIKE", "IS LIKE"}, Values::Pattern, "{c} LIKE {v}"},
    {{"NOT LIKE", "IS NOT LIKE"}, Values::Pattern, "NOT ({c} LIKE {v})"},
    {{"EMPTY", "IS EMPTY"}, Values::None, "{e}"},
    {{"NOT EMPTY", "IS NOT EMPTY"}, Values::None, "NOT ({e})"},
    // A Yes/No as stored by earlier versions and other tools, too (-1, "True", "No").
    {{"TRUE", "IS TRUE"}, Values::None, "CBool({c}) = True"},
    {{"FALSE", "IS FALSE"}, Values::None, "CBool({c}) = False"},
};

const Row& rowFor(const QString& condition)
{
    const QString upper = condition.toUpper();
    for (const Row& row : rows)
        for (const char* phrase : row.phrases)
            if (upper == QLatin1String(phrase))
                return row;
    throw TovaroError(TovaroErrorNumber::General,
                      QStringLiteral("\"%1\" is not a condition that the query builder knows.")
                          .arg(condition));
}

// The day count of the within rows: rounded to the nearest whole number, a half to the even one.
int dayCount(const QString& value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    const double days = ok && std::isfinite(number) ? std::nearbyint(number) : NAN;
    if (!(days >= -32767 && days <= 32767))
        throw TovaroError(TovaroErrorNumber::TypeMismatch,
                          QStringLiteral("The value \"%1\" is not a number of days from "
                                         "-32767 to 32767.").arg(value));
    return int(days);
}

} // namespace

QString text(const QString& column, const QString& typeCode, const QString& condition,
             const QString& value1, const QString& value2, Within within)
{
    const Row& row = rowFor(condition);
    // A statement that is kept and run on later days counts the days back from its run.
    const bool daysWhenRun = row.values == Values::DayCount && within == Within::DaysWhenRun;

    // Each value is parsed only when the row places it, so a stale second value is no error.
    auto operand = [&](QChar token) -> QString {
        switch (token.unicode()) {
        case 'c':
            return daysWhenRun ? QStringLiteral("DateDiff('d', %1, Date())").arg(column) : column;
        case 'e':
            // Emptied text is stored as "", and older files and other programs store "" for no
            // date, so Null alone would miss them.
            return JetLiteral::isTextType(typeCode) || JetLiteral::isDateType(typeCode)
                ? QStringLiteral("IsNull(%1) OR %1 = ''").arg(column)
                : QStringLiteral("IsNull(%1)").arg(column);
        case 'n':
            // Counted on the parsed value, so that "+12" takes two digits to compare with 12.
            return QString::number(JetLiteral::canonical(typeCode, value1, column).size());
        case 'v':
            switch (row.values) {
            case Values::Pattern:
                return JetLiteral::text(QLatin1Char('%') + value1 + QLatin1Char('%')).text();
            case Values::DayCount:
                return daysWhenRun ? QStringLiteral("0")
                                   : JetLiteral::date(Clock::today().addDays(-dayCount(value1))).text();
            default:
                return JetLiteral::forField(typeCode, value1, column).text();
            }
        case 'w':
            if (daysWhenRun)
                return QString::number(dayCount(value1));
            return (row.values == Values::DayCount ? JetLiteral::date(Clock::today())
                                                   : JetLiteral::forField(typeCode, value2, column))
                .text();
        }
        return {};
    };

    const QString pattern = QString::fromLatin1(row.pattern);
    QString result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('{')) {
            result += operand(pattern[i + 1]);
            i += 2;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace JetCondition
