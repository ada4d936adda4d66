/*
 * Replays the statements behind a client window as a raw baseline. Each goes through stepAllJet,
 * so translating it from Jet SQL is part of the cost, and the row counts are dropped.
 */
#include "ClientReads.h"

#include "BenchTiming.h"

namespace {

// Repeats matter: States and ZipCode are each read three times, and removing the duplicates would
// make the baseline too small.
const char* const lists[] = {"States",       "ZipCode",        "MaritalStatus",       "Gender",
                             "EthnicOrigin", "EducationLevel", "Housing",             "ReligiousPreference",
                             "OtherAssistance", "States",      "ZipCode",             "States",
                             "ZipCode",      "ReasonForNeed"};

} // namespace

void readOpen(qint64 client, const QString& lastNameLiteral, const QString& firstNameLiteral)
{
    stepAllJet(QStringLiteral("SELECT Count(*) FROM Client"));
    // Together the two counts give the clients after this one: those with a later last name, and
    // those with the same last name and a later first name. The names are inserted as they are, so
    // they must come quoted.
    stepAllJet(QStringLiteral("SELECT Count(*) FROM Client WHERE LastName > %1").arg(lastNameLiteral));
    stepAllJet(QStringLiteral("SELECT Count(*) FROM Client WHERE LastName = %1 AND FirstName > %2")
                   .arg(lastNameLiteral, firstNameLiteral));
    stepAllJet(QStringLiteral("SELECT * FROM Client WHERE ClientID = %1").arg(client));
    for (const char* table : lists)
        stepAllJet(QStringLiteral("SELECT * from ") + QLatin1String(table));
}

void readAlerts(qint64 client)
{
    // RecordID is compared as text, hence the quotes around the number.
    stepAllJet(QStringLiteral("SELECT * FROM Alert WHERE TableName = 'Client' AND RecordID = '%1'").arg(client));
    // Active is read in code, as the program reads it (-1, "True").
    stepAllJet(QStringLiteral("SELECT RuleID, CreatedOn, Active FROM AlertRule WHERE [Table] = 'Client' AND "
                              "(ExpiresOn Is Null Or ExpiresOn = '' OR ExpiresOn >= Date()) ORDER BY RuleID"));
    stepAllJet(QStringLiteral("SELECT Client.* FROM Client WHERE (Client.HousingID = 6) AND Client.ClientID = %1")
                   .arg(client));
}
