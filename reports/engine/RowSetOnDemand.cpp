// RowSet's reading on demand: the chapters and fields whose rows are read a batch of parents at a
// time, when asked for, rather than with the row set.
#include "engine/RowSet.h"

#include "core/TovaroError.h"
#include "engine/ItemNotFound.h"
#include "engine/RelateKey.h"
#include "engine/RowSetParts.h"

namespace report {

// Answers from the batches already read when it can; otherwise reads the chapters of the asked row
// and of those after it in one call, and gives each parent its part of the result.
RowSet RowSet::OnDemand::rowsOf(const RowSet& parents, int row) const
{
    // Batches are keyed by table row, not by position, so a parent is still found when `parents`
    // is a copy in another order.
    const int parent = parents.tableRow(row);
    for (const std::unordered_map<int, RowSet>& batch : batches) {
        const auto found = batch.find(parent);
        if (found != batch.end())
            return found->second;
    }
    std::vector<int> batchRows;
    std::vector<QVariant> keys;
    // The batch never reaches back before `row`: with 35 parents and a batch of 32, asking for row
    // 10 reads the 25 rows 10 to 34.
    for (int next = row; next < parents.rowCount() && int(keys.size()) < batch; ++next) {
        batchRows.push_back(parents.tableRow(next));
        keys.push_back(parents.storedAt(batchRows.back(), parentField));
    }
    const RowSet rows = read(keys);
    // The rows come in runs of one key each; each parent takes the run of its key.
    KeyNumbers runOf;
    std::vector<std::pair<int, int>> runs; // first row, count
    for (int at = 0; at < rows.m_count; ++at) {
        const int run = runOf.add(relateKey(rows.storedAt(rows.tableRow(at), childField)));
        if (run < 0)
            continue;
        if (run == int(runs.size()))
            runs.push_back({at, 0});
        // A run is kept as a first row and a count, so its rows must be adjacent. Keys A, A, B, A
        // throw at the fourth row: the run of A starts at 0 and holds 2, so only row 2 could have
        // continued it.
        if (runs[size_t(run)].first + runs[size_t(run)].second != at)
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The rows read on demand do not come by their key."));
        ++runs[size_t(run)].second;
    }
    std::unordered_map<int, RowSet> batch;
    for (size_t i = 0; i < batchRows.size(); ++i) {
        const int run = runOf.find(relateKey(keys[i]));
        // Each parent gets a window on the same rows. With child keys 5, 5, 7, the parent with key
        // 7 gets offset 2 and count 1; a key without a run gets count 0. Parents with equal keys
        // get equal windows.
        RowSet ofParent = rows;
        ofParent.m_offset = rows.m_offset + (run >= 0 ? runs[size_t(run)].first : 0);
        ofParent.m_count = run >= 0 ? runs[size_t(run)].second : 0;
        batch.emplace(batchRows[i], std::move(ofParent));
    }
    constexpr size_t kept = 2;
    // The newest batch is in front, so the one read longest ago goes, even if it was just used.
    // This comes after the read, so a read that throws leaves the batches as they were.
    if (batches.size() == kept)
        batches.pop_back();
    batches.insert(batches.begin(), std::move(batch));
    return batches.front().at(parent);
}

QVariant RowSet::readOnDemand(int row, int field) const
{
    const FieldsOnDemand& added = *m_fieldsOnDemand;
    const RowSet rows = added.reads.rowsOf(*this, row);
    // Fields are numbered table columns first, then computed ones, then these: with 5 columns and
    // 2 computed fields, field 7 is the first read on demand.
    const int computed = int(m_table->columns.size() + m_computed.size());
    return rows.m_count > 0 ? rows.storedValue(0, added.ofRows[size_t(field - computed)]) : QVariant();
}

bool RowSet::isReadOnDemand(int chapter) const
{
    if (chapter < 0 || chapter >= chapterCount())
        throwItemNotFound(QString::number(chapter));
    return bool(m_chapters[size_t(chapter)]->onDemand);
}

void RowSet::relateOnDemand(const QString& chapter, const RowSet& fields, const QString& parentField,
                            const QString& childField, ChapterReader read, std::function<bool(const RowSet& rows)> keep,
                            int batch)
{
    auto reads = std::make_shared<OnDemand>();
    reads->read = std::move(read);
    // At least 1, so that the parent asked for is in its own batch, which rowsOf relies on when it
    // returns.
    reads->batch = std::max(1, batch);
    reads->parentField = requireField(parentField);
    reads->childField = fields.requireField(childField);
    auto related = std::make_shared<Chapter>();
    related->name = chapter;
    related->child = fields;
    related->child.m_count = 0;
    related->onDemand = std::move(reads);
    related->keep = std::move(keep);
    m_chapters.push_back(std::move(related));
}

void RowSet::addFieldsOnDemand(const RowSet& fields, const QString& keyField, const QStringList& names, ChapterReader read)
{
    auto added = std::make_shared<FieldsOnDemand>();
    added->reads.read = std::move(read);
    added->reads.parentField = requireField(keyField);
    added->reads.childField = fields.requireField(keyField);
    added->fields = fields;
    added->fields.m_count = 0;
    for (const QString& name : names)
        added->ofRows.push_back(fields.requireField(name));
    // Set last, so a name that is not there throws before the row set changes. A second call
    // replaces the fields of the first.
    m_fieldsOnDemand = std::move(added);
}

bool RowSet::isKept(int row) const
{
    for (size_t c = 0; c < m_chapters.size(); ++c) {
        const Chapter& related = *m_chapters[c];
        if (!related.keep)
            continue;
        const int parent = tableRow(row);
        if (related.kept.size() < size_t(m_table->rows.rowCount()))
            related.kept.resize(size_t(m_table->rows.rowCount()), -1);
        // One entry per table row: -1 not known yet, 0 dropped, 1 kept. `keep` thus runs once for
        // a parent, and asking in row order lets one read serve a batch of them.
        signed char& kept = related.kept[size_t(parent)];
        if (kept < 0)
            kept = related.keep(chapter(row, int(c))) ? 1 : 0;
        if (!kept)
            return false;
    }
    return true;
}

} // namespace report
