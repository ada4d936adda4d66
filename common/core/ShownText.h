#pragma once

#include <QString>

// How much of a value a grid cell, the alert window or a box shows: a long text is shown by its
// start and a mark that it goes on, so that a value of any length is drawn at once. The value
// itself, as stored, is untouched.
namespace ShownText {

// At most this many characters are shown, the mark included: 64 KB of text.
constexpr qsizetype MaxLength = 32 * 1024;
// A box of several lines edits a text of up to this many characters; a longer one is too long
// to be laid out for editing, and is only shown, by its start.
constexpr qsizetype MaxEditableLength = 1'000'000;

// The text whole when it fits, else its start and "…".
QString bounded(const QString& text);
// The same within `length` characters, the mark included.
QString bounded(const QString& text, qsizetype length);
// A text too long for a box that holds at most `room` characters, as the box shows it: as much of
// its start as leaves room, at most MaxLength characters, and a note that the rest is not shown
// and the text cannot be changed there.
QString cutWithNote(const QString& text, qsizetype room);

} // namespace ShownText
