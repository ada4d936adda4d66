// The program as the user waits for it on a desktop: the built program in a fresh process on a
// virtual X screen with a window manager, driven with the keys and the mouse as a user drives
// it, each step timed from its key to the screen painted and still; beside it, in the same minute,
// the rows the step reads stepped with SQLite's C API in a fresh process.
#include "BenchTiming.h"
#include "ClientReads.h"
#include "FreshProcess.h"
#include "VirtualScreen.h"

#include "query/RecordSearch.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Recordset.h"
#include "frmClientGrid.h"
#include "db/JetLiteral.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The screen's size, and where the main window's "Search for" box stands on it: the main window
// opens maximised, as it does the first time.
constexpr int screenWidth = 1400;
constexpr int screenHeight = 900;
const char* const clickSearchFor = "mousemove 180 83 click 1";
// How long the screen must stay unchanged to count as still, and the longest a step may take.
constexpr auto quiet = 1500ms;
constexpr auto longest = 120s;
// Rows a chooser or a table shows on its first screen.
constexpr int screenRows = 40;

// The household the client details window opens on (the first in name order), given alerts on
// the bench's copy of the sample; the one after it, for Next; their names as SQL text.
struct Households {
    qint64 first = 0;
    qint64 second = 0;
    QString lastName;
    QString firstName;
    QString firstsAlerts; // the title of the alert window on the first
};

// The sample's year of food service and its last whole month, as the criteria dialogs take them.
struct Range {
    QDate first;
    QDate last;
};

// A step of the user: xdotool commands (as the screenshot tool takes them) that bring the program
// where the step starts, untimed, each followed by waiting for the program to have done it; then
// the key that is timed, and the windows it ends with beside the main window (a dialog, a report's
// preview, the alerts of the record shown; the windows inside the main window are not told apart).
// Its raw step: the statements it reads, or another bench's raw child.
struct Case {
    QString name;
    QString caption;
    QStringList preparation;
    QString key;
    QStringList shows;
    std::function<void(Connection&)> raw = {};
    QString reportRaw = {}; // bench_reports' case, whose "raw-" child reads the report's rows
};

Households households;
Range year;
Range month;

void stepStatements(Connection& connection, const QList<QString>& jetStatements, int rows = 0)
{
    for (const QString& statement : jetStatements) {
        const QByteArray sql = JetSql::translate(statement).toUtf8();
        rows > 0 ? stepFirst(connection.handle(), sql, rows) : stepAll(connection.handle(), sql);
    }
}

QString typed(const QDate& date)
{
    return date.toString(QStringLiteral("M/d/yyyy"));
}

// A client search: the text typed in "Search for", the field chosen in "Search on" with the keys
// (Home, then Down to its place), the timed Return in "Search for".
Case searchCase(const char* caption, const char* text)
{
    const QString field = QLatin1String(caption);
    const QString what = QString::fromUtf8(text);
    const qsizetype place = RecordSearch::Fields(RecordSearch::Table::Client).indexOf(field);
    return {QStringLiteral("search %1=%2").arg(field, what),
            QStringLiteral("Search on %1, \"%2\"").arg(field, what),
            {QStringLiteral("key alt+d"), QStringLiteral("key d"), QLatin1String(clickSearchFor),
             QStringLiteral("type --delay 20 \"%1\"").arg(what), QStringLiteral("key Tab"),
             QStringLiteral("key Home") + QStringLiteral(" Down").repeated(place), QLatin1String(clickSearchFor)},
            QStringLiteral("Return"),
            {QStringLiteral("Select Client"), households.firstsAlerts},
            [field, what](Connection& connection) {
                const RecordSearch::Query query = RecordSearch::Build(RecordSearch::Table::Client, field, what);
                if (query.walked) {
                    stepStatements(connection, {query.count->text()});
                    stepStatements(connection, {query.walked->text()}, screenRows);
                } else {
                    stepStatements(connection, {query.sql.text()});
                }
            }};
}

