#include "engine/ShapeCommand.h"

#include "basDatabase.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"

namespace report {

ShapeCommand ShapeCommand::select(const QString& jetSql)
{
    ShapeCommand command;
    command.m_sql = jetSql;
    return command;
}

ShapeCommand ShapeCommand::fabricate(std::vector<FieldDef> fields)
{
    ShapeCommand command;
    command.m_fields = std::move(fields);
    command.m_fabricated = true;
    return command;
}

ShapeCommand& ShapeCommand::relate(const QString& chapter, ShapeCommand child, const QString& parentField,
                                   const QString& childField, const QString& orderBy)
{
    m_relations.push_back({chapter, std::make_shared<const ShapeCommand>(std::move(child)), parentField, childField, orderBy});
    return *this;
}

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

RowSet ShapeCommand::build(Connection* connection) const
{
    RowSet rows;
    if (m_fabricated) {
        rows = RowSet::fabricate(m_fields);
    } else {
        if (!connection)
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("No database is open."));
        rows = RowSet::open(*connection, m_sql);
    }
    for (const Relation& relation : m_relations)
        rows.relate(relation.chapter, relation.child->build(connection), relation.parentField, relation.childField,
                    relation.orderBy);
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
    try {
        return command.build(gadoConnection.get());
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("basDatabase.GetShapedRecordset"), e);
        return std::nullopt;
    }
}

} // namespace basDatabase
