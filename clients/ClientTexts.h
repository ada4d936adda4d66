#pragma once

#include <QString>

// The texts the client details editor, the client summary and the client table share.
namespace ClientTexts {

// The question before a client is deleted, %1 the client's name, its title, and the report
// after it.
inline const QString DeleteQuestion = QStringLiteral(
    "This will delete client '%1' and all supporting data from the database. \r\nAre you sure you want to do this?");
inline const QString DeleteTitle = QStringLiteral("Delete Client?");
inline const QString Deleted = QStringLiteral("Client '%1' deleted.");
inline const QString DeletedTitle = QStringLiteral("Delete Client");

// The warning of a filter that finds no client, and its title.
inline const QString NoRecords = QStringLiteral("No client records were found that matched the specified criteria.");
inline const QString NoRecordsTitle = QStringLiteral("No Client Records Found");

} // namespace ClientTexts
