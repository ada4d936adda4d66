#include "rptGroceryLog.h"

#include "HouseStyle.h"
#include "query/PersonColumns.h"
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
            {QStringLiteral("Adults"), QStringLiteral("Label2"), 5616, 795, QStringLiteral("NumberOfBagsAdult"),
             QStringLiteral("Text4"), 5616, 795, QStringLiteral("Function5"), QStringLiteral("Function8")},
            {QStringLiteral("Adults 60+"), QStringLiteral("Label3"), 6480, 1000, QStringLiteral("NumberOfBagsAdult60"),
             QStringLiteral("Text5"), 6480, 795, QStringLiteral("Function4"), QStringLiteral("Function7")},
            {QStringLiteral("Children"), QStringLiteral("Label1"), 7632, 795, QStringLiteral("NumberOfBagsChild"),
             QStringLiteral("Text7"), 7632, 795, QStringLiteral("Function1"), QStringLiteral("Function6")},
            {QStringLiteral("Total"), QStringLiteral("Label8"), 8640, 720, QStringLiteral("NumberOfBags"),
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
            {QStringLiteral("Adults (18-59)"), QStringLiteral("Label2"), 5760, 864, QStringLiteral("NumOfAdults"),
             QStringLiteral("Text4"), 5616, 795, QStringLiteral("Function5"), QStringLiteral("Function8")},
            {QStringLiteral("Adults (60+)"), QStringLiteral("Label3"), 6768, 864, QStringLiteral("NumOfAdults60"),
             QStringLiteral("Text5"), 6624, 795, QStringLiteral("Function4"), QStringLiteral("Function7")},
            {QStringLiteral("Children (0-17)"), QStringLiteral("Label1"), 7632, 864, QStringLiteral("NumOfChildren"),
             QStringLiteral("Text7"), 7632, 795, QStringLiteral("Function1"), QStringLiteral("Function6")},
            {QStringLiteral("Total Bags"), QStringLiteral("Label8"), 8640, 720, QStringLiteral("NumOfBags"),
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
    // In the order of the index on the date and the client, so that nothing is sorted.
    const QString visits =
        QStringLiteral("SELECT FoodService.FoodServiceID, FoodService.ClientID, ") + lineFullName
        + QStringLiteral(", Client.BirthDate AS ClientBirthDate, ")
        + Brackets(QStringLiteral("Client.BirthDate"), ageDate, QStringLiteral("FoodService.NumberOfBags"),
                   {QStringLiteral("NumberOfBagsAdult"), QStringLiteral("NumberOfBagsAdult60"), QStringLiteral("NumberOfBagsChild")})
        + QStringLiteral(", FoodService.FoodServiceDate, FoodService.NumberOfBags FROM FoodService "
                         "LEFT JOIN Client ON FoodService.ClientID = Client.ClientID WHERE ")
        + served + QStringLiteral(" ORDER BY FoodService.FoodServiceDate, FoodService.ClientID");
    const std::optional<RowSet> lines = basDatabase::GetShapedRecordset(ShapeCommand::select(visits));
    if (!lines)
        return std::nullopt;

    const int birthDate = lines->fieldIndex(QStringLiteral("ClientBirthDate"));
    const int adultBags = lines->fieldIndex(QStringLiteral("NumberOfBagsAdult"));
    const int seniorBags = lines->fieldIndex(QStringLiteral("NumberOfBagsAdult60"));
    const int childBags = lines->fieldIndex(QStringLiteral("NumberOfBagsChild"));
    totals.rows = lines->rowCount();
    for (int row = 0; row < lines->rowCount(); ++row) {
        if (lines->storedValue(row, birthDate).isNull())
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
    // The people of a visit are the client and each family member. A client's visits of a day
    // with the same bags count once, and the family members count once a day: so the visits
    // are counted by client and day, and the household's members by bracket added once.
    const QString clientDays =
        QStringLiteral("SELECT Visit.ClientID, Visit.FoodServiceDate, Count(*) AS Visits, Sum(Visit.NumberOfBags) AS Bags "
                       "FROM (SELECT DISTINCT FoodService.ClientID, FoodService.FoodServiceDate, FoodService.NumberOfBags "
                       "FROM FoodService WHERE ")
        + served + QStringLiteral(") AS Visit GROUP BY Visit.FoodServiceDate, Visit.ClientID");
    const QString member = QStringLiteral("Family.BirthDate");
    const QString households =
        QStringLiteral("SELECT Family.ClientID, Sum(IIf(%1, 1, 0)) AS Adults, Sum(IIf(%2, 1, 0)) AS Adults60, "
                       "Sum(IIf(%3, 1, 0)) AS Children, Sum(IIf(IsNull(Family.BirthDate), 1, 0)) AS NoBirthDate "
                       "FROM Family GROUP BY Family.ClientID")
            .arg(Adult(member, ageDate), Senior(member, ageDate), Child(member, ageDate));
    const QString client = QStringLiteral("Client.BirthDate");
    auto people = [](const QString& clientInBracket, const QString& membersInBracket) {
        return QStringLiteral("Sum(IIf(%1, Day.Visits, 0) + IIf(IsNull(Household.%2), 0, Household.%2))")
            .arg(clientInBracket, membersInBracket);
    };
    const QString lines =
        QStringLiteral("SELECT Day.FoodServiceDate, ") + lineFullName + QStringLiteral(", ")
        + people(Senior(client, ageDate), QStringLiteral("Adults60")) + QStringLiteral(" AS NumOfAdults60, ")
        + people(Adult(client, ageDate), QStringLiteral("Adults")) + QStringLiteral(" AS NumOfAdults, ")
        + people(Child(client, ageDate), QStringLiteral("Children")) + QStringLiteral(" AS NumOfChildren, ")
        + QStringLiteral("Sum(Day.Bags) AS NumOfBags, ")
        + people(QStringLiteral("IsNull(Client.BirthDate)"), QStringLiteral("NoBirthDate"))
        + QStringLiteral(" AS NumWithoutBirthDate FROM ((") + clientDays
        + QStringLiteral(") AS Day LEFT JOIN Client ON Day.ClientID = Client.ClientID) LEFT JOIN (") + households
        + QStringLiteral(") AS Household ON Day.ClientID = Household.ClientID "
                         "GROUP BY Day.FoodServiceDate, ClientFullName ORDER BY Day.FoodServiceDate, ClientFullName");
    const std::optional<RowSet> grouped = basDatabase::GetShapedRecordset(ShapeCommand::select(lines));
    if (!grouped)
        return std::nullopt;

    totals.adults = grouped->aggregate(Aggregate::Sum, QStringLiteral("NumOfAdults")).toLongLong();
    totals.seniors = grouped->aggregate(Aggregate::Sum, QStringLiteral("NumOfAdults60")).toLongLong();
    totals.children = grouped->aggregate(Aggregate::Sum, QStringLiteral("NumOfChildren")).toLongLong();
    totals.noBirthDate = grouped->aggregate(Aggregate::Sum, QStringLiteral("NumWithoutBirthDate")).toLongLong();
    totals.rows = totals.adults + totals.seniors + totals.children + totals.noBirthDate;
    return byDay(*grouped);
}
