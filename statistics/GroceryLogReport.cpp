/*
 * Lays out the grocery logs and runs them: the list of days is read up front, and their visits
 * follow in batches while the pages are laid out. The layout is built from a Design at
 * construction. ExecuteReport then reads the days, binds them with a callback that reads visits
 * and passes them to the derived class's Lines(), and has PopulateReport hook up the footer.
 * Callback and footer share one Summary: the first adds to it batch by batch, the second reads it
 * when laid out, so its counts are whole only after the last day has been read.
 */
#include "GroceryLogReport.h"

#include "HouseStyle.h"
#include "ReportDates.h"
#include "RecordKeySet.h"
#include "core/TovaroError.h"
#include "UnreadRows.h"
#include "db/Connection.h"

#include <algorithm>

using namespace report;

namespace {

Control heading(const QString& name, const QString& caption, const QRect& rect)
{
    return label(name, caption, rect).withColor(HouseStyle::navy);
}

Control summary(const QString& name, const QString& caption, const QRect& rect)
{
    return label(name, caption, rect).withColor(HouseStyle::maroon);
}

// A caption of the summary, right-aligned so that it ends at 2880, and its count at 3024.
std::vector<Control> summaryLine(const QString& captionName, const QString& caption, const QString& valueName, int top)
{
    // The value control has its own name as its caption, which stands until PopulateReport gives
    // it a captionWhenLaidOut under that same name.
    return {
        summary(captionName, caption, {144, top, 2736, 210}).aligned(Alignment::Right),
        summary(valueName, valueName, {3024, top, 1440, 210}).asFigure(),
    };
}

} // namespace

// The base class is built first, from the finished definition; definition() is static, so it
// touches no member that does not exist yet. The design itself is not kept, only the flag that
// ExecuteReport needs to read the families.
GroceryLogReport::GroceryLogReport(const Design& design, QWidget* parent)
    : ReportOf(definition(design), parent), m_withFamilies(design.familyBreakdown)
{
}

