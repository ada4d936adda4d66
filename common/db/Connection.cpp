#include "db/Connection.h"

#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "db/JetFunctions.h"
#include "db/JetSql.h"
#include "db/LongRead.h"
#include "db/PrivateCopy.h"
#include "db/SqliteMemory.h"
#include "db/Statement.h"
#include "db/TextCompare.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Enough for the statements of one save or one generated record, few enough to search in order.
constexpr std::size_t PreparedKept = 16;

constexpr int BusyWaitMilliseconds = 5000;
constexpr int RollbackRetryMilliseconds = 10;
// How often a rollback given up is tried again from the event loop.
constexpr int RollbackLaterMilliseconds = 100;
// How often waitForQuiet looks at the file.
constexpr int QuietLookMilliseconds = 25;

// The page cache of a connection that reads a report, in KiB, for a file of `fileBytes`: an
// eighth of the file, from SQLite's default 2 MB up to 64 MB. A report that looks its rows up
// through an index (a month's food service) goes back to the pages of the table many times; with
// SQLite's small cache each of those is a read of the file. Measured cold, the first report of a
// session, and again in the same session: the daily activity's month reads in two thirds of the
// time with 32 MB at 100,000 households and with 64 MB at 300,000, a single pass over the table
// (the year's monthly activity) alike with any of them (bench/README.md, bench_reports).
qint64 readingCacheKibibytes(qint64 fileBytes)
{
    return std::clamp(fileBytes / 1024 / 8, qint64(2000), qint64(64) << 10);
}

// The page cache, in KiB, for a file of `fileBytes`: the whole file and a quarter more for what
// it grows by, so that a page of a small agency's file is read from the file once a session, from
// 64 up to 128 MB. SQLite takes it only as pages are read and keeps what it took for the session:
// sized for the whole file it grew to 835 MB over a day at 300,000 households, where 128 MB holds
// what the windows and the searches go back to (bench/README.md, bench_onscreen --day).
qint64 pageCacheKibibytes(qint64 fileBytes)
{
    constexpr qint64 least = 64 << 10;
    constexpr qint64 most = 128 << 10;
    return std::clamp(fileBytes / 1024 * 5 / 4, least, most);
}

} // namespace

qint64 Connection::columnOf(sqlite3* db, const char* pragma)
{
    Statement statement(db, QString::fromLatin1(pragma));
    statement.step();
    return sqlite3_column_int64(statement.get(), 0);
}

bool Connection::writesAheadLog(sqlite3* db)
{
    Statement mode(db, QStringLiteral("PRAGMA journal_mode"));
    return mode.step() && qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)), "wal") == 0;
}

namespace {

[[noreturn]] void refuse(const QString& description)
{
    throw TovaroError(TovaroErrorNumber::Database, description);
}

// Throws unless `path` is a file that may hold a database.
void requireDatabaseFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        refuse(QStringLiteral("Could not find file '%1'.").arg(path));
    // SQLite takes an empty file for an empty database; it is none.
    if (file.size() == 0)
        throw TovaroError(TovaroErrorNumber::NotADatabase, QStringLiteral("'%1' is not a database.").arg(path));
}

[[noreturn]] void throwReplaced()
{
    throw TovaroError(TovaroErrorNumber::FileReplaced,
                      QStringLiteral("The database file was replaced by another program. Open it again to see its "
                                     "records."));
}

// A statement stepped and not yet at its end holds the file's shared lock until it is reset.
bool statementUnderWay(sqlite3* db)
{
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement; statement = sqlite3_next_stmt(db, statement))
        if (sqlite3_stmt_busy(statement))
            return true;
    return false;
}

} // namespace

Connection::Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Connection::~Connection()
{
    m_rollingBack.reset();
    m_prepared.clear();
    sqlite3_close_v2(m_db);
}

