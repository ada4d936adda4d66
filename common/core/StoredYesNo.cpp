/*
 * Maps a stored value to yes, no or nothing by its type; a text is tried as a word first and as a
 * number last.
 */
#include "core/StoredYesNo.h"

namespace StoredYesNo {

std::optional<bool> read(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::Bool:
        return stored.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return stored.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = stored.toString().trimmed();
        for (const char* yes : {"True", "Yes"})
            if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                return true;
        for (const char* no : {"False", "No"})
            if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return false;
        bool number = false;
        const double value = text.toDouble(&number);
        return number ? std::optional<bool>(value != 0) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace StoredYesNo
