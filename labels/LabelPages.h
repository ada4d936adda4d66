#pragma once

#include "LabelPlacement.h"
#include "engine/ReportLayout.h"

// Placed labels as pages that the report painter draws on a printer or into a PDF file.
namespace LabelPages {

// One page per sheet, on letter paper in portrait. A label is five lines of the font from its
// top: one empty line, then its four lines (empty ones keep their height), each an item of the
// section "Labels" named "Line1" to "Line4", of the label's column as placed. The text stays
// within the label's room and the paper: a label too low for its lines takes a smaller font,
// down to the engine's smallest size for text that is cut (6 points, TextRoom.h), and leaves
// out the lines that still do not fit; a line too long takes a smaller font likewise and is
// then cut.
report::LaidOutReport layOut(const std::vector<LabelPlacement::PlacedSheet>& sheets, const report::Font& font,
                             const QColor& color);

} // namespace LabelPages