// A report from the Reports menu by its mnemonic, ending with its preview of the title `preview`;
// `criteria` are the keys that answer its dialog before the timed Return, none when the command
// asks nothing.
Case reportCase(const char* name, const char* caption, const char* mnemonic, const char* preview,
                const QStringList& criteria)
{
    Case c{QLatin1String(name), QLatin1String(caption), {QStringLiteral("key alt+r")}, QLatin1String(mnemonic),
           {QStringLiteral("Tovaro - ") + QLatin1String(preview)}};
    if (!criteria.isEmpty()) {
        c.preparation << QStringLiteral("key ") + QLatin1String(mnemonic) << criteria;
        c.key = QStringLiteral("Return");
    }
    c.reportRaw = QLatin1String(name);
    return c;
}

// Keys that type a date range into a criteria dialog: `toDateRange` go from the control that has
// the focus when the dialog opens to its date range list (none where the list has it), then the
// two dates are typed.
QStringList dates(const Range& range, const QStringList& toDateRange = {})
{
    return toDateRange
        + QStringList{QStringLiteral("key Tab"), QStringLiteral("key ctrl+a"), QStringLiteral("type \"%1\"").arg(typed(range.first)),
                      QStringLiteral("key Tab"), QStringLiteral("key ctrl+a"),
                      QStringLiteral("type \"%1\"").arg(typed(range.last))};
}

// From the first of the activity reports' data to report, and from the demographics' and the
// geographic summary's clients to report, past the box that includes the family members.
const QStringList pastTheDataToReport{QStringLiteral("key Tab Tab")};
const QStringList pastTheClientsToReport{QStringLiteral("key Tab Tab")};
const QStringList withTheFamilyMembers{QStringLiteral("key Tab"), QStringLiteral("key space"), QStringLiteral("key Tab")};

QList<Case> cases()
{
    QList<Case> all{
        {QStringLiteral("open"), QStringLiteral("Client details, first open with alerts"), {QStringLiteral("key alt+d")},
         QStringLiteral("d"), {households.firstsAlerts},
         [](Connection&) {
             readOpen(households.first, households.lastName, households.firstName);
             readAlerts(households.first);
         }},
        {QStringLiteral("next"), QStringLiteral("Client details, Next (Page Down)"),
         {QStringLiteral("key alt+d"), QStringLiteral("key d")}, QStringLiteral("Next"), {},
         [](Connection&) { stepAllJet(QStringLiteral("SELECT * FROM Client WHERE ClientID = %1").arg(households.second)); }},
        {QStringLiteral("table"), QStringLiteral("Client table, first screen"), {QStringLiteral("key alt+d")},
         QStringLiteral("t"), {households.firstsAlerts},
         [](Connection& connection) { stepStatements(connection, {frmClientGrid().GridSQL()}, screenRows); }},
    };
    for (const auto& [caption, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Last Name", "smi"},
             {"First Name", "mar"},
             {"First Name", "José"},
             {"Last Name", "peña"},
             {"Social Security Number", "123-4"},
             {"Driver's License Number", "1234"},
             {"Address", "12 Oak"},
             {"Birth Date", "3/15/1970"},
             {"Home Phone", "(317) 555-12"},
             {"Mobile Phone", "555-987"},
             {"Employer Name", "Baker Ind"},
             {"Family Member Last Name", "smi"},
             {"Family Member First Name", "maria"},
             {"Family Member First Name", "José"},
             {"Family Member Social Security Number", "123-45"},
         })
        all << searchCase(caption, text);
    all << reportCase("clientList", "Client list", "c", "Client List", {QStringLiteral("sleep 0")})
        << reportCase("clientListByCity", "Client list grouped by city", "c", "Client List", {QStringLiteral("key alt+i")})
        << reportCase("clientDetail", "Client detail", "d", "Client Detail Report", {})
        << reportCase("clientActivity", "Client activity, every date", "a", "Client Activity Report",
                      dates({QDate(1990, 1, 1), QDate(2100, 12, 31)}))
        << reportCase("foodServiceYear", "Food service history, the year", "f", "Food Service By Client", dates(year))
        << reportCase("foodServiceMonth", "Food service history, the month", "f", "Food Service By Client", dates(month))
        << reportCase("paymentHistoryYear", "Payment history, the year", "p", "Payment History By Client", dates(year))
        << reportCase("groceryLogYear", "Grocery log, the year", "g", "Grocery Log", dates(year))
        << reportCase("groceryLog2Year", "Grocery log with family breakdown, the year", "l", "Grocery Log", dates(year))
        << reportCase("dailyActivityMonth", "Daily activity, the month", "r", "Daily Activity Report By Category", dates(month, pastTheDataToReport))
        << reportCase("monthlyActivityYear", "Monthly activity, the year", "n", "Monthly Activity Report By Category", dates(year, pastTheDataToReport))
        << reportCase("demographicsYear", "Demographics, the year", "m", "Demographics Report", dates(year, pastTheClientsToReport))
        << reportCase("demographics2Year", "Demographics with family, the year", "m",
                      "Demographics Report (including Family Members)", dates(year, withTheFamilyMembers))
        << reportCase("geographicYear", "Geographic summary, the year", "e", "Geographic Summary Report", dates(year, pastTheClientsToReport))
        << reportCase("geographic2Year", "Geographic summary with family, the year", "e", "Geographic Summary Report",
                      dates(year, withTheFamilyMembers))
        << reportCase("volunteerList", "Volunteer list", "v", "Volunteer List", {QStringLiteral("sleep 0")});
    return all;
}

