/*
 * Prepares the database a bench runs on: the options are taken from argv, a missing file is
 * generated, and only then is it opened, given its indexes and counted. The time for generating is
 * printed apart, so it does not mix with the bench's own figures.
 */
#include "BenchDatabase.h"

#include "SampleDatabase.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/DatabaseSchema.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

// Takes "--name=value" out of argv; empty when absent.
QString takeOption(int& argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        // The check for '=' keeps "--clients2=5" from passing as "--clients".
        if (std::strncmp(argv[i], name, length) != 0 || argv[i][length] != '=')
            continue;
        const QString value = QString::fromLocal8Bit(argv[i] + length + 1);
        // Closes the gap: {prog, --clients=5, --x} becomes {prog, --x} and argc drops from 3 to 2.
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return value;
    }
    return {};
}

} // namespace

BenchDatabase::BenchDatabase(int& argc, char** argv)
{
    const QString clients = takeOption(argc, argv, "--clients");
    m_path = takeOption(argc, argv, "--database");
    if (m_path.isEmpty())
        m_path = m_folder.filePath(QStringLiteral("bench.mdb"));
    if (!QFileInfo::exists(m_path)) {
        QElapsedTimer generation;
        generation.start();
        SampleDatabase::generate(m_path, SampleDatabase::atScale(clients.isEmpty() ? 100000 : clients.toInt()));
        std::printf("Generated %s in %.1f s\n", qPrintable(m_path), generation.elapsed() / 1e3);
    }
    m_connection = Connection::open(m_path);
    // As the program's open does: a file written by an older build gets today's indexes.
    DatabaseSchema::createMissingIndexes(*m_connection);
    std::printf("%lld clients, %lld family members, %lld food service rows\n", count(QStringLiteral("Client")),
                count(QStringLiteral("Family")), count(QStringLiteral("FoodService")));
}

// Members are destroyed in reverse order of declaration, so the connection goes before the
// temporary folder that may hold its file.
BenchDatabase::~BenchDatabase() = default;

long long BenchDatabase::count(const QString& table) const
{
    // Count(*) without grouping gives one row even for an empty table, so the value is read
    // without a check.
    return Recordset::open(*m_connection, ProgramSql("SELECT Count(*) AS N FROM %1").arg(table))->value(QStringLiteral("N")).toLongLong();
}
