/*
 * Builds the text forms that dates, lookup texts and names take inside SQL, and judges SQL text
 * before it runs. Dates go out through isoDate and come back through StoredDate. listEntryText
 * rests on listText, and isOneStatement on isBlank together with SQLite's own test for
 * completeness.
 */
#include "db/SqlText.h"

#include "core/StoredDate.h"

#include <sqlite3.h>

namespace SqlText {

namespace {

QString padded(int value, int digits)
{
    // Pads but never cuts: 7 to two digits gives "07", while a five-digit year keeps all its
    // digits.
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString isoDate(const QDate& date)
{
    return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) + QLatin1Char('-')
        + padded(date.day(), 2);
}

QString isoDateTime(const QDateTime& moment)
{
    const QTime time = moment.time();
    if (time == QTime(0, 0))
        return isoDate(moment.date());
    return isoDate(moment.date()) + QLatin1Char(' ') + padded(time.hour(), 2) + QLatin1Char(':')
        + padded(time.minute(), 2) + QLatin1Char(':') + padded(time.second(), 2);
}

QDateTime readDateTime(const QString& text)
{
    const std::optional<StoredDate::Moment> moment = StoredDate::read(text);
    return moment ? QDateTime(moment->date(), moment->time()) : QDateTime();
}

ProgramSql noDate(const ProgramSql& column)
{
    return ProgramSql("(%1 Is Null Or %1 = '')").arg(column);
}

ProgramSql listText(const ProgramSql& description, const ProgramSql& key)
{
    return ProgramSql("coalesce(%1, IIf(typeof(%2) = 'integer', Null, %2))").arg(description, key);
}

ProgramSql listEntryText(const QString& list, const QString& entry, const QString& owner)
{
    // For the second example in the header, the subquery reads VolunteerTypeDescription from
    // VolunteerTypes where VolunteerTypeID=Volunteer.VolunteerTypeID.
    return listText(ProgramSql("(SELECT %1Description FROM %2 WHERE %1ID=%3.%1ID)").arg(entry, list, owner),
                    ProgramSql("%1.%2ID").arg(owner, entry));
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool isBlank(const QString& sqlTail)
{
    int i = 0;
    const int n = int(sqlTail.size());
    while (i < n) {
        if (sqlTail[i].isSpace() || sqlTail[i] == QLatin1Char(';')) {
            ++i;
        } else if (sqlTail.mid(i, 2) == QLatin1String("--")) {
            const int end = int(sqlTail.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? n : end + 1;
        } else if (sqlTail.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(sqlTail.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool isOneStatement(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    // The statement ends at the first ";" before which SQLite reads a complete one.
    for (qsizetype end = text.indexOf(';'); end >= 0; end = text.indexOf(';', end + 1)) {
        // A ";" inside a quoted text or a trigger's body completes nothing, so the search goes on:
        // "SELECT ';'; SELECT 1" is split at the second one and fails for what follows.
        if (sqlite3_complete(text.left(end + 1).constData()))
            return !isBlank(QString::fromUtf8(text.left(end))) && isBlank(QString::fromUtf8(text.mid(end + 1)));
    }
    // No ";" ended a statement, so one is added; an unclosed quote stays incomplete even then.
    return !isBlank(sql) && sqlite3_complete((text + ';').constData());
}

} // namespace SqlText
