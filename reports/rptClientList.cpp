/*
 * Builds the plain client list in two steps. The constructor hands a fixed layout to the base
 * class, and ExecuteReport later reads the rows, binds them and sets the visibility of the Social
 * Security number. Layout and rows meet only through field names, so a column's field must exist
 * in the recordset that Records yields for clients.
 */
#include "rptClientList.h"

#include "ListReports.h"
#include "basDatabase.h"

using namespace ListReports;

namespace {

report::ReportDefinition definition()
{
    // Each caption starts at the left edge of its column or close to it, as with SSN at 3456 and
    // 1155 wide in both lists. Move or resize the two together.
    return PlainDefinition(clients, {
        QStringLiteral("rptClientList"), QStringLiteral("Tovaro - Client List"), QStringLiteral("Client List"),
        {120, 1152, 1608, 285},
        {
            ColumnCaption(QStringLiteral("lblHeader1"), QStringLiteral("Client ID"), 120, 1600, 990),
            ColumnCaption(QStringLiteral("lblHeader2"), QStringLiteral("Client Name"), 1201, 1600, 1679),
            ColumnCaption(QStringLiteral("lblSSN"), QStringLiteral("SSN"), 3456, 1584, 1155),
            ColumnCaption(QStringLiteral("lblHeader4"), QStringLiteral("Address"), 4752, 1584, 1140),
            ColumnCaption(QStringLiteral("lblHeader5"), QStringLiteral("Phone"), 8064, 1584, 1140),
        },
        {
            Column(QStringLiteral("txtID"), QStringLiteral("ClientID"), 120, 915),
            Column(QStringLiteral("Text2"), QStringLiteral("FullName"), 1152, 2016),
            Column(QStringLiteral("txtSSN"), QStringLiteral("SocialSecurityNumber"), 3456, 1155).withFormat(QStringLiteral("###-##-####")),
            Column(QStringLiteral("Text5"), QStringLiteral("FullAddress"), 4752, 3030).growing(),
            Column(QStringLiteral("Text1"), QStringLiteral("HomePhone"), 8064, 1140).withFormat(QStringLiteral("(###) ###-####")),
        },
    });
}

} // namespace

rptClientList::rptClientList(QWidget* parent) : ClientReportOf(definition(), parent) {}

void rptClientList::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        Bind(basDatabase::GetShapedRecordset(Records(clients, m_reportType, m_sql, m_clientID), Reading()));
        // The caption sits in Section2 and the value in Section1, so both need switching.
        // Assigning the flag instead of only hiding brings the number back on a later run with
        // m_hideSSN off.
        Sections(QStringLiteral("Section2")).control(QStringLiteral("lblSSN")).visible = !m_hideSSN;
        Sections(QStringLiteral("Section1")).control(QStringLiteral("txtSSN")).visible = !m_hideSSN;
    });
}
