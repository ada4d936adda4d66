/*
 * Builds the client list split into groups. The constructor passes on a fixed layout, while the
 * choice of grouping waits until ExecuteReport, where GroupedRows gets the report's definition
 * together with m_groupBy. The grouping must therefore be set before the report is run; otherwise
 * m_groupBy is still 0, which means ZIP code.
 */
#include "rptClientListGrouped.h"

#include "ListReports.h"

using namespace ListReports;

namespace {

report::ReportDefinition definition()
{
    // The caption tops, 288 and 304, are measured inside the group band, which repeats the
    // captions for each group.
    return GroupedDefinition(clients, {
        QStringLiteral("rptClientListGrouped"), QStringLiteral("Tovaro - Client List"), QStringLiteral("Client List"),
        {144, 1152, 1605, 285},
        {
            ColumnCaption(QStringLiteral("Label7"), QStringLiteral("Client ID"), 120, 304, 990),
            ColumnCaption(QStringLiteral("Label8"), QStringLiteral("Client Name"), 1201, 304, 1680),
            ColumnCaption(QStringLiteral("lblSSN"), QStringLiteral("SSN"), 3456, 288, 1155),
            ColumnCaption(QStringLiteral("Label10"), QStringLiteral("Address"), 4752, 288, 1140),
            ColumnCaption(QStringLiteral("Label11"), QStringLiteral("Phone"), 8064, 288, 1140),
        },
        {
            Column(QStringLiteral("txtID"), QStringLiteral("ClientID"), 120, 915),
            Column(QStringLiteral("Text2"), QStringLiteral("FullName"), 1152, 2025),
            Column(QStringLiteral("txtSSN"), QStringLiteral("SocialSecurityNumber"), 3456, 1155).withFormat(QStringLiteral("###-##-####")),
            Column(QStringLiteral("Text5"), QStringLiteral("FullAddress"), 4752, 3030).growing(),
            Column(QStringLiteral("Text1"), QStringLiteral("HomePhone"), 8064, 1140).withFormat(QStringLiteral("(###) ###-####")),
        },
    }, QStringLiteral(" client(s)"), 870);
}

} // namespace

rptClientListGrouped::rptClientListGrouped(QWidget* parent) : ClientReportOf(definition(), parent) {}

void rptClientListGrouped::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        // GroupedRows is an argument of Bind, so it has finished with the definition before
        // binding starts.
        Bind(GroupedRows(Definition(), clients, m_groupBy, m_reportType, m_sql, m_clientID, Reading()));
        // Here the caption belongs to the group band, Section6, and the value to the detail line,
        // Section1. Both names must match those given in definition().
        Sections(QStringLiteral("Section6")).control(QStringLiteral("lblSSN")).visible = !m_hideSSN;
        Sections(QStringLiteral("Section1")).control(QStringLiteral("txtSSN")).visible = !m_hideSSN;
    });
}
