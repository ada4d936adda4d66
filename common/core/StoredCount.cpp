/*
 * Turns a stored value of several kinds into a whole number: integers pass straight through, while
 * texts become doubles and share the range check and rounding of reals.
 */
#include "core/StoredCount.h"

#include <cmath>

namespace StoredCount {

namespace {

// Beyond it a double no longer holds every whole number, nor does qint64 the largest.
constexpr double Largest = 9'007'199'254'740'992.0; // 2^53

std::optional<qint64> readText(const QString& text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    return number ? read(value) : std::nullopt;
}

} // namespace

std::optional<qint64> read(double stored)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(stored) <= Largest))
        return std::nullopt;
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2, 3.5
    // gives 4.
    return qint64(std::nearbyint(stored));
}

std::optional<qint64> read(QByteArrayView utf8)
{
    return readText(QString::fromUtf8(utf8));
}

std::optional<qint64> read(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return stored.toLongLong();
    case QMetaType::Double:
        return read(stored.toDouble());
    case QMetaType::QString:
        return readText(stored.toString());
    default:
        return std::nullopt;
    }
}

} // namespace StoredCount
