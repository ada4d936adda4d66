#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class Recordset;

// The records of a record window's query, held as ADO's keyset cursor holds them: the keys, in
// the query's order, are read when it opens, and a record's values are read by its key when it
// becomes current, into a one-row recordset that writes them back. So a window on 100,000
// records opens and moves without reading them all. Positions count from 1; a new record being
// added stands after the last one, as Recordset numbers it.
class Keyset {
public:
    // The keys of the program's own query "SELECT <keyField> FROM <table> <clauses>" (Jet text,
    // "?" values bound in order), such as the clauses " ORDER BY LastName".
    static std::unique_ptr<Keyset> open(Connection& connection, const QString& table,
                                        const QString& keyField, const QString& clauses,
                                        const QVariantList& params = {});
    // The keys of SQL from outside the program (a filter the user typed): it runs as
    // Recordset::openUntrusted runs it, and its column named keyField gives the keys. Throws
    // TovaroError when it is refused, fails, or has no such column.
    static std::unique_ptr<Keyset> openUntrusted(Connection& connection, const QString& table,
                                                 const QString& keyField, const QString& jetSql);
    ~Keyset();
    Keyset(const Keyset&) = delete;
    Keyset& operator=(const Keyset&) = delete;

    // With a new record being added, it is counted.
    int recordCount() const;
    // 1-based, or Recordset::PositionBof / PositionEof.
    int absolutePosition() const;
    bool bof() const;
    bool eof() const;
    bool adding() const;

    // A move discards a pending edit or new record: the window has saved it or decided to drop
    // it. A record that another window deleted since the keys were read is passed over.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool contains(qint64 key) const;
    // Moves to the first record with this key; false, standing where it stood, when none has it.
    bool find(qint64 key);
    // Reads the keys again and stands on the first.
    void requery();
    // Reads the keys again when the file changed since they were read (records added or deleted
    // here or by another program), still standing on the same record, with its pending edit or
    // new record; that record keeps its place when the query no longer holds it. Says nothing
    // to the move-complete handler: the current record did not change.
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
    Keyset(Connection& connection, QString table, QString keyField);
    void readKeys();
    std::vector<qint64> fetchKeys();
    // Changes since the file was opened: this connection's, and the commits of other programs.
    std::pair<qint64, qint64> fileVersion() const;
    void moveTo(int index);
    // Reads the record at m_index; a key whose row is gone is dropped.
    void readCurrent();
    void dropPending();

    Connection* m_connection;
    QString m_table;
    QString m_keyField;
    // How the keys are read again: the program's clauses, or the outside SQL.
    QString m_clauses;
    QVariantList m_params;
    QString m_untrustedSql;
    std::vector<qint64> m_keys;
    std::pair<qint64, qint64> m_keysVersion; // the file's version when the keys were read
    int m_index = -1; // -1 before the first, m_keys.size() after the last
    int m_indexBeforeAdd = -1;
    bool m_adding = false;
    std::unique_ptr<Recordset> m_current;
    bool m_currentUnread = false;
    std::function<void()> m_moveComplete;
};
