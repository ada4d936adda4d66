/*
 * Prints each client as a block of captioned fields followed by a table of family members.
 * definition() puts clientBlock() in the group header and familyRow() in the detail band;
 * ExecuteReport builds the queries, binds them and then shows or hides the number fields. The
 * parts are joined by name only: the field names of the controls must match the columns selected,
 * and the names in numbersInBlock and numbersInRows must match controls in Section6 and Section1.
 */
#include "rptClientDetail.h"

#include "DetailReports.h"
#include "HistoryReports.h"
#include "HouseStyle.h"
#include "query/PersonColumns.h"
#include "core/Clock.h"
#include "engine/ShapeCommand.h"
#include "db/SqlText.h"
#include "query/ListTexts.h"

using namespace DetailReports;
using namespace report;

namespace {

// Shared by the home, work, mobile and fax boxes.
const QString phone = QStringLiteral("(###) ###-####");
// The controls that HideSSN hides: in the client's block, then in the family rows.
const QStringList numbersInBlock = {QStringLiteral("lblSSN"), QStringLiteral("txtSSN"), QStringLiteral("lblDLN"),
                                    QStringLiteral("txtDLN"), QStringLiteral("lblFamilySSN"), QStringLiteral("lblFamilyDLN")};
// The headings of these two columns stand in the client's block, so they are in the list above:
// ExecuteReport looks up each list in one section only.
const QStringList numbersInRows = {QStringLiteral("txtFamilySSN"), QStringLiteral("txtFamilyDLN")};

// The client's fields: a left column of values at 2736 and a right one at 7056, then the long
// texts across both.
std::vector<Control> clientBlock()
{
    // The lefts of the captions in the two columns; the boxes have their own.
    constexpr int left = 144;
    constexpr int right = 4968;
    // The default width keeps the columns apart: a box at 2736 ends at 2736 + 2200 = 4936, before
    // the right captions at 4968.
    const auto value = [](int l, int top, int width = 2200, int height = 285) { return QRect(l, top, width, height); };
    // Rows are 288 apart for boxes 285 high. The address row takes two steps, from 432 to 1008, to
    // hold its height of 570. State and ZIP share a row: the state box ends at 2736 + 435 = 3171,
    // the ZIP caption starts at 3200, and the ZIP box ends at 3744 + 1152 = 4896, still inside the
    // left column.
    const std::vector<std::vector<Control>> fields = {
        {label(QStringLiteral("Label1"), QStringLiteral("Client ID:"), {144, 144, 828, 285}),
         textBox(QStringLiteral("txtID"), QStringLiteral("ClientID"), {1008, 144, 720, 285}).withColor(HouseStyle::navy)},
        CaptionedField(QStringLiteral("Label2"), QStringLiteral("Name:"), 1764, QStringLiteral("Text2"), QStringLiteral("FullName"), value(2736, 144)),
        CaptionedField(QStringLiteral("Label19"), QStringLiteral("Employer:"), right, QStringLiteral("Text19"), QStringLiteral("EmployerName"), value(7056, 144)),
        CaptionedField(QStringLiteral("Label3"), QStringLiteral("Address:"), left, QStringLiteral("Text5"), QStringLiteral("Address"), value(2736, 432, 2200, 570)),
        CaptionedField(QStringLiteral("Label20"), QStringLiteral("Employer Address:"), right, QStringLiteral("Text20"), QStringLiteral("EmployerAddress"),
              value(7056, 432, 2200, 570)),
        CaptionedField(QStringLiteral("Label4"), QStringLiteral("City:"), left, QStringLiteral("Text3"), QStringLiteral("City"), value(2736, 1008)),
        CaptionedField(QStringLiteral("Label21"), QStringLiteral("Employer City:"), right, QStringLiteral("Text21"), QStringLiteral("EmployerCity"),
              value(7056, 1008)),
        CaptionedField(QStringLiteral("Label6"), QStringLiteral("State:"), left, QStringLiteral("Text6"), QStringLiteral("State"), value(2736, 1296, 435)),
        CaptionedField(QStringLiteral("Label5"), QStringLiteral("Zip:"), 3200, QStringLiteral("Text7"), QStringLiteral("ZipCode"), value(3744, 1296, 1152)),
        CaptionedField(QStringLiteral("Label22"), QStringLiteral("Employer State:"), right, QStringLiteral("Text12"), QStringLiteral("EmployerState"),
              value(7056, 1296, 435)),
        CaptionedField(QStringLiteral("Label23"), QStringLiteral("Zip:"), 7520, QStringLiteral("Text1"), QStringLiteral("EmployerZip"), value(8064, 1296, 1152)),
        CaptionedField(QStringLiteral("lblSSN"), QStringLiteral("SSN:"), left, QStringLiteral("txtSSN"), QStringLiteral("SocialSecurityNumber"),
              value(2736, 1584), QStringLiteral("###-##-####")),
        CaptionedField(QStringLiteral("lblDLN"), QStringLiteral("DLN:"), right, QStringLiteral("txtDLN"), QStringLiteral("DriversLicenseNumber"),
              value(7056, 1584)),
        CaptionedField(QStringLiteral("Label9"), QStringLiteral("Gender:"), left, QStringLiteral("Text9"), QStringLiteral("Gender"), value(2736, 1872, 435)),
        CaptionedField(QStringLiteral("Label10"), QStringLiteral("BirthDate:"), right, QStringLiteral("Text10"), QStringLiteral("BirthDate"), value(7056, 1872),
              QStringLiteral("d MMM yyyy")),
        CaptionedField(QStringLiteral("Label13"), QStringLiteral("Home Phone:"), left, QStringLiteral("Text14"), QStringLiteral("HomePhone"), value(2736, 2160), phone),
        CaptionedField(QStringLiteral("Label16"), QStringLiteral("Work Phone:"), right, QStringLiteral("Text22"), QStringLiteral("WorkPhone"), value(7056, 2160), phone),
        CaptionedField(QStringLiteral("Label14"), QStringLiteral("Mobile Phone:"), left, QStringLiteral("Text15"), QStringLiteral("MobilePhone"), value(2736, 2448),
              phone),
        CaptionedField(QStringLiteral("Label15"), QStringLiteral("Fax:"), right, QStringLiteral("Text16"), QStringLiteral("Fax"), value(7056, 2448), phone),
        CaptionedField(QStringLiteral("Label11"), QStringLiteral("Marital Status:"), left, QStringLiteral("Text8"), QStringLiteral("MaritalStatusDescription"),
              value(2736, 2736)),
        CaptionedField(QStringLiteral("Label12"), QStringLiteral("Ethnic Origin:"), right, QStringLiteral("Text11"), QStringLiteral("EthnicOriginDescription"),
              value(7056, 2736)),
        CaptionedField(QStringLiteral("Label17"), QStringLiteral("Education Level:"), left, QStringLiteral("Text17"), QStringLiteral("EducationLevelDescription"),
              value(2736, 3024)),
        CaptionedField(QStringLiteral("Label18"), QStringLiteral("Housing:"), right, QStringLiteral("Text18"), QStringLiteral("HousingDescription"),
              value(7056, 3024)),
        CaptionedField(QStringLiteral("Label31"), QStringLiteral("Religion:"), left, QStringLiteral("Text29"), QStringLiteral("ReligiousPreferenceDescription"),
              value(2736, 3312)),
        CaptionedField(QStringLiteral("Label32"), QStringLiteral("Other Assistance:"), right, QStringLiteral("Text30"),
              QStringLiteral("OtherAssistanceDescription"), value(7056, 3312)),
        CaptionedField(QStringLiteral("Label40"), QStringLiteral("Reason For Need:"), left, QStringLiteral("Text38"), QStringLiteral("ReasonForNeedDescription"),
              value(2736, 3600, 2205)),
    };
    std::vector<Control> block;
    // Flattened into one list, as the section takes single controls and not caption and box pairs.
    for (const std::vector<Control>& field : fields)
        block.insert(block.end(), field.begin(), field.end());
    // An address of more lines than its box holds grows it, and moves what stands below.
    for (Control& control : block)
        if (control.dataField == QLatin1String("Address") || control.dataField == QLatin1String("EmployerAddress"))
            control.growing();

    // One entry of the table below. `caption` and `box` are control names, `captionText` is the
    // text shown and `field` the column read; the measures are those of the box.
    struct LongText {
        const char* caption;
        const char* captionText;
        const char* box;
        const char* field;
        int top;
        int width;
        int height;
        bool grows;
    };
    // The tops carry on from the last row above, 3600 + 288 = 3888. From 6048 on each box starts
    // where the one before it ends, as in 6048 + 720 = 6768. A new entry or a greater height
    // therefore means moving all that stands below it, the family heading at 8352 included, and
    // raising the section height in definition().
    const LongText longTexts[] = {
        {"Label33", "Medical Problems:", "Text31", "MedicalProblems", 3888, 6480, 585, true},
        {"Label34", "Dietary Requirements:", "Text32", "DietaryRequirements", 4464, 6480, 576, true},
        {"Label35", "FEMA Contacted?", "Text33", "FEMAContacted", 5040, 2205, 285, false},
        {"Label36", "FEMA Comments:", "Text34", "FEMAComments", 5328, 6480, 720, true},
        {"Label37", "Former Address:", "Text35", "FormerAddress", 6048, 6480, 720, false},
        {"Label38", "Searching for relatives/friends:", "Text36", "RelativesSearchingFor", 6768, 6480, 720, false},
        {"Label39", "Notes:", "Text37", "Comments", 7488, 6480, 720, true},
    };
    for (const LongText& text : longTexts) {
        std::vector<Control> field = CaptionedField(QLatin1String(text.caption), QLatin1String(text.captionText), left, QLatin1String(text.box),
                                           QLatin1String(text.field), value(2736, text.top, text.width, text.height));
        // This relies on CaptionedField putting the box last: back() must reach the box and not
        // its caption.
        if (text.grows)
            field.back().growing();
        // The stored flag, as the windows read it.
        if (QLatin1String(text.field) == QLatin1String("FEMAContacted"))
            field.back().withFormat(QStringLiteral("Yes/No"));
        block.insert(block.end(), field.begin(), field.end());
    }

    // The family table's heading, under which the detail band lists the members.
    const report::Font bold = HouseStyle::boldFont();
    // The headings end at 8640 + 210 = 8850, which is the height of the group header in
    // definition(), so the first family row follows directly under them.
    const auto heading = [&bold](const QString& name, const QString& text, int l, int width) {
        return label(name, text, {l, 8640, width, 210}).withFont(bold);
    };
    block.insert(block.end(), {
        label(QStringLiteral("Label24"), QStringLiteral("Family Members"), {1440, 8352, 1872, 285}).withFont(bold.sized(9.75)),
        heading(QStringLiteral("Label25"), QStringLiteral("Name"), 1440, 2010),
        heading(QStringLiteral("Label26"), QStringLiteral("Relationship"), 3456, 1590),
        heading(QStringLiteral("Label28"), QStringLiteral("Gender"), 5184, 720),
        heading(QStringLiteral("Label27"), QStringLiteral("Age"), 6048, 435).aligned(Alignment::Right),
        heading(QStringLiteral("lblFamilySSN"), QStringLiteral("SSN"), 6768, 585),
        heading(QStringLiteral("lblFamilyDLN"), QStringLiteral("DLN"), 7920, 570),
    });
    return block;
}

std::vector<Control> familyRow()
{
    // The member name must be the one under which ExecuteReport relates the family rows. It also
    // settles which row a name refers to, since Gender, SocialSecurityNumber and
    // DriversLicenseNumber are fields of the client's block too. The lefts passed in repeat those
    // of the headings in clientBlock(), for example 3456 for the relationship, and have to move
    // with them.
    const auto column = [](const QString& name, const QString& field, int l, int width) {
        return textBox(name, field, {l, 0, width, 210}).inMember(QStringLiteral("Family")).withColor(HouseStyle::navy);
    };
    return {
        column(QStringLiteral("Text23"), QStringLiteral("FamilyFullName"), 1440, 2025),
        column(QStringLiteral("Text24"), QStringLiteral("RelationshipDescription"), 3456, 1584),
        column(QStringLiteral("Text25"), QStringLiteral("Gender"), 5184, 435),
        column(QStringLiteral("Text26"), QStringLiteral("FamilyAge"), 6048, 435).aligned(Alignment::Right),
        column(QStringLiteral("txtFamilySSN"), QStringLiteral("SocialSecurityNumber"), 6768, 1005).withFormat(QStringLiteral("###-##-####")),
        column(QStringLiteral("txtFamilyDLN"), QStringLiteral("DriversLicenseNumber"), 7920, 1005),
    };
}

// The three bands make up one client: the block, a line of height 210 for each family member, and
// a footer that breaks after the client. ExecuteReport finds controls through the names Section6
// and Section1, so renaming a section here means changing it there.
report::ReportDefinition definition()
{
    return Definition(QStringLiteral("rptClientDetail"), QStringLiteral("Tovaro - Client Detail Report"),
                      QStringLiteral("Client Detail Report"), 2472,
                      {
                          Section::groupHeader(QStringLiteral("Section6"), 8850, clientBlock()),
                          Section::detail(QStringLiteral("Section1"), 210, familyRow()),
                          Section::groupFooter(QStringLiteral("Section7"), 237).withBreakAfter(),
                      },
                      QStringLiteral("ClientID"));
}

// The description of the client's entry of a lookup list, "(SELECT EthnicOriginDescription
// FROM EthnicOrigin WHERE EthnicOriginID=Client.EthnicOriginID)", as EthnicOriginDescription.
ProgramSql description(const QString& list)
{
    // The list's name serves as the table and as the start of the alias. The alias has to equal
    // the field name of a box: Housing gives HousingDescription, which Text18 shows.
    return ProgramSql("%1 AS %2Description").arg(SqlText::listEntryText(list, list, QStringLiteral("Client")), list);
}

} // namespace

