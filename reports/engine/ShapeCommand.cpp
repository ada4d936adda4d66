/*
 * Collects the parts of a shaped row set in a ShapeCommand and turns them into a RowSet when build
 * runs. The chained calls only store what they are given; the queries are prepared and run from
 * build, which calls itself for the child commands given to relate. Parts read on demand leave a
 * reader in the row set that shares the connection, so it can still read after build has returned.
 * GetShapedRecordset wraps build and turns its exceptions into an empty result.
 */
#include "engine/ShapeCommand.h"

#include "basDatabase.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/RepeatedQuery.h"

namespace report {

ShapeCommand ShapeCommand::select(const QString& jetSql)
{
    ShapeCommand command;
    command.m_sql = jetSql;
    return command;
}

// The flag, not an empty SQL text, is what makes build take the field list instead of running a
// query.
ShapeCommand ShapeCommand::fabricate(std::vector<FieldDef> fields)
{
    ShapeCommand command;
    command.m_fields = std::move(fields);
    command.m_fabricated = true;
    return command;
}

// Copies of this command share the child, which is const from here on.
ShapeCommand& ShapeCommand::relate(const QString& chapter, ShapeCommand child, const QString& parentField,
                                   const QString& childField, const QString& orderBy)
{
    m_relations.push_back({chapter, std::make_shared<const ShapeCommand>(std::move(child)), parentField, childField, orderBy});
    return *this;
}

ShapeCommand& ShapeCommand::relateOnDemand(const QString& chapter, const ProgramSql& childSql, const QString& parentField,
                                           const QString& childField, std::function<bool(const RowSet& rows)> keep,
                                           std::function<bool(const RowSet& rows, int row)> rowKept)
{
    m_onDemand.push_back({chapter, childSql, parentField, childField, std::move(keep), std::move(rowKept)});
    return *this;
}

// Holds one query: a second call replaces the first, whereas relate and relateOnDemand add to a
// list.
ShapeCommand& ShapeCommand::fieldsOnDemand(const ProgramSql& fieldsSql, const QString& keyField)
{
    m_fieldsSql = fieldsSql;
    m_fieldsKey = keyField;
    return *this;
}

RowSet::ChapterReader ShapeCommand::batchReader(const std::shared_ptr<Connection>& connection, const ProgramSql& childSql)
{
    // One statement for every batch: a shorter one is filled up with Null, which matches nothing.
    const QList<ProgramSql> values(RowSet::ChapterBatch, "?");
    auto query = std::make_shared<RepeatedQuery>(*connection, childSql.arg(ProgramSql::join(values, ", ")));
    // The query's statement goes before its connection, which it holds.
    return [query, connection](const std::vector<QVariant>& keys) {
        QVariantList params(keys.begin(), keys.end());
        // Pads a short batch with Nulls up to the number of placeholders. It would also cut a
        // longer one without notice, so a caller must pass at most ChapterBatch keys.
        params.resize(RowSet::ChapterBatch);
        std::shared_ptr<const QueryRows> rows;
        connection->readAsNoted([&] { rows = query->rows(params); });
        return RowSet::fromRows(std::move(rows));
    };
}

ShapeCommand& ShapeCommand::fieldsByKey(const QString& jetSql, const QString& keyField)
{
    m_byKeySql = jetSql;
    m_byKey = keyField;
    return *this;
}

// With an empty field list build does not group at all, and the chapter name goes unused.
ShapeCommand& ShapeCommand::computeBy(const QString& chapter, const QStringList& fields)
{
    m_groupChapter = chapter;
    m_groupFields = fields;
    return *this;
}

ShapeCommand& ShapeCommand::aggregate(const QString& name, Aggregate aggregate, const QString& chapter,
                                      const QString& field)
{
    m_totals.push_back({name, aggregate, chapter, field});
    return *this;
}

// Leaves the command unchanged and makes new readers each time, so one command can be built again,
// on another connection too.
RowSet ShapeCommand::build(const std::shared_ptr<Connection>& connection) const
{
    RowSet rows;
    if (m_fabricated) {
        rows = RowSet::fabricate(m_fields);
    } else {
        if (!connection)
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("No database is open."));
        LongRead::run(*connection, [&] { rows = RowSet::open(*connection, m_sql); });
    }
    if (!m_byKeySql.isEmpty()) {
        RowSet byKey;
        LongRead::run(*connection, [&] { byKey = RowSet::open(*connection, m_byKeySql); });
        rows.addFieldsByKey(byKey, m_byKey);
    }
    if (m_fieldsSql) {
        RowSet::ChapterReader read = batchReader(connection, *m_fieldsSql);
        // With no keys every parameter is Null, so this gives the fields without rows, and a query
        // the database refuses fails here rather than at the first row asked for.
        const RowSet fields = read({});
        // Fields added by key just above count as held too: where the rows have ClientID and the
        // query gives ClientID and City, only City is added.
        QStringList names;
        // Those that the rows hold already are not read again.
        for (int i = 0; i < fields.fieldCount(); ++i)
            if (rows.fieldIndex(fields.fieldName(i)) < 0)
                names << fields.fieldName(i);
        rows.addFieldsOnDemand(fields, m_fieldsKey, names, std::move(read));
    }
    for (const OnDemand& related : m_onDemand) {
        RowSet::ChapterReader read = batchReader(connection, related.childSql);
        const RowSet fields = read({});
        if (related.rowKept)
            read = [all = std::move(read), kept = related.rowKept](const std::vector<QVariant>& keys) {
                // The filter runs on each batch as it is read, so the chapter is never handed the
                // rows it drops.
                RowSet rows = all(keys);
                rows.filter(kept);
                return rows;
            };
        rows.relateOnDemand(related.chapter, fields, related.parentField, related.childField, std::move(read), related.keep);
    }
    for (const Relation& relation : m_relations)
        rows.relate(relation.chapter, relation.child->build(connection), relation.parentField, relation.childField,
                    relation.orderBy);
    // From here the top rows are the groups: after computeBy("Client", {"City"}), a total over
    // "Client" is worked out for each city.
    if (!m_groupFields.isEmpty())
        rows = rows.groupBy(m_groupFields, m_groupChapter);
    for (const Total& total : m_totals)
        rows.addAggregate(total.name, total.aggregate, total.chapter, total.field);
    return rows;
}

} // namespace report

namespace basDatabase {

std::optional<report::RowSet> GetShapedRecordset(const report::ShapeCommand& command)
{
    std::shared_ptr<Connection> reading;
    try {
        // Without an open database `reading` stays null: a fabricated command can still be built,
        // while a select fails in build and is reported by the overload below.
        if (gadoConnection)
            reading = gadoConnection->openReader();
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("basDatabase.GetShapedRecordset"), e);
        return std::nullopt;
    }
    return GetShapedRecordset(command, reading);
}

std::optional<report::RowSet> GetShapedRecordset(const report::ShapeCommand& command,
                                                 const std::shared_ptr<Connection>& reading)
{
    try {
        return command.build(reading);
    } catch (const std::exception& e) {
        // The report reads again, or stops: no failure either.
        if (!LongRead::isCancel(e) && !hasNumber(e, TovaroErrorNumber::ChangedWhileRead))
            basErrorHandler::ReportError(QStringLiteral("basDatabase.GetShapedRecordset"), e);
        // A reported error and a silent stop give the same empty result, so the caller cannot tell
        // them apart by it.
        return std::nullopt;
    }
}

} // namespace basDatabase
