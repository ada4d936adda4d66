/*
 * Lays out and fills a history report in which each client heads a group of payments, with sums of
 * the amounts paid and requested. The constructor supplies the layout, and ExecuteReport sets the
 * dates, reads clients with their payments and binds them. Whether a client appears depends on
 * AmountPaid alone, so one whose payments in the range carry only a requested amount is left out.
 */
#include "rptPaymentHistory.h"

#include "HistoryReports.h"

using namespace HistoryReports;

namespace {

// Names the payment rows beneath each client; the columns, both sets of totals and the reading in
// ExecuteReport have to agree on it.
const QString chapter = QStringLiteral("Payments");
// Shared by the amount columns and their sums, so that a total reads like the figures above it.
const QString money = QStringLiteral("$#,##0.00");

report::ReportDefinition definition()
{
    Layout layout;
    layout.name = QStringLiteral("rptPaymentHistory");
    layout.caption = QStringLiteral("Tovaro - Payment History By Client");
    layout.title = QStringLiteral("Payment History Report By Client");
    layout.people = &clients;
    layout.captions = {
        Caption(QStringLiteral("lblDate"), QStringLiteral("Date"), 120, 1000),
        Caption(QStringLiteral("lblType"), QStringLiteral("Type"), 1200, 2200),
        Caption(QStringLiteral("lblAmtPaid"), QStringLiteral("Amt Paid"), 3500, 1100, report::Alignment::Right),
        Caption(QStringLiteral("lblAmtReq"), QStringLiteral("Amt Req"), 4700, 1100, report::Alignment::Right),
        Caption(QStringLiteral("lblComments"), QStringLiteral("Comments"), 6000, 3280),
    };
    // Left edges and widths repeat those of the captions above, and the two amounts are
    // right-aligned in both places so that figures and headings line up.
    layout.columns = {
        Column(QStringLiteral("txtDate"), chapter, QStringLiteral("PaymentDate"), 120, 1000).withFormat(QStringLiteral("dd MMM yy")),
        Column(QStringLiteral("txtType"), chapter, QStringLiteral("PaymentTypeDescription"), 1200, 2200).growing(),
        Column(QStringLiteral("txtAmtPaid"), chapter, QStringLiteral("AmountPaid"), 3500, 1100)
            .aligned(report::Alignment::Right).withFormat(money),
        Column(QStringLiteral("txtAmtReq"), chapter, QStringLiteral("AmountRequested"), 4700, 1100)
            .aligned(report::Alignment::Right).withFormat(money),
        Column(QStringLiteral("txtComments"), chapter, QStringLiteral("Comments"), 6000, 3280).growing(),
    };
    layout.groupFooterHeight = 330;
    // The caption ends at 2300 + 1200 = 3500, where the paid sum starts. Each sum takes over the
    // position and width of its column.
    layout.groupTotals = {
        TotalCaption(QStringLiteral("lblTotal"), QStringLiteral("Total: "), 2300, 1200),
        Total(QStringLiteral("fnGroupPaid"), chapter, QStringLiteral("AmountPaid"), 3500, 1100).withFormat(money),
        Total(QStringLiteral("fnGroupRequested"), chapter, QStringLiteral("AmountRequested"), 4700, 1100).withFormat(money),
    };
    layout.reportFooterHeight = 750;
    // Here the captions stand above the sums instead of beside them: top 60 plus height 420 gives
    // 480, the top of the sums. Right edges agree too, with 3700 + 900 and 3500 + 1100 both 4600
    // for paid, and 4900 + 900 and 4700 + 1100 both 5800 for requested.
    layout.reportTotals = {
        TotalCaption(QStringLiteral("lblTotalAmtPaid"), QStringLiteral("Total Amt Paid"), 3700, 900, 60, 420),
        TotalCaption(QStringLiteral("lblTotalAmtReq"), QStringLiteral("Total Amt Req"), 4900, 900, 60, 420),
        Total(QStringLiteral("fnTotalPaid"), chapter, QStringLiteral("AmountPaid"), 3500, 1100, 480).withFormat(money),
        Total(QStringLiteral("fnTotalRequested"), chapter, QStringLiteral("AmountRequested"), 4700, 1100, 480).withFormat(money),
    };
    return Definition(std::move(layout));
}

} // namespace

rptPaymentHistory::rptPaymentHistory(QWidget* parent) : DatedReportOf(definition(), parent) {}

void rptPaymentHistory::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        SetDates(Definition(), m_startDate, m_endDate);
        // A client is listed with an amount paid in the dates.
        Bind(PeopleWithHistory(Reading(), clients, ParentKeys(clients, m_reportType, m_sql, m_clientID), m_reportType, chapter,
                               PaymentRows(m_startDate, m_endDate), QStringLiteral("AmountPaid"), Definition().unread));
        ShowSSN(Definition(), !m_hideSSN);
    });
}