rptClientDetail::rptClientDetail(QWidget* parent) : ClientReportOf(definition(), parent) {}

void rptClientDetail::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        QList<ProgramSql> columns = {PersonColumns::FullName(QStringLiteral("Client"))};
        // Each name here has its box in clientBlock(). Adding a list takes both: the name in this
        // loop and a box whose field is that name followed by Description.
        for (const char* list : {"EthnicOrigin", "MaritalStatus", "EducationLevel", "Housing", "ReligiousPreference", "OtherAssistance",
                                 "ReasonForNeed"})
            columns << description(QLatin1String(list));
        // Brings in the client's own columns, such as City and HomePhone, which the boxes name
        // directly.
        columns << "*";
        const QString client = QStringLiteral("Client");
        // Names the key on both sides of the relation, which is why the family query has to select
        // Family.ClientID although no control shows it.
        const QString key = QStringLiteral("ClientID");
        // The last argument puts a new %1 where %4 stood, so the finished text keeps one open
        // place, IN (%1), for the keys of the clients being laid out. The LEFT JOIN keeps family
        // members whose RelationshipID has no match in Relationships. FamilyAge is worked out as
        // of Clock::today(), so the same member can show a higher age on a later run.
        const ProgramSql family =
            ProgramSql("SELECT Family.FamilyMemberID, Family.ClientID, %1, %2 AS RelationshipDescription, "
                       "Family.SocialSecurityNumber, Family.DriversLicenseNumber, %3 AS FamilyAge, Family.Gender "
                       "FROM Family LEFT JOIN Relationships ON Family.RelationshipID=Relationships.RelationshipID"
                       " WHERE Family.ClientID IN (%4) ORDER BY Family.ClientID, Family.FamilyMemberID")
                .arg(PersonColumns::FullName(QStringLiteral("Family"), QStringLiteral("FamilyFullName")),
                     ListTexts::relationship(),
                     PersonColumns::AgeOn(QStringLiteral("Family.BirthDate"), Clock::today()), ProgramSql("%1"));
        // The clients' keys are read at once, their columns and family members as their blocks are
        // laid out.
        Bind(basDatabase::GetShapedRecordset(
            report::ShapeCommand::select(RecordsQuery::Keys(client, key, m_reportType, m_sql, m_clientID))
                .fieldsOnDemand(RecordsQuery::OfKeys(ProgramSql("SELECT ") + ProgramSql::join(columns, ", "), client, key), key)
                .relateOnDemand(QStringLiteral("Family"), family, key, key),
            Reading()));
        // Visibility is set in both directions and not just switched off, so a run with m_hideSSN
        // false shows again what an earlier run on the same report has hidden.
        for (const QString& name : numbersInBlock)
            Sections(QStringLiteral("Section6")).control(name).visible = !m_hideSSN;
        for (const QString& name : numbersInRows)
            Sections(QStringLiteral("Section1")).control(name).visible = !m_hideSSN;
    });
}
