#pragma once

#include "db/KeyOrder.h"
#include "db/ProgramSql.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class Recordset;

// The records of a record window's query, as ADO's keyset cursor shows them: a record's values
// are read by its key when it becomes current, into a one-row recordset that writes them back.
// The program's own query is walked in the file (IndexOrder.h): a move reads the record it goes
// to, and a position is counted in the index, so a window on 100,000 records opens and moves
// without reading their keys. SQL from outside the program has its keys read whole (KeyList.h).
// Positions count from 1. A new record being added stands after the last one, as Recordset
// numbers it, and once stored stays there until the records are read again (requery, or refresh
// after a change on file). The current record keeps the place where the keyset reached it, also
// when its stored values would order it elsewhere or the query no longer holds it, until the
// keyset moves on.
class Keyset {
public:
    // The program's own query: the records of `table` that meet `where` (Jet text with "?" values
    // `params`, bound in order; empty for every record), ordered by the columns `order`. The
    // table, the key and the order are names, checked as ProgramSql::arg checks them: any other
    // text throws TovaroError and opens nothing.
    struct Query {
        ProgramSql where;
        QVariantList params;
        QStringList order;
    };
    static std::unique_ptr<Keyset> open(Connection& connection, const QString& table, const QString& keyField,
                                        const Query& query);
    // The keys of SQL from outside the program (a filter the user typed): it runs as
    // Recordset::openOutside runs it, and its column named keyField gives the keys. Throws
    // TovaroError when it is refused, fails, or has no such column.
    static std::unique_ptr<Keyset> openOutside(Connection& connection, const QString& table,
                                               const QString& keyField, const OutsideSql& jetSql);
    ~Keyset();
    Keyset(const Keyset&) = delete;
    Keyset& operator=(const Keyset&) = delete;

    // With a new record being added, it is counted. Records added or deleted elsewhere count as
    // soon as the file shows them.
    int recordCount();
    // 1-based, or Recordset::PositionBof / PositionEof.
    int absolutePosition();
    bool bof();
    bool eof();
    bool adding() const { return m_adding; }

    // A move discards a pending edit or new record: the window has saved it or decided to drop
    // it. A record that another window deleted is passed over.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool contains(qint64 key);
    // Moves to the record with this key; false, standing where it stood, when none has it.
    bool find(qint64 key);
    // Reads the records again and stands on the first.
    void requery();
    // Reads the records again when the file changed since they were read (records added or
    // deleted here or by another program), still standing on the same record, with its pending
    // edit or new record; that record keeps its place when the query no longer holds it. Says
    // nothing to the move-complete handler: the current record did not change.
    void refresh();

    // The current record (or the new one) as an updatable one-row recordset; throws when the
    // keyset stands before its first or after its last record.
    Recordset& current();
    // Starts a new record after the last one; current() holds it until update or cancelUpdate.
    void addNew();
    // Stores the pending edit or new record; a new one takes its place at the end with the key
    // the database gave it. A refusal throws and keeps it pending.
    void update();
    // Drops the pending edit, or the new record (back to the record that was current before).
    void cancelUpdate();

    // Called after every change of the current record: moves, finds, a new record, a requery.
    void setMoveCompleteHandler(std::function<void()> handler) { m_moveComplete = std::move(handler); }

private:
    enum class At { Bof, Ordered, Added, Eof };
    // Where the keyset stands, also while a new record is being added (it returns there): on a
    // record of the order, on one added here (its index in m_added), before the first or after
    // the last.
    struct Spot {
        At at = At::Bof;
        KeyPlace place{};
        size_t added = 0;
        bool kept = false; // on a record of the order that stands here though the file orders it elsewhere
    };
    enum class Move { First, Last, Next, Previous };
    // The counts as the file stood at `version`, each once asked for: the order's records, the
    // kept current one included, and the current record's position.
    struct Counted {
        std::pair<qint64, qint64> version;
        std::optional<int> ordered;
        std::optional<int> position;
    };

    Keyset(Connection& connection, QString table, QString keyField, std::unique_ptr<KeyOrder> order);
    // Changes since the file was opened: this connection's, and the commits of other programs.
    std::pair<qint64, qint64> fileVersion() const;
    // After the records are read: standing on the first, which is read when asked for.
    void standOnFirst();
    KeyOrder::Keys excluded() const;
    // Starts the counts again when the file changed, and keeps the current record's place if
    // the file now orders it elsewhere.
    void sync();
    // The order's records, the kept current one included.
    int ordered();
    int total();
    Spot firstSpot();
    Spot lastSpot();
    Spot spotAfter(const Spot& spot);
    Spot spotBefore(const Spot& spot);
    void go(Move move);
    // Reads the record the keyset stands on, passing over those whose rows are gone in the
    // direction `step`, then tells the move-complete handler.
    void arrive(int step);
    void readCurrent(int step);
    void dropPending();

    Connection* m_connection;
    QString m_table;
    QString m_keyField;
    std::unique_ptr<KeyOrder> m_order;
    std::vector<qint64> m_added;
    Spot m_spot;
    bool m_adding = false;
    std::pair<qint64, qint64> m_readVersion; // the file's version when the records were read
    std::optional<Counted> m_counted;
    std::unique_ptr<Recordset> m_current;
    bool m_currentUnread = false;
    std::function<void()> m_moveComplete;
};
