#include "db/RowScan.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Statement.h"

#include <sqlite3.h>

namespace RowScan {

RowStore::Cell Row::cell(int column) const
{
    RowStore::Cell cell;
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        cell.tag = RowStore::Cell::Integer;
        cell.integer = sqlite3_column_int64(m_stmt, column);
        break;
    case SQLITE_FLOAT:
        cell.tag = RowStore::Cell::Real;
        cell.real = sqlite3_column_double(m_stmt, column);
        break;
    case SQLITE_TEXT: {
        // The bytes are counted after the text is fetched, as SQLite asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        cell.tag = RowStore::Cell::Text;
        cell.bytes = QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
        break;
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        cell.tag = RowStore::Cell::Blob;
        cell.bytes = QByteArrayView(blob, sqlite3_column_bytes(m_stmt, column));
        break;
    }
    default:
        break;
    }
    return cell;
}

void scan(Connection& connection, const QString& jetSql, const QVariantList& params,
          const std::function<void(const Row&)>& visit)
{
    Statement statement(connection.handle(), JetSql::translate(jetSql));
    if (statement.hasMoreStatements() || !statement.isReadOnly())
        throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("Only one SELECT that reads can be scanned."));
    statement.bind(params);
    const Row row(statement.get());
    while (statement.step())
        visit(row);
}

} // namespace RowScan
