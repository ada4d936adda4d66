#include "HistoryReports.h"

#include "HouseStyle.h"
#include "RecordsQuery.h"
#include "ReportDates.h"
#include "basDatabase.h"
#include "db/RowScan.h"
#include "engine/ShapeCommand.h"
#include "query/PersonColumns.h"

using namespace report;
using namespace HouseStyle;

namespace HistoryReports {

const People clients{QStringLiteral("Client"), QStringLiteral("ClientID"), true};
const People volunteers{QStringLiteral("Volunteer"), QStringLiteral("VolunteerID"), false};

namespace {

const QString firstDate = QStringLiteral("1/1/1900");
const QString lastDate = QStringLiteral("12/31/9999");

// The people's columns: their captions in the page header and their values in the group header.
struct PeopleColumn {
    QString captionName;
    QString caption;
    QString valueName;
    QString field;
    int left;
    int width;
    QString format;
};

std::vector<PeopleColumn> peopleColumns(const People& people)
{
    if (people.hasSSN)
        return {
            {QStringLiteral("lblClientID"), QStringLiteral("Client ID"), QStringLiteral("txtID"), people.key, 120, 1000, {}},
            {QStringLiteral("lblClientName"), QStringLiteral("Client Name"), QStringLiteral("txtName"), QStringLiteral("FullName"), 1200, 2300, {}},
            {QStringLiteral("lblAddress"), QStringLiteral("Address"), QStringLiteral("txtAddress"), QStringLiteral("FullAddress"), 3600, 4100, {}},
            {QStringLiteral("lblSSN"), QStringLiteral("SSN"), QStringLiteral("txtSSN"), QStringLiteral("SocialSecurityNumber"), 7800, 1400,
             QStringLiteral("###-##-####")},
        };
    return {
        {QStringLiteral("lblVolunteerID"), QStringLiteral("ID"), QStringLiteral("txtID"), people.key, 120, 1000, {}},
        {QStringLiteral("lblVolunteerName"), QStringLiteral("Volunteer Name"), QStringLiteral("txtName"), QStringLiteral("FullName"), 1200, 2300, {}},
        {QStringLiteral("lblAddress"), QStringLiteral("Address"), QStringLiteral("txtAddress"), QStringLiteral("FullAddress"), 3600, 5600, {}},
    };
}

std::vector<Control> count(const People& people)
{
    if (people.hasSSN)
        return recordCount(people.key, {}, 60, QStringLiteral(" client records listed."), {720, 60, 2200, 210});
    // This caption has no blank of its own, so it stands a little apart from the number.
    return recordCount(people.key, {}, 60, QStringLiteral("records listed."), {780, 60, 1440, 210});
}

} // namespace

void SetDates(ReportDefinition& definition, QString& startDate, QString& endDate)
{
    QString& caption = definition.control(QStringLiteral("Section2"), QStringLiteral("lblDates")).caption;
    if (startDate.isEmpty()) {
        startDate = firstDate;
        endDate = lastDate;
        caption = QStringLiteral("All Dates");
        return;
    }
    const QDate start = ReportDates::Parse(startDate, QStringLiteral("start date"));
    caption = ReportDates::ForDates(start, ReportDates::Parse(endDate, QStringLiteral("end date")));
}

void ShowSSN(ReportDefinition& definition, bool show)
{
    definition.control(QStringLiteral("Section2"), QStringLiteral("lblSSN")).visible = show;
    definition.control(QStringLiteral("Section6"), QStringLiteral("txtSSN")).visible = show;
}

QString InDates(const QString& column, const QString& startDate, const QString& endDate)
{
    return ReportDates::InRange(column, ReportDates::Parse(startDate, QStringLiteral("start date")),
                                ReportDates::Parse(endDate, QStringLiteral("end date")));
}

QString Where(const QStringList& conditions)
{
    QStringList kept;
    for (const QString& condition : conditions)
        if (!condition.isEmpty())
            kept << QLatin1Char('(') + condition + QLatin1Char(')');
    return kept.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kept.join(QStringLiteral(" And "));
}

QString InDatesRead(const QString& table, const QString& column, const QString& startDate, const QString& endDate)
{
    const QDate start = ReportDates::Parse(startDate, QStringLiteral("start date"));
    const QDate end = ReportDates::Parse(endDate, QStringLiteral("end date"));
    const QString qualified = table + QLatin1Char('.') + column;
    QDate first;
    QDate last;
    // Each alone, so that SQLite finds it at an end of the index instead of reading all of it.
    RowScan::scan(basDatabase::connection(),
                  QStringLiteral("SELECT (SELECT Min(%1) FROM %2), (SELECT Max(%1) FROM %2)").arg(qualified, table), {},
                  [&](const RowScan::Row& row) {
                      // The days of the first and last dates, with or without a time of day.
                      first = QDate::fromString(row.value(0).toString().left(10), Qt::ISODate);
                      last = QDate::fromString(row.value(1).toString().left(10), Qt::ISODate);
                  });
    // Measured on a million rows entered in no order of their dates: the index is twice as
    // fast for a month of a year, the table five times as fast for the whole year; they cost
    // alike at about a quarter.
    const qint64 onFile = first.isValid() && last.isValid() ? first.daysTo(last) + 1 : 0;
    const qint64 asked = std::min(end, last).toJulianDay() - std::max(start, first).toJulianDay() + 1;
    const bool most = onFile == 0 || asked * 4 >= onFile;
    // "+" keeps SQLite from reading the column's rows through its index.
    return ReportDates::InRange(most ? QLatin1Char('+') + qualified : qualified, start, end);
}

QString FoodServiceRows(const QString& startDate, const QString& endDate, const QString& clients)
{
    return QStringLiteral(
               "SELECT FoodService.FoodServiceID, FoodService.ClientID, FoodService.FoodServiceDate, "
               "FoodServiceTypes.FoodServiceTypeDescription, FoodService.NumberOfBags, FoodService.Comments "
               "FROM FoodService LEFT JOIN FoodServiceTypes ON FoodService.FoodServiceTypeID=FoodServiceTypes.FoodServiceTypeID")
        + Where({InDatesRead(QStringLiteral("FoodService"), QStringLiteral("FoodServiceDate"), startDate, endDate), clients});
}

QString PaymentRows(const QString& startDate, const QString& endDate, const QString& clients)
{
    return QStringLiteral(
               "SELECT Payments.PaymentID, Payments.ClientID, Payments.PaymentDate, PaymentTypes.PaymentTypeDescription, "
               "Payments.AmountPaid, Payments.AmountRequested, Payments.Comments "
               "FROM Payments LEFT JOIN PaymentTypes ON Payments.PaymentsTypeID=PaymentTypes.PaymentTypeID")
        + Where({InDatesRead(QStringLiteral("Payments"), QStringLiteral("PaymentDate"), startDate, endDate), clients});
}

QString ParentColumns(const People& people)
{
    QString select = QStringLiteral("SELECT ") + people.table + QLatin1Char('.') + people.key + QStringLiteral(", ")
        + PersonColumns::FullName(people.table) + QStringLiteral(", ") + PersonColumns::FullAddress(people.table);
    if (people.hasSSN)
        select += QStringLiteral(", ") + people.table + QStringLiteral(".SocialSecurityNumber");
    return select;
}

QString ParentQuery(const People& people, int reportType, const QString& sql, const QString& id)
{
    return ParentColumns(people) + RecordsQuery::From(people.table, people.key, reportType, sql, id);
}

std::optional<RowSet> PeopleWithHistory(const QString& parentQuery, const QString& chapter, const QString& historyQuery,
                                        const QString& key, const QString& dateField, const std::vector<HistoryTotal>& totals)
{
    ShapeCommand command =
        ShapeCommand::select(parentQuery).relate(chapter, ShapeCommand::select(historyQuery), key, key, dateField);
    for (const HistoryTotal& total : totals)
        command.aggregate(total.name, total.aggregate, chapter, total.field);
    std::optional<RowSet> rows = basDatabase::GetShapedRecordset(command);
    if (rows && !totals.empty()) {
        const HistoryTotal& kept = totals.front();
        const int field = rows->fieldIndex(kept.name);
        rows->filter([&](const RowSet& people, int row) {
            const QVariant total = people.storedValue(row, field);
            return !total.isNull() && (kept.aggregate != Aggregate::Count || total.toLongLong() > 0);
        });
    }
    return rows;
}

Control Caption(const QString& name, const QString& text, int left, int width, Alignment alignment)
{
    return label(name, text, {left, 300, width, 210}).withFont(boldFont()).withColor(navy).aligned(alignment);
}

Control Column(const QString& name, const QString& member, const QString& field, int left, int width)
{
    return textBox(name, field, {left, 0, width, 210}).inMember(member).withColor(navy);
}

Control Total(const QString& name, const QString& member, const QString& field, int left, int width, int top)
{
    return function(name, Function::Sum, field, {left, top, width, 210})
        .inMember(member).aligned(Alignment::Right).withFont(boldFont()).withColor(maroon);
}

Control TotalCaption(const QString& name, const QString& text, int left, int width, int top, int height)
{
    return label(name, text, {left, top, width, height}).aligned(Alignment::Right).withFont(boldFont()).withColor(maroon);
}

ReportDefinition Definition(Layout layout)
{
    ReportDefinition report;
    report.name = layout.name;
    report.caption = layout.caption;
    report.reportWidth = layout.reportWidth;
    report.font = reportFont();

    const int right = layout.reportWidth - 40;
    std::vector<Control> pageHeader = organizationHeader({120, 144, 1300, 1005}, {1728, 576}, {6912, 576}, 2400);
    pageHeader.insert(pageHeader.end(), {
        title(QStringLiteral("lblTitle"), layout.title, {120, 1296, 4560, 285}),
        label(QStringLiteral("lblDates"), QStringLiteral("For Dates: 99 xxx 99 To 99 xxx 99"), {4680, 1340, right - 4680, 210})
            .aligned(Alignment::Right).withFont(titleFont().sized(9.75)).withColor(maroon),
        rule(QStringLiteral("Shape1"), {120, 1584}, right - 120),
    });
    std::vector<Control> groupHeader = {shape(QStringLiteral("Shape3"), {120, 0, right - 120, 240}, lightYellow)};
    for (const PeopleColumn& column : peopleColumns(*layout.people)) {
        pageHeader.push_back(label(column.captionName, column.caption, {column.left, 1680, column.width, 210})
                                 .withFont(boldFont()).withColor(navy));
        groupHeader.push_back(textBox(column.valueName, column.field, {column.left, 15, column.width, 210})
                                  .withFormat(column.format).withColor(navy).onBackground(lightYellow));
    }
    groupHeader.insert(groupHeader.end(), layout.captions.begin(), layout.captions.end());
    std::vector<Control> reportFooter = count(*layout.people);
    reportFooter.insert(reportFooter.end(), layout.reportTotals.begin(), layout.reportTotals.end());

    report.sections = {
        Section::reportHeader(QStringLiteral("Section4"), 0),
        Section::pageHeader(QStringLiteral("Section2"), 1950, std::move(pageHeader)),
        Section::groupHeader(QStringLiteral("Section6"), 540, std::move(groupHeader)),
        Section::detail(QStringLiteral("Section1"), 210, std::move(layout.columns)),
        Section::groupFooter(QStringLiteral("Section7"), layout.groupFooterHeight, std::move(layout.groupTotals)),
        Section::pageFooter(QStringLiteral("Section3"), 330,
                            HouseStyle::pageFooter(120, layout.dateName, {right - 3456, 120, 3456, 210}, {120, 60}, right - 120)),
        Section::reportFooter(QStringLiteral("Section5"), layout.reportFooterHeight, std::move(reportFooter)),
    };
    return report;
}

} // namespace HistoryReports
