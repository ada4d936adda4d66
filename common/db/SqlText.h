#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// How the engine writes and reads values as text in the database.
namespace SqlText {
// "yyyy-MM-dd".
QString isoDate(const QDate& date);
// "yyyy-MM-dd HH:mm:ss", or the date alone at midnight, so text order stays date order.
QString isoDateTime(const QDateTime& moment);
// Reads the two stored forms back; an invalid QDateTime for any other text.
QDateTime parseIsoDateTime(const QString& text);
// True for text of blanks and SQL comments only.
bool isBlank(const QString& sqlTail);
} // namespace SqlText