// Builds the controls band by band and moves them into the sections at the end. ExecuteReport and
// PopulateReport look up Section2, Section5, lblDates and the lblTotal controls by name, so a
// renamed one must be renamed there too.
ReportDefinition GroceryLogReport::definition(const Design& design)
{
    ReportDefinition report;
    report.name = design.name;
    report.caption = QStringLiteral("Tovaro - Grocery Log");
    report.reportWidth = 9360;
    report.font = HouseStyle::boldFont();

    const int headingHeight = design.familyBreakdown ? 432 : 210;
    const Alignment headingAlignment = design.familyBreakdown ? Alignment::Center : Alignment::Right;
    std::vector<Control> pageHeader = HouseStyle::organizationHeader({144, 144, 1305, 1005}, {1584, 576}, {6768, 576}, 2445);
    pageHeader.push_back(HouseStyle::title(QStringLiteral("lblTitle"), QStringLiteral("Grocery Log"), {120, 1296, 1600, 285}));
    if (design.familyBreakdown)
        pageHeader.push_back(HouseStyle::title(QStringLiteral("lblTitle2"), QStringLiteral("(with Family Breakdown)"),
                                               {1742, 1320, 2880, 255})
                                 .withFont(Font().sized(9).asBold()));
    pageHeader.push_back(summary(QStringLiteral("lblDates"), QStringLiteral("For Dates: 99 xxx 99 To 99 xxx 99"),
                                 {5040, 1340, 4170, 210})
                             .aligned(Alignment::Right)
                             .withFont(Font().sized(9.75).asBold()));
    pageHeader.push_back(HouseStyle::rule(QStringLiteral("Shape1"), {120, 1584}, 9195));
    pageHeader.push_back(design.overColumns);
    pageHeader.push_back(heading(QStringLiteral("Label5"), QStringLiteral("Date"), {120, 2016, 1100, 210}));
    pageHeader.push_back(heading(QStringLiteral("Label6"), QStringLiteral("Client Name"), {1296, 2016, 2880, 210}));

    std::vector<Control> detail = {
        textBox(QStringLiteral("Text2"), QStringLiteral("ClientFullName"), {1296, 0, 4200, 210})
            .inMember(QStringLiteral("FoodService")).withColor(HouseStyle::navy),
    };
    std::vector<Control> dayTotals = {
        label(QStringLiteral("Label10"), QStringLiteral("Totals for "), {2880, 0, 1440, 210})
            .aligned(Alignment::Right).withColor(HouseStyle::navy),
        textBox(QStringLiteral("Text3"), QStringLiteral("FoodServiceDate"), {4320, 0, 1152, 210})
            .withFormat(QStringLiteral("dd MMM yy")).withColor(HouseStyle::navy),
    };
    std::vector<Control> reportFooter = {
        summary(QStringLiteral("Label9"), QStringLiteral("Grand Totals:"), {4320, 144, 1200, 210}),
    };
    // A column's figure, day total and grand total share left and width, so they stand under one
    // another; the heading has a place of its own. Both totals are Sum functions over the column's
    // field in the chapter FoodService, separate from the counts kept in Summary.
    for (const Column& column : design.columns) {
        pageHeader.push_back(heading(column.headingName, column.heading, {column.headingLeft, 2016, column.headingWidth, headingHeight})
                                 .aligned(headingAlignment));
        detail.push_back(textBox(column.name, column.field, {column.left, 0, column.width, 210})
                             .inMember(QStringLiteral("FoodService")).aligned(Alignment::Right).withColor(HouseStyle::navy));
        dayTotals.push_back(function(column.sumName, Function::Sum, column.field, {column.left, 0, column.width, 210})
                                .inMember(QStringLiteral("FoodService")).aligned(Alignment::Right).withColor(HouseStyle::navy));
        reportFooter.push_back(function(column.grandSumName, Function::Sum, column.field, {column.left, 144, column.width, 210})
                                   .inMember(QStringLiteral("FoodService")).aligned(Alignment::Right).withColor(HouseStyle::maroon));
    }

    // With the families the caption runs from 144 to 4608, the count from 4752 to 5544, and the
    // individual clients start at 5616; without them these are 4320, 4464 to 5256, and 5328.
    const int offset = design.familyBreakdown ? 288 : 0; // the longer caption moves the counts right
    reportFooter.push_back(summary(QStringLiteral("Label11"),
                                   QStringLiteral("Total number of %1 served during this period:").arg(design.people),
                                   {144, 576, 4176 + offset, 210}));
    reportFooter.push_back(summary(QStringLiteral("lblTotalClients"), QStringLiteral("lblTotalClients"),
                                   {4464 + offset, 576, 792, 210}).asFigure());
    reportFooter.push_back(summary(QStringLiteral("lblTotalClients2"), QStringLiteral("lblTotalClients2"),
                                   {5328 + offset, 576, 3000, 210}));
    reportFooter.push_back(summary(QStringLiteral("Label12"), QStringLiteral("Breakdown by age group"), {144, 864, 2880, 210}));
    for (const Control& control : summaryLine(QStringLiteral("Label13"), QStringLiteral("Adults (18 - 59):"),
                                              QStringLiteral("lblTotalAdults"), 1152))
        reportFooter.push_back(control);
    for (const Control& control : summaryLine(QStringLiteral("Label14"), QStringLiteral("Senior Adults (60+):"),
                                              QStringLiteral("lblTotalAdults60"), 1440))
        reportFooter.push_back(control);
    for (const Control& control : summaryLine(QStringLiteral("Label15"), QStringLiteral("Children (17 and under):"),
                                              QStringLiteral("lblTotalChildren"), 1728))
        reportFooter.push_back(control);
    // Hidden in the definition; PopulateReport makes both controls visible and lets their captions
    // decide whether anything shows.
    for (Control control : summaryLine(QStringLiteral("lblTotalNoBirthDateCaption"), QStringLiteral("No birth date on file:"),
                                       QStringLiteral("lblTotalNoBirthDate"), 2016))
        reportFooter.push_back(control.hidden());

    report.sections = {
        Section::reportHeader(QStringLiteral("Section4"), 0),
        Section::pageHeader(QStringLiteral("Section2"), design.pageHeaderHeight, std::move(pageHeader)),
        Section::groupHeader(QStringLiteral("Section6"), 210, {
            textBox(QStringLiteral("Text1"), QStringLiteral("FoodServiceDate"), {144, 0, 1152, 210})
                .withFormat(QStringLiteral("dd MMM yy")).withColor(HouseStyle::navy),
        }),
        Section::detail(QStringLiteral("Section1"), 210, std::move(detail)),
        Section::groupFooter(QStringLiteral("Section7"), 210, std::move(dayTotals)),
        Section::pageFooter(QStringLiteral("Section3"), 330,
                            HouseStyle::pageFooter(120, QStringLiteral("Label4"), {5904, 120, 3456, 210}, {120, 90}, 9195)),
        Section::reportFooter(QStringLiteral("Section5"), design.reportFooterHeight, std::move(reportFooter)),
    };
    return report;
}

