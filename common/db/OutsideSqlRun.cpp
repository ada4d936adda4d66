/*
 * Screens SQL while SQLite compiles it, then meters it while it runs. prepare() hangs authorize()
 * on the connection for one compilation; what that refuses is noted in a Refusal, from which the
 * user's message is made. prepareQuery() then checks the form of the finished statement. RunLimits
 * works apart from both: for its lifetime it sets limits on the connection, which act inside
 * SQLite, while step() turns the resulting errors into messages and countRow() checks totals that
 * its caller keeps.
 */
#include "db/OutsideSqlRun.h"

#include "core/ThreadTime.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/JetFunctions.h"
#include "db/JetTokens.h"
#include "db/Statement.h"

#include <QByteArrayView>
#include <sqlite3.h>

namespace OutsideSqlRun {

namespace {

// SQLite's built-in functions that only compute a value, window functions among them. Left
// out: those that reach outside the value (load_extension, fts3_tokenizer, the sqlite_
// introspection), make blobs of a given size, or count the connection's changes.
constexpr const char* AllowedFunctions[] = {
    "abs", "avg", "char", "coalesce", "concat", "concat_ws", "count", "cume_dist", "current_date",
    "current_time", "current_timestamp", "date", "datetime", "dense_rank", "first_value", "format",
    "glob", "group_concat", "hex", "ifnull", "iif", "instr", "julianday", "lag", "last_value", "lead",
    "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nth_value", "ntile",
    "nullif", "octet_length", "percent_rank", "printf", "quote", "random", "rank", "replace", "round",
    "row_number", "rtrim", "sign", "soundex", "strftime", "string_agg", "substr", "substring", "sum",
    "time", "timediff", "total", "trim", "typeof", "unhex", "unicode", "unixepoch", "unlikely", "upper",
};

// Compares without regard to case, as SQL does: "SUBSTR" matches "substr". A name missing from the
// list may still be one of the Jet functions; any other is refused.
bool isAllowedFunction(const char* name)
{
    const QByteArrayView function(name);
    for (const char* allowed : AllowedFunctions)
        if (function.compare(QByteArrayView(allowed), Qt::CaseInsensitive) == 0)
            return true;
    return JetFunctions::isRegistered(name);
}

// What authorize() leaves for prepare(): SQLite's callback can only answer with a code, so the
// reason travels here. An empty description means that nothing was refused; tablesRead may be
// null.
struct Refusal {
    QString description;
    QStringList* tablesRead = nullptr;
};

// The tables that SQLite's functions make (json_each('[1,2]'), pragma_table_list()): the pragma
// functions read the file's structure and settings, as PRAGMA does, and none of them is among
// the functions allowed. Each is read as a table once the connection has made one for itself,
// so refused by name.
bool isFunctionTable(const char* table)
{
    static constexpr const char* Made[] = {"json_each", "json_tree", "jsonb_each", "jsonb_tree"};
    if (!table)
        return false;
    for (const char* made : Made)
        if (qstricmp(table, made) == 0)
            return true;
    return qstrnicmp(table, "pragma_", 7) == 0;
}

// The connection makes a function's table for itself in its copy of the schema, which is no
// write to the file.
bool makesFunctionTable(const char* table)
{
    return table && (qstricmp(table, "sqlite_master") == 0 || qstricmp(table, "sqlite_schema") == 0);
}

// SQLite's refusals of a text it cannot run, where its words do not say why to the user who
// wrote the query.
QString inOwnWords(const QString& refusal)
{
    if (refusal.startsWith(QLatin1String("Expression tree is too large")))
        return QStringLiteral("The query's conditions are nested too deep: the database takes at most 1,000 levels, "
                              "and each AND or OR of a chain is one.");
    // The text after the prefix is the table's name: "circular reference: Orders" gives "Orders".
    if (const QLatin1String circular("circular reference: "); refusal.startsWith(circular))
        return QStringLiteral("The query's WITH table %1 reads itself: named like a table of the database, it "
                              "stands for that table within the query. Give it another name.")
            .arg(refusal.mid(circular.size()));
    // Handed back unchanged, which tells prepare() to rethrow the error it caught.
    return refusal;
}

int refuseFunction(Refusal* refusal, const char* name)
{
    // Only the first refusal is kept, so a later one does not replace the message.
    if (refusal->description.isEmpty())
        refusal->description = QStringLiteral("The function %1 cannot be used here.").arg(QString::fromUtf8(name));
    return SQLITE_DENY;
}

// For SQLITE_READ the third argument is the table's name; for SQLITE_FUNCTION the fourth is
// the function's.
int authorize(void* context, int action, const char* table, const char* detail, const char*, const char*)
{
    auto* refusal = static_cast<Refusal*>(context);
    switch (action) {
    case SQLITE_READ:
        if (isFunctionTable(table))
            return refuseFunction(refusal, table);
        // A table is reported for each column read from it, so names already in the list are
        // passed over.
        if (refusal->tablesRead && table && !refusal->tablesRead->contains(QString::fromUtf8(table)))
            refusal->tablesRead->append(QString::fromUtf8(table));
        return SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_UPDATE:
        if (makesFunctionTable(table))
            return SQLITE_OK;
        // An UPDATE of any other table leaves the switch and is denied below.
        break;
    case SQLITE_FUNCTION:
        return isAllowedFunction(detail) ? SQLITE_OK : refuseFunction(refusal, detail);
    default:
        break;
    }
    if (refusal->description.isEmpty())
        refusal->description = QStringLiteral("Only a single SELECT statement can be run here.");
    return SQLITE_DENY;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1 << 20));
}

} // namespace

