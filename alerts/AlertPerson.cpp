/*
 * Picks the lookup by the exact, case-sensitive table name and returns the first entry of what it
 * found, or an empty string.
 */
#include "AlertPerson.h"

#include "basDatabase.h"

namespace AlertPerson {

QString Name(const QString& TableName, const QString& RecordID)
{
    QStringList info;
    bool found = false;
    if (TableName == QLatin1String("Client"))
        found = basDatabase::GetClientInfo(RecordID, info);
    else if (TableName == QLatin1String("Volunteer"))
        found = basDatabase::GetVolunteerInfo(RecordID, info);
    return found ? info.value(0) : QString();
}

} // namespace AlertPerson
