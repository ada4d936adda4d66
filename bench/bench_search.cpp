// Every field of the search bar, as the main window runs it (the query of RecordSearch opened
// into a Recordset), against stepping the same statement with SQLite's C API.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "KeepingReporter.h"

#include "RecordSearch.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

BenchDatabase* database = nullptr;

struct Search {
    RecordSearch::Table table;
    const char* caption;
    const char* text; // as a user types it, UTF-8
    double limit = 50; // ms; 0: shown for what it costs, not held to a limit
    // For the accented texts: every row's household key and searched text, whose folded text is
    // compared here to check that the search finds the rows it found reading them all.
    const char* scan = nullptr;
};

const char* const clientFirstNames = "SELECT ClientID, FirstName FROM Client";
const char* const familyFirstNames =
    "SELECT Family.ClientID, Family.FirstName FROM (Family INNER JOIN Relationships ON "
    "Relationships.RelationshipID = Family.RelationshipID) INNER JOIN Client ON Client.ClientID = Family.ClientID";

// Texts a user would type, most of them finding some rows of the sample; the family-member
// "contains" searches may take twice as long. The accented names take the Unicode comparison
// on the rows that have letters beyond ASCII.
const Search searches[] = {
    {RecordSearch::Table::Client, "Client ID", "50000"},
    {RecordSearch::Table::Client, "Last Name", "smi"},
    {RecordSearch::Table::Client, "First Name", "mar"},
    {RecordSearch::Table::Client, "First Name", "Jose"},
    {RecordSearch::Table::Client, "First Name", "José", 30, clientFirstNames},
    {RecordSearch::Table::Client, "Last Name", "peña"},
    {RecordSearch::Table::Client, "Social Security Number", "123-4"},
    {RecordSearch::Table::Client, "Driver's License Number", "1234"},
    {RecordSearch::Table::Client, "Address", "12 Oak"},
    {RecordSearch::Table::Client, "Birth Date", "3/15/1970"},
    {RecordSearch::Table::Client, "Home Phone", "(317) 555-12"},
    {RecordSearch::Table::Client, "Mobile Phone", "555-987"},
    {RecordSearch::Table::Client, "Work Phone", "555-0123"},
    {RecordSearch::Table::Client, "Employer Name", "Baker Ind"},
    {RecordSearch::Table::Client, "Employer Address", "Oak Ave"},
    {RecordSearch::Table::Client, "Family Member Last Name", "smi", 100},
    {RecordSearch::Table::Client, "Family Member First Name", "maria", 100},
    {RecordSearch::Table::Client, "Family Member First Name", "Jose", 100},
    {RecordSearch::Table::Client, "Family Member First Name", "José", 60, familyFirstNames},
    {RecordSearch::Table::Client, "Family Member Social Security Number", "123-45", 100},
    {RecordSearch::Table::Client, "Family Member Driver's License Number", "12345", 100},
    // A fragment that one family member in twelve has in the first name: 24,000 hits, more
    // than anyone reads; shown for what it costs, beside the limits.
    {RecordSearch::Table::Client, "Family Member First Name", "mar", 0},
    {RecordSearch::Table::Volunteer, "Volunteer ID", "7"},
    {RecordSearch::Table::Volunteer, "Last Name", "smi"},
    {RecordSearch::Table::Volunteer, "First Name", "mar"},
    {RecordSearch::Table::Volunteer, "Address", "Oak"},
    {RecordSearch::Table::Volunteer, "Birth Date", "3/15/1970"},
    {RecordSearch::Table::Volunteer, "Home Phone", "555-12"},
    {RecordSearch::Table::Volunteer, "Mobile Phone", "555"},
    {RecordSearch::Table::Volunteer, "Work Phone", "555"},
    {RecordSearch::Table::Volunteer, "Active", "Yes"},
    {RecordSearch::Table::Volunteer, "Employer", "Ind"},
    {RecordSearch::Table::Volunteer, "E-Mail Address", "example"},
    {RecordSearch::Table::Volunteer, "Emergency Contact", "sue"},
    {RecordSearch::Table::Volunteer, "Emergency Contact Phone", "555"},
    {RecordSearch::Table::Volunteer, "Affiliation", "church"},
    {RecordSearch::Table::Volunteer, "Comments", "driver"},
};

