#pragma once

#include "ActivityStyle.h"
#include "engine/ReportDefinition.h"

namespace Activity {

// The landscape layout of an activity report: the page header with the organisation, the title,
// the dates and the captions of the 13 category columns; per period four lines (amounts,
// families, people, the period's totals); the range's totals at the end.
report::ReportDefinition reportDefinition(const ReportStyle& style);

} // namespace Activity