// The summary, counted as the lines of each day are first read.
struct GroceryLogReport::Summary {
    Totals totals;
    RecordKeySet clients;
    // Kept apart from the key set because such a visit has no key to insert.
    bool withoutClient = false; // visits without a client count as one client
    // A position in the list of days, not a number of days that had lines. It relies on days being
    // first read from the start onwards: a batch that jumped ahead would mark the days before it
    // as counted.
    size_t daysCounted = 0;     // the days before this one of the report are counted
};

void GroceryLogReport::ExecuteReport()
{
    // The callbacks of an earlier run hold that run's Summary. They are dropped before anything
    // can fail, since a date that does not parse ends the run before PopulateReport would replace
    // them.
    Section& footer = Sections(QStringLiteral("Section5"));
    for (Control& control : footer.controls)
        control.captionWhenLaidOut = nullptr;
    Run(QStringLiteral("ExecuteReport"), [this] {
        const QDate from = ReportDates::Parse(m_startDate, QStringLiteral("start date"));
        const QDate to = ReportDates::Parse(m_endDate, QStringLiteral("end date"));
        const std::shared_ptr<Connection> reading = Reading();
        // Shared, because the callback below still needs the days, the clients and the connection
        // after this function has returned.
        auto days = std::make_shared<std::vector<QString>>();
        std::shared_ptr<GroceryClients> clients;
        const std::shared_ptr<UnreadValues> unread = Definition().unread;
        UnreadValues undated; // noted on the read's thread, added here
        // Captures the locals by reference, so they must stay in place until the read is done;
        // days and clients are used right after it.
        ReadAside([&] {
            *days = GroceryVisits::Days(*reading, from, to, undated);
            UnreadRows::datesWithoutForm(*reading, UnreadRows::foodService, {}, undated);
            clients = std::make_shared<GroceryClients>(reading, to, m_withFamilies);
        });
        unread->add(undated);
        RowSet byDay = RowSet::fabricate({{QStringLiteral("FoodServiceDate"), FieldKind::Date}});
        for (const QString& day : *days)
            byDay.addStoredRow({day});
        auto summary = std::make_shared<Summary>();
        // The days asked for are rows next to each other, from the first of them on.
        const auto read = [this, reading, days, clients, to, summary, unread](const std::vector<QVariant>& keys) {
            // The first key must be one of the days, as its position is used as an index. With ten
            // days and four keys starting at position 4, first is 4 and after is 8: the span runs
            // up to, but not including, day 8. For the last two days after is 10, there is no next
            // day, and the span runs to the end of `to`.
            const size_t first = size_t(std::find(days->begin(), days->end(), keys.front().toString()) - days->begin());
            const size_t after = std::min(first + keys.size(), days->size());
            // Optional so that the visits can be built inside the callback and still be there
            // after it.
            std::optional<GroceryVisits> batch;
            reading->readAsNoted([&] {
                batch.emplace(*reading,
                             GroceryVisits::Span{(*days)[first],
                                                 after < days->size() ? std::optional((*days)[after]) : std::nullopt, to},
                             *clients);
            });
            const GroceryVisits& visits = *batch;
            unread->add(visits.unread());
            // Skips the days that an earlier batch has counted. With daysCounted at 4 and a batch
            // of days 2 to 5, countFrom becomes 2. Positions are looked up in the list rather than
            // subtracted, because a day whose visits were all left out is missing from
            // visits.days() and would shift the result.
            size_t countFrom = 0;
            while (countFrom < visits.days().size()
                   && size_t(std::find(days->begin() + qsizetype(first), days->begin() + qsizetype(after),
                                       visits.days()[countFrom].date) - days->begin()) < summary->daysCounted)
                ++countFrom;
            // Adds the clients of the newly read days only. The same key comes again for a client
            // with several visits and must count once, as the size of the set is the number of
            // individual clients.
            for (size_t day = countFrom; day < visits.days().size(); ++day) {
                const GroceryVisits::Day& ofDay = visits.days()[day];
                for (int i = ofDay.first; i < ofDay.first + ofDay.count; ++i) {
                    const GroceryVisits::Person& person = visits.people()[size_t(visits.visits()[size_t(i)].person)];
                    if (person.hasClient)
                        summary->clients.insert(person.client);
                    else
                        summary->withoutClient = true;
                }
            }
            // Lines are made for the whole batch, days already counted included, since the pages
            // need them again; countFrom keeps those days out of the totals.
            RowSet lines = Lines(visits, countFrom, summary->totals);
            // The larger of the two, so that reading an early batch again does not set the mark
            // back and have later days counted twice.
            summary->daysCounted = std::max(summary->daysCounted, after);
            return lines;
        };
        // Ties a day's row to the lines whose Day equals its FoodServiceDate, so Lines() must give
        // the date in the same text as the list of days. The empty row set made from LineFields()
        // gives the chapter its fields before any line is read.
        byDay.relateOnDemand(QStringLiteral("FoodService"), RowSet::fabricate(LineFields()),
                             QStringLiteral("FoodServiceDate"), QStringLiteral("Day"), read,
                             // A day whose every visit was left out prints nothing.
                             [](const RowSet& lines) { return lines.rowCount() > 0; }, DaysABatch);
        Bind(std::move(byDay));
        PopulateReport(summary, from, to);
    });
}

