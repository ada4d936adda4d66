/*
 * Builds the volunteer list split into groups. The layout is fixed at construction, but the
 * grouping is read from m_groupBy only when ExecuteReport runs, so a call to setGroupBy takes
 * effect at the next run and does not regroup rows already bound.
 */
#include "rptVolunteerListGrouped.h"

#include "ListReports.h"

using namespace ListReports;

namespace {

report::ReportDefinition definition()
{
    // Captions and columns are separate lists matched by position alone; both start the address at
    // 3312, for example. A column moved in one list must be moved in the other.
    return GroupedDefinition(volunteers, {
        QStringLiteral("rptVolunteerListGrouped"), QStringLiteral("Tovaro - Volunteer List"), QStringLiteral("Volunteer List"),
        {144, 1152, 1872, 285},
        {
            ColumnCaption(QStringLiteral("Label7"), QStringLiteral("ID"), 120, 304, 744),
            ColumnCaption(QStringLiteral("Label8"), QStringLiteral("Volunteer Name"), 1008, 288, 1824),
            ColumnCaption(QStringLiteral("Label10"), QStringLiteral("Address"), 3312, 288, 1140),
            ColumnCaption(QStringLiteral("Label11"), QStringLiteral("Home Phone"), 6480, 288, 1140),
            ColumnCaption(QStringLiteral("lblHeader3"), QStringLiteral("Work Phone"), 7776, 288, 1155),
        },
        {
            Column(QStringLiteral("txtID"), QStringLiteral("VolunteerID"), 120, 744),
            Column(QStringLiteral("Text2"), QStringLiteral("FullName"), 1008, 2169),
            Column(QStringLiteral("Text5"), QStringLiteral("FullAddress"), 3312, 3030).growing(),
            Column(QStringLiteral("Text1"), QStringLiteral("HomePhone"), 6480, 1140).withFormat(QStringLiteral("(###) ###-####")),
            Column(QStringLiteral("Text4"), QStringLiteral("WorkPhone"), 7776, 1155).withFormat(QStringLiteral("(###) ###-####")),
        },
    }, QStringLiteral(" volunteer(s)"), 1296);
}

} // namespace

rptVolunteerListGrouped::rptVolunteerListGrouped(QWidget* parent) : VolunteerReportOf(definition(), parent) {}

void rptVolunteerListGrouped::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        // The definition goes in along with the query settings because the captions depend on the
        // grouping chosen, and they are in place before Bind receives the rows.
        Bind(GroupedRows(Definition(), volunteers, m_groupBy, m_reportType, m_sql, m_volunteerID, Reading()));
    });
}
