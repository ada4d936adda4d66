#pragma once

#include "db/OutsideSqlRun.h"
#include "db/RowScan.h"
#include "db/TableColumns.h"
#include "db/TextStart.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <source_location>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement, finalized on destruction. Made only by the engine, from SQLite
// text it has translated or built itself: its constructor is private, and the classes and
// routines of common/db that prepare statements are its friends, so that no other room runs a
// text of its own past the trusted and outside SQL (ProgramSql, OutsideSql).
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True when text other than blanks and comments follows the first statement.
    bool hasMoreStatements() const { return m_hasTail; }
    bool isReadOnly() const;
    // Binds "?" parameters in order; throws when their number differs from the statement's.
    void bind(const QVariantList& params);
    // Steps once: true on a row, false when done; throws on error. A statement about to run in
    // a long read that was cancelled throws TovaroError Cancelled (LongRead::throwIfCancelled).
    bool step();
    void reset();
    sqlite3_stmt* get() const { return m_stmt; }

private:
    friend class Connection;
    friend class IndexOrder;
    friend class PassCache;
    friend class Recordset;
    friend class RepeatedQuery;
    friend std::unique_ptr<Statement> OutsideSqlRun::prepare(sqlite3* db, const QString& sqliteSql,
                                                             QStringList* tablesRead);
    friend void RowScan::scan(Connection& connection, const ProgramSql& jetSql, const QVariantList& params,
                              const std::function<void(const RowScan::Row&)>& visit);
    friend std::vector<ColumnDeclaration> tableColumns(Connection& connection, const QString& table);
    friend QVariant TextStart::read(Connection& connection, const QString& table, const QString& column,
                                    qint64 rowid, qsizetype characters);

    // Prepares the first statement of `sqliteSql`; throws TovaroError with SQLite's message.
    Statement(sqlite3* db, const QString& sqliteSql);
    // The same, kept on the heap.
    static std::unique_ptr<Statement> make(sqlite3* db, const QString& sqliteSql);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_hasTail = false;
    bool m_running = false; // stepped, not yet done or reset
};

// Throws TovaroError when the text holds a NUL character.
void requireNoNul(const QString& sql);
// Throws SQLite's current error of `db` as a SqliteError: a lock held by another connection as
// a message for the user, a file that is no database (or a damaged one) as NotADatabase.
[[noreturn]] void throwSqliteError(sqlite3* db,
                                   std::source_location where = std::source_location::current());
// A value as SQLite stores it: dates as ISO text (date only at midnight), Yes/No as 0/1.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