std::optional<Connection::FileIdentity> Connection::identityAt(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

bool Connection::fileIsAtPath() const
{
    // A database of no file (in memory) has none to be replaced.
    return !m_identity || identityAt(m_path) == m_identity;
}

void Connection::requireFileAtPath() const
{
    if (!fileIsAtPath())
        throwReplaced();
}

std::unique_ptr<Connection> Connection::openReader() const
{
    requireFileAtPath();
    auto reader = connect(m_path, SQLITE_OPEN_READONLY, BusyWaitMilliseconds);
    // Another file may have come to the path while the reader opened it.
    if (reader->m_identity != m_identity)
        throwReplaced();
    return reader;
}

std::unique_ptr<Connection> Connection::openCopy(Connection& source, const std::function<bool()>& keepTrying)
{
    PrivateCopy::Copy copy = PrivateCopy::take(source, keepTrying);
    auto reader = connect(copy.path, SQLITE_OPEN_READONLY, BusyWaitMilliseconds);
    reader->m_copy = std::move(copy.folder);
    reader->m_copyTaken = copy.taken;
    return reader;
}

std::unique_ptr<Connection> Connection::open(const QString& path)
{
    requireDatabaseFile(path);
    return connect(path, SQLITE_OPEN_READWRITE, BusyWaitMilliseconds);
}

std::unique_ptr<Connection> Connection::openKeepingJournal(const QString& path)
{
    requireDatabaseFile(path);
    return connect(path, SQLITE_OPEN_READWRITE, BusyWaitMilliseconds, true);
}

std::unique_ptr<Connection> Connection::openForReading(const QString& path)
{
    if (!QFileInfo(path).isFile())
        refuse(QStringLiteral("Could not find file '%1'.").arg(path));
    return connect(path, SQLITE_OPEN_READONLY, BusyWaitMilliseconds);
}

std::unique_ptr<Connection> Connection::create(const QString& path)
{
    if (QFileInfo::exists(path))
        refuse(QStringLiteral("The file '%1' already exists.").arg(path));
    auto connection = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, BusyWaitMilliseconds);
    // Writes the header, so the file is a database before any table exists.
    connection->executeScript("VACUUM");
    return connection;
}

std::unique_ptr<Connection> Connection::connect(const QString& path, int flags, int busyMilliseconds, bool keepJournal)
{
    SqliteMemory::install();
    sqlite3* db = nullptr;
    // One thread at a time uses a connection: without its mutex, reading a cell takes no lock.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle owns the error message, so the connection takes it over even on failure.
    std::unique_ptr<Connection> connection(new Connection(db, path));
    if (rc != SQLITE_OK)
        throwSqliteError(db);
    // The file just opened; one moved over it later has another identity.
    connection->m_identity = identityAt(path);
    sqlite3_extended_result_codes(db, 1);
    // Another program reading the file holds off a save for a moment, not for good.
    sqlite3_busy_timeout(db, busyMilliseconds);
    // Its two-argument form installs a tokenizer from an address the caller chooses.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    // SQLite reads a file only when it must: reading the schema now refuses a file that is
    // no database, or whose pages are missing, before anyone relies on it.
    {
        // Done before the functions are registered: SQLite refuses to replace one (LIKE)
        // while a statement is active.
        Statement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        probe.step();
        Statement encoding(db, QStringLiteral("PRAGMA encoding"));
        encoding.step();
        connection->m_textIsUtf8 =
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(encoding.get(), 0)), "UTF-8") == 0;
    }
    // A journal kept and emptied, not created and deleted, halves the cost of each save.
    // Memory-mapped reads would spare the cache's copy of each page, but a file that goes (a
    // removed stick, a lost share) would end the program instead of failing a statement.
    const qint64 fileBytes = columnOf(db, "PRAGMA page_count") * columnOf(db, "PRAGMA page_size");
    const bool reading = flags & SQLITE_OPEN_READONLY;
    const qint64 cacheKibibytes = reading ? readingCacheKibibytes(fileBytes) : pageCacheKibibytes(fileBytes);
    // A file in WAL mode stays so: leaving it needs the file to itself, so that the file would
    // not open at all while the program that chose it has it open
    // (tst_connection::aFileInWalModeOpensWhileAnotherHasIt).
    keepJournal = keepJournal || writesAheadLog(db);
    connection->executeScript(reading       ? ProgramSql("PRAGMA cache_size=-%1").arg(cacheKibibytes)
                              : keepJournal ? ProgramSql("PRAGMA foreign_keys=ON; PRAGMA cache_size=-%1").arg(cacheKibibytes)
                                            : ProgramSql("PRAGMA foreign_keys=ON; PRAGMA journal_mode=TRUNCATE; "
                                                         "PRAGMA cache_size=-%1")
                                                  .arg(cacheKibibytes));
    JetFunctions::registerAll(db);
    TextCompare::registerAll(db);
    return connection;
}

