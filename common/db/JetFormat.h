#pragma once

#include "core/StoredDate.h"

#include <QString>
#include <QVariant>
#include <optional>

// The text and date routines behind the Jet functions of translated SQL. Internal.
namespace JetFormat {

// Format$(value, pattern): "Currency", "Short Date", date patterns (m, mm, d, dd, yy, yyyy,
// h, hh, nn, ss) for dates, "@"/"&" placeholders filled from the right for text, and
// "0"/"#" patterns with "," and "." for numbers.
QString format(const QVariant& value, const QString& pattern);

// DateDiff(interval, from, to): the number of interval boundaries crossed ("yyyy", "q", "m",
// "y", "d", "w", "ww", "h", "n", "s"); nothing for an unknown interval.
std::optional<qint64> dateDiff(const QString& interval, const StoredDate::Moment& from, const StoredDate::Moment& to);

} // namespace JetFormat
