#pragma once

#include "db/ProgramSql.h"
#include "db/QueryRows.h"

#include <QString>
#include <QVariantList>
#include <functional>

class Connection;
struct sqlite3_stmt;

// One pass over the rows of a query without keeping them, for work that reads many rows once
// and keeps only what it counts or writes (a Recordset holds every row).
namespace RowScan {

// The row the scan stands on. Its cells are valid only while the visit runs.
class Row {
public:
    // `textIsUtf8` when the database keeps its text so.
    Row(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns, bool textIsUtf8)
        : m_stmt(stmt), m_columns(columns), m_textIsUtf8(textIsUtf8)
    {
    }
    // The cell as SQLite holds it: Null, Integer, Real, Text (UTF-8) or Blob.
    RowStore::Cell cell(int column) const;

    // The query's columns, described as a recordset of it describes them; a column without a
    // declared type keeps the kind Any, whatever values it holds.
    int columnCount() const { return int(m_columns.size()); }
    const ColumnInfo& column(int index) const { return m_columns[size_t(index)]; }
    // The value as the field of a recordset of the query gives it (dates as QDateTime, Yes/No
    // as bool, money as double).
    QVariant value(int column) const;

private:
    sqlite3_stmt* m_stmt;
    const std::vector<ColumnInfo>& m_columns;
    bool m_textIsUtf8;
};

// Runs the program's own Jet SELECT with "?" parameters bound in order and hands each row to
// `visit`, in the query's order. Throws TovaroError when the statement fails or would write.
void scan(Connection& connection, const ProgramSql& jetSql, const QVariantList& params,
          const std::function<void(const Row&)>& visit);

// The same for SQL that comes from the user or the database, as Recordset::openOutside runs
// it: one SELECT that reads, within the connection's outside SQL limits of time, rows and the
// length of a value; anything else throws TovaroError before the first visit.
void scanOutside(Connection& connection, const OutsideSql& jetSql, const QVariantList& params,
                 const std::function<void(const Row&)>& visit);

} // namespace RowScan
