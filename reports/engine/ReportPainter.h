#pragma once

#include "engine/ReportLayout.h"

class QPagedPaintDevice;
class QPainter;

// Draws laid-out reports on any paged device: a printer, a PDF writer, the preview.
namespace report {

// Letter paper in the report's orientation, drawn from the paper's corner (no margins of the
// device's own: the report's margins are in its layout).
void setUpPage(QPagedPaintDevice& device, const LaidOutReport& report);

// Draws one page (0-based) on a painter that is active on a sheet of the report's paper,
// twips scaled to the device's resolution.
void paintPage(QPainter& painter, const LaidOutReport& report, int page);

// Draws pages `first` to `last` (1-based; 0 for the first and last of the report), one per
// sheet, on a device already set up; false when the painter cannot begin on it.
bool print(const LaidOutReport& report, QPagedPaintDevice& device, int first = 0, int last = 0);

// Writes the report into a PDF file titled `title`; false when the file cannot be written.
bool writePdf(const LaidOutReport& report, const QString& path, const QString& title);

} // namespace report
