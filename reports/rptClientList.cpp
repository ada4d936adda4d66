#include "rptClientList.h"

#include "HouseStyle.h"
#include "basDatabase.h"
#include "db/Recordset.h"
#include "query/JetLiteral.h"

using namespace report;
using namespace HouseStyle;

namespace {

// A column caption of the page header: bold navy, 210 high.
Control caption(const QString& name, const QString& text, int left, int top, int width)
{
    return label(name, text, {left, top, width, 210}).withFont(reportFont().asBold()).withColor(navy);
}

// A column of the detail band, navy in the report's font.
Control column(const QString& name, const QString& field, int left, int width)
{
    return textBox(name, field, {left, 0, width, 210}).withColor(navy);
}

ReportDefinition definition()
{
    ReportDefinition report;
    report.name = QStringLiteral("rptClientList");
    report.caption = QStringLiteral("Tovaro - Client List");
    report.title = QStringLiteral("Client Report");
    report.reportWidth = 9345;
    report.topMargin = 720;
    report.bottomMargin = 1080;
    report.font = reportFont();

    std::vector<Control> pageHeader = organizationHeader({144, 0, 1296, 1005}, {1584, 432}, {6768, 432}, 2448);
    pageHeader.insert(pageHeader.end(), {
        title(QStringLiteral("lblTitle1"), QStringLiteral("Client List"), {120, 1152, 1608, 285}),
        title(QStringLiteral("lblTitle2"), QStringLiteral("Not Grouped"), {5760, 1152, 3480, 285}).aligned(Alignment::Right),
        rule(QStringLiteral("Shape1"), {120, 1440}, 9200),
        caption(QStringLiteral("lblHeader1"), QStringLiteral("Client ID"), 120, 1600, 990),
        caption(QStringLiteral("lblHeader2"), QStringLiteral("Client Name"), 1201, 1600, 1679),
        caption(QStringLiteral("lblSSN"), QStringLiteral("SSN"), 3456, 1584, 1155),
        caption(QStringLiteral("lblHeader4"), QStringLiteral("Address"), 4752, 1584, 1140),
        caption(QStringLiteral("lblHeader5"), QStringLiteral("Phone"), 8064, 1584, 1140),
    });
    const Font totals = reportFont().asBold();
    report.sections = {
        Section::reportHeader(QStringLiteral("Section4"), 0),
        Section::pageHeader(QStringLiteral("Section2"), 1815, std::move(pageHeader)),
        Section::detail(QStringLiteral("Section1"), 210, {
            column(QStringLiteral("txtID"), QStringLiteral("ClientID"), 120, 915),
            column(QStringLiteral("Text2"), QStringLiteral("FullName"), 1152, 2016),
            column(QStringLiteral("txtSSN"), QStringLiteral("SocialSecurityNumber"), 3456, 1155).withFormat(QStringLiteral("###-##-####")),
            column(QStringLiteral("Text5"), QStringLiteral("FullAddress"), 4752, 3030),
            column(QStringLiteral("Text1"), QStringLiteral("HomePhone"), 8064, 1140).withFormat(QStringLiteral("(###) ###-####")),
        }),
        Section::pageFooter(QStringLiteral("Section3"), 330,
                            HouseStyle::pageFooter(120, QStringLiteral("Label4"), {5864, 120, 3456, 210}, {120, 60}, 9200)),
        Section::reportFooter(QStringLiteral("Section5"), 360, {
            function(QStringLiteral("Function1"), Function::RowCount, QStringLiteral("ClientID"), {120, 144, 600, 210})
                .aligned(Alignment::Right).withFont(totals).withColor(maroon),
            label(QStringLiteral("lblRecordCount"), QStringLiteral(" records listed."), {720, 144, 1440, 210})
                .withFont(totals).withColor(maroon),
        }),
    };
    return report;
}

} // namespace

rptClientList::rptClientList(QWidget* parent) : ReportOf(definition(), parent) {}

QString rptClientList::QueryText() const
{
    QString sql = QStringLiteral(
        "SELECT ClientID, LastName & IIf(Len(LastName) > 0, ', ', '') & FirstName & ' ' & MiddleInitial AS FullName, "
        "Address & IIf(Len(Address) > 0, ', ', '') & City & ' ' & State & ' ' & ZipCode AS FullAddress, "
        "SocialSecurityNumber, HomePhone, City, ZipCode");
    switch (m_reportType) {
    case 0:
        return sql + QStringLiteral(" FROM Client ORDER BY LastName");
    case 1:
        // The window's query runs inside the report's, which runs only as one read-only SELECT.
        return sql + QStringLiteral(" FROM (") + m_sql + QStringLiteral(") ORDER BY LastName");
    default:
        return sql + QStringLiteral(" FROM Client WHERE ClientID=")
            + JetLiteral::forField(QStringLiteral("Integer"), m_clientID, QStringLiteral("ClientID"));
    }
}

void rptClientList::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        const QString sql = QueryText();
        Bind(basDatabase::GetRecordset(sql));
        Sections(QStringLiteral("Section2")).control(QStringLiteral("lblSSN")).visible = !m_hideSSN;
        Sections(QStringLiteral("Section1")).control(QStringLiteral("txtSSN")).visible = !m_hideSSN;
    });
}
