#include "engine/Accumulator.h"

#include "core/Money.h"
#include "core/StoredCount.h"
#include "db/StoredOrder.h"

namespace report {

Accumulator::Accumulator(Aggregate aggregate, FieldKind kind) : m_aggregate(aggregate), m_kind(kind) {}

FieldKind Accumulator::resultKind(Aggregate aggregate, FieldKind kind)
{
    if (aggregate == Aggregate::Count)
        return FieldKind::Integer;
    if (aggregate == Aggregate::Sum && kind != FieldKind::Integer && kind != FieldKind::Currency)
        return FieldKind::Real;
    return kind;
}

bool Accumulator::add(const QVariant& stored)
{
    if (isNoValue(stored))
        return true;
    switch (m_aggregate) {
    case Aggregate::Count:
        ++m_count;
        return true;
    case Aggregate::Min:
    case Aggregate::Max: {
        const int order = StoredOrder::compare(stored, m_extreme);
        if (m_extreme.isNull() || (m_aggregate == Aggregate::Min ? order < 0 : order > 0))
            m_extreme = stored;
        return true;
    }
    case Aggregate::Sum:
        break;
    }
    if (m_kind == FieldKind::Currency || m_kind == FieldKind::Integer) {
        const std::optional<qint64> whole =
            m_kind == FieldKind::Currency ? Money::units(stored) : StoredCount::read(stored);
        if (!whole)
            return false;
        ++m_count;
        m_whole += *whole;
        return true;
    }
    bool isNumber = StoredOrder::isNumber(stored);
    const double number = isNumber ? stored.toDouble() : stored.toString().trimmed().toDouble(&isNumber);
    if (!isNumber)
        return false;
    ++m_count;
    m_real += number;
    return true;
}

QVariant Accumulator::result() const
{
    switch (m_aggregate) {
    case Aggregate::Count:
        return m_count;
    case Aggregate::Min:
    case Aggregate::Max:
        return m_extreme;
    case Aggregate::Sum:
        break;
    }
    if (m_count == 0)
        return {};
    if (m_kind == FieldKind::Integer)
        return m_whole;
    if (m_kind == FieldKind::Currency)
        return double(m_whole) / double(100 * Money::UnitsPerCent);
    return m_real;
}

} // namespace report
