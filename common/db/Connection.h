#pragma once

#include "db/OutsideSqlLimits.h"
#include "db/ProgramSql.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class HeldMessages;
class QTimer;
class Statement;
struct sqlite3;

// The one connection to a database file. Every statement of the program goes through here:
// Jet text is translated by JetSql, values are bound, never pasted into the text.
class Connection {
public:
    // Opens an existing database file. Throws TovaroError when the file is missing, is not a
    // database or is damaged (number NotADatabase for these two); no connection is left behind.
    // Its rollback journal is kept and emptied (TRUNCATE); a file in WAL mode stays in it.
    static std::unique_ptr<Connection> open(const QString& path);
    // Opens an existing database file as open() does, but leaves its journal mode as the file
    // has it: the update program leaves a file that it refuses exactly as it was.
    static std::unique_ptr<Connection> openKeepingJournal(const QString& path);
    // Opens the file a second time, for reading only: a report reads its data on a connection of
    // its own, which another thread may use while this one goes on with the windows (LongRead).
    // Throws as open() does.
    static std::unique_ptr<Connection> openForReading(const QString& path);
    // Creates a new, empty database file; throws when the file exists or cannot be made.
    static std::unique_ptr<Connection> create(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return m_path; }

    // The file at path() is still the one this connection opened: no other was moved over it (a
    // backup restored, a sync tool), and it was not moved away or deleted.
    bool fileIsAtPath() const;
    // Throws TovaroError FileReplaced, in the words the user is told, when it is not.
    void requireFileAtPath() const;
    // The file this connection reads, opened a second time for reading only, as openForReading
    // does: a report reads the file the windows show, never another that came to its path since.
    // Throws TovaroError FileReplaced when another stands there, else as open() does.
    std::unique_ptr<Connection> openReader() const;
    // Opens a private copy of the file `source` reads, as it stood at one moment, for reading
    // only (PrivateCopy): nothing changes it, however long it is read, and no other program waits
    // for it. Throws as PrivateCopy::take does.
    static std::unique_ptr<Connection> openCopy(Connection& source, const std::function<bool()>& keepTrying);
    // When the private copy this connection reads was taken; null for the file itself.
    QDateTime copyTaken() const { return m_copyTaken; }
    // The connection reads the file other programs use (not a private copy), whose saves wait for
    // each of its reads: a read that holds it longer than LongestHold gives way (LongRead::run).
    bool sharesTheFile() const { return !m_copyTaken.isValid(); }
    static constexpr int LongestHoldMilliseconds = 3000;

    // SQLite text of the program's own run as it stands; several statements allowed (DDL,
    // pragmas, transactions).
    void executeScript(const ProgramSql& sqliteSql);
    // One Jet statement of the program's own with "?" parameters bound in order. Returns the
    // number of rows changed. The last few texts stay prepared, so a text run again with new
    // values is not parsed again.
    int execute(const ProgramSql& jetSql, const QVariantList& params = {});
    qint64 lastInsertKey() const;

    // Before a write outside a Transaction (a recordset's save): a connection whose last
    // transaction could not be rolled back tries again, and throws TovaroError with the reason
    // while it still cannot, so that no save goes into a transaction that is never stored. Throws
    // TovaroError FileReplaced where the file at the path is not the one this connection opened.
    void readyToWrite();

    // Rolls back on destruction unless commit() was called. Transactions nest: only the
    // outermost one stores anything.
    class Transaction {
    public:
        // Throws TovaroError as readyToWrite() does.
        explicit Transaction(Connection& connection);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Throws TovaroError when the outermost transaction cannot be stored (another program
        // holds the file): then all of it is rolled back, and the connection is left with no
        // transaction open, so the next save stands on its own.
        void commit();

    private:
        Connection& m_connection;
        bool m_outermost;
        bool m_open = true;
        // The outermost holds the boxes that only inform until it has ended (HeldMessages).
        std::unique_ptr<HeldMessages> m_heldMessages;
    };

    const OutsideSqlLimits& outsideSqlLimits() const { return m_outsideSqlLimits; }
    void setOutsideSqlLimits(const OutsideSqlLimits& limits) { m_outsideSqlLimits = limits; }

    // The user cancelled a long read on this connection (LongRead) since clearCancelled().
    bool cancelled() const { return m_cancelled; }
    void markCancelled() { m_cancelled = true; }
    void clearCancelled() { m_cancelled = false; }

