/*
 * Prints one page per volunteer from a block of captioned boxes placed by hand. The constructor
 * builds that block and its page layout; ExecuteReport binds a query whose column names the boxes
 * refer to. The reading is split in two: the keys decide which volunteers appear and in what
 * number, and the remaining fields are fetched by key when a page needs them.
 */
#include "rptVolunteerDetail.h"

#include "DetailReports.h"
#include "HouseStyle.h"
#include "query/PersonColumns.h"
#include "basDatabase.h"
#include "RecordsQuery.h"
#include "engine/ShapeCommand.h"
#include "db/SqlText.h"

using namespace DetailReports;
using namespace report;

namespace {

// Builds the controls of one page as small groups, one for each caption and its box, and then
// joins them into the flat list that the section takes.
std::vector<Control> volunteerBlock()
{
    const QString phone = QStringLiteral("(###) ###-####");
    // Covers the common case, a caption at 144 and a box at 3456. Fields that share a line with
    // another one, such as Name and Zip, need other positions and are written out in full.
    const auto field = [](const char* caption, const char* text, const char* box, const char* name, int top, int width,
                          const QString& format = {}, int height = 285) {
        return CaptionedField(QLatin1String(caption), QLatin1String(text), 144, QLatin1String(box), QLatin1String(name),
                     {3456, top, width, height}, format);
    };
    // Lines are 288 apart, a box of 285 and a gap of 3. The address is taller: 432 + 576 = 1008,
    // the top of City. Comments end at 5328 + 1872 = 7200, the section height set in definition(),
    // so a field added or made taller means moving those below it and raising that height.
    const std::vector<std::vector<Control>> fields = {
        {label(QStringLiteral("Label1"), QStringLiteral("Volunteer ID:"), {144, 144, 1116, 285}),
         textBox(QStringLiteral("txtID"), QStringLiteral("VolunteerID"), {1296, 144, 864, 285}).withColor(HouseStyle::navy)},
        CaptionedField(QStringLiteral("Label2"), QStringLiteral("Name:"), 2196, QStringLiteral("Text2"), QStringLiteral("FullName"), {3456, 144, 5616, 285}),
        field("Label3", "Address:", "Text5", "Address", 432, 5616, {}, 576),
        field("Label4", "City:", "Text3", "City", 1008, 5616),
        field("Label6", "State:", "Text6", "State", 1296, 435),
        CaptionedField(QStringLiteral("Label5"), QStringLiteral("Zip:"), 3960, QStringLiteral("Text7"), QStringLiteral("ZipCode"), {4608, 1296, 2016, 285}),
        field("Label13", "Home Phone:", "Text14", "HomePhone", 1584, 3168, phone),
        field("Label16", "Work Phone:", "Text22", "WorkPhone", 1872, 3168, phone),
        field("Label14", "Mobile Phone:", "Text15", "MobilePhone", 2160, 3168, phone),
        field("Label15", "Fax:", "Text16", "Fax", 2448, 3168, phone),
        field("Label19", "E-Mail Address:", "Text19", "EMailAddress", 2736, 5616),
        field("Label12", "Birth Date:", "Text10", "BirthDate", 3024, 3168, QStringLiteral("M/d/yyyy")),
        field("Label10", "Active?", "Text8", "Active", 3312, 3165),
        field("Label17", "Volunteer Type:", "Text11", "VolunteerTypeDescription", 3600, 3165),
        field("Label11", "Employer:", "Text9", "Employer", 3888, 5616),
        field("Label7", "Affiliation:", "Text1", "Affiliation", 4176, 5616),
        field("Label9", "Number in Party:", "Text4", "NumberInParty", 4464, 3168),
        field("Label21", "Emergency Contact:", "Text21", "EmergencyContact", 4752, 5616),
        field("Label8", "Em Contact Phone:", "Text13", "EmergencyContactPhone", 5040, 3180, phone),
        field("Label39", "Comments:", "Text37", "Comments", 5328, 5616, {}, 1872),
    };
    std::vector<Control> block;
    // Joining in order keeps each caption directly before its box.
    for (const std::vector<Control>& each : fields)
        block.insert(block.end(), each.begin(), each.end());
    // An address of more lines than its box holds grows it, and moves what stands below.
    for (Control& control : block)
        if (control.dataField == QLatin1String("Address"))
            control.growing();
    return block;
}

report::ReportDefinition definition()
{
    // The break before the detail section is what gives every volunteer a separate page.
    return Definition(QStringLiteral("rptVolunteerDetail"), QStringLiteral("Tovaro - Volunteer Detail Report"),
                      QStringLiteral("Volunteer Detail Report"), 2904,
                      {Section::detail(QStringLiteral("Section1"), 7200, volunteerBlock()).withBreakBefore()},
                      QStringLiteral("VolunteerID"));
}

} // namespace

rptVolunteerDetail::rptVolunteerDetail(QWidget* parent) : VolunteerReportOf(definition(), parent) {}

void rptVolunteerDetail::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        // The table name and the key are shared by both queries below. They must agree, since the
        // key is what leads from a listed volunteer to its remaining fields.
        const QString volunteer = QStringLiteral("Volunteer");
        const QString key = QStringLiteral("VolunteerID");
        // The star brings the stored columns, and the two additions are computed. The type
        // description gets its alias here; the full name gets none, so the box bound to FullName
        // relies on PersonColumns::FullName to name its own column. There is no FROM because
        // OfKeys receives the table and completes the statement.
        const ProgramSql columns =
            ProgramSql("SELECT *, %1, %2 AS VolunteerTypeDescription")
                .arg(PersonColumns::FullName(volunteer),
                     SqlText::listEntryText(QStringLiteral("VolunteerTypes"), QStringLiteral("VolunteerType"), volunteer));
        // The keys are read at once, the rest as the volunteers' pages are laid out.
        Bind(basDatabase::GetShapedRecordset(
            report::ShapeCommand::select(RecordsQuery::Keys(volunteer, key, m_reportType, m_sql, m_volunteerID))
                .fieldsOnDemand(RecordsQuery::OfKeys(columns, volunteer, key), key),
            Reading()));
    });
}
