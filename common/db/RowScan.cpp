/*
 * Steps through a query and hands each row to a callback while it is still in the statement, so
 * memory use does not grow with the row count. Both scans prepare, bind and describe the columns
 * before the first step, then pass the same Row for every visit. That Row reads whatever row the
 * statement stands on: raw through cell(), or converted by the column's description through
 * value().
 */
#include "db/RowScan.h"

#include "core/TovaroError.h"
#include "db/ColumnTypes.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Statement.h"
#include "db/OutsideSqlRun.h"

#include <optional>
#include <sqlite3.h>

namespace RowScan {

namespace {

std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt)
{
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        columns.push_back(ColumnTypes::describe(stmt, i));
    return columns;
}

} // namespace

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
        // The file's UTF-8 bytes as they are: asking for text would have SQLite copy most
        // values, only to end them with a zero. The bytes are counted after the text is
        // fetched, as SQLite asks.
        const auto* text = m_textIsUtf8 ? static_cast<const char*>(sqlite3_value_blob(value))
                                        : reinterpret_cast<const char*>(sqlite3_value_text(value));
        cell.tag = RowStore::Cell::Text;
        // The view points into SQLite's own memory, which the next step may free or reuse, so text
        // that must outlast the visit has to be copied.
        cell.bytes = QByteArrayView(text, sqlite3_value_bytes(value));
        break;
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(value));
        // SQLite gives a null pointer for a blob of no bytes; the tag still tells that empty view
        // from a Null cell.
        cell.tag = RowStore::Cell::Blob;
        cell.bytes = QByteArrayView(blob, sqlite3_value_bytes(value));
        break;
    }
    default:
        break;
    }
    return cell;
}

QVariant Row::value(int column) const
{
    RowStore::Cell stored = cell(column);
    const ColumnInfo& info = m_columns[size_t(column)];
    if (stored.tag == RowStore::Cell::Integer) {
        // The column's description decides what a stored integer means. In a Yes/No column a
        // stored -1 is tagged Boolean and becomes 1; the real field is filled as well, before the
        // tag picks how the cell is read.
        stored.tag = info.integerTag();
        stored.real = double(stored.integer);
        if (stored.tag == RowStore::Cell::Boolean)
            stored.integer = stored.integer != 0;
    }
    return ColumnTypes::toVisible(RowStore::valueOf(stored), info);
}

void scan(Connection& connection, const ProgramSql& jetSql, const QVariantList& params,
          const std::function<void(const Row&)>& visit)
{
    Statement statement(connection.handle(), JetSql::translate(jetSql.text()));
    if (statement.hasMoreStatements() || !statement.isReadOnly())
        throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("Only one SELECT that reads can be scanned."));
    statement.bind(params);
    const std::vector<ColumnInfo> columns = describeColumns(statement.get());
    // Row keeps a reference to the columns, so they are held in a local that lives as long as the
    // loop.
    const Row row(statement.get(), columns, connection.textIsUtf8());
    while (statement.step())
        visit(row);
}

void scanOutside(Connection& connection, const OutsideSql& jetSql, const QVariantList& params,
                 const std::function<void(const Row&)>& visit)
{
    const std::unique_ptr<Statement> statement = OutsideSqlRun::prepareQuery(connection.handle(), JetSql::translate(jetSql.text()));
    statement->bind(params);
    const std::vector<ColumnInfo> columns = describeColumns(statement->get());
    const Row row(statement->get(), columns, connection.textIsUtf8());
    OutsideSqlRun::RunLimits limits(connection.handle(), connection.outsideSqlLimits());
    for (qint64 rows = 1; limits.step(*statement); ++rows) {
        // The first row counts as 1, and counting comes before the visit, so a row refused by a
        // throw never reaches the callback; rows visited earlier are not undone.
        limits.countRow(rows, 0);
        visit(row);
    }
}

} // namespace RowScan
