#pragma once

#include "db/ProgramSql.h"

#include <QString>

// Which people a report of client or volunteer records covers, by the records-to-report code:
// 0 every record, 1 the rows of the calling window's query, any other value the one record
// whose key the calling window holds.
namespace RecordsQuery {

// The FROM clause and order of a SELECT over `table` keyed by `key`: every record by last name
// (code 0); the rows of the window's query `sql` by last name, the query named after the
// table so that columns qualified with it resolve (1); the one record `id` (any other code).
// Throws TovaroError when `id` is needed and is no whole number.
QString From(const QString& table, const QString& key, int reportType, const QString& sql, const QString& id);

// The keys of those records in that order: "SELECT table.key" (and table.`also`, when given)
// with From. A report reads them at once and the rest of its columns a page at a time
// (OfKeys), so that neither its first page nor its memory grows with the records. Throws as From.
QString Keys(const QString& table, const QString& key, int reportType, const QString& sql, const QString& id,
             const QString& also = {});
// `select` ("SELECT" and columns of `table`) for the records whose keys "%1" stands for, by key,
// as ShapeCommand::fieldsOnDemand reads them.
ProgramSql OfKeys(const ProgramSql& select, const QString& table, const QString& key);

// A condition that keeps the rows whose `column` (a person's key, "FoodService.ClientID")
// belongs to one of the report's people: the empty text for code 0, or for code 1 without a
// query; "column IN (the keys of the window's query)" for code 1; "column=id" for any other
// code. Throws as From does.
QString KeyCondition(const QString& column, const QString& key, int reportType, const QString& sql,
                     const QString& id);

} // namespace RecordsQuery
