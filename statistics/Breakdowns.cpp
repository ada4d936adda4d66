#include "Breakdowns.h"

#include "DateRange.h"
#include "RecordKeySet.h"
#include "StoredCells.h"
#include "UnreadRows.h"
#include "ReportDates.h"
#include "core/basStringFunctions.h"
#include "db/RowScan.h"
#include "db/TableRuns.h"
#include "db/StoredOrder.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace report;

namespace Breakdowns {

namespace {

using Cell = RowStore::Cell;

// The keys of the households with food service or a payment in the dates: one pass over each
// table's rows of the dates, rather than a question for every person; through the date index
// where the dates hold a small share of the table's days (the food service's holds the client
// too), else straight through the table in runs of its keys.
RecordKeySet servedHouseholds(Connection& connection, const Population& population)
{
    RecordKeySet served;
    const auto read = [&](const UnreadRows::Table& table) {
        const DateRange::Column date =
            DateRange::dateColumn(connection, table.table, table.date, population.startDate, population.endDate);
        const ProgramSql inRange = ReportDates::InRange(date.name, population.startDate, population.endDate);
        const auto scan = [&](Connection& reading, const ProgramSql& condition, RecordKeySet& keys, UnreadValues& unread) {
            RowScan::scan(reading,
                          ProgramSql("SELECT %1.ClientID, %1.%2, %1.%3 FROM %1 WHERE %4").arg(table.table, table.date, table.key, condition),
                          {}, [&](const RowScan::Row& row) {
                              const Cell key = row.cell(0);
                              if (key.tag == Cell::Integer && StoredCells::dateOf(row.cell(1))) {
                                  keys.insert(key.integer);
                                  return;
                              }
                              // A row that cannot be placed serves nobody.
                              if (!StoredCells::dateOf(row.cell(1))) {
                                  unread.add(table.table, table.date, row.value(2), RowStore::valueOf(row.cell(1)));
                              } else if (!StoredCells::isNoValue(key)) {
                                  if (const std::optional<qint64> client = StoredCells::count(key))
                                      keys.insert(*client);
                                  else
                                      unread.add(table.table, table.person, row.value(2), RowStore::valueOf(key));
                              }
                          });
        };
        UnreadValues unread;
        if (!date.wholeTable) {
            scan(connection, inRange, served, unread);
        } else {
            TableRuns runs(connection, table.table);
            std::vector<RecordKeySet> found(runs.count());
            std::vector<UnreadValues> unreadOfRun(runs.count());
            runs.read([&](size_t run, Connection& reading, const std::optional<ProgramSql>& keys) {
                scan(reading, keys ? ProgramSql("%1 AND %2").arg(inRange, *keys) : inRange, found[run], unreadOfRun[run]);
            });
            for (size_t run = 0; run < runs.count(); ++run) {
                served.add(found[run]);
                unread.add(unreadOfRun[run]);
            }
        }
        UnreadRows::datesWithoutForm(connection, table, {}, unread);
        if (population.unread)
            population.unread->add(unread);
    };
    read(UnreadRows::foodService);
    read(UnreadRows::payments);
    return served;
}

// The lines of one breakdown as the people are counted into it.
class Tally {
public:
    struct Line {
        QVariant value; // the first spelling found
        qint64 total = 0;
    };

    // Counts a person's value; without one the person is in no line (an empty text is a line of
    // its own: it prints apart from "Not Specified", so the two are not taken for one group).
    void add(const Cell& cell)
    {
        if (cell.tag == Cell::Null)
            return;
        // Text, as it mostly is, is looked up first as the bytes SQLite hands over: they repeat.
        const bool text = cell.tag == Cell::Text;
        const std::string_view bytes = text ? std::string_view(cell.bytes.data(), size_t(cell.bytes.size())) : std::string_view();
        if (text) {
            const auto known = m_bySpelling.find(bytes);
            if (known != m_bySpelling.end()) {
                ++m_lines[known->second].total;
                return;
            }
        }
        const QVariant value = RowStore::valueOf(cell);
        const QString key = value.toString().toCaseFolded();
        auto line = m_byFolded.constFind(key);
        if (line == m_byFolded.cend()) {
            line = m_byFolded.insert(key, m_lines.size());
            m_lines.push_back({value, 0});
        }
        if (text)
            m_bySpelling.emplace(m_spellings.emplace_back(bytes), *line);
        ++m_lines[*line].total;
    }

    // The lines of `later`, counted after these: a value counted here keeps its spelling.
    void add(const Tally& later)
    {
        for (const Line& line : later.m_lines) {
            const QString key = line.value.toString().toCaseFolded();
            auto at = m_byFolded.constFind(key);
            if (at == m_byFolded.cend()) {
                at = m_byFolded.insert(key, m_lines.size());
                m_lines.push_back({line.value, 0});
            }
            m_lines[*at].total += line.total;
        }
    }

