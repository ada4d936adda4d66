#include "ShownText.h"

namespace ShownText {

QString bounded(const QString& text)
{
    if (text.size() <= MaxLength)
        return text;
    qsizetype kept = MaxLength - 1;
    // A character outside the basic plane is not cut in two.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.first(kept) + QChar(0x2026);
}

} // namespace ShownText