// The user and system time of a process or thread as its stat file counts them, in clock ticks.
qint64 ticksOf(const QString& statFile)
{
    QFile stat(statFile);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // After the command's name in parentheses, the state is the first field and utime the 12th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// CPU time of the process, in ms: of each running thread to the nanosecond, and of the threads
// that have ended (a report's read) as the process's clock ticks count them.
double cpuMsOf(qint64 pid)
{
    double ns = 0;
    qint64 runningTicks = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
        runningTicks += ticksOf(tasks.filePath(task) + QStringLiteral("/stat"));
    }
    const qint64 endedTicks = std::max<qint64>(0, ticksOf(QStringLiteral("/proc/%1/stat").arg(pid)) - runningTicks);
    return ns / 1e6 + double(endedTicks) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// The resident size of the process, and the largest it had, in MB.
std::pair<double, double> residentMbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    status.open(QIODevice::ReadOnly);
    double now = 0;
    double largest = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.value(0) == "VmRSS:")
            now = words.value(1).toDouble() / 1024;
        else if (words.value(0) == "VmHWM:")
            largest = words.value(1).toDouble() / 1024;
    }
    return {now, largest};
}

double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    return load.readAll().split(' ').value(0).toDouble();
}

// The program started on `database` with a home of its own, as a user starts it with the file
// last opened; ended (killed: it keeps nothing) when the run is over.
class Program {
public:
    Program(const QString& binary, const QString& database, const QString& display)
    {
        const QString config = m_home.filePath(QStringLiteral(".config/Tovaro"));
        QDir().mkpath(config);
        QFile ini(config + QStringLiteral("/Tovaro.ini"));
        ini.open(QIODevice::WriteOnly);
        // The client table where a clerk left it: at the top left of the work area, at its first
        // size (the area places a table opened beside other windows where it finds room, which
        // changes with the alert window's room; the day's clicks on its header need it in one place).
        ini.write("[Settings]\nLastOpened=" + database.toUtf8() + "\nfrmClientGrid=\"0,0,8400,5700\"\n");
        ini.close();
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(binary, {});
        m_process.waitForStarted();
    }
    ~Program()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QProcess m_process;
};

// One run of a case in a fresh process: on the clock from the key to the screen still, the
// program's CPU time in the same span, its resident size after.
struct Run {
    double paintedMs = 0; // to the last change of a window or a page, smaller ones aside
    double wallMs = 0;
    double cpuMs = 0;
    double residentMb = 0;
};

// Waits, when the status bar's clock (hours and minutes) would change within the step, until it
// has changed, so that the step's screen is not changed by it.
void keepClearOfTheMinute(VirtualScreen& screen)
{
    if (QTime::currentTime().second() < 45)
        return;
    QThread::msleep(quint64(61 - QTime::currentTime().second()) * 1000);
    screen.waitUntilStill(quiet, longest);
}

