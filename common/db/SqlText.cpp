#include "db/SqlText.h"

namespace SqlText {

QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoDateTime(const QDateTime& moment)
{
    if (moment.time() == QTime(0, 0))
        return isoDate(moment.date());
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime parseIsoDateTime(const QString& text)
{
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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

} // namespace SqlText
