#pragma once

#include "db/Field.h"
#include "schema/CreateTableText.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class Connection;

// A column as a schema change names it. Text has a width (0: the default, 255); the other
// types ignore it. A Yes/No column is never Null.
struct ColumnDefinition {
    QString name;
    AdoType type = AdoType::VarWChar;
    int width = 0;
};

// Field names with values as text, each converted by its field's type when written.
using FieldValues = QList<std::pair<QString, QString>>;

// A view or trigger as the file keeps it.
struct SchemaObject {
    QString type; // "view" or "trigger"
    QString name;
    QString table; // a trigger's table or view; a view's own name
    QString sql;
};

// A view or trigger that did not work before the changes, with SQLite's reason.
struct BrokenObject {
    SchemaObject object;
    QString reason;
};

// Changes the structure of one database file, all inside one exclusive transaction: foreign
// keys are off from before it begins until it ends, so that a table rebuilt where ALTER TABLE
// cannot change it keeps its rows and the rows that point into it; commit() checks that no
// row lost its parent. Every change throws TovaroError when it cannot be made, RowToCorrect
// when a stored row stands in its way. Names compare without regard to case.
// A view or trigger that does not work when the editor begins (it names a table or column
// that is gone) would make SQLite refuse every rename: it is set aside until the commit, which
// makes it again exactly as it was, never run.
class SchemaEditor {
public:
    // Begins the transaction; throws when the file is busy or a transaction is already open.
    explicit SchemaEditor(Connection& connection);
    // Rolls back unless committed.
    ~SchemaEditor();
    SchemaEditor(const SchemaEditor&) = delete;
    SchemaEditor& operator=(const SchemaEditor&) = delete;

    // Throws, leaving the transaction open for the destructor to roll back, when a row now
    // points at a parent that does not exist and did not before (RowToCorrect), or when a view
    // or trigger that worked before the changes no longer does.
    void commit();

    // The views and triggers that did not work when the editor began.
    const QList<BrokenObject>& brokenBefore() const { return m_brokenBefore; }

    bool hasTable(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    // True when the program reads `column` of `table` as the type and width of `definition`.
    bool hasColumnType(const QString& table, const ColumnDefinition& definition) const;
    bool hasForeignKey(const QString& childTable, const QString& childColumn) const;
    qint64 rowCount(const QString& table) const;

    // The first column becomes the table's AutoNumber primary key; it must be a Number.
    void createTable(const QString& table, const QList<ColumnDefinition>& columns);
    // Appends the column after the table's last one.
    void addColumn(const QString& table, const ColumnDefinition& column);
    void renameColumn(const QString& table, const QString& from, const QString& to);
    // Rebuilds the table with the column in its place and its values converted; a key or a
    // column under a constraint is refused. A rebuild keeps the table's rows, indexes,
    // triggers and AutoNumber counter, and every view and trigger that names the table,
    // whatever table it is on.
    void changeColumnType(const QString& table, const ColumnDefinition& column);
    // Rebuilds the table with the columns declared as `changes` say, its rows kept; a change that
    // makes two rows alike under a UNIQUE constraint or index of the table throws RowToCorrect.
    void redeclare(const QString& table, const QList<ColumnChange>& changes);
    // A relationship named after the child column, cascading updates and deletes; the parent
    // column must be its table's primary key. The child table is rebuilt.
    void addForeignKey(const QString& parentTable, const QString& parentColumn,
                       const QString& childTable, const QString& childColumn);

    // Runs `body`, which writes rows of `table`, with the triggers and views that name the table
    // set aside and the file's CHECK constraints not held, so that nothing of the file's own runs
    // on those writes; they come back as they were.
    void quietly(const QString& table, const std::function<void()>& body);

    void insertRow(const QString& table, const FieldValues& values);
    // Writes the values into the row whose `keyField` equals `key`; false when there is none.
    bool updateRow(const QString& table, const QString& keyField, const QVariant& key,
                   const FieldValues& values);

private:
    // A row that points at no parent row.
    struct Violation {
        QString table;
        qint64 row;
        QString parent;
        int relationship;
    };

    void rebuild(const QString& table, const CreateTableText& definition);
    [[noreturn]] void refuseClash(const QString& table, const QStringList& columns, const QString& collationsOf,
                                  const QString& constraint) const;
    [[noreturn]] void refuseOrphan(const Violation& violation) const;
    QString storedDefinition(const QString& table) const;
    QList<Violation> foreignKeyViolations() const;
    QList<SchemaObject> viewsAndTriggers() const;
    QList<SchemaObject> naming(const QString& table) const;
    void setAside(const QList<SchemaObject>& objects);
    void makeAgain(const QList<SchemaObject>& objects);
    QString renameCheck() const;
    void setAsideBroken();

    Connection& m_connection;
    QList<Violation> m_violationsBefore;
    QList<BrokenObject> m_brokenBefore;
    bool m_open = true;
};
