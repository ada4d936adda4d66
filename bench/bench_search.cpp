// Every field of the search bar, as the main window runs it (RecordSearch::Find: the query opened
// into a Recordset, or of a walked one its first rows and the count, in CPU time of the process),
// against stepping the query's sorted statement with SQLite's C API; and searches as the user
// waits for them, from the key press in the program just started to the chooser painted.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "FreshProcess.h"
#include "TestSql.h"
#include "KeepingReporter.h"
#include "StartedProgram.h"

#include "query/RecordSearch.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Recordset.h"
#include "frmClientDetails.h"
#include "frmMain.h"
#include "ui/dialogs/frmSelect.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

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
    for (auto rs = Recordset::open(database->connection(), TestSql::of(QString::fromLatin1(search.scan))); !rs->eof(); rs->moveNext())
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
    for (auto _ : state)
        hits = RecordSearch::Find(database->connection(), query).total();
    state.counters["hits"] = hits;
}

void rawSearch(benchmark::State& state, const Search& search)
{
    const RecordSearch::Query query = RecordSearch::Build(search.table, QLatin1String(search.caption),
                                                          QString::fromUtf8(search.text));
    const QByteArray sql = JetSql::translate(query.sql.text()).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(database->connection().handle(), sql));
}

// Searches that open the chooser, as the user waits for them in the client details window of
// the program just started: from the Enter key in the search box to the chooser painted, the
// first search of the process and the same again. The raw step: the search's statement stepped
// with SQLite's C API in the same state of the program, first and again.
struct ChooserSearch {
    const char* caption;
    const char* text;
};

const ChooserSearch chooserSearches[] = {
    {"Last Name", "smi"},
    {"First Name", "José"},
    {"Family Member First Name", "José"},
};
constexpr double chooserLimit = 100; // ms

QString chooserName(const ChooserSearch& search)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(search.caption), QString::fromUtf8(search.text));
}

