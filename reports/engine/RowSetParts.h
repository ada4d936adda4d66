#pragma once

#include "engine/RowSet.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// The parts of a RowSet that its copies share, for the files of RowSet alone.
namespace report {

// Rows read when they are asked for, for a batch of parents at a time (the parent asked for and
// those after it in the order of the row set that asks), and kept for the last two batches: a
// page laid out again, and the next, ask within them. Each parent takes the rows whose key is
// its key.
struct RowSet::OnDemand {
    ChapterReader read;  // the rows of a batch of keys, by key
    int batch = ChapterBatch;
    int parentField = -1;
    int childField = -1; // of the rows read
    mutable std::vector<std::unordered_map<int, RowSet>> batches; // by parent table row, the last first

    // The rows of the parent at `row` of `parents`.
    RowSet rowsOf(const RowSet& parents, int row) const;
};

struct RowSet::Chapter {
    QString name;
    RowSet child;                                     // as related: its fields, chapters, order
    std::shared_ptr<const std::vector<int>> members;  // child table rows, one run per parent
    std::vector<std::pair<int, int>> runs;            // by parent table row: first member, count
    std::shared_ptr<const OnDemand> onDemand;         // instead, read on demand
    // Of a chapter read on demand: the parents are kept only when this holds of their rows;
    // by parent table row, -1 not known yet, else whether kept.
    std::function<bool(const RowSet& rows)> keep;
    mutable std::vector<signed char> kept;
};

// Fields whose values are read on demand, by the key in a field of the row.
struct RowSet::FieldsOnDemand {
    OnDemand reads;
    RowSet fields;           // their names and kinds, as the rows read hold them
    std::vector<int> ofRows; // the index in the rows read of each field added
};

struct RowSet::Computed {
    ColumnInfo info;
    std::vector<QVariant> values; // stored, by table row
};

} // namespace report
