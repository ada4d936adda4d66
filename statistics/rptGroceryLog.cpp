#include "rptGroceryLog.h"

#include "HouseStyle.h"
#include "PersonColumns.h"
#include "ReportDates.h"
#include "basDatabase.h"
#include "engine/ShapeCommand.h"

using namespace report;

namespace {

const QString lineFullName = PersonColumns::FullName(QStringLiteral("Client"), QStringLiteral("ClientFullName"));

RowSet byDay(const RowSet& lines)
{
    return lines.groupBy({QStringLiteral("FoodServiceDate")}, QStringLiteral("FoodService"));
}

GroceryLogReport::Design visitsDesign()
{
    return {
        QStringLiteral("rptGroceryLog"), 2242, 2318, QStringLiteral("clients"),
        {
            {QStringLiteral("Adults"), QStringLiteral("Label2"), 5616, QStringLiteral("NumberOfBagsAdult"),
             QStringLiteral("Text4"), 5616, 795, QStringLiteral("Function5"), QStringLiteral("Function8")},
            {QStringLiteral("Adults 60+"), QStringLiteral("Label3"), 6480, QStringLiteral("NumberOfBagsAdult60"),
             QStringLiteral("Text5"), 6480, 795, QStringLiteral("Function4"), QStringLiteral("Function7")},
            {QStringLiteral("Children"), QStringLiteral("Label1"), 7632, QStringLiteral("NumberOfBagsChild"),
             QStringLiteral("Text7"), 7632, 795, QStringLiteral("Function1"), QStringLiteral("Function6")},
            {QStringLiteral("Total"), QStringLiteral("Label8"), 8640, QStringLiteral("NumberOfBags"),
             QStringLiteral("Text6"), 8640, 720, QStringLiteral("Function2"), QStringLiteral("Function3")},
        },
        label(QStringLiteral("Label7"), QStringLiteral("----------------- Number Of Bags ----------------"),
              {5616, 1728, 3744, 210})
            .aligned(Alignment::Right)
            .withColor(HouseStyle::navy),
        false,
    };
}

GroceryLogReport::Design familyDesign()
{
    return {
        QStringLiteral("rptGroceryLog2"), 2451, 2424, QStringLiteral("individuals"),
        {
            {QStringLiteral("Adults (18-59)"), QStringLiteral("Label2"), 5760, QStringLiteral("NumOfAdults"),
             QStringLiteral("Text4"), 5616, 795, QStringLiteral("Function5"), QStringLiteral("Function8")},
            {QStringLiteral("Adults (60+)"), QStringLiteral("Label3"), 6768, QStringLiteral("NumOfAdults60"),
             QStringLiteral("Text5"), 6624, 795, QStringLiteral("Function4"), QStringLiteral("Function7")},
            {QStringLiteral("Children (0-17)"), QStringLiteral("Label1"), 7632, QStringLiteral("NumOfChildren"),
             QStringLiteral("Text7"), 7632, 795, QStringLiteral("Function1"), QStringLiteral("Function6")},
            {QStringLiteral("Total Bags"), QStringLiteral("Label8"), 8640, QStringLiteral("NumOfBags"),
             QStringLiteral("Text6"), 8640, 720, QStringLiteral("Function2"), QStringLiteral("Function3")},
        },
        label(QStringLiteral("Label7"), QStringLiteral("--------- Family Breakdown ---------"), {5616, 1728, 3744, 210})
            .aligned(Alignment::Center)
            .withColor(HouseStyle::navy),
        true,
    };
}

} // namespace

rptGroceryLog::rptGroceryLog(QWidget* parent) : GroceryLogReport(visitsDesign(), parent) {}

