#pragma once

class QWidget;

// The order in which Tab visits a window's controls, taken from its layouts, so that it follows
// what the user sees whatever order the controls were made in. A grid of two halves (label and
// box, label and box) is read down its left half, then down its right half; a row with a control
// that spans both halves ends the block of rows above it and is read left to right, and the rows
// below it start a new block. Every other layout is read in its own order; a splitter's panes and
// a tab control's pages (its tabs after the page) in order. Controls that no layout holds keep
// their places.
namespace LayoutTabOrder {

// Sets the order of the window's controls.
void Apply(QWidget* window);

} // namespace LayoutTabOrder