    // Ascending; values that sort alike keep the order they were found in.
    std::vector<Line> lines() const
    {
        std::vector<Line> lines = m_lines;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line& a, const Line& b) { return StoredOrder::compare(a.value, b.value) < 0; });
        return lines;
    }

private:
    std::vector<Line> m_lines;
    std::deque<std::string> m_spellings; // the keys of m_bySpelling, which never move
    std::unordered_map<std::string_view, size_t> m_bySpelling;
    QHash<QString, size_t> m_byFolded; // by the value with its case folded
};

QString description(const Breakdown& breakdown, const QVariant& value)
{
    const QString text = value.toString();
    return breakdown.ordered ? basStringFunctions::GetDelimitedField(text, QStringLiteral("^"), 2) : text;
}

} // namespace

RowSet Count(Connection& connection, const Population& population, const ProgramSql& clients, const ProgramSql& familyMembers,
             const QStringList& headerFields, const std::vector<Breakdown>& breakdowns)
{
    RecordKeySet served;
    if (population.served)
        served = servedHouseholds(connection, population);
    std::vector<Tally> tallies(breakdowns.size());
    qint64 total = 0;
    // Each run of a table's keys counts apart; the runs add up in their order, as the people
    // come in one pass.
    const auto countPeople = [&](const ProgramSql& people, const QString& table) {
        TableRuns runs(connection, table);
        std::vector<std::vector<Tally>> runTallies(runs.count(), std::vector<Tally>(breakdowns.size()));
        std::vector<qint64> runTotals(runs.count());
        runs.read([&](size_t run, Connection& reading, const std::optional<ProgramSql>& keys) {
            const ProgramSql sql = keys ? ProgramSql("%1 WHERE %2").arg(people, *keys) : people;
            RowScan::scan(reading, sql, {}, [&](const RowScan::Row& row) {
                if (population.served) {
                    const Cell household = row.cell(0);
                    if (household.tag != Cell::Integer || !served.contains(household.integer))
                        return;
                }
                ++runTotals[run];
                for (size_t i = 0; i < breakdowns.size(); ++i)
                    runTallies[run][i].add(row.cell(int(i) + 1));
            });
        });
        for (size_t run = 0; run < runs.count(); ++run) {
            total += runTotals[run];
            for (size_t i = 0; i < breakdowns.size(); ++i)
                tallies[i].add(runTallies[run][i]);
        }
    };
    countPeople(clients, QStringLiteral("Client"));
    if (population.individuals)
        countPeople(familyMembers, QStringLiteral("Family"));

    RowSet report = RowSet::fabricate({{QStringLiteral("ParentID"), FieldKind::Integer},
                                       {QStringLiteral("TotalClients"), FieldKind::Integer}});
    report.addRow({1, total});

    std::vector<FieldDef> breakdownFields = {{QStringLiteral("ChildID"), FieldKind::Integer},
                                              {QStringLiteral("ParentID1"), FieldKind::Integer}};
    for (const QString& field : headerFields)
        breakdownFields.push_back({field, FieldKind::Text});
    RowSet rows = RowSet::fabricate(breakdownFields);
    RowSet items = RowSet::fabricate({{QStringLiteral("GrandChildID"), FieldKind::Integer},
                                      {QStringLiteral("ChildID1"), FieldKind::Integer},
                                      {QStringLiteral("ItemDescription"), FieldKind::Text},
                                      {QStringLiteral("ItemTotal"), FieldKind::Integer}});

    for (size_t i = 0; i < breakdowns.size(); ++i) {
        if (total == 0 && i > 0)
            break;
        const Breakdown& breakdown = breakdowns[i];
        const int childID = int(i) + 1;
        QVariantList row = {childID, 1};
        for (const QString& header : breakdown.headers)
            row << header;
        rows.addRow(row);

        int item = 0;
        qint64 counted = 0;
        for (const Tally::Line& line : tallies[i].lines()) {
            items.addRow({++item, childID, description(breakdown, line.value), line.total});
            counted += line.total;
        }
        if (total > counted)
            items.addRow({++item, childID, QStringLiteral("Not Specified"), total - counted});
    }

    rows.relate(QStringLiteral("GrandChild"), items, QStringLiteral("ChildID"), QStringLiteral("ChildID1"));
    report.relate(QStringLiteral("Child"), rows, QStringLiteral("ParentID"), QStringLiteral("ParentID1"));
    return report;
}

} // namespace Breakdowns
