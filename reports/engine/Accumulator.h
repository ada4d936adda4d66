#pragma once

#include "engine/RowSet.h"

// Folds stored values into a Sum, Count, Min or Max. Whole numbers add up exactly as the one
// reader of stored counts reads them (StoredCount::read), money in ten-thousandths as the one
// reader of stored amounts reads it (Money::units, so that a total is the sum of what its lines
// show), reals and numeric text as doubles.
namespace report {

class Accumulator {
public:
    Accumulator(Aggregate aggregate, FieldKind kind);
    // A stored value; no value (isNoValue) is left out. False when a value is left out of a Sum
    // as no number, no count or no amount of money.
    bool add(const QVariant& stored);
    // Null, or an empty text: no value, never one that cannot be read.
    static bool isNoValue(const QVariant& stored)
    {
        return stored.isNull() || (stored.typeId() == QMetaType::QString && stored.toString().isEmpty());
    }
    // One row, for a Count over no field.
    void addRow() { ++m_count; }
    // Null for a Sum, Min or Max without values; the Count otherwise counts from 0.
    QVariant result() const;
    // The kind of field the result is.
    static FieldKind resultKind(Aggregate aggregate, FieldKind kind);

private:
    Aggregate m_aggregate;
    FieldKind m_kind;
    qint64 m_count = 0;
    qint64 m_whole = 0;   // whole numbers, or money in ten-thousandths
    double m_real = 0;
    QVariant m_extreme;
};

} // namespace report
