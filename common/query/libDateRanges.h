#pragma once

#include "core/Clock.h"

#include <QDate>
#include <QString>

// The named date ranges that the report criteria dialogs offer beside their date pickers.
namespace libDateRanges {

// Sets the first and last day of the range named RangeName on the day Today: "Today",
// "Yesterday", "This Week", "This Month", "This Quarter", "This Year", "Last Week",
// "Last Month", "Last Quarter", "Last Year". Weeks run Sunday to Saturday whatever the
// locale; quarters are calendar quarters. Names compare exactly; any other name
// ("Custom Date" among them) leaves both dates unchanged.
void GetDateRange(const QString& RangeName, QDate& RangeStart, QDate& RangeEnd,
                  const QDate& Today = Clock::today());

} // namespace libDateRanges
