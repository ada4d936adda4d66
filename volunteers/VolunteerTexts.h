#pragma once

#include <QString>

// The texts the volunteer details editor and the volunteer table share.
namespace VolunteerTexts {

// The question before a volunteer is deleted, %1 the volunteer's name, and its title.
inline const QString DeleteQuestion = QStringLiteral(
    "This will delete volunteer '%1' and all supporting data from the database. \r\nAre you sure you want to do this?");
inline const QString DeleteTitle = QStringLiteral("Delete Volunteer?");

// The title of the warning of a filter that finds no volunteer.
inline const QString NoRecordsTitle = QStringLiteral("No Volunteer Records Found");

} // namespace VolunteerTexts