// Whether the process uses less than 5 ms of CPU time in a quarter of a second.
bool idleNow(qint64 pid)
{
    const double before = cpuMsOf(pid);
    QThread::msleep(250);
    return cpuMsOf(pid) - before < 5;
}

// Waits until the screen is still and `done` says that the program has done what the keys asked.
// A still screen alone does not say it: on a loaded machine a report may read for longer than
// the screen stays still meanwhile (nothing painted until its wait's bar shows, the bar painted
// once), and the step's time would end before the report is on the screen. The changes of the
// screen are added to `stillness`; false when it is not done within the longest a step may take.
bool waitUntilDone(VirtualScreen& screen, const std::function<bool()>& done, VirtualScreen::Stillness& stillness,
                   const std::function<void()>& onChange = {})
{
    const auto until = VirtualScreen::Clock::now() + longest;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - VirtualScreen::Clock::now());
        if (left <= 0ms)
            return false;
        const VirtualScreen::Stillness still = screen.waitUntilStill(quiet, left, onChange);
        if (still.lastChange)
            stillness.lastChange = still.lastChange;
        if (still.lastLargeChange)
            stillness.lastLargeChange = still.lastLargeChange;
        if (still.timedOut)
            return false;
        if (done())
            return true;
    }
}

// Waits until the screen is still and the program idle, so that the next key reaches the window
// that the keys before opened.
bool waitUntilIdle(VirtualScreen& screen, qint64 pid, VirtualScreen::Stillness& stillness)
{
    return waitUntilDone(screen, [pid] { return idleNow(pid); }, stillness);
}

bool waitUntilIdle(VirtualScreen& screen, qint64 pid)
{
    VirtualScreen::Stillness ignored;
    return waitUntilIdle(screen, pid, ignored);
}

// What is wrong with the windows on the screen at the end of a step: the main window and the
// windows the case ends with must be shown, and nothing else (a message, the wait of a read).
QString wrongWindows(const VirtualScreen& screen, qint64 pid, const QString& mainWindow, const Case& c)
{
    QStringList expected = c.shows;
    expected << mainWindow;
    QStringList shown = screen.windowsOf(pid);
    expected.sort();
    shown.sort();
    if (shown == expected)
        return {};
    return QStringLiteral("the windows shown are \"%1\", not \"%2\"")
        .arg(shown.join(QLatin1String("\", \"")), expected.join(QLatin1String("\", \"")));
}

// A run of the case, or why it failed: what it times must be on the screen at its end.
std::optional<Run> runOnce(VirtualScreen& screen, const QString& binary, const QString& database, const Case& c,
                           const QString& shot, QString& failure)
{
    Program program(binary, database, screen.name());
    VirtualScreen::Stillness started;
    if (!waitUntilIdle(screen, program.pid(), started) || !started.lastChange || !program.running()) {
        failure = QStringLiteral("the program did not start");
        return std::nullopt;
    }
    const QStringList windows = screen.windowsOf(program.pid());
    if (windows.size() != 1) {
        failure = QStringLiteral("the program started with the windows \"%1\"").arg(windows.join(QLatin1String("\", \"")));
        return std::nullopt;
    }
    for (const QString& step : c.preparation) {
        if (!screen.xdotool(step) || !waitUntilIdle(screen, program.pid())) {
            failure = QStringLiteral("the step before the key, %1, was not done").arg(step);
            return std::nullopt;
        }
    }
    keepClearOfTheMinute(screen);
    // The screen before the key too, where a dialog shows the criteria typed.
    if (!shot.isEmpty())
        screen.picture().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-before.png")));
    const double cpuBefore = cpuMsOf(program.pid());
    double cpuAtLastChange = cpuBefore;
    const auto pressed = screen.press(c.key);
    if (!pressed) {
        failure = QStringLiteral("the key %1 could not be pressed").arg(c.key);
        return std::nullopt;
    }
    // The step is timed to the last change once what it shows is on the screen and still.
    VirtualScreen::Stillness still;
    const bool done = waitUntilDone(
        screen, [&] { return program.running() && wrongWindows(screen, program.pid(), windows.first(), c).isEmpty(); },
        still, [&] { cpuAtLastChange = cpuMsOf(program.pid()); });
    if (!shot.isEmpty())
        screen.picture().save(shot);
    if (!done || !still.lastChange) {
        failure = !program.running() ? QStringLiteral("the program ended")
            : !done ? QStringLiteral("after %1 s %2").arg(longest.count()).arg(wrongWindows(screen, program.pid(), windows.first(), c))
                    : QStringLiteral("the key changed nothing on the screen");
        return std::nullopt;
    }
    const auto ms = [&](VirtualScreen::Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - *pressed).count();
    };
    return Run{ms(still.lastLargeChange.value_or(*still.lastChange)), ms(*still.lastChange), cpuAtLastChange - cpuBefore,
               residentMbOf(program.pid()).first};
}

