// The data export at scale: every field of every client written to a file, with all records and
// with the records of a window's view (the details window's query), each timed in CPU time
// against stepping the same statement with SQLite's C API (limit 3 times); and the memory of the
// export.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "KeepingReporter.h"

#include "ExportFile.h"
#include "ExportStatement.h"
#include "basDatabase.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString file;

// The statement of the export of every client field; `view` restricts it to the records that
// the details window's default query shows.
QString statement(bool view)
{
    clsSQLConstructor& builder = basTovaro::SQLConstructor();
    ExportStatement::build(basTovaro::TableMaster(), builder, QStringLiteral("Client"),
                           {{QStringLiteral("Client"), ExportStatement::AllFields, QString()}});
    if (view)
        builder.setWhere(ExportStatement::viewRestriction(QStringLiteral("Client"), QStringLiteral("ClientID"),
                                                          QStringLiteral("SELECT * FROM Client ORDER BY LastName")));
    return builder.SQL();
}

void write(const QString& sql)
{
    if (!ExportFile::write(*basDatabase::gadoConnection, sql, {}, file, QLatin1Char(','), basTovaro::TableMaster(),
                           QStringLiteral("Client")))
        std::printf("The export wrote nothing.\n");
}

// Argument 0: all records; 1: the records of the window's view.
void exportClients(benchmark::State& state)
{
    const bool view = state.range(0) == 1;
    const QByteArray raw = JetSql::translate(statement(view)).toUtf8();
    timeInPairs(
        state, [&] { stepAll(programHandle(), raw); }, [view] { write(statement(view)); });
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    const long long clients = sample.count(QStringLiteral("Client"));
    if (!basDatabase::OpenConnection(sample.path()))
        return 1;
    basTovaro::createQueryObjects();
    QTemporaryDir folder;
    file = folder.filePath(QStringLiteral("export.csv"));
    // Measured first, before the cases have grown the heap.
    write(statement(false));
    const double megabytes = largestResidentMegabytes();
    const double fileMegabytes = double(QFileInfo(file).size()) / (1 << 20);

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("exportClients", exportClients)
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    basTovaro::releaseQueryObjects();
    basDatabase::CloseConnection();

    std::printf("\n%lld clients, every field: a file of %.1f MB\n", clients, fileMegabytes);
    std::printf("%-28s %9s %9s %7s %9s\n", "Export (CPU)", "ms", "raw ms", "ratio", "limit");
    const std::pair<const char*, const char*> cases[] = {{"exportClients/0", "all records"},
                                                         {"exportClients/1", "the window's view"}};
    for (const auto& [name, label] : cases) {
        const double ms = reporter.counter(name, "ms");
        const double raw = reporter.counter(name, "raw_ms");
        std::printf("%-28s %9.0f %9.0f %6.2fx %8s %s\n", label, ms, raw, ms / raw, "3x", verdict(ms <= 3 * raw));
    }
    std::printf("%-28s %9.0f MB %27.0f MB %s\n", "largest resident size", megabytes, 200.0, verdict(megabytes <= 200));
    return reporter.exitCode();
}
