/*
 * Tells whether a lookup-list entry is still referred to. A fixed map gives the columns that store
 * each list's key, and EntryInUse queries them one after another until a row turns up. Errors are
 * not caught here, so a failed check reaches the caller instead of passing for "not in use".
 */
#include "LookupTableReferences.h"

#include "basDatabase.h"
#include "db/JetLiteral.h"
#include "db/Recordset.h"

#include <QHash>
#include <QList>

namespace LookupTableReferences {

namespace {

// One column that stores the key of a lookup list.
struct Reference {
    QString table;
    QString field;
};

// The fields that store the list's key, in the order they are checked.
QList<Reference> ReferencesTo(const QString& TableName)
{
    // Built on the first call and kept. A new column that stores a list's key must be added here,
    // or EntryInUse will not check it. Names match letter for letter.
    static const QHash<QString, QList<Reference>> references = {
        {QStringLiteral("EducationLevel"),
         {{QStringLiteral("Client"), QStringLiteral("EducationLevelID")},
          {QStringLiteral("Family"), QStringLiteral("EducationLevelID")}}},
        {QStringLiteral("EthnicOrigin"),
         {{QStringLiteral("Client"), QStringLiteral("EthnicOriginID")},
          {QStringLiteral("Family"), QStringLiteral("EthnicOriginID")}}},
        {QStringLiteral("ExpenseCategories"),
         {{QStringLiteral("Expenses"), QStringLiteral("ExpenseCategoryID")}}},
        {QStringLiteral("FoodServiceTypes"),
         {{QStringLiteral("FoodService"), QStringLiteral("FoodServiceTypeID")}}},
        {QStringLiteral("Housing"), {{QStringLiteral("Client"), QStringLiteral("HousingID")}}},
        {QStringLiteral("IncomeSources"),
         {{QStringLiteral("Income"), QStringLiteral("IncomeSourceID")}}},
        {QStringLiteral("MaritalStatus"),
         {{QStringLiteral("Client"), QStringLiteral("MaritalStatusID")}}},
        {QStringLiteral("OtherAssistance"),
         {{QStringLiteral("Client"), QStringLiteral("OtherAssistanceID")}}},
        // The one referring field not named after the list's key.
        {QStringLiteral("PaymentTypes"),
         {{QStringLiteral("Payments"), QStringLiteral("PaymentsTypeID")}}},
        {QStringLiteral("ReasonForNeed"),
         {{QStringLiteral("Client"), QStringLiteral("ReasonForNeedID")}}},
        {QStringLiteral("Relationships"),
         {{QStringLiteral("Family"), QStringLiteral("RelationshipID")}}},
        {QStringLiteral("ReligiousPreference"),
         {{QStringLiteral("Client"), QStringLiteral("ReligiousPreferenceID")}}},
        {QStringLiteral("VolunteerTypes"),
         {{QStringLiteral("Volunteer"), QStringLiteral("VolunteerTypeID")}}},
        {QStringLiteral("VolunteerServiceTypes"),
         {{QStringLiteral("VolunteerService"), QStringLiteral("VolunteerServiceTypeID")}}},
    };
    // A table not in the map gives an empty list, and EntryInUse then answers false without
    // running a query.
    return references.value(TableName);
}

} // namespace

bool EntryInUse(const QString& TableName, const QString& Key)
{
    for (const Reference& reference : ReferencesTo(TableName)) {
        // The key enters the statement as an Integer literal; the last argument names the column
        // it is compared with, such as Client.HousingID.
        const ProgramSql literal = JetLiteral::forField(
            QStringLiteral("Integer"), Key, reference.table + QLatin1Char('.') + reference.field);
        // For key 4 of Housing this selects the Client rows whose HousingID is 4.
        const auto rs = Recordset::open(basDatabase::connection(),
                                        ProgramSql("SELECT * FROM %1 WHERE %2=%3").arg(reference.table, reference.field, literal));
        // One row settles it: for EducationLevel, Family is queried only when no Client row
        // matched.
        if (rs->recordCount() > 0)
            return true;
    }
    return false;
}

} // namespace LookupTableReferences
