#pragma once

#include <QString>

// Whom an alert is about.
namespace AlertPerson {

// The name of the client or volunteer ("Last, First M") for TableName "Client" or "Volunteer";
// empty for another table and when the record cannot be found (the lookup reports that).
QString Name(const QString& TableName, const QString& RecordID);

} // namespace AlertPerson