std::optional<RowSet> rptGroceryLog::Lines(const QString& served, const QDate& ageDate, Totals& totals) const
{
    const QString age = ReportDates::AgeOn(QStringLiteral("Client.BirthDate"), ageDate);
    const QString visits =
        QStringLiteral("SELECT FoodService.FoodServiceID, FoodService.ClientID, ") + lineFullName + QStringLiteral(", ")
        + age + QStringLiteral(" AS ClientAge, ")
        + Brackets(age, QStringLiteral("FoodService.NumberOfBags"),
                   {QStringLiteral("NumberOfBagsAdult"), QStringLiteral("NumberOfBagsAdult60"), QStringLiteral("NumberOfBagsChild")})
        + QStringLiteral(", FoodService.FoodServiceDate, FoodService.NumberOfBags FROM FoodService "
                         "LEFT JOIN Client ON FoodService.ClientID = Client.ClientID WHERE ")
        + served + QStringLiteral(" ORDER BY FoodService.FoodServiceDate, FoodService.FoodServiceID");
    const std::optional<RowSet> lines = basDatabase::GetShapedRecordset(ShapeCommand::select(visits));
    if (!lines)
        return std::nullopt;

    const int ageField = lines->fieldIndex(QStringLiteral("ClientAge"));
    const int adultBags = lines->fieldIndex(QStringLiteral("NumberOfBagsAdult"));
    const int seniorBags = lines->fieldIndex(QStringLiteral("NumberOfBagsAdult60"));
    const int childBags = lines->fieldIndex(QStringLiteral("NumberOfBagsChild"));
    totals.rows = lines->rowCount();
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->value(row, ageField).isNull())
            ++totals.noBirthDate;
        else if (lines->value(row, adultBags).toLongLong() > 0)
            ++totals.adults;
        else if (lines->value(row, seniorBags).toLongLong() > 0)
            ++totals.seniors;
        else if (lines->value(row, childBags).toLongLong() > 0)
            ++totals.children;
    }
    return byDay(*lines);
}

rptGroceryLog2::rptGroceryLog2(QWidget* parent) : GroceryLogReport(familyDesign(), parent) {}

std::optional<RowSet> rptGroceryLog2::Lines(const QString& served, const QDate& ageDate, Totals& totals) const
{
    // Each person of a household once for each visit: the union leaves out repeated rows, so
    // a family member counts once a day, and visits of a day with the same bags once.
    const QStringList people = {QStringLiteral("NumberAdults"), QStringLiteral("NumberAdults60"),
                                QStringLiteral("NumberChildren")};
    const QString clientAge = ReportDates::AgeOn(QStringLiteral("Client.BirthDate"), ageDate);
    const QString memberAge = ReportDates::AgeOn(QStringLiteral("Family.BirthDate"), ageDate);
    const QString persons =
        QStringLiteral("SELECT Client.ClientID AS RecordID, ") + lineFullName + QStringLiteral(", ") + clientAge
        + QStringLiteral(" AS ClientAge, ") + Brackets(clientAge, QStringLiteral("1"), people)
        + QStringLiteral(", FoodService.FoodServiceDate AS FoodServiceDate, FoodService.NumberOfBags AS NumberOfBags "
                         "FROM FoodService LEFT JOIN Client ON FoodService.ClientID = Client.ClientID WHERE ")
        + served + QStringLiteral(" UNION SELECT \"F\" & Family.FamilyMemberID AS RecordID, ") + lineFullName
        + QStringLiteral(", ") + memberAge + QStringLiteral(" AS ClientAge, ") + Brackets(memberAge, QStringLiteral("1"), people)
        + QStringLiteral(", FoodService.FoodServiceDate AS FoodServiceDate, 0 AS NumberOfBags FROM ((FoodService "
                         "LEFT JOIN Client ON FoodService.ClientID = Client.ClientID) "
                         "INNER JOIN Family ON FoodService.ClientID = Family.ClientID) WHERE ")
        + served;
    const QString grouped =
        QStringLiteral("SELECT FoodServiceDate, ClientFullName, Sum(NumberAdults60) AS NumOfAdults60, "
                       "Sum(NumberAdults) AS NumOfAdults, Sum(NumberChildren) AS NumOfChildren, Sum(NumberOfBags) AS NumOfBags "
                       "FROM (")
        + persons + QStringLiteral(") GROUP BY FoodServiceDate, ClientFullName ORDER BY FoodServiceDate, ClientFullName");
    const std::optional<RowSet> lines = basDatabase::GetShapedRecordset(ShapeCommand::select(grouped));
    if (!lines)
        return std::nullopt;

    const RowSet counted = RowSet::open(
        basDatabase::connection(),
        QStringLiteral("SELECT Count(*) AS Persons, Sum(IIf(IsNull(ClientAge), 1, 0)) AS NoBirthDate, "
                       "Sum(NumberAdults) AS Adults, Sum(NumberAdults60) AS Seniors, Sum(NumberChildren) AS Children FROM (")
            + persons + QLatin1Char(')'));
    totals.rows = counted.value(0, 0).toLongLong();
    totals.noBirthDate = counted.value(0, 1).toLongLong();
    totals.adults = counted.value(0, 2).toLongLong();
    totals.seniors = counted.value(0, 3).toLongLong();
    totals.children = counted.value(0, 4).toLongLong();
    return byDay(*lines);
}
