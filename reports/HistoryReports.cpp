/*
 * Builds the layout and the data of reports that print people with their dated rows beneath them.
 * PeopleWithHistory ties the SQL of ParentsOf and RowsOfPeople to the people's keys in one
 * ShapeCommand, whose callbacks judge rows and people as batches arrive and share one UnreadValues
 * for what cannot be placed. Definition must come before SetDates and ShowSSN, which look up its
 * controls by name. When the start date may be empty, SetDates must come before FoodServiceRows,
 * PaymentRows or InDates, because it puts in dates they can parse.
 */
#include "HistoryReports.h"

#include "HouseStyle.h"
#include "RecordsQuery.h"
#include "ReportDates.h"
#include "basDatabase.h"
#include "core/StoredCount.h"
#include "core/StoredDate.h"
#include "db/LongRead.h"
#include "engine/Accumulator.h"
#include "engine/ShapeCommand.h"
#include "query/PersonColumns.h"
#include "query/ListTexts.h"

#include <set>

using namespace report;
using namespace HouseStyle;

namespace HistoryReports {

const People clients{QStringLiteral("Client"), QStringLiteral("ClientID"), true};
const People volunteers{QStringLiteral("Volunteer"), QStringLiteral("VolunteerID"), false};

namespace {

// Written m/d/yyyy like given dates, so that an open range goes through the same parsing and the
// same SQL condition.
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

// Both sets end at the same right edge: the clients' SSN at 7800 + 1400 = 9200, the volunteers'
// wider address at 3600 + 5600 = 9200. The field names must match the columns that ParentColumns
// selects.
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

// Both strings are changed in place, and an empty start date discards a given end date too.
// Otherwise both dates are parsed before the caption is assigned, so a date that throws leaves the
// caption as it was.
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

// Needs a layout whose people have hasSSN, since peopleColumns creates these two controls for no
// others. Only visibility changes; the neighbouring columns keep their places.
void ShowSSN(ReportDefinition& definition, bool show)
{
    definition.control(QStringLiteral("Section2"), QStringLiteral("lblSSN")).visible = show;
    definition.control(QStringLiteral("Section6"), QStringLiteral("txtSSN")).visible = show;
}

ProgramSql InDates(const QString& column, const QString& startDate, const QString& endDate)
{
    return ReportDates::InRange(ProgramSql::name(column), ReportDates::Parse(startDate, QStringLiteral("start date")),
                                ReportDates::Parse(endDate, QStringLiteral("end date")));
}

// The parentheses keep an Or inside one condition from reaching into the next: "a=1 Or b=2", an
// empty one and "c=3" give " WHERE (a=1 Or b=2) And (c=3)". The leading blank lets the result
// follow a FROM clause directly.
QString Where(const QStringList& conditions)
{
    QStringList kept;
    for (const QString& condition : conditions)
        if (!condition.isEmpty())
            kept << QLatin1Char('(') + condition + QLatin1Char(')');
    return kept.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kept.join(QStringLiteral(" And "));
}

// The LEFT JOIN keeps a row whose type is not in the list. The select stops after FROM because
// RowsOfPeople appends WHERE and ORDER BY, and it must include the row's key and date, which
// IsDated looks up by name.
History FoodServiceRows(const QString& startDate, const QString& endDate)
{
    return {UnreadRows::foodService,
            ProgramSql("SELECT FoodService.FoodServiceID, FoodService.ClientID, FoodService.FoodServiceDate, "
                           "%1 AS FoodServiceTypeDescription, FoodService.NumberOfBags, FoodService.Comments "
                           "FROM FoodService LEFT JOIN FoodServiceTypes ON FoodService.FoodServiceTypeID=FoodServiceTypes.FoodServiceTypeID")
                .arg(ListTexts::foodServiceType()),
            InDates(QStringLiteral("FoodService.FoodServiceDate"), startDate, endDate),
            ProgramSql("FoodService.FoodServiceDate, FoodService.FoodServiceID")};
}

// Built like FoodServiceRows, but the joined columns differ in name: PaymentsTypeID in Payments,
// PaymentTypeID in PaymentTypes.
History PaymentRows(const QString& startDate, const QString& endDate)
{
    return {UnreadRows::payments,
            ProgramSql("SELECT Payments.PaymentID, Payments.ClientID, Payments.PaymentDate, %1 AS PaymentTypeDescription, "
                           "Payments.AmountPaid, Payments.AmountRequested, Payments.Comments "
                           "FROM Payments LEFT JOIN PaymentTypes ON Payments.PaymentsTypeID=PaymentTypes.PaymentTypeID")
                .arg(ListTexts::paymentType()),
            InDates(QStringLiteral("Payments.PaymentDate"), startDate, endDate),
            ProgramSql("Payments.PaymentDate, Payments.PaymentID")};
}

// The argument for %4 is itself "%1", so the finished text keeps one placeholder for a batch's
// keys. For food service it ends in "(FoodService.ClientID IN (%1)) ORDER BY FoodService.ClientID,
// FoodService.FoodServiceDate, FoodService.FoodServiceID".
ProgramSql RowsOfPeople(const History& history, const QString& key)
{
    // Through the index on the person and the date, in its order.
    return history.select
           + ProgramSql(" WHERE (%1) And (%2.%3 IN (%4)) ORDER BY %2.%3, %5")
                 .arg(history.inDates, history.rows.table, key, ProgramSql("%1"), history.orderBy);
}

// Judges the cell as stored: it must be tagged as text and be readable by StoredDate, so a cell
// with another tag fails just as malformed text does.
bool IsDated(const History& history, const RowSet& rows, int row, UnreadValues& unread)
{
    const RowStore::Cell date = rows.storedCell(row, rows.fieldIndex(history.rows.date));
    if (date.tag == RowStore::Cell::Text && StoredDate::read(date.bytes))
        return true;
    unread.add(history.rows.table, history.rows.date, rows.storedValue(row, rows.fieldIndex(history.rows.key)),
               rows.storedValue(row, rows.fieldIndex(history.rows.date)));
    return false;
}

void NoteUnplaced(Connection& reading, const History& history, const UnreadRows::People& people, UnreadValues& unread)
{
    // Noted apart on the read's thread, and added here, where the layout notes too.
    UnreadValues unplaced;
    // The lambda works on locals by reference, so they must stay alive until the read has ended;
    // `unread` is touched only after that.
    LongRead::run(reading, [&] {
        UnreadRows::datesWithoutForm(reading, history.rows, people, unplaced);
        // Takes no `people`, because a row whose person's key cannot be read cannot be matched to
        // one of them.
        UnreadRows::personsWithoutKey(reading, history.rows, history.inDates, unplaced);
    });
    unread.add(unplaced);
}

// Code 0 gives an empty result, which stands for everyone. Another code with no rows gives a test
// that accepts nobody, so the two must not be confused.
UnreadRows::People PeopleOf(const RowSet& rows, const QString& key, int reportType)
{
    if (reportType == 0)
        return {};
    // Shared ownership keeps the set alive after this call, for as long as the returned lambda or
    // a copy of it exists.
    auto keys = std::make_shared<std::set<qint64>>();
    const int field = rows.fieldIndex(key);
    for (int row = 0; row < rows.rowCount(); ++row)
        if (const std::optional<qint64> person = StoredCount::read(rows.storedValue(row, field)))
            keys->insert(*person);
    return [keys](const QVariant& person) {
        const std::optional<qint64> read = StoredCount::read(person);
        return read && keys->count(*read) > 0;
    };
}

ProgramSql ParentColumns(const People& people)
{
    ProgramSql select = ProgramSql("SELECT %1.%2, %3, %4")
                            .arg(people.table, people.key, PersonColumns::FullName(people.table),
                                 PersonColumns::FullAddress(people.table));
    if (people.hasSSN)
        select += ProgramSql(", %1.SocialSecurityNumber").arg(people.table);
    return select;
}

QString ParentKeys(const People& people, int reportType, const QString& sql, const QString& id)
{
    return RecordsQuery::Keys(people.table, people.key, reportType, sql, id);
}

// Kept apart from ParentKeys: the keys fix who may be listed and in what order, and these columns
// are fetched later for a batch of them.
ProgramSql ParentsOf(const People& people)
{
    return RecordsQuery::OfKeys(ParentColumns(people), people.table, people.key);
}

// Opens with the keys and leaves the people's columns and history rows to be read on demand. The
// lambdas can therefore run after this function has returned, so they capture by value and hold
// `unread` through its shared_ptr.
std::optional<RowSet> PeopleWithHistory(const std::shared_ptr<Connection>& reading, const People& people,
                                        const QString& parentKeys, int reportType, const QString& chapter,
                                        const History& history, const QString& counted,
                                        const std::shared_ptr<UnreadValues>& unread)
{
    // Decides from a person's rows whether the person is printed. In an Integer column, a Null and
    // an unreadable value alone give false; one readable 3 among them gives true.
    const auto hasRows = [counted](const RowSet& rows) {
        if (counted.isEmpty())
            return rows.rowCount() > 0;
        // A value that cannot be read counts for none, as in the totals.
        const int field = rows.fieldIndex(counted);
        const FieldKind kind = rows.fieldKind(field);
        const bool summed = kind == FieldKind::Integer || kind == FieldKind::Currency;
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QVariant stored = rows.storedValue(row, field);
            if (Accumulator::isNoValue(stored))
                continue;
            // A new Accumulator for each value tests only whether that value can be added; nothing
            // is summed across rows. In columns of other kinds a value being present is enough.
            if (!summed || Accumulator(Aggregate::Sum, kind).add(stored))
                return true;
        }
        return false;
    };
    const auto dated = [history, unread](const RowSet& rows, int row) { return IsDated(history, rows, row, *unread); };
    std::optional<RowSet> rows = basDatabase::GetShapedRecordset(
        ShapeCommand::select(parentKeys)
            .fieldsOnDemand(ParentsOf(people), people.key)
            .relateOnDemand(chapter, RowsOfPeople(history, people.key), people.key, people.key, hasRows, dated),
        reading);
    // Here `rows` still lists people who will be passed over during layout, so the undated rows of
    // someone with no other history are noted too.
    if (rows)
        NoteUnplaced(*reading, history, PeopleOf(*rows, people.key, reportType), *unread);
    return rows;
}

// A top of 300 puts the caption below the 240-high yellow strip, and 300 + 210 = 510 stays within
// the group header's 540.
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

// Takes the layout by value so that its columns and totals can be moved into the sections. The
// caller must set `layout.people`.
ReportDefinition Definition(Layout layout)
{
    ReportDefinition report;
    report.name = layout.name;
    report.caption = layout.caption;
    report.reportWidth = layout.reportWidth;
    report.font = reportFont();

    // The right edge that the rule, the strip and the dates share. For a width of 9360 it is 9320,
    // so the rule from 120 is 9200 wide and lblDates from 4680 is 4640 wide.
    const int right = layout.reportWidth - 40;
    std::vector<Control> pageHeader = organizationHeader({120, 144, 1300, 1005}, {1728, 576}, {6912, 576}, 2400);
    pageHeader.insert(pageHeader.end(), {
        title(QStringLiteral("lblTitle"), layout.title, {120, 1296, 4560, 285}),
        label(QStringLiteral("lblDates"), QStringLiteral("For Dates: 99 xxx 99 To 99 xxx 99"), {4680, 1340, right - 4680, 210})
            .aligned(Alignment::Right).withFont(titleFont().sized(9.75)).withColor(maroon),
        rule(QStringLiteral("Shape1"), {120, 1584}, right - 120),
    });
    // The strip is 240 high and the values are 210 high from 15, which leaves 15 twips of yellow
    // above and below them.
    std::vector<Control> groupHeader = {shape(QStringLiteral("Shape3"), {120, 0, right - 120, 240}, lightYellow)};
    for (const PeopleColumn& column : peopleColumns(*layout.people)) {
        pageHeader.push_back(label(column.captionName, column.caption, {column.left, 1680, column.width, 210})
                                 .withFont(boldFont()).withColor(navy));
        groupHeader.push_back(textBox(column.valueName, column.field, {column.left, 15, column.width, 210})
                                  .withFormat(column.format).withColor(navy).onBackground(lightYellow));
        // An address too long for its line goes on below it, whole.
        if (column.field == QLatin1String("FullAddress"))
            groupHeader.back().growing();
    }
    groupHeader.insert(groupHeader.end(), layout.captions.begin(), layout.captions.end());
    std::vector<Control> reportFooter = count(*layout.people);
    reportFooter.insert(reportFooter.end(), layout.reportTotals.begin(), layout.reportTotals.end());

    // SetDates and ShowSSN reach their controls through the names Section2 and Section6, so a
    // section renamed here must be renamed there too.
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
