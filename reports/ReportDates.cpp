#include "ReportDates.h"

#include "core/DateText.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "engine/DataFormat.h"
#include "db/JetLiteral.h"
#include "db/SqlText.h"

namespace ReportDates {

QDate Parse(const QString& text, const QString& name)
{
    const QDate date = DateText::date(text);
    if (!date.isValid())
        throw TovaroError(TovaroErrorNumber::TypeMismatch,
                          QStringLiteral("The %1 \"%2\" is not a date.").arg(name, text));
    return date;
}

QString Short(const QDate& date)
{
    return report::formatText(QVariant(date.toString(Qt::ISODate)), report::FieldKind::Date, QStringLiteral("dd-mmm-yy"));
}

QString ForDates(const QDate& start, const QDate& end)
{
    return QStringLiteral("For Dates: ") + Short(start) + QStringLiteral("  To  ") + Short(end);
}

ProgramSql InRange(const ProgramSql& column, const QDate& start, const QDate& end)
{
    return ProgramSql("(%1 >= %2 And %3)").arg(column, JetLiteral::date(start), ByEndOf(column, end));
}

ProgramSql ByEndOf(const ProgramSql& column, const QDate& end)
{
    // Before the next day: a stored date with a time of day sorts after the bare day. An empty
    // text, which sorts before every date, is no date.
    const QDate next = end.addDays(1);
    if (next.year() > 9999) // no literal for it; every date comes before it
        return ProgramSql("Not %1").arg(SqlText::noDate(column));
    return ProgramSql("(%1 < %2 And %1 <> '')").arg(column, JetLiteral::date(next));
}

ProgramSql AgeAtLeast(const ProgramSql& birthDate, int years, const QDate& reference)
{
    // Born before the day after the last birthday that makes `years`: a birth date with a
    // time of day compares as that day. addYears takes 29 February to the 28th.
    return ProgramSql("(%1 < %2)").arg(birthDate, JetLiteral::date(reference.addYears(-years).addDays(1)));
}

} // namespace ReportDates
