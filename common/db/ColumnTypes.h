#pragma once

#include "db/Field.h"
#include "db/QueryRows.h"

struct sqlite3_stmt;

// Column descriptions from SQLite's declared types and column origins. Internal.
namespace ColumnTypes {
// How a declared column type is read: the kind of value, the ADO type and the size.
struct DeclaredType {
    ColumnInfo::Kind kind;
    AdoType type;
    int size;
};
// The one reading of a declared type, for recordsets and for the update program's comparison.
// Spellings of one type read alike, whatever their case: "VARCHAR(50)", "TEXT(50)" and
// "NVARCHAR(50)"; "INTEGER", "LONG" and "INT"; "BOOLEAN" and "BIT". A type not known reads as
// Kind::Any, text of 255.
DeclaredType readDeclared(const QString& declared);
// Name, origin, ADO type, size and nullability of column `index` of a prepared statement.
ColumnInfo describe(sqlite3_stmt* stmt, int index);
// An expression column takes the type of the values it holds (typed again as rows arrive).
void typeExpression(ColumnInfo& column, const RowStore& rows, int index);
// `value` converted to the column's stored form; throws TovaroError when it does not convert.
QVariant toStored(const QVariant& value, const ColumnInfo& column);
// A stored value as callers see it (dates as QDateTime).
QVariant toVisible(const QVariant& stored, const ColumnInfo& column);
} // namespace ColumnTypes
