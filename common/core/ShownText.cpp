#include "ShownText.h"

namespace ShownText {

namespace {

// The first `kept` characters, or one fewer where a character outside the basic plane would be
// cut in two.
QString start(const QString& text, qsizetype kept)
{
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.first(kept);
}

} // namespace

QString bounded(const QString& text)
{
    return bounded(text, MaxLength);
}

QString bounded(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    return start(text, length - 1) + QChar(0x2026);
}

QString cutWithNote(const QString& text, qsizetype room)
{
    const QString note = QStringLiteral("%1 [This text is too long to be shown whole or changed here; only its start "
                                        "is shown. It is kept as it is.]")
                             .arg(QChar(0x2026));
    return start(text, std::min({text.size(), MaxLength, room - note.size()})) + note;
}

} // namespace ShownText
