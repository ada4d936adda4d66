#pragma once

#include <QString>

// How much of a value a grid cell or a pop-up shows: a long text is shown by its start and a
// mark that it goes on, so that a value of any length is drawn at once. The value itself, as
// stored and as edited, is untouched.
namespace ShownText {

// At most this many characters are shown, the mark included: 64 KB of text.
constexpr qsizetype MaxLength = 32 * 1024;

// The text whole when it fits, else its start and "…".
QString bounded(const QString& text);

} // namespace ShownText
