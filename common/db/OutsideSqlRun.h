#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>

class Statement;
struct OutsideSqlLimits;
struct sqlite3;

// How a statement from outside the program (typed by the user, stored in the database) runs:
// it may only read, call the functions the program's own SQL uses, and it is stopped when it
// runs too long or makes too much. Internal to the engine.
namespace OutsideSqlRun {

// Prepares the statement under an authorizer that allows reading tables (not the pragma
// functions), the core scalar, date and aggregate functions and the Jet functions; anything
// else throws TovaroError saying what was refused, and the statement is not made.
// The tables it reads, anywhere in it, go into tablesRead when one is given.
std::unique_ptr<Statement> prepare(sqlite3* db, const QString& sqliteSql, QStringList* tablesRead = nullptr);
// prepare() of a query: anything but one SELECT that reads throws TovaroError "Only a single
// SELECT statement can be run here."
std::unique_ptr<Statement> prepareQuery(sqlite3* db, const QString& sqliteSql, QStringList* tablesRead = nullptr);

// While it lives, every statement on db stops when it passes a time limit it has (of the wall or
// of the processor) or makes a text or document longer than the limit; step() and countRow() throw TovaroError with a message
// for the user when a limit is passed.
class RunLimits {
public:
    RunLimits(sqlite3* db, const OutsideSqlLimits& limits);
    ~RunLimits();
    RunLimits(const RunLimits&) = delete;
    RunLimits& operator=(const RunLimits&) = delete;

    bool step(Statement& statement);
    // The rows and bytes materialised so far.
    void countRow(qint64 rows, qint64 bytes) const;

private:
    static int progress(void* self);
    bool outOfProcessorTime() const;

    sqlite3* m_db;
    const OutsideSqlLimits& m_limits;
    int m_previousLength;
    QElapsedTimer m_started;
    qint64 m_processorStart;
};

} // namespace OutsideSqlRun
