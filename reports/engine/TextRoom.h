#pragma once

#include "engine/ReportDefinition.h"

#include <vector>

// The room a band's texts need across the page.
namespace report {

class TextMeasurer;

// A control of a band as the layout places it.
struct BandItem {
    const Control* control;
    QRect rect;           // twips within the band
    QString text;         // labels, text boxes and functions, as printed
    Font font;
    bool unbroken = false; // a figure: on one line, never wrapped or cut
};

// Gives each text of a band the width it needs: a figure its whole line, other text its widest
// word, as text wraps only at its spaces. A box too narrow for its text widens into the free
// width beside it, in the direction of its alignment, within the report's `width`: free width
// is what no text, picture or widened box of the band takes at the same height, less a small
// gap. Where that is not enough, the text is set in a smaller font, down to four fifths of its
// size but not below 6 points; a caption (a label's text) whose word still does not fit goes
// on down to 6 points. Where even that does not fit, a figure's box is made as wide as it needs
// all the same, while other text takes all the room there is and breaks its widest word (a
// caption at its smallest size, other text at its own).
void makeRoom(std::vector<BandItem>& items, int width, const TextMeasurer& measurer);

// The smallest size a text of `font` may be set in to make room: four fifths of its size, but
// not below 6 points (nor above its own size).
double smallestSize(const Font& font);
// The smallest size of a text that is cut or broken where it does not fit, such as a caption's
// word or a label's line: 6 points (its own size, when that is smaller).
double smallestUncutSize(const Font& font);
// `font` set smaller, a quarter point at a time down to `smallest` points, until `text` needs
// no more than `room` twips: its widest line, or with `wraps` its widest word. Its own size
// when that fits; the smallest size when nothing does.
Font shrunkToFit(const QString& text, const Font& font, int room, bool wraps, const TextMeasurer& measurer,
                 double smallest);
// How far down, in twips, a text set in `smaller` stands so as to keep the baseline of `font`.
int baselineDrop(const Font& font, const Font& smaller);

} // namespace report
