#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

// Whole numbers as the file stores them: a count of bags, a key. Files of earlier versions and of
// other programs may hold a real or a text in such a column. Every stored count that is added up
// (a report's total, a statistic) is read here: one that is no number is shown as stored and left
// out, and the report names it (UnreadValues).
namespace StoredCount {

// A stored whole number: a real rounded to the nearest, halves to the even number as the program
// rounds ("2.5" counts 2), a text that reads as a number (blanks around it) likewise; nothing for
// Null, for any other text or value, and for a number beyond what 64 bits hold.
std::optional<qint64> read(const QVariant& stored);
std::optional<qint64> read(double stored);
// A text, from a cell's UTF-8 bytes.
std::optional<qint64> read(QByteArrayView utf8);

} // namespace StoredCount
