#pragma once

#include "db/RowStore.h"

#include <QString>
#include <QVariantList>
#include <functional>

class Connection;
struct sqlite3_stmt;

// One pass over the rows of a query without keeping them, for work that reads many rows once
// and keeps only what it counts (a Recordset holds every row).
namespace RowScan {

// The row the scan stands on. Its cells are valid only while the visit runs.
class Row {
public:
    explicit Row(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    // The cell as SQLite holds it: Null, Integer, Real, Text (UTF-8) or Blob.
    RowStore::Cell cell(int column) const;

private:
    sqlite3_stmt* m_stmt;
};

// Runs the program's own Jet SELECT with "?" parameters bound in order and hands each row to
// `visit`, in the query's order. Throws TovaroError when the statement fails or would write.
void scan(Connection& connection, const QString& jetSql, const QVariantList& params,
          const std::function<void(const Row&)>& visit);

} // namespace RowScan
