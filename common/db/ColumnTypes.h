#pragma once

#include "db/QueryRows.h"

struct sqlite3_stmt;

// Column descriptions from SQLite's declared types and column origins. Internal.
namespace ColumnTypes {
// Name, origin, ADO type, size and nullability of column `index` of a prepared statement.
ColumnInfo describe(sqlite3_stmt* stmt, int index);
// An expression column takes the type of the values it holds (typed again as rows arrive).
void typeExpression(ColumnInfo& column, const RowStore& rows, int index);
// `value` converted to the column's stored form; throws TovaroError when it does not convert.
QVariant toStored(const QVariant& value, const ColumnInfo& column);
// A stored value as callers see it (dates as QDateTime).
QVariant toVisible(const QVariant& stored, const ColumnInfo& column);
} // namespace ColumnTypes
