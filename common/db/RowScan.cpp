#include "db/RowScan.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Statement.h"

#include <sqlite3.h>

namespace RowScan {

RowStore::Cell Row::cell(int column) const
{
    // One call into the statement per cell; the value's own accessors are cheaper than the
    // column ones, which count at a million rows.
    sqlite3_value* value = sqlite3_column_value(m_stmt, column);
    RowStore::Cell cell;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cell.tag = RowStore::Cell::Integer;
        cell.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        cell.tag = RowStore::Cell::Real;
        cell.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT: {
        // The bytes are counted after the text is fetched, as SQLite asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        cell.tag = RowStore::Cell::Text;
        cell.bytes = QByteArrayView(text, sqlite3_value_bytes(value));
        break;
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(value));
        cell.tag = RowStore::Cell::Blob;
        cell.bytes = QByteArrayView(blob, sqlite3_value_bytes(value));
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
