/*
 * Lays out and fills a history report in which each client heads a group of food service rows. The
 * constructor supplies the layout; ExecuteReport puts the date range into it, reads clients and
 * rows together, and binds the result. The chapter name ties the two halves together, as the
 * columns and totals look up their values under it.
 */
#include "rptFoodService.h"

#include "HistoryReports.h"

using namespace HistoryReports;

namespace {

// Columns, totals and PeopleWithHistory must all use this one name, or the boxes would look for
// their rows in a chapter that isn't there.
const QString chapter = QStringLiteral("FoodService");

report::ReportDefinition definition()
{
    Layout layout;
    layout.name = QStringLiteral("rptFoodService");
    layout.caption = QStringLiteral("Tovaro - Food Service By Client");
    layout.title = QStringLiteral("Food Service History Report By Client");
    // The last column ends at 4500 + 4750 = 9250, which stays inside this width.
    layout.reportWidth = 9330;
    layout.people = &clients;
    layout.captions = {
        Caption(QStringLiteral("lblDate"), QStringLiteral("Date"), 120, 1000),
        Caption(QStringLiteral("lblType"), QStringLiteral("Type"), 1200, 2300),
        Caption(QStringLiteral("lblBags"), QStringLiteral("Bags"), 3600, 720, report::Alignment::Right),
        Caption(QStringLiteral("lblComments"), QStringLiteral("Comments"), 4500, 4750),
    };
    layout.columns = {
        Column(QStringLiteral("txtDate"), chapter, QStringLiteral("FoodServiceDate"), 120, 1000).withFormat(QStringLiteral("dd MMM yy")),
        Column(QStringLiteral("txtType"), chapter, QStringLiteral("FoodServiceTypeDescription"), 1200, 2300).growing(),
        Column(QStringLiteral("txtBags"), chapter, QStringLiteral("NumberOfBags"), 3600, 720).aligned(report::Alignment::Right),
        Column(QStringLiteral("txtComments"), chapter, QStringLiteral("Comments"), 4500, 4750).growing(),
    };
    layout.groupFooterHeight = 330;
    // The caption ends at 2400 + 1200 = 3600, exactly where the sum begins, and the sum has the
    // left edge and width of the Bags column above it.
    layout.groupTotals = {
        TotalCaption(QStringLiteral("lblTotal"), QStringLiteral("Total: "), 2400, 1200),
        Total(QStringLiteral("fnGroupBags"), chapter, QStringLiteral("NumberOfBags"), 3600, 720),
    };
    layout.reportFooterHeight = 600;
    layout.reportTotals = {
        TotalCaption(QStringLiteral("lblTotalBags"), QStringLiteral("Total Bags: "), 2400, 1200, 330),
        Total(QStringLiteral("fnTotalBags"), chapter, QStringLiteral("NumberOfBags"), 3600, 720, 330),
    };
    // This is the free function that takes a Layout; in ExecuteReport, Definition() without
    // arguments is the report's own definition.
    return Definition(std::move(layout));
}

} // namespace

rptFoodService::rptFoodService(QWidget* parent) : DatedReportOf(definition(), parent) {}

void rptFoodService::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        SetDates(Definition(), m_startDate, m_endDate);
        // A client is listed with bags given in the dates.
        Bind(PeopleWithHistory(Reading(), clients, ParentKeys(clients, m_reportType, m_sql, m_clientID), m_reportType, chapter,
                               FoodServiceRows(m_startDate, m_endDate), QStringLiteral("NumberOfBags"), Definition().unread));
        // ShowSSN takes the opposite sense of the flag, hence the negation.
        ShowSSN(Definition(), !m_hideSSN);
    });
}
