#pragma once

#include <QString>

#include <functional>

// Keys typed as a quick typist types them, ahead of the program: each key waits until the
// program waits for input again (in any event loop, a modal box's included) and then goes to
// the window that has the keyboard, as the window system would deliver it (nowhere when none
// of the program's windows has it). The keys are words separated by blanks: "Enter", "Tab",
// "Escape", "Space", "Up", "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown",
// "Delete" and "F12" name a key, held down with "Ctrl+", "Shift+" or "Alt+" before it
// ("Ctrl+End", "Shift+Tab", "Alt+R"); any other word is typed character by character
// ("4 Tab Okafor Enter"). Returns once every key is typed and the program waits
// again; a modal window still up then is closed, so that no test waits on it.
namespace TypeAhead {

void type(const QString& keys);

// The same at a clerk's pace: each key at least `millisecondsPerKey` after the one before, and
// `beforeEachKey` run when a key is due, before it is typed (and once after the last), while the
// program waits for it.
void type(const QString& keys, int millisecondsPerKey, const std::function<void()>& beforeEachKey);

} // namespace TypeAhead