std::unique_ptr<Statement> prepare(sqlite3* db, const QString& sqliteSql, QStringList* tablesRead)
{
    Refusal refusal;
    refusal.tablesRead = tablesRead;
    // The authorizer points at the local `refusal` and judges everything compiled on this
    // connection, so it has to be taken off before this function is left.
    sqlite3_set_authorizer(db, authorize, &refusal);
    try {
        auto statement = Statement::make(db, sqliteSql);
        sqlite3_set_authorizer(db, nullptr, nullptr);
        return statement;
    } catch (const TovaroError& e) {
        sqlite3_set_authorizer(db, nullptr, nullptr);
        // A denial reaches here as SQLite's general error; the noted reason says more, so it goes
        // first.
        if (!refusal.description.isEmpty())
            throw TovaroError(TovaroErrorNumber::Database, refusal.description);
        const QString own = inOwnWords(e.description());
        if (own == e.description())
            throw;
        throw TovaroError(e.number(), own);
    }
}

std::unique_ptr<Statement> prepareQuery(sqlite3* db, const QString& sqliteSql, QStringList* tablesRead)
{
    std::unique_ptr<Statement> statement = prepare(db, sqliteSql, tablesRead);
    // The authorizer judges actions, not the form of the text. These checks turn away a second
    // statement, one that writes, and one that returns no columns.
    if (statement->hasMoreStatements() || !statement->isReadOnly() || sqlite3_column_count(statement->get()) == 0
        || !JetTokenizer::isQuery(JetTokenizer::tokenize(sqliteSql)))
        throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("Only a single SELECT statement can be run here."));
    return statement;
}

// sqlite3_limit sets the new length and returns the old one, kept for the destructor. `limits` is
// held by reference and must outlive this object.
RunLimits::RunLimits(sqlite3* db, const OutsideSqlLimits& limits)
    : m_db(db), m_limits(limits), m_previousLength(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, limits.valueBytes))
{
    m_started.start();
    // This clock belongs to the thread, so the object must be made on the thread that steps the
    // statement.
    m_processorStart = ThreadTime::milliseconds();
    // SQLite calls progress() about every 1000 instructions of its virtual machine; with both
    // clocks at 0 no handler is set.
    if (m_limits.milliseconds > 0 || m_limits.processorMilliseconds > 0)
        sqlite3_progress_handler(db, 1000, progress, this);
}

RunLimits::~RunLimits()
{
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, m_previousLength);
}

int RunLimits::progress(void* self)
{
    // A result other than 0 makes the running statement fail with SQLITE_INTERRUPT, which step()
    // puts into words.
    const auto* limits = static_cast<const RunLimits*>(self);
    const bool outOfWallTime = limits->m_limits.milliseconds > 0 && limits->m_started.hasExpired(limits->m_limits.milliseconds);
    return outOfWallTime || limits->outOfProcessorTime() ? 1 : 0;
}

bool RunLimits::outOfProcessorTime() const
{
    return m_limits.processorMilliseconds > 0
        && ThreadTime::milliseconds() - m_processorStart >= m_limits.processorMilliseconds;
}

bool RunLimits::step(Statement& statement)
{
    try {
        return statement.step();
    } catch (const TovaroError&) {
        switch (sqlite3_errcode(m_db)) {
        case SQLITE_INTERRUPT:
            // A stop from LongRead arrives as the same code; LongRead's onThread() puts its own
            // error in place of this one after Cancel. The limit is given in seconds: 1500
            // milliseconds read as "1.5".
            throw TovaroError(TovaroErrorNumber::Database,
                              QStringLiteral("The query was stopped after %1 seconds.")
                                  .arg(QString::number(
                                      (outOfProcessorTime() ? m_limits.processorMilliseconds : m_limits.milliseconds)
                                      / 1000.0)));
        case SQLITE_TOOBIG:
            throw TovaroError(TovaroErrorNumber::Database,
                              QStringLiteral("The query was stopped: it makes a text or document longer than %1 MB.")
                                  .arg(megabytes(m_limits.valueBytes)));
        default:
            throw;
        }
    }
}

// Reaching a limit is allowed, passing it is not: with a limit of 10,000,000 rows, row 10,000,001
// throws.
void RunLimits::countRow(qint64 rows, qint64 bytes) const
{
    if (rows > m_limits.rows)
        throw TovaroError(TovaroErrorNumber::Database,
                          QStringLiteral("The query was stopped: it returns more than %1 rows.").arg(m_limits.rows));
    if (bytes > m_limits.bytes)
        throw TovaroError(TovaroErrorNumber::Database,
                          QStringLiteral("The query was stopped: its rows take more than %1 MB.")
                              .arg(megabytes(m_limits.bytes)));
}

} // namespace OutsideSqlRun