    // The version of the file's contents as this connection sees it: another connection's save
    // changes it (PRAGMA data_version).
    qint64 dataVersion();
    // A read of one whole made of several reads (a report read in batches as its pages are laid
    // out), while other programs go on saving: `read` runs in a read transaction of its own, so
    // that its statements see one state of the file and no lock is held once it has ended (another
    // program's save waits for one read at most); the first read of the connection notes that
    // state, and a later one that sees another throws TovaroError ChangedWhileRead, after which
    // changedWhileRead() is true. Inside a transaction already open, `read` simply runs.
    void readAsNoted(const std::function<void()>& read);
    bool changedWhileRead() const { return m_changedWhileRead; }
    // The read under way held the file longer than other programs' saves may wait for it
    // (LongRead::run): it was stopped, thrown TovaroError ChangedWhileRead, and changedWhileRead()
    // is true, so that the report is read again, from a private copy.
    void markHeldTooLong();
    bool heldTooLong() const { return m_heldTooLong; }
    // Returns once no other program has saved to the file for `quietMilliseconds`, or after
    // `longestMilliseconds` whatever they do; each look is a read of a moment. Throws TovaroError
    // Cancelled as a statement does after Cancel (LongRead::throwIfCancelled).
    void waitForQuiet(int quietMilliseconds, int longestMilliseconds);
    // A connection of its own, for another thread to read a part of what this one reads in its
    // read transaction (readAsNoted) or its statement under way (a recordset still fetching),
    // from the same state of the file: until that transaction ends or that statement is reset,
    // its shared lock keeps every save out. The new connection is in a read transaction of its
    // own, which ends with it. None outside a transaction with no statement under way, when the
    // file cannot be taken at once (a save waits for this lock, and is not kept waiting for more
    // reads), when the file keeps a write-ahead log (a new reader there sees the last save, not
    // this connection's state), or when the file at the path is no longer the one this
    // connection reads. Throws as open() does.
    std::unique_ptr<Connection> alongside();

    // Stops the statement under way on this connection, from any thread while the connection is
    // open: it fails with an interrupt at its next step. Given while no statement runs, it is
    // forgotten, so LongRead gives it again until the read has ended.
    void interrupt();
    // Gives back the memory of the pages this connection keeps that no statement needs.
    void releaseMemory();

    sqlite3* handle() const { return m_db; }
    // The file keeps its text in UTF-8, as every file this program makes does.
    bool textIsUtf8() const { return m_textIsUtf8; }

private:
    static qint64 columnOf(sqlite3* db, const char* pragma);
    static bool writesAheadLog(sqlite3* db);

    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static std::optional<FileIdentity> identityAt(const QString& path);

    Connection(sqlite3* db, QString path);
    // `busyMilliseconds`: how long a statement waits for a file that another program holds.
    static std::unique_ptr<Connection> connect(const QString& path, int flags, int busyMilliseconds,
                                               bool keepJournal = false);
    std::unique_ptr<Statement> takePrepared(const QString& jetSql);
    void keepPrepared(const QString& jetSql, std::unique_ptr<Statement> statement);
    // Ends whatever transaction is open, all of it undone, retrying while the file is locked for
    // as long as a save waits for a reader; after that the transaction stays open, tried again
    // from the event loop until it ends, and every later write first tries again (readyToWrite).
    void rollBackAll() noexcept;
    void rollBackLater();
    // Ends the read transaction of readAsNoted, also after an interrupt.
    void endRead() noexcept;

    sqlite3* m_db;
    QString m_path;
    std::optional<FileIdentity> m_identity; // of the file opened
    std::shared_ptr<const void> m_copy;     // the private copy's folder, kept while it is read
    QDateTime m_copyTaken;
    bool m_textIsUtf8 = true;
    bool m_cancelled = false;
    bool m_rollbackFailed = false;
    std::unique_ptr<QTimer> m_rollingBack; // tries the failed rollback again
    std::optional<qint64> m_stateRead; // the data version the reads of readAsNoted saw
    bool m_changedWhileRead = false;
    bool m_heldTooLong = false;
    OutsideSqlLimits m_outsideSqlLimits;
    // Most recently run first.
    std::vector<std::pair<QString, std::unique_ptr<Statement>>> m_prepared;
};
