#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Connection;

// The sample database a bench runs on: "--database=FILE" reuses FILE (and writes it first when
// it does not exist yet); without it a database of "--clients=N" households (100,000 unless
// given) is generated into a temporary folder. Both options are taken out of argv.
class BenchDatabase {
public:
    BenchDatabase(int& argc, char** argv);
    ~BenchDatabase();

    const QString& path() const { return m_path; }
    Connection& connection() const { return *m_connection; }
    // Rows of `table`.
    long long count(const QString& table) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<Connection> m_connection;
};
