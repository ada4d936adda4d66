#pragma once

#include "ActivityData.h"

// What tells the daily activity report from the monthly one; everything else they share.
namespace Activity {

struct ReportStyle {
    Period period;
    QString name;          // the report's name: "rptDailyActivity"
    QString word;          // "Daily": in the titles and the caption
    QString totalsPrefix;  // "Day": the period totals are DayFoodServiceTotal, ...
    QString periodHeading; // the caption over the first column
    QString periodFormat;  // the display format of a period's date in the report
    int detailHeight;      // twips
    int reportFooterHeight;
};

extern const ReportStyle daily;
extern const ReportStyle monthly;

// "Daily Activity Report by Category", followed by " (Food Service Only)" for report type 1 and
// " (Payment History Only)" for 2.
QString title(const ReportStyle& style, int reportType);
// The caption of a category's column: its description; one without a description (a type
// missing from its list, or none) is told apart by its kind and type, "Food (type 7)" or
// "Payment (no type)".
QString caption(const Category& category);
// A period in the export file: the day "3/1/2012", the month "Mar/2012".
QString periodText(const ReportStyle& style, const QDate& date);

// A cell's amount: bags as a whole number, money as money shows (Money::shown), both joined by " / " where
// they fold into one column; empty for a cell without rows.
QString amountText(const Cell& cell);

} // namespace Activity