void Connection::executeScript(const ProgramSql& sqliteSql)
{
    const QString text = sqliteSql.text();
    requireNoNul(text);
    if (sqlite3_exec(m_db, text.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
}

int Connection::execute(const ProgramSql& jetStatement, const QVariantList& params)
{
    readyToWrite();
    const QString jetSql = jetStatement.text();
    // A statement that fails is not kept, so no half-run statement is ever run again.
    std::unique_ptr<Statement> statement = takePrepared(jetSql);
    statement->bind(params);
    const qint64 before = sqlite3_total_changes64(m_db);
    while (statement->step()) {
    }
    // sqlite3_changes() keeps the count of an earlier statement when this one wrote nothing.
    const int changed = sqlite3_total_changes64(m_db) == before ? 0 : sqlite3_changes(m_db);
    statement->reset();
    keepPrepared(jetSql, std::move(statement));
    return changed;
}

std::unique_ptr<Statement> Connection::takePrepared(const QString& jetSql)
{
    for (auto kept = m_prepared.begin(); kept != m_prepared.end(); ++kept) {
        if (kept->first == jetSql) {
            std::unique_ptr<Statement> statement = std::move(kept->second);
            m_prepared.erase(kept);
            return statement;
        }
    }
    auto statement = Statement::make(m_db, JetSql::translate(jetSql));
    if (statement->hasMoreStatements())
        refuse(QStringLiteral("Only one statement can be executed at a time."));
    return statement;
}

void Connection::keepPrepared(const QString& jetSql, std::unique_ptr<Statement> statement)
{
    m_prepared.emplace(m_prepared.begin(), jetSql, std::move(statement));
    if (m_prepared.size() > PreparedKept)
        m_prepared.pop_back();
}

qint64 Connection::lastInsertKey() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void Connection::rollBackAll() noexcept
{
    // A rollback needs the file only when pages were already written to it; another program
    // reading then holds it off. It is tried again for as long as a save waits for a reader, no
    // longer: a rollback that never succeeds must not hang the program (see tst_rollback).
    for (int tries = BusyWaitMilliseconds / RollbackRetryMilliseconds; tries > 0 && !sqlite3_get_autocommit(m_db); --tries) {
        const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) & 0xff;
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(RollbackRetryMilliseconds);
    }
    m_rollbackFailed = !sqlite3_get_autocommit(m_db);
    if (m_rollbackFailed)
        rollBackLater();
}

// The transaction left open holds the file's lock, which keeps every other program out, even its
// reads: it is ended as soon as the cause lets go, not at the user's next save (see
// tst_rollback::aRollbackGivenUpIsTriedAgainMeanwhile).
void Connection::rollBackLater()
{
    if (!m_rollingBack) {
        m_rollingBack = std::make_unique<QTimer>();
        m_rollingBack->setInterval(RollbackLaterMilliseconds);
        QObject::connect(m_rollingBack.get(), &QTimer::timeout, m_rollingBack.get(), [this] {
            // A try that meets the lock ends at once: the windows go on meanwhile.
            sqlite3_busy_timeout(m_db, 0);
            if (!sqlite3_get_autocommit(m_db))
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_busy_timeout(m_db, BusyWaitMilliseconds);
            m_rollbackFailed = !sqlite3_get_autocommit(m_db);
            if (!m_rollbackFailed)
                m_rollingBack->stop();
        });
    }
    m_rollingBack->start();
}

void Connection::readyToWrite()
{
    requireFileAtPath();
    if (!m_rollbackFailed)
        return;
    // Left inside the transaction that failed, a save would be counted as part of it: stored by
    // nobody, while the lock it holds keeps the other programs out (see tst_rollback).
    rollBackAll();
    if (m_rollbackFailed)
        refuse(QStringLiteral("The database is in use by another program, which kept the last save from being undone; "
                              "nothing more can be saved until it lets go of the file. Try again in a moment."));
}

qint64 Connection::dataVersion()
{
    return columnOf(m_db, "PRAGMA data_version");
}

void Connection::markHeldTooLong()
{
    m_heldTooLong = true;
    m_changedWhileRead = true;
}

void Connection::waitForQuiet(int quietMilliseconds, int longestMilliseconds)
{
    // A look meets a save under way at once, and takes it for a change, rather than waiting for it.
    sqlite3_busy_timeout(m_db, 0);
    const auto restore = [this] { sqlite3_busy_timeout(m_db, BusyWaitMilliseconds); };
    try {
        QElapsedTimer since;
        since.start();
        QElapsedTimer quiet;
        quiet.start();
        std::optional<qint64> seen;
        while (quiet.elapsed() < quietMilliseconds && since.elapsed() < longestMilliseconds) {
            LongRead::throwIfCancelled();
            std::optional<qint64> now;
            try {
                now = dataVersion();
            } catch (const TovaroError& e) {
                if (LongRead::isCancel(e))
                    throw;
            }
            if (!now || now != seen)
                quiet.restart();
            seen = now;
            sqlite3_sleep(QuietLookMilliseconds);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Connection::readAsNoted(const std::function<void()>& read)
{
    if (!sqlite3_get_autocommit(m_db)) {
        read();
        return;
    }
    // Deferred: the read's first statement takes the file's shared lock, and holds it to the end.
    executeScript("BEGIN");
    qint64 seen = 0;
    try {
        read();
        seen = dataVersion();
    } catch (...) {
        endRead();
        throw;
    }
    endRead();
    if (!m_stateRead) {
        m_stateRead = seen;
    } else if (*m_stateRead != seen) {
        m_changedWhileRead = true;
        throw TovaroError(TovaroErrorNumber::ChangedWhileRead,
                          QStringLiteral("Another program saved to the database while this report was read."));
    }
}

std::unique_ptr<Connection> Connection::alongside()
{
    if (sqlite3_get_autocommit(m_db) && !statementUnderWay(m_db))
        return nullptr;
    // A reader of a write-ahead log sees the last save made before its read began.
    if (writesAheadLog(m_db))
        return nullptr;
    // This transaction, or the statement under way, holds the shared lock from its first read on.
    columnOf(m_db, "SELECT count(*) FROM sqlite_schema");
    std::unique_ptr<Connection> other;
    try {
        other = connect(m_path, SQLITE_OPEN_READONLY, 0);
        other->executeScript("BEGIN");
        columnOf(other->m_db, "SELECT count(*) FROM sqlite_schema");
    } catch (const TovaroError&) {
        // A save that waits for the lock keeps new readers out: this connection reads alone.
        return nullptr;
    }
    // The runs read the file this one reads, which another may have replaced at its path.
    if (other->m_identity != m_identity)
        return nullptr;
    other->m_copy = m_copy;
    other->m_copyTaken = m_copyTaken;
    sqlite3_busy_timeout(other->m_db, BusyWaitMilliseconds);
    return other;
}

void Connection::interrupt()
{
    sqlite3_interrupt(m_db);
}

void Connection::releaseMemory()
{
    sqlite3_db_release_memory(m_db);
}

void Connection::endRead() noexcept
{
    // A Cancel interrupts again until the read has ended (LongRead), which may meet this too.
    for (int tries = 100; tries > 0 && !sqlite3_get_autocommit(m_db); --tries)
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

Connection::Transaction::Transaction(Connection& connection) : m_connection(connection), m_outermost(false)
{
    m_connection.readyToWrite();
    m_outermost = sqlite3_get_autocommit(connection.handle()) != 0;
    m_connection.executeScript("SAVEPOINT tovaro");
    if (m_outermost)
        m_heldMessages = std::make_unique<HeldMessages>();
}

Connection::Transaction::~Transaction()
{
    if (!m_open)
        return;
    if (m_outermost) {
        m_connection.rollBackAll();
        return;
    }
    try {
        m_connection.executeScript("ROLLBACK TO tovaro; RELEASE tovaro");
    } catch (const TovaroError&) {
        // Nothing more can be undone from a destructor; the outermost transaction rolls back.
    }
}

void Connection::Transaction::commit()
{
    try {
        m_connection.executeScript("RELEASE tovaro");
    } catch (const TovaroError&) {
        // A failed RELEASE of the outermost savepoint leaves the transaction open: every later
        // save would go into it and be lost (see tst_connection::aCommitThatMeetsAReader...).
        if (m_outermost) {
            m_open = false;
            m_connection.rollBackAll();
        }
        throw;
    }
    m_open = false;
}
