/*
 * Builds reports that list people, either plain or grouped by city or zip code. Records makes the
 * command that reads the keys first and the other columns on demand; GroupedRows extends it,
 * gathers the people into a chapter under each group and sets the group's captions. That chapter
 * is named after the people's table, and GroupedDefinition binds its columns and counts to the
 * same name, so the two must agree. GroupedRows needs a definition from GroupedDefinition, since
 * PlainDefinition has no group header.
 */
#include "ListReports.h"

#include "HouseStyle.h"
#include "query/PersonColumns.h"
#include "RecordsQuery.h"
#include "engine/ShapeCommand.h"

using namespace report;
using namespace HouseStyle;

namespace ListReports {

// Records puts the last string unqualified behind the key, name and address, so it must stay a
// comma-separated list of columns of the table.
const People clients{QStringLiteral("Client"), QStringLiteral("ClientID"),
                     QStringLiteral("SocialSecurityNumber, HomePhone, City, ZipCode")};
const People volunteers{QStringLiteral("Volunteer"), QStringLiteral("VolunteerID"),
                        QStringLiteral("HomePhone, WorkPhone, City, ZipCode")};

namespace {

// The count of records listed that ends the report: a row count over the key of `member`.
Section recordCount(const People& people, const QString& member)
{
    // `member` is empty for a plain list, whose people are the top rows. In a grouped list the top
    // rows are the groups, so the people's chapter has to be counted instead.
    return Section::reportFooter(QStringLiteral("Section5"), 360,
                                 HouseStyle::recordCount(people.key, member, 144, QStringLiteral(" records listed."),
                                                         {720, 144, 1440, 210}));
}

} // namespace

// `also` names a further column for the query of the keys, which runs ahead of the columns fetched
// on demand; GroupedRows passes its group field there.
ShapeCommand Records(const People& people, int reportType, const QString& sql, const QString& id, const QString& also)
{
    const ProgramSql columns = ProgramSql("SELECT %1, %2, %3, %4")
                                   .arg(people.key, PersonColumns::FullName(), PersonColumns::FullAddress(), people.columns);
    return ShapeCommand::select(RecordsQuery::Keys(people.table, people.key, reportType, sql, id, also))
        .fieldsOnDemand(RecordsQuery::OfKeys(columns, people.table, people.key), people.key);
}

std::optional<RowSet> GroupedRows(ReportDefinition& definition, const People& people, int groupBy, int reportType,
                                  const QString& sql, const QString& id, const std::shared_ptr<Connection>& reading)
{
    // Just 1 means city; another value falls to zip code.
    const bool byCity = groupBy == 1;
    const QString field = byCity ? QStringLiteral("City") : QStringLiteral("ZipCode");
    definition.control(QStringLiteral("Section2"), QStringLiteral("lblTitle2")).caption =
        byCity ? QStringLiteral("Grouped By City") : QStringLiteral("Grouped By Zip Code");
    definition.control(QStringLiteral("Section6"), QStringLiteral("lblGroup")).caption =
        byCity ? QStringLiteral("City:") : QStringLiteral("Zip Code:");
    // The box must read the same field that computeBy groups on, so both take it from `field`.
    definition.control(QStringLiteral("Section6"), QStringLiteral("txtGroup")).dataField = field;
    // Every record: the keys in the order of the name index, which holds them, the field of all
    // in one pass over the table, where looking up each key's in name order takes three times as
    // long and more.
    const QString everyField = QStringLiteral("SELECT %1.%2, %1.%3 FROM %1").arg(people.table, people.key, field);
    // Grouping needs the field of all listed people at once, before their other columns are
    // fetched on demand. For code 0 it comes from everyField, matched by key; for other codes the
    // query of the keys brings it along through `also`.
    ShapeCommand command = reportType == 0 ? Records(people, reportType, sql, id).fieldsByKey(everyField, people.key)
                                           : Records(people, reportType, sql, id, field);
    return basDatabase::GetShapedRecordset(command.computeBy(people.table, {field}), reading);
}

Control ColumnCaption(const QString& name, const QString& text, int left, int top, int width)
{
    return label(name, text, {left, top, width, 210}).withFont(boldFont()).withColor(navy);
}

Control Column(const QString& name, const QString& field, int left, int width)
{
    return textBox(name, field, {left, 0, width, 210}).withColor(navy);
}

// The column captions stand in the page header, as there is no group header to carry them; that
// makes it 1815 high against 1500 in GroupedDefinition.
ReportDefinition PlainDefinition(const People& people, Layout layout)
{
    ReportDefinition report;
    report.name = layout.name;
    report.caption = layout.caption;
    report.title = QStringLiteral("Client Report");
    report.reportWidth = 9345;
    report.topMargin = 720;
    report.bottomMargin = 1080;
    report.font = reportFont();

    std::vector<Control> pageHeader = organizationHeader({144, 0, 1296, 1005}, {1584, 432}, {6768, 432}, 2448);
    pageHeader.insert(pageHeader.end(), {
        title(QStringLiteral("lblTitle1"), layout.listTitle, layout.listTitleRect),
        title(QStringLiteral("lblTitle2"), QStringLiteral("Not Grouped"), {5760, 1152, 3480, 285}).aligned(Alignment::Right),
        rule(QStringLiteral("Shape1"), {120, 1440}, 9200),
    });
    pageHeader.insert(pageHeader.end(), layout.captions.begin(), layout.captions.end());
    report.sections = {
        Section::reportHeader(QStringLiteral("Section4"), 0),
        Section::pageHeader(QStringLiteral("Section2"), 1815, std::move(pageHeader)),
        Section::detail(QStringLiteral("Section1"), 210, std::move(layout.columns)),
        Section::pageFooter(QStringLiteral("Section3"), 330,
                            HouseStyle::pageFooter(120, QStringLiteral("Label4"), {5864, 120, 3456, 210}, {120, 60}, 9200)),
        recordCount(people, {}),
    };
    return report;
}

// The caption of lblTitle2, the caption of lblGroup and the field of txtGroup are left empty here,
// so GroupedRows has to set them before the report is laid out.
ReportDefinition GroupedDefinition(const People& people, Layout layout, const QString& countCaption, int countWidth)
{
    ReportDefinition report;
    report.name = layout.name;
    report.caption = layout.caption;
    report.reportWidth = 9345;
    report.font = reportFont();

    std::vector<Control> pageHeader = organizationHeader({144, 0, 1305, 1005}, {1584, 432}, {6768, 432}, 2445);
    pageHeader.insert(pageHeader.end(), {
        title(QStringLiteral("lblTitle1"), layout.listTitle, layout.listTitleRect),
        title(QStringLiteral("lblTitle2"), QString(), {5760, 1152, 3480, 285}).aligned(Alignment::Right),
        rule(QStringLiteral("Shape1"), {144, 1440}, 9195),
    });
    std::vector<Control> groupHeader = {
        shape(QStringLiteral("Shape3"), {120, 0, 9090, 210}, lightYellow),
        label(QStringLiteral("lblGroup"), QString(), {120, 0, 885, 210}).withFont(boldFont()).withColor(navy).onBackground(lightYellow),
        textBox(QStringLiteral("txtGroup"), QString(), {1008, 0, 3315, 210}).withFont(boldFont()).withColor(navy).onBackground(lightYellow),
    };
    groupHeader.insert(groupHeader.end(), layout.captions.begin(), layout.captions.end());
    // Column sets no member, which suits a plain list; here the people's rows lie in the chapter
    // under each group. The layout is this function's own copy, so the caller's columns stay as
    // they were.
    for (Control& column : layout.columns)
        column.inMember(people.table);
    // In the group footer the number ends at 144 + 576 = 720, where its caption starts. The report
    // footer counts over the same chapter, and its number ends at 120 + 600 = 720 as well.
    report.sections = {
        Section::reportHeader(QStringLiteral("Section4"), 0),
        Section::pageHeader(QStringLiteral("Section2"), 1500, std::move(pageHeader)),
        Section::groupHeader(QStringLiteral("Section6"), 514, std::move(groupHeader)),
        Section::detail(QStringLiteral("Section1"), 210, std::move(layout.columns)),
        Section::groupFooter(QStringLiteral("Section7"), 506, {
            function(QStringLiteral("Function2"), Function::RowCount, people.key, {144, 0, 576, 210})
                .inMember(people.table).aligned(Alignment::Right).withFont(boldFont()).withColor(maroon),
            label(QStringLiteral("Label1"), countCaption, {720, 0, countWidth, 210}).withFont(boldFont()).withColor(maroon),
        }),
        Section::pageFooter(QStringLiteral("Section3"), 330,
                            HouseStyle::pageFooter(120, QStringLiteral("Label4"), {5870, 120, 3450, 210}, {144, 60}, 9195)),
        recordCount(people, people.table),
    };
    return report;
}

} // namespace ListReports
