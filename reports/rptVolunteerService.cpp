/*
 * Lays out and fills a history report in which each volunteer heads a group of service entries.
 * The constructor supplies the layout; ExecuteReport sets the dates, describes the entries to read
 * and binds the volunteers that have some. Unlike a payment or a food service, an entry covers a
 * period, so it is chosen by overlap with the range instead of by a single date.
 */
#include "rptVolunteerService.h"

#include "HistoryReports.h"
#include "ReportDates.h"
#include "db/JetLiteral.h"
#include "db/SqlText.h"
#include "query/ListTexts.h"

using namespace HistoryReports;

namespace {

// The columns read their values under this name, so it has to be the one passed to
// PeopleWithHistory.
const QString chapter = QStringLiteral("VolunteerService");
const QString shortDate = QStringLiteral("dd MMM yy");

report::ReportDefinition definition()
{
    // No totals are set, so hours are listed for each entry but not summed.
    Layout layout;
    layout.name = QStringLiteral("rptVolunteerService");
    layout.caption = QStringLiteral("Tovaro - Volunteer Service Report");
    layout.title = QStringLiteral("Volunteer Service Report");
    layout.people = &volunteers;
    layout.captions = {
        Caption(QStringLiteral("lblStartDate"), QStringLiteral("Start Date"), 120, 1000),
        Caption(QStringLiteral("lblEndDate"), QStringLiteral("End Date"), 1200, 1000),
        Caption(QStringLiteral("lblType"), QStringLiteral("Type"), 2300, 2200),
        Caption(QStringLiteral("lblHours"), QStringLiteral("Hours"), 4600, 800),
        Caption(QStringLiteral("lblComments"), QStringLiteral("Comments"), 5500, 3780),
    };
    layout.columns = {
        Column(QStringLiteral("txtStartDate"), chapter, QStringLiteral("StartDate"), 120, 1000).withFormat(shortDate),
        Column(QStringLiteral("txtEndDate"), chapter, QStringLiteral("EndDate"), 1200, 1000).withFormat(shortDate),
        Column(QStringLiteral("txtType"), chapter, QStringLiteral("VolunteerServiceTypeDescription"), 2300, 2200).growing(),
        Column(QStringLiteral("txtHours"), chapter, QStringLiteral("ServiceHours"), 4600, 800),
        Column(QStringLiteral("txtComments"), chapter, QStringLiteral("Comments"), 5500, 3780).growing(),
    };
    return Definition(std::move(layout));
}

// The entries whose period overlaps the range: begun by its end, and ended (or still going)
// by its start.
ProgramSql overlaps(const QString& startDate, const QString& endDate)
{
    // For a range of 1 to 31 March, an entry from 20 February to 5 March is taken, one that ended
    // on 28 February fails the second test, and one begun on 2 April fails the first. A missing
    // end date would not satisfy the comparison, hence the separate noDate test. The parentheses
    // matter: And binds tighter than Or, so without them an entry still going would be taken even
    // if it began after the range.
    return ReportDates::ByEndOf("VolunteerService.StartDate", ReportDates::Parse(endDate, QStringLiteral("end date")))
        + ProgramSql(" And (VolunteerService.EndDate >= %1 Or %2)")
              .arg(JetLiteral::date(ReportDates::Parse(startDate, QStringLiteral("start date"))),
                   SqlText::noDate("VolunteerService.EndDate"));
}

} // namespace

rptVolunteerService::rptVolunteerService(QWidget* parent) : DatedReportOf(definition(), parent) {}

void rptVolunteerService::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        SetDates(Definition(), m_startDate, m_endDate);
        // Describes the entries: table, key, date and the column pointing to the volunteer, then
        // the query, the condition and the order. The LEFT JOIN keeps entries whose type has no
        // match in VolunteerServiceTypes; an inner join would drop them from the report. Ordering
        // by key after the start date gives entries begun on the same day a fixed order.
        const History service{
            {QStringLiteral("VolunteerService"), QStringLiteral("VolunteerServiceID"), QStringLiteral("StartDate"),
             QStringLiteral("VolunteerID")},
            ProgramSql("SELECT VolunteerService.VolunteerServiceID, VolunteerService.VolunteerID, VolunteerService.StartDate, "
                           "VolunteerService.EndDate, %1 AS VolunteerServiceTypeDescription, "
                           "VolunteerService.ServiceHours, VolunteerService.Comments FROM VolunteerService LEFT JOIN "
                           "VolunteerServiceTypes ON VolunteerService.VolunteerServiceTypeID=VolunteerServiceTypes.VolunteerServiceTypeID")
                .arg(ListTexts::volunteerServiceType()),
            overlaps(m_startDate, m_endDate), ProgramSql("VolunteerService.StartDate, VolunteerService.VolunteerServiceID")};
        // A volunteer is listed with an entry of the dates that has a start date.
        Bind(PeopleWithHistory(Reading(), volunteers, ParentKeys(volunteers, m_reportType, m_sql, m_volunteerID),
                               m_reportType, chapter, service, QStringLiteral("StartDate"), Definition().unread));
    });
}
