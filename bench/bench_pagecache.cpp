// SQLite's page cache at scale: what a session reads (the client list in name order, a search of
// the family members, the food service and payments of a year, the households of the family
// members, a month of food service through its index), stepped with SQLite's C API on the
// program's connection, first on a connection just opened and then three times more, with the
// cache the program sizes for the file beside the alternatives: the 64 MB it had, and
// memory-mapped reads (with the 64 MB cache). Each runs in a fresh process, timed in CPU time of
// the process, with its largest resident size and its private memory (the resident size less
// the mapped file); the three take turns, so that the load of a shared machine falls on them alike.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "FreshProcess.h"
#include "TestSql.h"

#include "db/Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

const char* const session[] = {
    "SELECT * FROM Client ORDER BY LastName, FirstName",
    "SELECT Family.FirstName, Client.LastName FROM Family INNER JOIN Client ON Client.ClientID = Family.ClientID "
    "WHERE Family.FirstName LIKE '%jose%'",
    "SELECT FoodServiceDate, ClientID, FoodServiceTypeID, NumberOfBags FROM FoodService UNION ALL "
    "SELECT PaymentDate, ClientID, PaymentsTypeID, AmountPaid FROM Payments",
    "SELECT ClientID FROM Family",
    "SELECT * FROM FoodService WHERE FoodServiceDate >= (SELECT substr(Max(FoodServiceDate), 1, 7) FROM FoodService)",
};

struct Configuration {
    const char* name;
    const char* pragma; // after the program's own; none for the program's
};
const Configuration configurations[] = {
    {"cache for the file (the program's)", nullptr},
    {"cache of 64 MB", "PRAGMA cache_size=-65536"},
    {"memory-mapped, cache of 64 MB", "PRAGMA cache_size=-65536; PRAGMA mmap_size=2147418112"},
};

// The process's private memory now, in MB: its resident size less the file's mapped pages,
// which are the system's cache of the file, shared and given back when memory runs short.
double privateMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

double stepSession(Connection& connection)
{
    const double start = FreshProcess::processSeconds();
    for (const char* sql : session)
        stepAll(connection.handle(), QByteArray(sql));
    return (FreshProcess::processSeconds() - start) * 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const FreshProcess::Options fresh = FreshProcess::takeOptions(argc, argv);
    BenchDatabase sample(argc, argv);
    if (!fresh.which.isEmpty()) {
        const Configuration& configuration = configurations[fresh.which.toInt()];
        const std::unique_ptr<Connection> connection = Connection::open(sample.path());
        if (configuration.pragma)
            connection->executeScript(TestSql::of(QString::fromLatin1(configuration.pragma)));
        const double first = stepSession(*connection);
        double later = 0;
        for (int pass = 0; pass < 3; ++pass)
            later += stepSession(*connection) / 3;
        FreshProcess::print({first, later, largestResidentMegabytes(), privateMegabytes()});
        return 0;
    }
    std::printf("\nA session's reading, each configuration in %d fresh processes (median, lowest to highest):\n",
                fresh.runs);
    std::printf("%-36s %24s %24s %24s %24s\n", "", "first pass, CPU", "later passes, CPU", "largest resident size",
                "of it private, at the end");
    QList<FreshProcess::Step> steps;
    for (int i = 0; i < int(std::size(configurations)); ++i)
        steps.append({QString::number(i), 4});
    const QList<FreshProcess::Spread> spreads = FreshProcess::runInTurn(argv[0], sample.path(), steps, fresh.runs);
    for (int i = 0; i < int(std::size(configurations)); ++i) {
        const FreshProcess::Spread& s = spreads[i];
        if (s.median.isEmpty()) {
            std::printf("%s failed\n", configurations[i].name);
            return 1;
        }
        std::printf("%-36s %6.0f ms (%5.0f-%5.0f) %6.0f ms (%5.0f-%5.0f) %6.0f MB (%5.0f-%5.0f) %6.0f MB (%5.0f-%5.0f)\n",
                    configurations[i].name, s.median[0], s.lowest[0], s.highest[0], s.median[1], s.lowest[1],
                    s.highest[1], s.median[2], s.lowest[2], s.highest[2], s.median[3], s.lowest[3], s.highest[3]);
    }
    return 0;
}
