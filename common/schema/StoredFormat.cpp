/*
 * Lays stored characters into a display pattern.
 */
#include "schema/StoredFormat.h"

namespace StoredFormat {

QString byDigitPosition(const QString& stored, const QString& pattern)
{
    if (stored.isEmpty())
        return QString();
    QString shown;
    qsizetype next = stored.size() - 1;
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        if (pattern[i] != u'#')
            shown.prepend(pattern[i]);
        else if (next >= 0)
            shown.prepend(stored[next--]);
    }
    // Eleven characters in "###-##-####" leave next at 1: "12345678901" shows as "12345-67-8901".
    return stored.left(next + 1) + shown;
}

} // namespace StoredFormat
