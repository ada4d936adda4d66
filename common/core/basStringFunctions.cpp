/*
 * Splits text at a delimiter by searching from the left, each search resuming just past the last
 * match, so matches cannot overlap: "aaa" holds one "aa" and counts as 2 fields.
 */
#include "basStringFunctions.h"

#include <QStringList>

namespace basStringFunctions {

namespace {

qsizetype find(const QString& text, const QString& delimiter, qsizetype from)
{
    // An empty delimiter would match at every position and the loop in CountFields would never
    // advance.
    return delimiter.isEmpty() ? -1 : text.indexOf(delimiter, from, Qt::CaseSensitive);
}

} // namespace

int CountFields(const QString& Text, const QString& Delimiter)
{
    int count = 1;
    for (qsizetype at = find(Text, Delimiter, 0); at >= 0;
         at = find(Text, Delimiter, at + Delimiter.size()))
        ++count;
    return count;
}

QString GetNthField(const QString& Text, const QString& Delimiter, int N)
{
    qsizetype start = 0;
    for (int skipped = 1; skipped < N; ++skipped) {
        const qsizetype at = find(Text, Delimiter, start);
        if (at < 0)
            return QString();
        start = at + Delimiter.size();
    }
    const qsizetype end = find(Text, Delimiter, start);
    return end < 0 ? Text.mid(start) : Text.mid(start, end - start);
}

QString GetDelimitedField(const QString& Text, const QString& Delimiter, int First, int Last)
{
    if (Last == 0 || Last == First)
        return GetNthField(Text, Delimiter, First);
    // Missing fields still join as empty ones: fields 1 to 3 of "a,b" give "a,b,". With Last below
    // First the loop does not run and the result is empty.
    QStringList fields;
    // Fields 0 and below all mean field 1; counting from 1 keeps it from being repeated.
    for (int n = qMax(First, 1); n <= Last; ++n)
        fields << GetNthField(Text, Delimiter, n);
    return fields.join(Delimiter);
}

} // namespace basStringFunctions
