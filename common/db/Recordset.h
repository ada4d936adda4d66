#pragma once

#include "db/Field.h"
#include "db/ProgramSql.h"
#include "db/OutsideSqlLimits.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class Statement;
struct QueryRows;
struct sqlite3;

// The rows of one query, materialised, so the count is known at once; moved through like an
// ADO recordset. An Optimistic recordset writes back to its table by primary key.
class Recordset {
public:
    enum class Lock { ReadOnly, Optimistic };
    enum class EditMode { None, InProgress, Add };
    // How much of the result the open reads before it returns: every row, or the first
    // screenful, the rest following through fetchMore() (or at once, when anything else than
    // fetchMore, fetchedRows, valueOfRow and the fields' names and count is asked for).
    enum class Fetch { All, FirstRows };

    // Runs the program's own Jet SELECT with "?" parameters bound in order.
    static std::unique_ptr<Recordset> open(Connection& connection, const ProgramSql& jetSql,
                                           const QVariantList& params = {},
                                           Lock lock = Lock::ReadOnly, Fetch fetch = Fetch::All);
    // SQL from outside the program (the user, the database, a file): runs only as one SELECT
    // that reads and calls the functions the program's own SQL uses, within the connection's
    // outside SQL limits (also on requery); anything else throws TovaroError and changes nothing.
    static std::unique_ptr<Recordset> openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  Fetch fetch = Fetch::All);
    // The same with "?" parameters of the program's own, bound in order; an Optimistic one
    // writes back to the table its columns come from, as open() does.
    static std::unique_ptr<Recordset> openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  const QVariantList& params, Lock lock = Lock::ReadOnly);
    // A read-only one within `limits` in place of the connection's.
    static std::unique_ptr<Recordset> openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  const QVariantList& params, const OutsideSqlLimits& limits);
    // Prepares what openOutside would run, and runs nothing: throws what openOutside throws
    // for a text that cannot run at all (refused, no single SELECT, a table or column missing).
    static void checkOutside(Connection& connection, const OutsideSql& jetSql);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool bof() const;
    bool eof() const;
    int recordCount() const;
    // 1-based; BOF, EOF or Unknown when not on a row.
    enum Position { PositionBof = -1, PositionEof = -2, PositionUnknown = -3 };
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const;
    Field& field(int index);
    const Field& field(int index) const;
    // The name is compared without regard to case; throws when there is no such field.
    Field& field(const QString& name);
    const Field& field(const QString& name) const;
    QVariant value(const QString& name) const;

    // Searches forward from the current row for the first row whose field equals `value`
    // (numbers as numbers, text without regard to case); without a match stands at EOF.
    bool find(const QString& fieldName, const QVariant& value);
    // "LastName, FirstName DESC"; an empty text restores the query's order.
    void setSort(const QString& orderBy);
    QString sort() const { return m_sort; }
    // The rows it holds, in the query's order whatever the sort; shared, so they outlive the
    // recordset.
    std::shared_ptr<const QueryRows> rows() const;
    // Of a recordset opened by openOutside: every table its statement reads, in its conditions
    // and sub-queries too; empty for others.
    QStringList tablesRead() const;
    // A read-only recordset on the same rows, standing on the same row.
    std::unique_ptr<Recordset> clone() const;
    // clone() for a caller that needs a record to stand on: throws when there is no current
    // row (empty, before the first or after the last).
    std::unique_ptr<Recordset> cloneOnCurrentRow() const;
    // Runs the query again; stands on the first row.
    void requery();

    // Starts a new row, empty until written; update() stores it and reads its key back.
    void addNew();
    // Stores the pending edit or new row; a refusal by the database throws and keeps it pending.
    // A changed field is written only while the file still holds the value this recordset read,
    // in its stored meaning (a Yes/No any non-zero number for Yes, text and bytes exactly): when
    // another program changed it since, the edit stays pending and TovaroError ChangedElsewhere
    // is thrown; when another program deleted the row, DeletedElsewhere.
    void update();
    // update() whatever the file now holds in the changed fields.
    void overwrite();
    // Drops the pending edit, or the new row (back to the row that was current before).
    void cancelUpdate();
    // Deletes the current row from the table; the recordset stands on it until the next move.
    void deleteCurrent();
    EditMode editMode() const { return m_editMode; }
    // Discards a pending AddNew or edit.
    void close();
    bool isOpen() const { return m_rows != nullptr; }

    // Called after every change of the current row: moves, finds, a new row, a requery.
    void setMoveCompleteHandler(std::function<void()> handler) { m_moveComplete = std::move(handler); }

    // A FirstRows recordset whose query is still being read: reads on for about `milliseconds`
    // and answers whether rows remain. A failing query throws and ends the reading.
    bool fetchMore(int milliseconds);
    bool isFetching() const { return m_pending != nullptr; }
    // Ends the reading of a FirstRows recordset: it holds the rows read so far, and its query
    // lets go of the file.
    void stopFetching();
    // The rows read so far, and the value of one of them as Field::value gives it, without
    // moving: `row` counts from 0 in the recordset's order (a pending edit is not seen).
    int fetchedRows() const;
    QVariant valueOfRow(int row, int column) const;
    // valueOfRow for a value that is only shown: a text or document of more than `shownLength`
    // characters comes as a start of it that is longer than that, read without making the
    // whole, so a cell of any size costs the same to show.
    QVariant valueOfRow(int row, int column, qsizetype shownLength) const;

