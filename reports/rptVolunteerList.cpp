/*
 * Builds the plain volunteer list: the constructor passes a fixed layout to the base class, and
 * ExecuteReport reads the rows and binds them. Columns find their values by field name, so the
 * recordset must supply each name used in the layout. No control is switched on or off at run
 * time, which leaves binding as the only step.
 */
#include "rptVolunteerList.h"

#include "ListReports.h"
#include "basDatabase.h"

using namespace ListReports;

namespace {

report::ReportDefinition definition()
{
    // The columns leave small gaps: the name ends at 1008 + 2160 = 3168 before the address at
    // 3312, and the address ends at 6342 before the phone at 6480. Widening one means shifting
    // those to its right.
    return PlainDefinition(volunteers, {
        QStringLiteral("rptVolunteerList"), QStringLiteral("Tovaro - Volunteer List"), QStringLiteral("Volunteer List"),
        {144, 1152, 1872, 285},
        {
            ColumnCaption(QStringLiteral("lblHeader1"), QStringLiteral("ID"), 120, 1600, 744),
            ColumnCaption(QStringLiteral("lblHeader2"), QStringLiteral("Volunteer Name"), 1008, 1600, 1872),
            ColumnCaption(QStringLiteral("lblHeader4"), QStringLiteral("Address"), 3312, 1584, 1140),
            ColumnCaption(QStringLiteral("lblHeader5"), QStringLiteral("Home Phone"), 6480, 1584, 1140),
            ColumnCaption(QStringLiteral("lblHeader3"), QStringLiteral("Work Phone"), 7776, 1584, 1155),
        },
        {
            Column(QStringLiteral("txtID"), QStringLiteral("VolunteerID"), 120, 744),
            Column(QStringLiteral("Text2"), QStringLiteral("FullName"), 1008, 2160),
            Column(QStringLiteral("Text5"), QStringLiteral("FullAddress"), 3312, 3030).growing(),
            Column(QStringLiteral("Text1"), QStringLiteral("HomePhone"), 6480, 1140).withFormat(QStringLiteral("(###) ###-####")),
            Column(QStringLiteral("Text4"), QStringLiteral("WorkPhone"), 7776, 1155).withFormat(QStringLiteral("(###) ###-####")),
        },
    });
}

} // namespace

rptVolunteerList::rptVolunteerList(QWidget* parent) : VolunteerReportOf(definition(), parent) {}

void rptVolunteerList::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"),
        [this] { Bind(basDatabase::GetShapedRecordset(Records(volunteers, m_reportType, m_sql, m_volunteerID), Reading())); });
}
