#pragma once

#include "engine/ReportLayout.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Draws laid-out pages on any paged device (a printer, a PDF writer) and on the preview.
namespace report {

// Letter paper in the orientation, drawn from the paper's corner (no margins of the device's
// own: the report's margins are in its layout).
void setUpPage(QPagedPaintDevice& device, Orientation orientation);
void setUpPage(QPagedPaintDevice& device, const LaidOutReport& report);

// Draws the page on a painter whose units are twips from the paper's top left corner.
void paintPage(QPainter& painter, const Page& page);

// Told before each page is drawn, once it is laid out: its number (1-based) and how many are
// drawn in all. Returns false to stop.
using Progress = std::function<bool(int page, int count)>;

// Draws pages `first` to `last` (1-based; 0 for the first and last), one per sheet and one at a
// time, on a device already set up. False when the painter cannot begin on it, or when
// `progress` stops it (which gives up a printer's job first: QPrinter::abort).
bool print(const PageSource& pages, QPagedPaintDevice& device, int first = 0, int last = 0,
           const Progress& progress = {});
bool print(const LaidOutReport& report, QPagedPaintDevice& device, int first = 0, int last = 0);

// Writes pages `first` to `last` (as print() counts them) into a PDF file titled `title`, one
// at a time, as a CheckedFile. False when `progress` stops it; throws TovaroError naming the
// file and the cause when it cannot be written. Either way no file of that name is left then
// but one that was there before, as it was.
bool writePdf(const PageSource& pages, const QString& path, const QString& title, const Progress& progress = {},
              int first = 0, int last = 0);
bool writePdf(const LaidOutReport& report, const QString& path, const QString& title);

} // namespace report
