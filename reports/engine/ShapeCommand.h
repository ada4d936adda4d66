#pragma once

#include "db/ProgramSql.h"
#include "engine/RowSet.h"

#include <functional>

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
// The parts are built in this order: the rows, their fields by key, their fields and chapters
// read on demand, their chapters, the grouping, the aggregates (over the chapters of the top rows: the groups' chapter
// when grouped). The queries run as LongReads on the connection they are given.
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
    // A chapter read a batch of parents at a time, when it is asked for (RowSet::relateOnDemand):
    // `childSql` is a Jet SELECT in which "%1" stands for the list of the parents' values of
    // `parentField` (as "?" values), that gives their rows ordered by `childField`, each parent's
    // rows in the chapter's order. It is prepared at once, so that a query the database refuses
    // fails the build. With `keep`, a parent is kept only when it holds of its rows; with
    // `rowKept`, a row read is kept only when it is true of it (RowSet::filter).
    ShapeCommand& relateOnDemand(const QString& chapter, const ProgramSql& childSql, const QString& parentField,
                                 const QString& childField, std::function<bool(const RowSet& rows)> keep = {},
                                 std::function<bool(const RowSet& rows, int row)> rowKept = {});
    // The fields of `fieldsSql` that the rows do not hold, read for a batch of rows at a time
    // when they are asked for (RowSet::addFieldsOnDemand): "%1" stands in it for the list of the
    // rows' values of `keyField`, and it gives one row a key, ordered by it. Prepared at once, as
    // relateOnDemand.
    ShapeCommand& fieldsOnDemand(const ProgramSql& fieldsSql, const QString& keyField);
    // The fields of `jetSql`, a SELECT of the key `keyField` and other fields of a table's every
    // row, read in one pass in the table's order: each row takes those of the row of its key
    // (Null without one). Where the rows are most of the table, this costs a fraction of looking
    // each row's up in the table, as rows read in the order of an index on other columns do.
    ShapeCommand& fieldsByKey(const QString& jetSql, const QString& keyField);
    ShapeCommand& computeBy(const QString& chapter, const QStringList& fields);
    ShapeCommand& aggregate(const QString& name, Aggregate aggregate, const QString& chapter,
                            const QString& field = {});

    // A reader of the rows of `childSql` (as relateOnDemand takes it) for a batch of keys, on
    // `connection`, which it keeps; each batch from the state of the file the connection read
    // first (Connection::readAsNoted), or TovaroError ChangedWhileRead.
    static RowSet::ChapterReader batchReader(const std::shared_ptr<Connection>& connection, const ProgramSql& childSql);

    // Runs the command; a query needs `connection`, which its chapters read on demand keep.
    // Throws TovaroError on failure; after the user's Cancel, TovaroError Cancelled.
    RowSet build(const std::shared_ptr<Connection>& connection) const;

private:
    struct Relation {
        QString chapter;
        std::shared_ptr<const ShapeCommand> child;
        QString parentField;
        QString childField;
        QString orderBy;
    };
    struct OnDemand {
        QString chapter;
        ProgramSql childSql;
        QString parentField;
        QString childField;
        std::function<bool(const RowSet& rows)> keep;
        std::function<bool(const RowSet& rows, int row)> rowKept;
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
    std::vector<OnDemand> m_onDemand;
    std::optional<ProgramSql> m_fieldsSql;
    QString m_fieldsKey;
    QString m_byKeySql;
    QString m_byKey;
    QString m_groupChapter;
    QStringList m_groupFields;
    std::vector<Total> m_totals;
};

} // namespace report

namespace basDatabase {

// Builds the shaped row set on the open database (a fabricated one needs none), on a connection
// of its own. After any error it reports it under "basDatabase.GetShapedRecordset" and returns
// nothing; after the user's Cancel, or when another program saved while it read (the connection
// says so: changedWhileRead), it returns nothing and reports nothing. It never throws.
std::optional<report::RowSet> GetShapedRecordset(const report::ShapeCommand& command);
// The same on `reading`, the connection a report reads on (Connection::openReader).
std::optional<report::RowSet> GetShapedRecordset(const report::ShapeCommand& command,
                                                 const std::shared_ptr<Connection>& reading);

} // namespace basDatabase
