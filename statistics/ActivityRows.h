#pragma once

#include "ActivityStyle.h"
#include "engine/RowSet.h"

// The data an activity report binds: one row per period.
namespace Activity {

// Fields: Date; Category1Total ... CategoryNTotal (text: bags, or money as currency text);
// Category1Clients ... (families) and Category1People ... (people), whole numbers; then the
// period totals <prefix>FoodServiceTotal (left Null for report type 2), <prefix>PaymentsTotal
// (Null for type 1), <prefix>ClientsTotal and <prefix>PeopleTotal, as text. A column without
// rows in a period is Null in all three of its fields.
report::RowSet reportRows(const ActivityData& data, const ReportStyle& style, int reportType);

// "Category" + column + what: "Category3Clients".
QString categoryField(int column, const char* what);

} // namespace Activity