// Sets the date line at once, as the dates are known, but gives the footer functions instead of
// texts, as the counts are still zero or partial now.
void GroceryLogReport::PopulateReport(const std::shared_ptr<const Summary>& summary, const QDate& from, const QDate& to)
{
    Sections(QStringLiteral("Section2")).control(QStringLiteral("lblDates")).caption =
        QStringLiteral("For Dates: ") + ReportDates::Short(from) + QStringLiteral(" To ") + ReportDates::Short(to);
    Section& footer = Sections(QStringLiteral("Section5"));
    // Takes a pointer to the member of Totals to show, and reads it only when the control is laid
    // out. The function holds the Summary by shared pointer, which keeps it alive as long as the
    // footer can ask for it.
    const auto count = [&footer, summary](const QString& name, qint64 Totals::*counted) {
        footer.control(name).captionWhenLaidOut = [summary, counted] { return QString::number(summary->totals.*counted); };
    };
    count(QStringLiteral("lblTotalClients"), &Totals::rows);
    // Twelve different clients plus any number of visits without a client give "(13 individual
    // clients)".
    footer.control(QStringLiteral("lblTotalClients2")).captionWhenLaidOut = [summary] {
        return QStringLiteral("(%1 individual clients)").arg(summary->clients.size() + (summary->withoutClient ? 1 : 0));
    };
    count(QStringLiteral("lblTotalAdults"), &Totals::adults);
    count(QStringLiteral("lblTotalAdults60"), &Totals::seniors);
    count(QStringLiteral("lblTotalChildren"), &Totals::children);
    // The no-birth-date line only when there is someone in it.
    Control& caption = footer.control(QStringLiteral("lblTotalNoBirthDateCaption"));
    Control& value = footer.control(QStringLiteral("lblTotalNoBirthDate"));
    // Whether the line is needed is not known yet, so both controls are made visible now and give
    // an empty text later if the count is zero.
    caption.visible = value.visible = true;
    // The caption's text is copied into the function, so that it does not refer back to the
    // control.
    caption.captionWhenLaidOut = [summary, text = caption.caption] {
        return summary->totals.noBirthDate > 0 ? text : QString();
    };
    value.captionWhenLaidOut = [summary] {
        return summary->totals.noBirthDate > 0 ? QString::number(summary->totals.noBirthDate) : QString();
    };
}
