#include "ActivityEngine.h"
#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "TestSql.h"
#include "ActivityStyle.h"
#include "core/Money.h"
#include "core/TovaroError.h"
#include "db/Recordset.h"

#include <QHash>
#include <QTest>

using namespace Activity;

namespace {

// The figures as lines: the columns with their captions, then per period the served columns
// ("column=amount families/people") and the period's bags, money, families and people, and last
// the same over the range.
QStringList describe(const ActivityData& data)
{
    QStringList captions;
    for (const Category& category : data.categories)
        captions << category.description;
    QStringList lines{QStringLiteral("%1 columns: %2").arg(data.columnCount).arg(captions.join(QStringLiteral(", ")))};
    const auto figures = [](const std::vector<Cell>& cells, const Cell& total) {
        QStringList served;
        for (size_t column = 0; column < cells.size(); ++column)
            if (cells[column].served())
                served << QStringLiteral("%1=%2 %3/%4").arg(column + 1).arg(amountText(cells[column]))
                              .arg(cells[column].families).arg(cells[column].people);
        return served.join(QStringLiteral(", "))
            + QStringLiteral(" | %1 %2 %3/%4").arg(total.bags).arg(Money::shown(total.money)).arg(total.families).arg(total.people);
    };
    for (const PeriodRow& period : data.periods)
        lines << period.date.toString(QStringLiteral("M/d/yyyy")) + QStringLiteral(": ") + figures(period.cells, period.total);
    lines << QStringLiteral("range: ") + figures(data.columnTotals, data.total);
    return lines;
}

// Services written "kind|type|household|date|amount": kind F or P, the type's description (a
// number is the key of a type missing from its list, empty is none), the household's number
// (1-based), the date as stored and the amount (empty is Null).
void addServices(StatisticsFixture& f, const QList<int>& households, const QStringList& services)
{
    QList<qint64> clients;
    for (const int members : households)
        clients << f.household(members);
    QHash<QString, qint64> types;
    for (const QString& service : services) {
        const QStringList part = service.split(QLatin1Char('|'));
        const bool food = part[0] == QLatin1String("F");
        QVariant type;
        bool number = false;
        const qint64 missing = part[1].toLongLong(&number);
        if (number)
            type = missing;
        else if (!part[1].isEmpty()) {
            const QString key = part[0] + part[1];
            if (!types.contains(key))
                types.insert(key, food ? f.foodType(part[1]) : f.paymentType(part[1]));
            type = types.value(key);
        }
        const qint64 client = clients[part[2].toInt() - 1];
        const QVariant amount = part[4].isEmpty() ? QVariant() : QVariant(part[4].toDouble());
        if (food)
            f.visit(client, part[3], amount, type);
        else
            f.payment(client, part[3], amount, type);
    }
}

// The rows as held: each month's day, client, type and amount, then the notices.
QStringList heldRows(const ServiceRows& rows)
{
    QStringList lines;
    for (const MonthRows& month : rows.months)
        for (const std::vector<ServiceRow>& block : month.blocks())
            for (const ServiceRow& row : block) {
                const ServiceType& type = rows.types[row.type];
                lines << QStringLiteral("%1 %2 %3%4 %5")
                             .arg(row.day)
                             .arg(row.client == ServiceRows::noClient ? QStringLiteral("-") : QString::number(rows.clients[row.client]))
                             .arg(type.kind == Kind::Food ? QLatin1Char('F') : QLatin1Char('P'))
                             .arg(type.typeID ? QString::number(*type.typeID) : QString())
                             .arg(row.amount);
            }
    if (!rows.unread.empty())
        lines << rows.unread.notice();
    return lines;
}

} // namespace

