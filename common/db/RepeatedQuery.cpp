/*
 * Keeps one translated SELECT prepared and runs it for each new set of parameters, filling a fresh
 * result with a copy of the columns described at construction.
 */
#include "db/RepeatedQuery.h"

#include "core/TovaroError.h"
#include "db/ColumnTypes.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Statement.h"

#include <sqlite3.h>

RepeatedQuery::RepeatedQuery(Connection& connection, const ProgramSql& jetSql)
    : m_connection(connection), m_statement(Statement::make(connection.handle(), JetSql::translate(jetSql.text())))
{
    const int columnCount = sqlite3_column_count(m_statement->get());
    // SQLite counts a statement such as BEGIN as read-only although it gives no columns, so the
    // column count is tested too.
    if (m_statement->hasMoreStatements() || !m_statement->isReadOnly() || columnCount == 0)
        throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("Only one SELECT that reads can be read again."));
    for (int i = 0; i < columnCount; ++i)
        m_columns.push_back(ColumnTypes::describe(m_statement->get(), i));
}

RepeatedQuery::~RepeatedQuery() = default;

std::shared_ptr<QueryRows> RepeatedQuery::rows(const QVariantList& params)
{
    auto rows = std::make_shared<QueryRows>();
    rows->columns = m_columns;
    rows->rows = RowStore(int(m_columns.size()));
    m_statement->reset();
    m_statement->bind(params);
    try {
        while (m_statement->step())
            rows->rows.appendFrom(m_statement->get(), rows->columns, m_connection.textIsUtf8());
    } catch (...) {
        m_statement->reset();
        throw;
    }
    // A finished read is reset at once, so the idle statement holds no read lock until the next
    // call.
    m_statement->reset();
    // Works on this result's own columns, so m_columns stays as first described.
    for (int i = 0; i < int(rows->columns.size()); ++i)
        ColumnTypes::typeExpression(rows->columns[size_t(i)], rows->rows, i);
    return rows;
}