// An hour of a clerk's work in compressed time, in one process: a round opens the client details
// and moves through households, searches three fields to the chooser, opens the client table and
// sorts it both ways, shows a report and exports every field of the clients; the record windows
// stay open from round to round, as a clerk leaves them, and the resident size is read after each
// part. The searches change from round to round.
struct DayPart {
    QString label;
    QStringList steps;
};

// Waits until a window of the desktop (a dialog, a report's preview; not a window inside the main
// window) whose title matches `title` is shown: a step may take longer than the screen stays
// still while it works (a search, a report, an export), and a key sent before its window shows
// would go to the window beneath.
QString waitForWindow(const char* title)
{
    return QStringLiteral("search --sync --onlyvisible --name \"%1\"").arg(QLatin1String(title));
}

// A step of the day that waits until the program has stopped working (a sort of every row, which
// shows nothing until it ends): keys sent while it works would reach the windows that have the
// focus when they are sent, not those that the keys before them open.
const QString idle = QStringLiteral("idle");

QList<DayPart> dayRound(int round, const QString& exportFile)
{
    static const std::pair<const char*, const char*> searches[] = {
        {"Last Name", "smi"},           {"Family Member First Name", "José"}, {"First Name", "mar"},
        {"Address", "12 Oak"},          {"Family Member Last Name", "smi"},   {"Home Phone", "(317) 555-12"},
        {"Last Name", "peña"},          {"Family Member First Name", "maria"}, {"Employer Name", "Baker Ind"},
        {"Birth Date", "3/15/1970"},    {"First Name", "José"},               {"Mobile Phone", "555-987"},
    };
    QList<DayPart> parts{{QStringLiteral("details, 20 households"), {QStringLiteral("key alt+d"), QStringLiteral("key d")}}};
    for (int i = 0; i < 20; ++i)
        parts.last().steps << QStringLiteral("key Next");
    parts << DayPart{QStringLiteral("three searches"), {}};
    for (int i = 0; i < 3; ++i) {
        const auto& [caption, text] = searches[(round * 3 + i) % std::size(searches)];
        const qsizetype place = RecordSearch::Fields(RecordSearch::Table::Client).indexOf(QLatin1String(caption));
        parts.last().steps << QLatin1String(clickSearchFor) << QStringLiteral("key ctrl+a")
                           << QStringLiteral("type --delay 20 \"%1\"").arg(QString::fromUtf8(text)) << QStringLiteral("key Tab")
                           << QStringLiteral("key Home") + QStringLiteral(" Down").repeated(place)
                           << QLatin1String(clickSearchFor) << QStringLiteral("key Return")
                           << waitForWindow("^Select Client$") << QStringLiteral("key Escape");
    }
    // The table stands at the top left of the work area (see Program); a double click on its last
    // name's header sorts it, the next one the other way. The table is a window inside the main
    // window, which xdotool cannot wait for: the clicks wait until the program has shown it and
    // read its rows, so that they reach the table and not what the screen showed before it.
    const QString sortByLastName = QStringLiteral("mousemove 264 139 click --repeat 2 --delay 80 1");
    parts << DayPart{QStringLiteral("client table, sorted both ways"),
                     {QStringLiteral("key alt+d"), QStringLiteral("key t"), idle, sortByLastName, idle, sortByLastName, idle}};
    parts << DayPart{QStringLiteral("client list report"),
                     {QStringLiteral("key alt+r"), QStringLiteral("key c"), waitForWindow("^Select Clients To Report$"),
                      QStringLiteral("key Return"), waitForWindow("Client List$"), QStringLiteral("key alt+F4")}};
    // Every field of the table's clients: the dialog keeps its choices from one showing to the
    // next, so they are cleared first; from the file name, five controls on to the field grid,
    // whose cells open their lists as they are entered; Return out of a list chooses, in the grid
    // it is the dialog's OK, then it closes the message that the file was written.
    parts << DayPart{QStringLiteral("export of the clients"),
                     {QStringLiteral("key alt+d"), QStringLiteral("key e"), QStringLiteral("key c"),
                      waitForWindow("^Export Client Data$"), QStringLiteral("key alt+l"), QStringLiteral("key alt+f"), QStringLiteral("key ctrl+a"),
                      QStringLiteral("type \"%1\"").arg(exportFile), QStringLiteral("key Tab Tab Tab Tab Tab"),
                      QStringLiteral("key Right"), QStringLiteral("key Down"), QStringLiteral("key Return"),
                      QStringLiteral("key Down"), QStringLiteral("key Home"), QStringLiteral("key Return"),
                      QStringLiteral("key Return"), waitForWindow("^Export Data$"), QStringLiteral("key Return")}};
    return parts;
}

