#pragma once

#include "engine/ReportDefinition.h"

// What the client and volunteer detail reports share: a page header with the title under the
// organisation, fields printed as a caption ending just left of a navy value, and the count of
// people printed at the end.
namespace DetailReports {

// A field: the caption `captionText` right-aligned from `captionLeft` up to just left of the
// value, as high as the value, and the value: a navy text box of `field` at `value`.
std::vector<report::Control> CaptionedField(const QString& captionName, const QString& captionText, int captionLeft,
                                   const QString& valueName, const QString& field, const QRect& value,
                                   const QString& format = {});

// A detail report: an empty report header; the page header (Section2, 1650 twips) with the
// frame, the title at (120, 1296) `titleWidth` wide and the rule under it; `bands`, the
// person's block and what follows it; the page footer (Section3, the date as lblDate); and the
// report footer (Section5) with the number of people printed, counted over `key`.
report::ReportDefinition Definition(const QString& name, const QString& caption, const QString& title, int titleWidth,
                                    std::vector<report::Section> bands, const QString& key);

} // namespace DetailReports