// Stops the stopwatch once the chooser has painted, and closes the chooser as Cancel does; the
// time is spent only when the chooser's rows were painted then.
class ChooserPainted final : public QObject {
public:
    explicit ChooserPainted(FreshProcess::Stopwatch& stopwatch) : m_stopwatch(stopwatch) {}
    std::optional<FreshProcess::Spent> spent;
    QString missing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* chooser = qobject_cast<frmSelect*>(watched);
        if (chooser && event->type() == QEvent::Paint && !std::exchange(m_seen, true))
            // Queued: the chooser's controls are painted in the same pass, after it.
            QMetaObject::invokeMethod(
                this,
                [this, chooser] {
                    spent = m_stopwatch.stop();
                    missing = missingRows(m_painted, chooser->findChild<QAbstractItemView*>(), 1);
                    chooser->reject();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    FreshProcess::Stopwatch& m_stopwatch;
    PaintedWidgets m_painted;
    bool m_seen = false;
};

// In a child: the program started, its client details window open on the first client, then the
// search twice (or, with `raw`, its statement stepped twice); prints the CPU and clock times of each.
int chooserChild(const QString& path, int index, bool raw)
{
    const ChooserSearch& search = chooserSearches[index];
    const StartedProgram program(path);
    if (!program.started())
        return 1;
    ChildWindows::Show(Forms::get<frmClientDetails>());
    QCoreApplication::processEvents();
    const RecordSearch::Query query = RecordSearch::Build(RecordSearch::Table::Client, QLatin1String(search.caption),
                                                          QString::fromUtf8(search.text));
    auto* searchFor = program.mainWindow()->findChild<QComboBox*>(QStringLiteral("cboSearchFor"));
    auto* searchOn = program.mainWindow()->findChild<QComboBox*>(QStringLiteral("cboSearchOn"));
    if (!searchFor || !searchOn || !searchFor->isEnabled())
        return 1;
    QList<double> figures;
    for (int time = 0; time < 2; ++time) {
        FreshProcess::Stopwatch stopwatch;
        std::optional<FreshProcess::Spent> spent;
        if (raw) {
            const QByteArray sql = JetSql::translate(query.sql.text()).toUtf8();
            spent = FreshProcess::measure([&] { stepAll(programHandle(), sql); });
        } else {
            searchOn->setCurrentIndex(searchOn->findText(QLatin1String(search.caption)));
            searchFor->setEditText(QString::fromUtf8(search.text));
            ChooserPainted painted(stopwatch);
            qApp->installEventFilter(&painted);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            stopwatch.start();
            QCoreApplication::sendEvent(searchFor, &enter);
            qApp->removeEventFilter(&painted);
            if (!painted.missing.isEmpty()) {
                std::printf("not on the screen: %s\n", qPrintable(painted.missing));
                return 1;
            }
            spent = painted.spent;
        }
        if (!spent)
            return 1;
        figures << spent->cpuMs << spent->wallMs << spent->faults;
        closeWindows();
        ChildWindows::Show(Forms::get<frmClientDetails>());
        QCoreApplication::processEvents();
    }
    FreshProcess::print(figures);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    const FreshProcess::Options fresh = FreshProcess::takeOptions(argc, argv);
    BenchDatabase sample(argc, argv);
    database = &sample;
    if (!fresh.which.isEmpty())
        return chooserChild(sample.path(), fresh.which.section(QLatin1Char(' '), 1).toInt(),
                            fresh.which.startsWith(QLatin1String("raw")));
    // Each search and its raw step take turns, so that the load of the machine falls on them alike.
    QList<FreshProcess::Step> steps;
    for (int i = 0; i < int(std::size(chooserSearches)); ++i)
        steps << FreshProcess::Step{QStringLiteral("search %1").arg(i), 6} << FreshProcess::Step{QStringLiteral("raw %1").arg(i), 6};
    const QList<FreshProcess::Spread> chooser = FreshProcess::runInTurn(argv[0], sample.path(), steps, fresh.runs);

    benchmark::Initialize(&argc, argv);
    for (const Search& search : searches) {
        const std::string name = nameOf(search).toStdString();
        // A walked search counts its hits on a thread of its own: the process's time holds it.
        benchmark::RegisterBenchmark(("search " + name).c_str(), runSearch, search)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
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
    std::printf("\nTo the chooser painted, in fresh processes (median of %d, lowest to highest)\n", fresh.runs);
    std::printf("%-36s %-6s %22s %9s %7s %11s %7s %6s\n", "search", "", "CPU ms", "clock ms", "faults", "raw CPU ms",
                "faults", "limit");
    for (int i = 0; i < int(std::size(chooserSearches)); ++i) {
        const FreshProcess::Spread& search = chooser[2 * i];
        const FreshProcess::Spread& raw = chooser[2 * i + 1];
        const QByteArray name = chooserName(chooserSearches[i]).toUtf8();
        if (search.median.isEmpty() || raw.median.isEmpty()) {
            std::printf("%-36s FAILED\n", name.constData());
            continue;
        }
        for (int time = 0; time < 2; ++time) {
            const int at = 3 * time;
            const QString cpu = QStringLiteral("%1 (%2-%3)").arg(search.median[at], 0, 'f', 1)
                                    .arg(search.lowest[at], 0, 'f', 1).arg(search.highest[at], 0, 'f', 1);
            std::printf("%-36s %-6s %22s %9.1f %7.0f %11.1f %7.0f %6.0f %s\n", time == 0 ? name.constData() : "",
                        time == 0 ? "first" : "again", cpu.toUtf8().constData(), search.median[at + 1],
                        search.median[at + 2], raw.median[at], raw.median[at + 2], chooserLimit,
                        verdict(search.median[at] <= chooserLimit));
        }
    }
    for (const Search& search : searches)
        if (search.scan)
            std::printf("%s: %s\n", nameOf(search).toUtf8().constData(),
                        keysFound(search) == keysScanned(search) ? "the rows of a scan of every row"
                                                                 : "NOT THE ROWS OF A SCAN OF EVERY ROW");
    return reporter.exitCode();
}