// Waits until the process has used less than 5 ms of CPU time in a quarter of a second; false if
// it has not within the longest a step may take.
bool waitUntilIdle(qint64 pid)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < std::chrono::milliseconds(longest).count())
        if (idleNow(pid))
            return true;
    return false;
}

// Plays `rounds` rounds; prints the resident size after each part, and the largest.
int playDay(VirtualScreen& screen, const QString& binary, const QString& database, int rounds, const QString& shots)
{
    constexpr double limitMb = 400;
    Program program(binary, database, screen.name());
    if (!screen.waitUntilStill(quiet, longest).lastChange || !program.running())
        return 1;
    std::printf("A day in compressed time, %d rounds; resident size after each part (MB); load %.1f\n", rounds,
                loadAverage());
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %2d:", round + 1);
        const QList<DayPart> parts = dayRound(round, QFileInfo(database).dir().filePath(QStringLiteral("export.csv")));
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const DayPart& part = parts[p];
            for (qsizetype s = 0; s < part.steps.size(); ++s) {
                const QString& step = part.steps[s];
                if (step == idle ? !waitUntilIdle(program.pid()) : !screen.xdotool(step) || !program.running()) {
                    std::printf(" FAILED at %s\n", qPrintable(step));
                    return 1;
                }
                screen.waitUntilStill(500ms, longest);
                // The screen after each step, so that each can be seen to have done what it says.
                if (!shots.isEmpty())
                    screen.picture().save(
                        QDir(shots).filePath(QStringLiteral("day-%1-%2-%3.png").arg(round + 1).arg(p + 1).arg(s + 1, 2, 10, QLatin1Char('0'))));
            }
            std::printf(" %s %.0f;", qPrintable(part.label), residentMbOf(program.pid()).first);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    const auto [now, largest] = residentMbOf(program.pid());
    std::printf("after %.0f s: resident %.0f MB, largest %.0f MB (limit %.0f MB) %s; CPU time %.0f s; load %.1f\n",
                double(clock.elapsed()) / 1000, now, largest, limitMb, verdict(largest <= limitMb), cpuMsOf(program.pid()) / 1000,
                loadAverage());
    return 0;
}

// In a child: the raw step of a case on the sample, on a connection opened as File > Open opens
// it; prints the clock and CPU time in ms.
int rawChild(const QString& database, const QString& name)
{
    if (!basDatabase::OpenConnection(database))
        return 1;
    for (const Case& c : cases()) {
        if (c.name != name || !c.raw)
            continue;
        QElapsedTimer wall;
        wall.start();
        const double start = FreshProcess::processSeconds();
        c.raw(basDatabase::connection());
        FreshProcess::print({double(wall.nsecsElapsed()) / 1e6, (FreshProcess::processSeconds() - start) * 1e3});
        return 0;
    }
    return 1;
}

