#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;
class TestEnvironment;

// A fresh, empty database in the test's folder, opened as basDatabase's connection for the
// fixture's lifetime; with helpers to add rows and count them.
class TestDatabase {
public:
    explicit TestDatabase(const TestEnvironment& env, const QString& name = QStringLiteral("test.mdb"));
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& path() const { return m_path; }
    Connection& connection();

    // Runs a Jet INSERT with bound values; returns the new row's key.
    qint64 insert(const QString& jetSql, const QVariantList& params = {});
    // Sets `column` of the row of `table` whose key `keyField` is `key` to `value` as it stands,
    // as another program may have stored it: relationships are not checked.
    void setStored(const QString& table, const QString& keyField, qint64 key, const QString& column,
                   const QVariant& value);
    // Rows of `table`, optionally only those meeting `where` (Jet SQL with "?" values).
    int count(const QString& table, const QString& where = {}, const QVariantList& params = {});

private:
    QString m_path;
};

// The values of the first column of a Jet query, as text ("" for Null), in the query's order.
QStringList firstColumn(Connection& db, const QString& jetSql);