QString nameOf(const Search& search)
{
    return QStringLiteral("%1: %2 \"%3\"")
        .arg(search.table == RecordSearch::Table::Client ? QStringLiteral("client") : QStringLiteral("volunteer"),
             QLatin1String(search.caption), QString::fromUtf8(search.text));
}

// The household keys of the search's rows, in key order.
QList<qint64> keysFound(const Search& search)
{
    const RecordSearch::Query query = RecordSearch::Build(search.table, QLatin1String(search.caption),
                                                          QString::fromUtf8(search.text));
    QList<qint64> keys;
    for (auto rs = Recordset::open(database->connection(), query.sql); !rs->eof(); rs->moveNext())
        keys << rs->value(QStringLiteral("ClientID")).toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The household keys of the rows of `search.scan` whose text holds the searched one, both
// folded, in key order.
QList<qint64> keysScanned(const Search& search)
{
    const QString folded = QString::fromUtf8(search.text).toCaseFolded();
    QList<qint64> keys;
    for (auto rs = Recordset::open(database->connection(), QString::fromLatin1(search.scan)); !rs->eof(); rs->moveNext())
        if (rs->field(1).value().toString().toCaseFolded().contains(folded))
            keys << rs->field(0).value().toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
}

void runSearch(benchmark::State& state, const Search& search)
{
    const RecordSearch::Query query = RecordSearch::Build(search.table, QLatin1String(search.caption),
                                                          QString::fromUtf8(search.text));
    int hits = 0;
    for (auto _ : state) {
        auto rs = Recordset::open(database->connection(), query.sql);
        hits = rs->recordCount();
    }
    state.counters["hits"] = hits;
}

void rawSearch(benchmark::State& state, const Search& search)
{
    const RecordSearch::Query query = RecordSearch::Build(search.table, QLatin1String(search.caption),
                                                          QString::fromUtf8(search.text));
    const QByteArray sql = JetSql::translate(query.sql).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(database->connection().handle(), sql));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    database = &sample;
    benchmark::Initialize(&argc, argv);
    for (const Search& search : searches) {
        const std::string name = nameOf(search).toStdString();
        benchmark::RegisterBenchmark(("search " + name).c_str(), runSearch, search)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("raw " + name).c_str(), rawSearch, search)->Unit(benchmark::kMillisecond);
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-62s %6s %9s %9s %6s\n", "Search (CPU time)", "hits", "ms", "raw ms", "limit");
    for (const Search& search : searches) {
        const std::string name = nameOf(search).toStdString();
        const auto found = reporter.cpuSeconds.find("search " + name);
        if (found == reporter.cpuSeconds.end())
            continue;
        const double ms = found->second * 1e3;
        const double raw = reporter.cpuSeconds["raw " + name] * 1e3;
        const double hits = reporter.counter("search " + name, "hits");
        if (search.limit == 0)
            std::printf("%-62s %6.0f %9.1f %9.1f %6s\n", name.c_str(), hits, ms, raw, "-");
        else
            std::printf("%-62s %6.0f %9.1f %9.1f %6.0f %s\n", name.c_str(), hits, ms, raw, search.limit,
                        verdict(ms <= search.limit));
    }
    for (const Search& search : searches)
        if (search.scan)
            std::printf("%s: %s\n", nameOf(search).toUtf8().constData(),
                        keysFound(search) == keysScanned(search) ? "the rows of a scan of every row"
                                                                 : "NOT THE ROWS OF A SCAN OF EVERY ROW");
    return 0;
}