// What the bench learns of its copy of the sample: the households of the client details window
// and the dates of the reports.
bool learn(Connection& connection)
{
    const std::unique_ptr<Recordset> keys = Recordset::open(
        connection, "SELECT ClientID, LastName, FirstName FROM Client ORDER BY LastName, FirstName, ClientID");
    if (keys->recordCount() < 2)
        return false;
    households.first = keys->value(QStringLiteral("ClientID")).toLongLong();
    households.lastName = JetLiteral::text(keys->value(QStringLiteral("LastName")).toString()).text();
    households.firstName = JetLiteral::text(keys->value(QStringLiteral("FirstName")).toString()).text();
    keys->moveNext();
    households.second = keys->value(QStringLiteral("ClientID")).toLongLong();
    const std::unique_ptr<Recordset> span =
        Recordset::open(connection, "SELECT Min(FoodServiceDate) AS First, Max(FoodServiceDate) AS Last FROM FoodService");
    year = {span->value(QStringLiteral("First")).toDate(), span->value(QStringLiteral("Last")).toDate()};
    const QDate lastMonth = year.last.addDays(1 - year.last.day()).addMonths(-1);
    month = {lastMonth, lastMonth.addMonths(1).addDays(-1)};
    return year.first.isValid();
}

// The first household of the copy is given an unexpired alert and the housing the sample's rule
// looks for, so that the window's first open shows both.
bool prepareCopy(const QString& copy)
{
    {
        const std::unique_ptr<Connection> connection = Connection::open(copy);
        if (!learn(*connection))
            return false;
        connection->execute("UPDATE Client SET HousingID = 6 WHERE ClientID = ?", {households.first});
        connection->execute("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn, ExpiresOn) "
                            "VALUES ('Client', ?, 'See the director', 'Ask for proof of address.', "
                            "#1/1/2020#, #12/31/2099#)",
                            {QString::number(households.first)});
    }
    if (!basDatabase::OpenConnection(copy))
        return false;
    households.firstsAlerts =
        QStringLiteral("Alerts (F12) - ") + basDatabase::PersonName(QStringLiteral("Client"), QString::number(households.first));
    basDatabase::CloseConnection();
    return true;
}

// The options of the parent: the program to run, the cases chosen, where to keep the screens.
struct Options {
    QString database;
    QString program = QStringLiteral("build/bin/tovaro");
    QStringList cases;
    QString shots;
    int dayRounds = 0; // --day=N: the day's rounds instead of the steps
};

Options takeOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString value = argument.section(QLatin1Char('='), 1);
        if (argument.startsWith(QLatin1String("--database=")))
            options.database = value;
        else if (argument.startsWith(QLatin1String("--program=")))
            options.program = value;
        else if (argument.startsWith(QLatin1String("--cases=")))
            options.cases = value.split(QLatin1Char(','));
        else if (argument.startsWith(QLatin1String("--shots=")))
            options.shots = value;
        else if (argument.startsWith(QLatin1String("--day=")))
            options.dayRounds = value.toInt();
    }
    return options;
}

