#include "db/PrivateCopy.h"

#include "core/Clock.h"
#include "core/OwnFolders.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/Statement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace PrivateCopy {

namespace {

const QString FolderPrefix = QStringLiteral("tovaro-copy-");

// Pages copied between two looks at the clock and at Cancel: a few milliseconds' work.
constexpr int PagesAStep = 256;

struct Closed {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finished {
    void operator()(sqlite3_backup* backup) const { sqlite3_backup_finish(backup); }
};

void run(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(db);
}

[[noreturn]] void throwKeptChanging()
{
    throw TovaroError(TovaroErrorNumber::ChangedWhileRead, QStringLiteral("The database kept changing while it was copied."));
}

// Copies what one read of the file allows within the longest hold; the result of the last step.
int copyWithinOneRead(sqlite3* source, sqlite3_backup* backup, const std::function<bool()>& keepTrying)
{
    // The read's first statement takes the shared lock, which it holds until COMMIT, so that every
    // step copies the same state: a step that opened a read of its own would end it, and a save
    // between two steps would start the copy again.
    run(source, "BEGIN");
    int rc = SQLITE_OK;
    try {
        run(source, "SELECT count(*) FROM sqlite_schema");
        QElapsedTimer held;
        held.start();
        do {
            if (!keepTrying())
                throwKeptChanging();
            LongRead::throwIfCancelled();
            rc = sqlite3_backup_step(backup, PagesAStep);
        } while (rc == SQLITE_OK && held.elapsed() < Connection::LongestHoldMilliseconds);
    } catch (...) {
        sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace

Copy take(Connection& source, const std::function<bool()>& keepTrying)
{
    std::shared_ptr<QTemporaryDir> folder = OwnFolders::make(FolderPrefix);
    if (!folder->isValid())
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The temporary folder for a copy of the database cannot be made."));
    const QString path = folder->filePath(QStringLiteral("copy.mdb"));
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, Closed> copy(opened);
    if (rc != SQLITE_OK)
        throwSqliteError(copy.get());
    // Nothing reads the copy until it is whole; a copy that fails is thrown away.
    run(copy.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-2000");
    {
        std::unique_ptr<sqlite3_backup, Finished> backup(
            sqlite3_backup_init(copy.get(), "main", source.handle(), "main"));
        if (!backup)
            throwSqliteError(copy.get());
        int step = copyWithinOneRead(source.handle(), backup.get(), keepTrying);
        // Each step a read of its own: a save between two of them starts the copy again. A step
        // meets a file held past the busy wait as any read does.
        while (step == SQLITE_OK) {
            if (!keepTrying())
                throwKeptChanging();
            LongRead::throwIfCancelled();
            step = sqlite3_backup_step(backup.get(), PagesAStep);
        }
        // The step's error goes to the copy's connection as the backup finishes.
        sqlite3_backup_finish(backup.release());
        if (step != SQLITE_DONE)
            throwSqliteError(copy.get());
    }
    // A file that keeps a write-ahead log says so in its header, which the copy took over: the
    // copy is read as any other file.
    run(copy.get(), "PRAGMA journal_mode=DELETE");
    return {path, std::move(folder), Clock::now()};
}

void removeAbandoned()
{
    OwnFolders::removeAbandoned(FolderPrefix);
}

} // namespace PrivateCopy
