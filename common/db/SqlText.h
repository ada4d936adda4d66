#pragma once

#include "db/ProgramSql.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// How the engine writes and reads values as text in the database.
namespace SqlText {

// "yyyy-MM-dd".
QString isoDate(const QDate& date);
// "yyyy-MM-dd HH:mm:ss", or the date alone at midnight, so text order stays date order.
QString isoDateTime(const QDateTime& moment);
// A stored date (StoredDate::read) as a local date and time, without consulting a time zone; an
// invalid QDateTime for any other text.
QDateTime readDateTime(const QString& text);
// Jet condition: the date column `column` holds no date, Null or the empty text that older files
// and other programs store for none; an end date so is no end.
ProgramSql noDate(const ProgramSql& column);
// Jet expression: the text a lookup list's entry shows, its `description`, for the stored `key`;
// a stored value that is no whole number (a text, a fraction) as it stands, as the windows list
// it; Null for a key that no entry holds.
ProgramSql listText(const ProgramSql& description, const ProgramSql& key);
// Jet expression: listText of the entry of the lookup table `list` that the row of `owner` names
// in its column `entry`ID, the entry's `entry`Description: ("MaritalStatus", "MaritalStatus",
// "Client"), ("VolunteerTypes", "VolunteerType", "Volunteer").
ProgramSql listEntryText(const QString& list, const QString& entry, const QString& owner);
// A table or column name as SQL text: in double quotes, any inside doubled.
QString quotedName(const QString& name);
// True for text of blanks and SQL comments only.
bool isBlank(const QString& sqlTail);
// True for the text of one whole statement, with or without its ";", and blanks or comments
// after it: a trigger's body, between BEGIN and END, is part of it.
bool isOneStatement(const QString& sql);
} // namespace SqlText