QString median(QList<double> values, double* middle = nullptr)
{
    if (values.isEmpty())
        return QStringLiteral("failed");
    std::sort(values.begin(), values.end());
    const double m = values[values.size() / 2];
    if (middle)
        *middle = m;
    if (values.size() == 1)
        return QString::number(m, 'f', 1);
    return QStringLiteral("%1 (%2-%3)").arg(m, 0, 'f', 1).arg(values.first(), 0, 'f', 1).arg(values.last(), 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    const FreshProcess::Options fresh = FreshProcess::takeOptions(argc, argv);
    Options options = takeOptions(argc, argv);
    if (options.database.isEmpty()) {
        std::printf("usage: bench_onscreen --database=FILE [--program=build/bin/tovaro] [--first-runs=N] "
                    "[--cases=a,b] [--shots=DIR] [--day=ROUNDS]\n");
        return 2;
    }
    if (!fresh.which.isEmpty()) {
        if (!learn(*Connection::open(options.database)))
            return 1;
        return rawChild(options.database, fresh.which.mid(4));
    }
    // The bench writes the alert of its first household, so it runs on a copy.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("sample.mdb"));
    if (!QFile::copy(options.database, copy) || !prepareCopy(copy)) {
        std::printf("Could not copy %s\n", qPrintable(options.database));
        return 1;
    }
    const QString program = QFileInfo(options.program).absoluteFilePath();
    const QString reports = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir().filePath(QStringLiteral("bench_reports"));
    if (!options.shots.isEmpty())
        QDir().mkpath(options.shots);
    VirtualScreen screen(screenWidth, screenHeight);
    if (!screen.started()) {
        std::printf("No virtual screen: Xvfb, openbox and xdotool are needed (see bench/README.md).\n");
        return 1;
    }
    if (options.dayRounds > 0)
        return playDay(screen, program, copy, options.dayRounds, options.shots);
    std::printf("Key to the screen painted and still, the program in a fresh process on a virtual screen of %dx%d "
                "(median of %d, lowest to highest), on the clock: to the last change that painted a window or a page (a "
                "change at least 64 pixels wide and high) and to the last change of all, with the program's CPU time to it; the raw step of the same "
                "reads in a fresh process in turn with it (CPU time, median); the load average (1 min) before and "
                "after; at %s\n\n",
                screenWidth, screenHeight, fresh.runs,
                qPrintable(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm 'UTC'"))));
    std::printf("%-48s %24s %24s %22s %10s %7s %9s %10s\n", "step", "painted, clock ms", "still, clock ms", "CPU ms",
                "raw CPU ms", "ratio", "resident", "load");
    std::fflush(stdout);
    int failedRuns = 0;
    for (const Case& c : cases()) {
        if (!options.cases.isEmpty() && !options.cases.contains(c.name))
            continue;
        const double loadBefore = loadAverage();
        QList<double> painted;
        QList<double> wall;
        QList<double> cpu;
        QList<double> raw;
        double resident = 0;
        for (int i = 0; i < fresh.runs; ++i) {
            const QString shot = options.shots.isEmpty() || i > 0
                ? QString()
                : QDir(options.shots).filePath(QString(c.name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                                                       QStringLiteral("-"))
                                               + QStringLiteral(".png"));
            QString failure;
            if (const std::optional<Run> run = runOnce(screen, program, copy, c, shot, failure)) {
                painted << run->paintedMs;
                wall << run->wallMs;
                cpu << run->cpuMs;
                resident = std::max(resident, run->residentMb);
            } else {
                std::printf("%s, run %d: FAILED, %s\n", qPrintable(c.caption), i + 1, qPrintable(failure));
                ++failedRuns;
            }
            const FreshProcess::Spread rawRun = c.reportRaw.isEmpty()
                ? FreshProcess::run(argv[0], copy, QStringLiteral("raw-") + c.name, 1, 2)
                : FreshProcess::run(reports.toLocal8Bit().constData(), copy, QStringLiteral("raw-") + c.reportRaw, 1, 2);
            if (!rawRun.median.isEmpty())
                raw << rawRun.median[1];
        }
        double cpuMedian = 0;
        double rawMedian = 0;
        const QString cpuText = median(cpu, &cpuMedian);
        const QString rawText = median(raw, &rawMedian).section(QLatin1Char(' '), 0, 0);
        std::printf("%-48s %24s %24s %22s %10s %6.2fx %6.0f MB %4.1f-%4.1f\n", qPrintable(c.caption),
                    qPrintable(median(painted)), qPrintable(median(wall)),
                    qPrintable(cpuText), qPrintable(rawText), rawMedian > 0 ? cpuMedian / rawMedian : 0.0, resident,
                    loadBefore, loadAverage());
        std::fflush(stdout);
    }
    if (failedRuns > 0)
        std::printf("\n%d runs FAILED: what they timed was not on the screen at their end.\n", failedRuns);
    return failedRuns > 0 ? 1 : 0;
}