// The one engine of both activity reports, on the cases that decide its figures.
class TestActivityEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { RunsEachWay::addRows(); }
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    void figures_data()
    {
        QTest::addColumn<QList<int>>("households"); // family members of each
        QTest::addColumn<QStringList>("services");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("expected");
        const QDate march1(2012, 3, 1);
        const QDate march31(2012, 3, 31);
        const auto day = [&](const char* name, const QList<int>& households, const QStringList& services,
                             int reportType, const QStringList& expected) {
            QTest::newRow(name) << households << services << reportType << false << true << march1 << march31 << expected;
        };

        day("the same household twice on one day: one family, the bags summed", {2},
            {"F|Pantry|1|2012-03-01|3", "F|Pantry|1|2012-03-01|2"}, 3,
            {"13 columns: Pantry", "3/1/2012: 1=5 1/3 | 5 $0.00 1/3", "range: 1=5 1/3 | 5 $0.00 1/3"});
        day("a household on two days: once over the range, once per day in its column", {1},
            {"F|Pantry|1|2012-03-02|1", "F|Pantry|1|2012-03-01|2"}, 3,
            {"13 columns: Pantry", "3/1/2012: 1=2 1/2 | 2 $0.00 1/2", "3/2/2012: 1=1 1/2 | 1 $0.00 1/2",
             "range: 1=3 2/4 | 3 $0.00 1/2"});
        day("food and a payment on the same day, a household of one", {0},
            {"F|Pantry|1|2012-03-01|2", "P|Rent|1|2012-03-01|25"}, 3,
            {"13 columns: Pantry, Rent", "3/1/2012: 1=2 1/1, 2=$25.00 1/1 | 2 $25.00 1/1",
             "range: 1=2 1/1, 2=$25.00 1/1 | 2 $25.00 1/1"});
        day("empty amounts add nothing and count the family", {1, 0},
            {"F|Pantry|1|2012-03-01|", "P|Rent|2|2012-03-01|"}, 3,
            {"13 columns: Pantry, Rent", "3/1/2012: 1=0 1/2, 2=$0.00 1/1 | 0 $0.00 2/3",
             "range: 1=0 1/2, 2=$0.00 1/1 | 0 $0.00 2/3"});
        const QStringList both{"P|Utilities|1|2012-03-02|10.5", "F|Pantry|1|2012-03-01|2", "P|Rent|1|2012-03-01|25",
                               "F|Emergency|1|2012-03-02|1"};
        day("services 1: food service only", {0}, both, 1,
            {"13 columns: Emergency, Pantry", "3/1/2012: 2=2 1/1 | 2 $0.00 1/1", "3/2/2012: 1=1 1/1 | 1 $0.00 1/1",
             "range: 1=1 1/1, 2=2 1/1 | 3 $0.00 1/1"});
        day("services 2: payments only", {0}, both, 2,
            {"13 columns: Rent, Utilities", "3/1/2012: 1=$25.00 1/1 | 0 $25.00 1/1",
             "3/2/2012: 2=$10.50 1/1 | 0 $10.50 1/1", "range: 1=$25.00 1/1, 2=$10.50 1/1 | 0 $35.50 1/1"});
        day("services 3: food types by description, then payment types", {0}, both, 3,
            {"13 columns: Emergency, Pantry, Rent, Utilities", "3/1/2012: 2=2 1/1, 3=$25.00 1/1 | 2 $25.00 1/1",
             "3/2/2012: 1=1 1/1, 4=$10.50 1/1 | 1 $10.50 1/1",
             "range: 1=1 1/1, 2=2 1/1, 3=$25.00 1/1, 4=$10.50 1/1 | 3 $35.50 1/1"});
        day("totals above 32,767 bags and $100,000.00, cents exact", {0, 0},
            {"F|Pantry|1|2012-03-01|30000", "F|Pantry|2|2012-03-02|30000", "P|Rent|1|2012-03-01|60000.1",
             "P|Rent|1|2012-03-02|50000.2", "P|Rent|2|2012-03-02|0.05"},
            3,
            {"13 columns: Pantry, Rent", "3/1/2012: 1=30000 1/1, 2=$60,000.10 1/1 | 30000 $60,000.10 1/1",
             "3/2/2012: 1=30000 1/1, 2=$50,000.25 2/2 | 30000 $50,000.25 2/2",
             "range: 1=60000 2/2, 2=$110,000.35 3/3 | 60000 $110,000.35 2/2"});
        day("types missing from their list, and no type, come first without a caption", {0},
            {"F|Pantry|1|2012-03-01|1", "F|77|1|2012-03-01|2", "F||1|2012-03-01|4"}, 3,
            {"13 columns: , , Pantry", "3/1/2012: 1=4 1/1, 2=2 1/1, 3=1 1/1 | 7 $0.00 1/1",
             "range: 1=4 1/1, 2=2 1/1, 3=1 1/1 | 7 $0.00 1/1"});
        day("the dates are whole days; rows outside them are left out", {0},
            {"F|Pantry|1|2012-02-29|1", "F|Pantry|1|2012-03-31 14:30:00|2", "F|Pantry|1|2012-04-01|4"}, 3,
            {"13 columns: Pantry", "3/31/2012: 1=2 1/1 | 2 $0.00 1/1", "range: 1=2 1/1 | 2 $0.00 1/1"});
        day("a short range of a long history", {0},
            {"F|Pantry|1|2000-01-01|1", "F|Pantry|1|2012-03-05|2", "F|Pantry|1|2020-01-01|4"}, 3,
            {"13 columns: Pantry", "3/5/2012: 1=2 1/1 | 2 $0.00 1/1", "range: 1=2 1/1 | 2 $0.00 1/1"});

        const auto month = [&](const char* name, const QStringList& services, const QDate& start, const QDate& end,
                               const QStringList& expected) {
            QTest::newRow(name) << QList<int>{1, 0} << services << 3 << true << true << start << end << expected;
        };
        month("months across a year end, each dated by its first service", 
              {"F|Pantry|1|2011-12-20|1", "F|Pantry|1|2011-12-15|2", "P|Rent|2|2011-12-31|5", "F|Pantry|2|2012-01-05|3"},
              QDate(2011, 12, 1), QDate(2012, 1, 31),
              {"13 columns: Pantry, Rent", "12/15/2011: 1=3 1/2, 2=$5.00 1/1 | 3 $5.00 2/3",
               "1/5/2012: 1=3 1/1 | 3 $0.00 1/1", "range: 1=6 2/3, 2=$5.00 1/1 | 6 $5.00 2/3"});
        month("the same month of two years, and a month without service", 
              {"F|Pantry|1|2012-01-10|1", "F|Pantry|1|2011-01-10|2"}, QDate(2011, 1, 1), QDate(2012, 12, 31),
              {"13 columns: Pantry", "1/10/2011: 1=2 1/2 | 2 $0.00 1/2", "1/10/2012: 1=1 1/2 | 1 $0.00 1/2",
               "range: 1=3 2/4 | 3 $0.00 1/2"});

        // 13 and 14 categories served to one household on one day, type n with n bags (the last a
        // payment of $n when `payment`); `tail`: the cells from column 13 on, then the day's totals.
        const auto categories = [&](const char* name, int count, bool payment, bool fold, const QStringList& tail) {
            QStringList services;
            QStringList captions;
            QStringList cells;
            for (int type = 1; type <= count; ++type) {
                const bool isPayment = payment && type == count;
                const QString caption = QStringLiteral("T%1").arg(type, 2, 10, QLatin1Char('0'));
                services << QStringLiteral("%1|%2|1|2012-03-01|%3").arg(isPayment ? "P" : "F", caption).arg(type);
                captions << caption;
                if (type < 13)
                    cells << QStringLiteral("%1=%1 1/1").arg(type);
            }
            const int columns = std::max(13, count); // folded, the 14th column stays empty
            const QString figures = (cells + tail.mid(0, tail.size() - 1)).join(", ") + " | " + tail.last();
            QTest::newRow(name) << QList<int>{0} << services << 3 << false << fold << march1 << march31
                                << QStringList{QStringLiteral("%1 columns: %2").arg(columns).arg(captions.join(", ")),
                                               "3/1/2012: " + figures, "range: " + figures};
        };
        categories("13 categories: all in their own columns", 13, false, true, {"13=13 1/1", "91 $0.00 1/1"});
        categories("14 categories fold into the 13th, the family counted once there", 14, false, true,
                   {"13=27 1/1", "105 $0.00 1/1"});
        categories("14 categories not folded: a 14th column", 14, false, false,
                   {"13=13 1/1", "14=14 1/1", "105 $0.00 1/1"});
        categories("a payment folded with food service shows both", 14, true, true,
                   {"13=13 / $14.00 1/1", "91 $14.00 1/1"});
    }
    void figures()
    {
        QFETCH(QList<int>, households);
        QFETCH(QStringList, services);
        QFETCH(int, reportType);
        QFETCH(bool, monthly);
        QFETCH(bool, fold);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, expected);
        StatisticsFixture f;
        addServices(f, households, services);
        Connection& db = f.db.connection();
        const ServiceRows rows = readServiceRows(db, start, end, reportType);
        const ActivityData data = tally(rows, serviceTypes(db, rows), familyMemberCounts(db),
                                        monthly ? Period::Month : Period::Day, fold);
        QCOMPARE(describe(data), expected);
        QCOMPARE(int(data.columnTotals.size()), data.columnCount);
        for (const PeriodRow& period : data.periods)
            QCOMPARE(int(period.cells.size()), data.columnCount);
    }

    // The keys of clients and types as a file may hold them: a client above the small numbers,
    // a type numbered beyond the first thousands, a type's and a client's key stored as a real,
    // and food and payment types with the same key; each counts with the rows that name it the
    // usual way.
    void keysAsStored()
    {
        StatisticsFixture f;
        const qint64 small = f.household(0);
        const qint64 large = f.client({{QStringLiteral("ClientID"), qint64(1) << 40}});
        f.member(large);
        const qint64 pantry = f.foodType(QStringLiteral("Pantry"));
        const qint64 rent = f.paymentType(QStringLiteral("Rent"));
        QCOMPARE(rent, pantry);
        const qint64 bulk = f.db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeID, FoodServiceTypeDescription) "
                                        "VALUES (70000, 'Bulk')");
        f.visit(small, QStringLiteral("2012-03-01"), 1, pantry);
        f.visit(large, QStringLiteral("2012-03-01"), 2, pantry);
        f.visit(large, QStringLiteral("2012-03-02"), 4, bulk);
        f.visit(small, QStringLiteral("2012-03-02"), 8, double(pantry) + 0.25);
        f.payment(large, QStringLiteral("2012-03-02"), 5, rent);
        f.visitOfRealKey(double(small) + 0.25, QStringLiteral("2012-03-03"), 16);
        Connection& db = f.db.connection();
        const ServiceRows rows = readServiceRows(db, QDate(2012, 3, 1), QDate(2012, 3, 31), 3);
        const ActivityData data = tally(rows, serviceTypes(db, rows), familyMemberCounts(db), Period::Day, true);
        QCOMPARE(describe(data), (QStringList{"13 columns: , Bulk, Pantry, Rent",
                                              "3/1/2012: 3=3 2/3 | 3 $0.00 2/3",
                                              "3/2/2012: 2=4 1/2, 3=8 1/1, 4=$5.00 1/2 | 12 $5.00 2/3",
                                              "3/3/2012: 1=16 1/1 | 16 $0.00 1/1",
                                              "range: 1=16 1/1, 2=4 1/2, 3=11 3/4, 4=$5.00 1/2 | 31 $5.00 2/3"}));
    }

    // A month's rows are held in blocks of a fixed size: around the size of a block every row is
    // held once and in the order added, and counted per month and per day.
    void aMonthAcrossItsBlocks_data()
    {
        QTest::addColumn<int>("rows");
        for (const int rows : {int(MonthRows::blockRows) - 1, int(MonthRows::blockRows), int(MonthRows::blockRows) + 1,
                               2 * int(MonthRows::blockRows) + 1})
            QTest::addRow("%d rows", rows) << rows;
    }
    void aMonthAcrossItsBlocks()
    {
        QFETCH(int, rows);
        ServiceRows service{QDate(2012, 3, 1), QDate(2012, 3, 31), {{Kind::Food, 1}}, {1, 2}, std::vector<MonthRows>(1), {}};
        MonthRows& month = service.months[0];
        for (int i = 0; i < rows; ++i) {
            ServiceRow& row = month.add();
            row = {i + 1, quint32(i % 2), 0, quint8(1 + i % 28)};
        }
        QCOMPARE(qsizetype(month.size()), qsizetype(rows));
        qint64 next = 1;
        for (const std::vector<ServiceRow>& block : month.blocks()) {
            QVERIFY(block.size() <= MonthRows::blockRows);
            for (const ServiceRow& row : block)
                QCOMPARE(row.amount, next++);
        }
        QCOMPARE(next, qint64(rows) + 1);
        const qint64 bags = qint64(rows) * (rows + 1) / 2;
        const std::vector<Category> pantry{{QStringLiteral("Pantry"), Kind::Food, 1, 1}};
        for (const Period period : {Period::Month, Period::Day}) {
            const ActivityData data = tally(service, pantry, FamilyCounts(), period, true);
            QCOMPARE(data.total.bags, bags);
            QCOMPARE(data.total.families, qint64(2));
            QCOMPARE(data.periods.size(), size_t(period == Period::Month ? 1 : 28));
        }
    }

    // Inside a read of the connection, a range read through the date index comes in runs of its
    // rows' keys at once, and the family members in runs of their households, each on a connection
    // of its own: every row once, as one pass gives it, the rows at the end and the start of each
    // day with a time of day, clients, types and values left out first met in a later run, and a
    // household beyond the keys counted in plain arrays; the same figures.
    void aRangeReadInRunsAsInOnePass()
    {
        StatisticsFixture f;
        // Within a small share of the tables' days, which are read through their date indexes.
        QStringList services{"F|Pantry|1|2011-06-01|1", "F|Pantry|1|2012-12-31|1", "P|Rent|1|2011-06-01|1",
                             "P|Rent|1|2012-12-31|1"};
        for (int day = 1; day <= 31; ++day) {
            const QString date = QStringLiteral("2012-03-%1").arg(day, 2, 10, QLatin1Char('0'));
            const QString household = QString::number(1 + day % 5);
            services << QStringLiteral("F|Pantry|%1|%2|%3").arg(household, date).arg(day)
                     << QStringLiteral("F|%1|%2|%3T00:00:00.000|2")
                            .arg(day > 20 ? QStringLiteral("Emergency") : QStringLiteral("Pantry"), household, date)
                     << QStringLiteral("P|Rent|%1|%2 23:59:59|%3").arg(household, date).arg(day * 10);
        }
        services << "F|Pantry|6|2012-03-24|" << "P|Utilities|6|2012-03-31|7";
        addServices(f, {0, 1, 2, 3, 4, 5}, services);
        const qint64 far = f.client({{QStringLiteral("ClientID"), qint64(1) << 40}});
        f.member(far);
        f.member(far);
        f.visit(far, QStringLiteral("2012-03-30"), 3);
        Connection& db = f.db.connection();
        db.execute("UPDATE FoodService SET NumberOfBags = 'two' WHERE FoodServiceDate = '2012-03-17'");
        db.execute("UPDATE Payments SET AmountPaid = 'abc' WHERE PaymentDate = '2012-03-09 23:59:59'");
        const QDate start(2012, 3, 1);
        const QDate end(2012, 3, 31);
        const ServiceRows once = readServiceRows(db, start, end, 3);
        const FamilyCounts familyOnce = familyMemberCounts(db);
        ServiceRows inRuns;
        FamilyCounts familyInRuns;
        db.readAsNoted([&] {
            inRuns = readServiceRows(db, start, end, 3);
            familyInRuns = familyMemberCounts(db);
        });
        // Each run after the first puts its rows after the first's in blocks of their own.
        QCOMPARE(once.months[0].blocks().size(), size_t(1));
        QCOMPARE(inRuns.months[0].blocks().size() > 1, RunsEachWay::runs() > 1);
        QStringList rowsOnce = heldRows(once);
        QStringList rowsInRuns = heldRows(inRuns);
        // The two rows that cannot be read are left out, and named on one line.
        QCOMPARE(rowsOnce.size(), 31 * 3 + 3 - 2 + 1);
        // The runs come in the order of their keys, each in the order of the date index.
        rowsOnce.sort();
        rowsInRuns.sort();
        QCOMPARE(rowsInRuns, rowsOnce);
        const auto figures = [&](const ServiceRows& rows, const FamilyCounts& family) {
            return describe(tally(rows, serviceTypes(db, rows), family, Period::Day, true));
        };
        QCOMPARE(figures(inRuns, familyInRuns), figures(once, familyOnce));
        QCOMPARE(familyInRuns.of(far), qint64(2));
    }

    // A pass straight through a table reads with a small page cache, and the connection keeps
    // the cache it had for the reads after it.
    void cacheKeptAfterAPass()
    {
        StatisticsFixture f;
        addServices(f, {1}, {"F|Pantry|1|2012-03-01|1", "P|Rent|1|2012-03-02|5"});
        Connection& db = f.db.connection();
        db.executeScript("PRAGMA cache_size=-12345");
        QVERIFY(!readServiceRows(db, QDate(2012, 3, 1), QDate(2012, 3, 31), 3).empty());
        QCOMPARE(familyMemberCounts(db).of(1), 1);
        const auto rs = Recordset::open(db, "PRAGMA cache_size");
        QCOMPARE(rs->rows()->rows.value(0, 0).toLongLong(), -12345);
    }

    // Nothing in the range, or an end before the start: no categories, no periods.
    void nothingInTheRange()
    {
        StatisticsFixture f;
        addServices(f, {0}, {"F|Pantry|1|2012-03-01|1"});
        Connection& db = f.db.connection();
        for (const auto& [start, end] : {std::pair{QDate(2012, 3, 2), QDate(2012, 3, 31)},
                                         std::pair{QDate(2012, 3, 1), QDate(2012, 2, 1)}}) {
            const ServiceRows rows = readServiceRows(db, start, end, 3);
            QVERIFY(rows.empty());
            QVERIFY(serviceTypes(db, rows).empty());
        }
    }

    // A row with a value that cannot be read is left out of every figure and named once, the
    // report goes on; an empty text is no value, counted as Null is, and a count of 2.5 counts 2.
    void rowsThatCannotBeReadAreLeftOut_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QStringList>("expected");
        const QString notice = QStringLiteral("1 row could not be read and is left out: %1.");
        const auto row = [&](const char* name, const char* update, const QString& named) {
            QStringList held{"1 1 F1 1"};
            if (!named.isEmpty())
                held << notice.arg(named);
            else
                held << QStringLiteral("1 1 F1 %1").arg(QLatin1String(update).contains(QLatin1String("2.5")) ? 2 : 0);
            QTest::newRow(name) << QString::fromLatin1(update) << held;
        };
        row("a day the month lacks", "FoodServiceDate = '2012-03-32'", "FoodService 2 FoodServiceDate \"2012-03-32\"");
        row("an hour the day lacks", "FoodServiceDate = '2012-03-01T25:00'", "FoodService 2 FoodServiceDate \"2012-03-01T25:00\"");
        row("a date without its form, outside the range as text", "FoodServiceDate = '12-03-01'",
            "FoodService 2 FoodServiceDate \"12-03-01\"");
        row("a date stored as a number", "FoodServiceDate = 40969", "FoodService 2 FoodServiceDate \"40969\"");
        row("a client's key as text", "ClientID = '0x15'", "FoodService 2 ClientID \"0x15\"");
        row("a type's key as text", "FoodServiceTypeID = 'x'", "FoodService 2 FoodServiceTypeID \"x\"");
        row("bags as a word", "NumberOfBags = 'two'", "FoodService 2 NumberOfBags \"two\"");
        row("bags as an empty text: no value", "NumberOfBags = ''", {});
        row("bags of 2.5 count 2", "NumberOfBags = 2.5", {});
    }
    void rowsThatCannotBeReadAreLeftOut()
    {
        QFETCH(QString, update);
        QFETCH(QStringList, expected);
        StatisticsFixture f;
        addServices(f, {0}, {"F|Pantry|1|2012-03-01|1", "F|Pantry|1|2012-03-01|1"});
        Connection& db = f.db.connection();
        db.executeScript("PRAGMA foreign_keys=OFF"); // as another program may leave the file
        db.execute(TestSql::of(QStringLiteral("UPDATE FoodService SET %1 WHERE FoodServiceID = 2").arg(update)));
        db.executeScript("PRAGMA foreign_keys=ON");
        QCOMPARE(heldRows(readServiceRows(db, QDate(2012, 3, 1), QDate(2012, 3, 31), 1)), expected);
    }
};

QTEST_GUILESS_MAIN(TestActivityEngine)
#include "tst_activityengine.moc"