private:
    friend class Field;
    Recordset(Connection& connection, QString sqliteSql, QVariantList params, Lock lock);
    [[noreturn]] static void fail(const QString& description);
    static void findBase(sqlite3* db, QueryRows& rows);
    static void requireOneMatch(sqlite3* db, const QueryRows& rows, int rowIndex, bool textIsUtf8);
    static bool rowExists(sqlite3* db, const QueryRows& rows, int rowIndex, bool textIsUtf8);
    // The table of a record that the row being stored refers to and that is not on file; empty
    // when none is missing.
    QString missingRelatedTable() const;
    static std::unique_ptr<Recordset> openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  const QVariantList& params, Lock lock, Fetch fetch,
                                                  std::optional<OutsideSqlLimits> limits = std::nullopt);
    void load(Fetch fetch);
    // Steps the pending statement until the rows end or `more`, asked with the count read so far
    // at every 64th row, says stop.
    void readRows(const std::function<bool(int read)>& more) const;
    void readRest() const;
    void makeFields();
    // The recordset is open: the fields may be named and counted.
    void checkOpen() const;
    // The recordset is open and holds all its rows.
    void requireOpen() const;
    void requireRow() const;
    bool onRow() const;
    QVariant storedValue(int column) const;
    QVariant currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    // The document of the row; its first `length` bytes when length is not negative.
    QByteArray readBlob(int column, const QVariant& rowid, qint64 length = -1) const;
    // The index in m_rows of `row`, counted in the recordset's order; throws when the row or the
    // column is outside it.
    int rowIndexOf(int row, int column) const;
    void beginEdit();
    void applySort();
    void moveTo(int position);
    void currentRowChanged();
    void resetChunks();
    void leaveRow();
    void store(bool checkRead);
    void storeEdit(bool checkRead);
    void storeNew();

    Connection* m_connection;
    QString m_sql;
    QVariantList m_params;
    Lock m_lock;
    bool m_outside = false;
    std::optional<OutsideSqlLimits> m_limits; // of an outside one; else the connection's
    std::shared_ptr<QueryRows> m_rows;
    // A FirstRows recordset's query while it is being read, and the positions of its rows:
    // both change when any use, const or not, makes it read the rest.
    mutable std::unique_ptr<Statement> m_pending;
    mutable std::vector<int> m_order; // positions -> row indexes, after the sort
    std::vector<Field> m_fields;
    QString m_sort;
    int m_position = -1;        // -1 BOF, m_order.size() EOF
    bool m_onDeleted = false;   // the current row was deleted; the next move leaves it
    EditMode m_editMode = EditMode::None;
    int m_positionBeforeAdd = -1;
    std::vector<QVariant> m_buffer; // the row being edited or added
    std::vector<bool> m_changed;
    std::unique_ptr<Statement> m_update; // the last save's statement, prepared again only for others
    QString m_updateSql;
    std::function<void()> m_moveComplete;
};
