#pragma once

#include "db/ProgramSql.h"
#include "db/QueryRows.h"

#include <QString>
#include <QVariantList>
#include <memory>

class Connection;
class Statement;

// A SELECT of the program's own with "?" values, prepared once and read again for new values,
// with no parsing or planning each time: the rows of one parent at a time, as a report reads a
// chapter on demand. The connection must outlive it.
class RepeatedQuery {
public:
    // Throws TovaroError when the Jet text is not one SELECT that reads, or the database refuses
    // it.
    RepeatedQuery(Connection& connection, const ProgramSql& jetSql);
    ~RepeatedQuery();
    RepeatedQuery(const RepeatedQuery&) = delete;
    RepeatedQuery& operator=(const RepeatedQuery&) = delete;

    // The rows for `params`, materialised as a recordset holds them (the columns described as
    // for a recordset of the query). Throws TovaroError when the read fails.
    std::shared_ptr<QueryRows> rows(const QVariantList& params);

private:
    Connection& m_connection;
    std::unique_ptr<Statement> m_statement;
    std::vector<ColumnInfo> m_columns;
};
