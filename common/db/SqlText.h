#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

// How the engine writes and reads values as text in the database.
namespace SqlText {

// A stored date and time of day as written, without a time zone.
struct Moment {
    QDate date;
    QTime time; // midnight for a date alone
};

// "yyyy-MM-dd".
QString isoDate(const QDate& date);
// "yyyy-MM-dd HH:mm:ss", or the date alone at midnight, so text order stays date order.
QString isoDateTime(const QDateTime& moment);
// Reads the two stored forms, from text or from a cell's UTF-8 bytes; nothing for other text.
// No time zone is consulted, so it costs the same for every value.
std::optional<Moment> parseIso(QStringView text);
std::optional<Moment> parseIso(QByteArrayView utf8);
// As parseIso, as a local date and time; an invalid QDateTime for any other text.
QDateTime parseIsoDateTime(const QString& text);
// True for text of blanks and SQL comments only.
bool isBlank(const QString& sqlTail);
// True for the text of one whole statement, with or without its ";", and blanks or comments
// after it: a trigger's body, between BEGIN and END, is part of it.
bool isOneStatement(const QString& sql);
} // namespace SqlText
