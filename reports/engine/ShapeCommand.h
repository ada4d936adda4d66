#pragma once

#include "engine/RowSet.h"

#include <optional>

// The description of a shaped row set that basDatabase::GetShapedRecordset builds, written in
// C++ where a data-shaping command would be text:
//
//     SHAPE {SELECT ...} AS rsClient APPEND ({SELECT ...} AS rsDetail RELATE ClientID TO ClientID)
//         AS FoodService, SUM(FoodService.NumberOfBags) AS TotalBags
//   ShapeCommand::select("SELECT ...")
//       .relate("FoodService", ShapeCommand::select("SELECT ..."), "ClientID", "ClientID")
//       .aggregate("TotalBags", Aggregate::Sum, "FoodService", "NumberOfBags")
//
//     SHAPE {SELECT ...} AS Client COMPUTE Client BY 'City'
//   ShapeCommand::select("SELECT ...").computeBy("Client", {"City"})
//
//     SHAPE APPEND NEW adInteger AS ClientID, NEW adChar(255) AS FullName
//   ShapeCommand::fabricate({{"ClientID", FieldKind::Integer}, {"FullName", FieldKind::Text}})
//
// The parts are built in this order: the rows, their chapters, the grouping, the aggregates
// (over the chapters of the top rows: the groups' chapter when grouped).
namespace report {

class ShapeCommand {
public:
    // A Jet SELECT on the open database, run as one read-only statement.
    static ShapeCommand select(const QString& jetSql);
    // An empty row set with these fields, which the caller fills.
    static ShapeCommand fabricate(std::vector<FieldDef> fields);

    // The child's rows as the chapter `chapter`, each parent's ordered by `orderBy` (a sort text;
    // empty: in the child's order), as RowSet::relate makes them.
    ShapeCommand& relate(const QString& chapter, ShapeCommand child, const QString& parentField,
                         const QString& childField, const QString& orderBy = {});
    ShapeCommand& computeBy(const QString& chapter, const QStringList& fields);
    ShapeCommand& aggregate(const QString& name, Aggregate aggregate, const QString& chapter,
                            const QString& field = {});

    // Runs the command; a query needs `connection`. Throws TovaroError on failure.
    RowSet build(Connection* connection) const;

private:
    struct Relation {
        QString chapter;
        std::shared_ptr<const ShapeCommand> child;
        QString parentField;
        QString childField;
        QString orderBy;
    };
    struct Total {
        QString name;
        Aggregate aggregate;
        QString chapter;
        QString field;
    };

    QString m_sql;
    std::vector<FieldDef> m_fields;
    bool m_fabricated = false;
    std::vector<Relation> m_relations;
    QString m_groupChapter;
    QStringList m_groupFields;
    std::vector<Total> m_totals;
};

} // namespace report

namespace basDatabase {

// Builds the shaped row set on the open database (a fabricated one needs none). After any
// error it reports it under "basDatabase.GetShapedRecordset" and returns nothing; it never
// throws.
std::optional<report::RowSet> GetShapedRecordset(const report::ShapeCommand& command);

} // namespace basDatabase
