#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"
#include "db/StoredOrder.h"
#include "engine/ShapeCommand.h"

#include <QTest>

#include <random>

using namespace report;

namespace {

// The stored values of one field down the rows, as text ("" for Null, dates "yyyy-MM-dd").
QStringList column(const RowSet& rows, const QString& field)
{
    QStringList values;
    for (int row = 0; row < rows.rowCount(); ++row)
        values << rows.storedValue(row, rows.fieldIndex(field)).toString();
    return values;
}

// Three clients; Ann has food service on three dates entered out of order, Bob none, Cy one
// row without bags.
void addClientsWithFoodService(TestDatabase& db)
{
    for (const char* name : {"Ann", "Bob", "Cy"})
        db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES (?)"), {QString::fromLatin1(name)});
    const QString food = QStringLiteral("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, ?, ?)");
    db.insert(food, {1, QStringLiteral("2005-06-10"), 2});
    db.insert(food, {3, QStringLiteral("2005-06-04"), QVariant()});
    db.insert(food, {1, QStringLiteral("2005-06-03"), 0});
    db.insert(food, {1, QStringLiteral("2005-06-05"), 5});
}

ShapeCommand foodServiceByClient()
{
    return ShapeCommand::select(QStringLiteral("SELECT ClientID, LastName FROM Client ORDER BY LastName"))
        .relate(QStringLiteral("FoodService"),
                ShapeCommand::select(QStringLiteral("SELECT FoodServiceID, ClientID, FoodServiceDate, NumberOfBags "
                                                    "FROM FoodService ORDER BY FoodServiceDate")),
                QStringLiteral("ClientID"), QStringLiteral("ClientID"))
        .aggregate(QStringLiteral("TotalBags"), Aggregate::Sum, QStringLiteral("FoodService"), QStringLiteral("NumberOfBags"))
        .aggregate(QStringLiteral("Visits"), Aggregate::Count, QStringLiteral("FoodService"));
}

} // namespace

class TestRowSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each parent holds the child rows with its key, in the child query's order.
    void relateKeepsChildOrder()
    {
        TestEnvironment env;
        TestDatabase db(env);
        addClientsWithFoodService(db);
        const std::optional<RowSet> clients = basDatabase::GetShapedRecordset(foodServiceByClient());
        QVERIFY(clients);
        QCOMPARE(column(*clients, QStringLiteral("LastName")), (QStringList{"Ann", "Bob", "Cy"}));
        const RowSet ann = clients->chapter(0, QStringLiteral("foodservice"));
        QCOMPARE(column(ann, QStringLiteral("FoodServiceDate")),
                 (QStringList{"2005-06-03", "2005-06-05", "2005-06-10"}));
        QCOMPARE(ann.value(0, QStringLiteral("FoodServiceDate")), QVariant(QDateTime(QDate(2005, 6, 3), QTime(0, 0))));
        QCOMPARE(clients->chapter(1, 0).rowCount(), 0);
        QCOMPARE(clients->chapter(2, 0).rowCount(), 1);
        QCOMPARE(clients->chapterRows(0).rowCount(), 4);
    }

    // Related in an order of its own, each parent's rows are sorted by it, the rows that sort
    // alike in the child's order.
    void relateInAnOrder()
    {
        TestEnvironment env;
        TestDatabase db(env);
        addClientsWithFoodService(db);
        db.insert(QStringLiteral("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (1, '2005-06-05', 7)"));
        const std::optional<RowSet> clients = basDatabase::GetShapedRecordset(
            ShapeCommand::select(QStringLiteral("SELECT ClientID, LastName FROM Client ORDER BY LastName"))
                .relate(QStringLiteral("FoodService"),
                        // Comments is in no index: the rows come in the table's order.
                        ShapeCommand::select(QStringLiteral("SELECT FoodServiceID, ClientID, FoodServiceDate, NumberOfBags, "
                                                            "Comments FROM FoodService")),
                        QStringLiteral("ClientID"), QStringLiteral("ClientID"), QStringLiteral("FoodServiceDate")));
        QVERIFY(clients);
        const RowSet ann = clients->chapter(0, 0);
        QCOMPARE(column(ann, QStringLiteral("FoodServiceDate")),
                 (QStringList{"2005-06-03", "2005-06-05", "2005-06-05", "2005-06-10"}));
        QCOMPARE(column(ann, QStringLiteral("NumberOfBags")), (QStringList{"0", "5", "7", "2"}));
        QCOMPARE(column(clients->chapter(2, 0), QStringLiteral("FoodServiceDate")), QStringList{"2005-06-04"});
    }

    // A sort orders the stored values as every sort of the program does: Null first, numbers
    // before text, text without regard to case, letters beyond ASCII as the text compares them.
    void sortKeepsTheOneOrderOfStoredValues()
    {
        const QVariantList values{QStringLiteral("eve"), QStringLiteral("Éva"), qint64(3), QStringLiteral("adam"), QVariant(),
                                  QStringLiteral("ADAM"), 2.5, QStringLiteral("Adam2"), true, QStringLiteral("ábel"),
                                  QStringLiteral("Zed"), QStringLiteral("eva"), qint64(-1), QStringLiteral("2005-06-10"),
                                  QStringLiteral("2005-06-03 10:00:00"), QStringLiteral("2005-06-03"), QStringLiteral("EVE")};
        RowSet rows = RowSet::fabricate({{QStringLiteral("Value"), FieldKind::Any}, {QStringLiteral("N"), FieldKind::Integer}});
        for (qsizetype i = 0; i < values.size(); ++i)
            rows.addStoredRow({values[i], qint64(i)});
        QVariantList expected = values;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const QVariant& a, const QVariant& b) { return StoredOrder::compare(a, b) < 0; });
        rows.sort(QStringLiteral("Value"));
        QVariantList sorted;
        for (int row = 0; row < rows.rowCount(); ++row)
            sorted << rows.storedValue(row, 0);
        QCOMPARE(sorted, expected);
        rows.sort(QStringLiteral("Value DESC, N DESC"));
        QCOMPARE(rows.storedValue(0, 0), QVariant(QStringLiteral("Éva")));
        QVERIFY(rows.storedValue(rows.rowCount() - 1, 0).isNull());
    }

    // Many values, texts sharing their first letters or differing only in case, letters beyond
    // ASCII anywhere, a zero byte, sort as each pair compares, in either direction, the ties
    // keeping their order or following the second key.
    void aLargeSortOrdersAsEachPairCompares()
    {
        const QStringList pieces{"a", "A", "b", "Z", "é", "É", " ", ",", "0", "ab", "Smithson", "Williams, Christopher"};
        std::mt19937 random(7);
        QVariantList values{QVariant(), qint64(5), 2.5, true, QString(), QStringLiteral("ab"), QString::fromLatin1("ab\0", 3)};
        for (int i = 0; i < 3000; ++i) {
            QString text;
            for (int n = int(random() % 6); n > 0; --n)
                text += pieces[qsizetype(random() % pieces.size())];
            values << text;
        }
        RowSet rows = RowSet::fabricate({{QStringLiteral("Value"), FieldKind::Any}, {QStringLiteral("N"), FieldKind::Integer}});
        for (qsizetype i = 0; i < values.size(); ++i)
            rows.addStoredRow({values[i], qint64(i)});
        // The second sort orders the rows of equal values by their numbers, the last first.
        for (const bool descending : {false, true}) {
            QList<qint64> expected;
            for (qsizetype i = 0; i < values.size(); ++i)
                expected << i;
            std::stable_sort(expected.begin(), expected.end(), [&](qint64 a, qint64 b) {
                const int c = StoredOrder::compare(values[a], values[b]);
                return descending ? c > 0 : c < 0 || (c == 0 && a > b);
            });
            RowSet sorted = rows;
            sorted.sort(descending ? QStringLiteral("Value DESC") : QStringLiteral("Value, N DESC"));
            QList<qint64> order;
            for (int row = 0; row < sorted.rowCount(); ++row)
                order << sorted.storedValue(row, 1).toLongLong();
            QCOMPARE(order, expected);
        }
    }

    // A sum without values is Null, so a filter on it drops the parent; a sum of 0 is kept.
    void sumOverNullsIsNullAndTheFilterDropsTheParent()
    {
        TestEnvironment env;
        TestDatabase db(env);
        addClientsWithFoodService(db);
        RowSet clients = *basDatabase::GetShapedRecordset(foodServiceByClient());
        QCOMPARE(clients.value(0, QStringLiteral("TotalBags")), QVariant(qlonglong(7)));
        QVERIFY(clients.value(1, QStringLiteral("TotalBags")).isNull());
        QVERIFY(clients.value(2, QStringLiteral("TotalBags")).isNull());
        QCOMPARE(column(clients, QStringLiteral("Visits")), (QStringList{"3", "0", "1"}));

        clients.filter([](const RowSet& rows, int row) { return !rows.value(row, QStringLiteral("TotalBags")).isNull(); });
        QCOMPARE(column(clients, QStringLiteral("LastName")), QStringList{"Ann"});
        // The chapter still follows its parent after the filter.
        QCOMPARE(clients.chapter(0, 0).rowCount(), 3);
    }

    void aggregatesOverARowSet_data()
    {
        QTest::addColumn<int>("aggregate");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("sum of money is exact") << int(Aggregate::Sum) << "Amount" << QVariant(0.3);
        QTest::newRow("count leaves out Null") << int(Aggregate::Count) << "Amount" << QVariant(qlonglong(2));
        QTest::newRow("count of rows") << int(Aggregate::Count) << "" << QVariant(qlonglong(3));
        QTest::newRow("min of dates") << int(Aggregate::Min) << "Date" << QVariant(QStringLiteral("2005-01-02"));
        QTest::newRow("max of text, case aside") << int(Aggregate::Max) << "Name" << QVariant(QStringLiteral("bo"));
    }
    void aggregatesOverARowSet()
    {
        QFETCH(int, aggregate);
        QFETCH(QString, field);
        QFETCH(QVariant, result);
        RowSet rows = RowSet::fabricate({{QStringLiteral("Name")}, {QStringLiteral("Date"), FieldKind::Date},
                                         {QStringLiteral("Amount"), FieldKind::Currency}});
        rows.addRow({QStringLiteral("Al"), QDate(2005, 3, 1), 0.1});
        rows.addRow({QStringLiteral("bo"), QStringLiteral("1/2/2005"), QVariant()});
        rows.addRow({QStringLiteral("Ben"), QVariant(), 0.2});
        const QVariant value = rows.aggregate(Aggregate(aggregate), field);
        QCOMPARE(value.toString(), result.toString());
    }

    // Groups come in ascending order with Null first; values that differ only in case are
    // groups of their own; each group keeps the rows' order.
    void groupingOrdersTheGroupsWithNullFirst()
    {
        RowSet people = RowSet::fabricate({{QStringLiteral("Name")}, {QStringLiteral("City")}});
        const QList<QStringList> rows = {{"Ann", "Dover"}, {"Bob", ""}, {"Cy", "albany"},
                                         {"Di", "Dover"}, {"Ed", "Albany"}, {"Flo", "albany"}};
        for (const QStringList& row : rows)
            people.addRow({row[0], row[1].isEmpty() ? QVariant() : QVariant(row[1])});
        const RowSet cities = people.groupBy({QStringLiteral("City")}, QStringLiteral("People"));
        QCOMPARE(column(cities, QStringLiteral("City")), (QStringList{"", "Albany", "albany", "Dover"}));
        QCOMPARE(column(cities.chapter(2, QStringLiteral("People")), QStringLiteral("Name")), (QStringList{"Cy", "Flo"}));
        QCOMPARE(column(cities.chapter(3, 0), QStringLiteral("Name")), (QStringList{"Ann", "Di"}));
    }

    // Fields taken by key from rows of their own: a key without a row, or Null, takes Null; the
    // first row of a key counts. Grouped by them, each row falls in its group as with fields of
    // its own.
    void fieldsByKey()
    {
        RowSet people = RowSet::fabricate({{QStringLiteral("ID"), FieldKind::Any}, {QStringLiteral("Name")}});
        const QList<QVariantList> rows = {{3, "Ann"}, {QVariant(), "Bob"}, {1, "Cy"}, {2, "Di"}, {9, "Ed"}, {1, "Flo"}};
        for (const QVariantList& row : rows)
            people.addRow(row);
        RowSet places = RowSet::fabricate({{QStringLiteral("ID"), FieldKind::Any}, {QStringLiteral("City")}});
        const QList<QVariantList> cities = {{1, "Dover"}, {2, "Albany"}, {QVariant(), "Nowhere"}, {3, "Dover"}, {1, "Milford"}};
        for (const QVariantList& row : cities)
            places.addRow(row);
        people.addFieldsByKey(places, QStringLiteral("ID"));
        QCOMPARE(column(people, QStringLiteral("City")), (QStringList{"Dover", "", "Dover", "Albany", "", "Dover"}));
        const RowSet groups = people.groupBy({QStringLiteral("City")}, QStringLiteral("People"));
        QCOMPARE(column(groups, QStringLiteral("City")), (QStringList{"", "Albany", "Dover"}));
        QCOMPARE(column(groups.chapter(2, 0), QStringLiteral("Name")), (QStringList{"Ann", "Cy", "Flo"}));
    }

    // Grouping the groups again gives a second level; aggregates read the level below.
    void twoGroupLevels()
    {
        RowSet people = RowSet::fabricate({{QStringLiteral("City")}, {QStringLiteral("Zip")}, {QStringLiteral("Name")}});
        for (const auto& [city, zip, name] : std::vector<std::tuple<QString, QString, QString>>{
                 {"Dover", "02", "Ann"}, {"Albany", "10", "Bob"}, {"Dover", "01", "Cy"}, {"Dover", "02", "Di"}})
            people.addRow({city, zip, name});
        RowSet cities = people.groupBy({QStringLiteral("City"), QStringLiteral("Zip")}, QStringLiteral("People"))
                            .groupBy({QStringLiteral("City")}, QStringLiteral("Zips"));
        cities.addAggregate(QStringLiteral("ZipCount"), Aggregate::Count, QStringLiteral("Zips"));
        QCOMPARE(column(cities, QStringLiteral("City")), (QStringList{"Albany", "Dover"}));
        QCOMPARE(column(cities, QStringLiteral("ZipCount")), (QStringList{"1", "2"}));
        const RowSet dover = cities.chapter(1, QStringLiteral("Zips"));
        QCOMPARE(column(dover, QStringLiteral("Zip")), (QStringList{"01", "02"}));
        QCOMPARE(column(dover.chapter(1, QStringLiteral("People")), QStringLiteral("Name")), (QStringList{"Ann", "Di"}));
    }

    // As the activity report merges its rows: fabricated rows converted to their kinds, a
    // stable sort by date, parents related to their chapter by key, then sorted by name.
    void fabricatedRowsSortAndRelate()
    {
        RowSet services = RowSet::fabricate({{QStringLiteral("ClientID"), FieldKind::Integer},
                                             {QStringLiteral("Date"), FieldKind::Date},
                                             {QStringLiteral("Type")}});
        services.addRow({QStringLiteral("ClientID"), QStringLiteral("Date"), QStringLiteral("Type")},
                        {7, QDate(2005, 6, 10), QStringLiteral("Food")});
        services.addRow({7, QStringLiteral("6/3/2005"), QStringLiteral("Food")});
        services.addRow({7, QDateTime(QDate(2005, 6, 5), QTime(0, 0)), QStringLiteral("Payment")});
        services.addRow({7, QDate(2005, 6, 3), QStringLiteral("Payment")});
        services.sort(QStringLiteral("Date asc"));
        QCOMPARE(column(services, QStringLiteral("Type")), (QStringList{"Food", "Payment", "Payment", "Food"}));
        QVERIFY_THROWS_EXCEPTION(TovaroError, services.addRow({8, QDate(2005, 6, 1), QStringLiteral("Food")}));

        RowSet clients = RowSet::fabricate({{QStringLiteral("ClientID"), FieldKind::Integer}, {QStringLiteral("FullName")}});
        clients.addRow({QStringLiteral("7"), QStringLiteral("Zed, Al")});
        clients.addRow({8, QStringLiteral("Ames, Bo")});
        clients.relate(QStringLiteral("chapServices"), services, QStringLiteral("ClientID"), QStringLiteral("ClientID"));
        clients.sort(QStringLiteral("FullName asc"));
        QCOMPARE(column(clients, QStringLiteral("FullName")), (QStringList{"Ames, Bo", "Zed, Al"}));
        QCOMPARE(clients.chapter(0, 0).rowCount(), 0);
        QCOMPARE(column(clients.chapter(1, 0), QStringLiteral("Type")), (QStringList{"Food", "Payment", "Payment", "Food"}));
    }

    // Stored rows are kept as given, with no conversion: a date keeps its stored text (also one
    // with a time of day) and reads back as a date. A row of another width, or one added after a
    // sort, is refused.
    void storedRowsAreKeptAsGiven()
    {
        RowSet days = RowSet::fabricate({{QStringLiteral("Date"), FieldKind::Date}, {QStringLiteral("N"), FieldKind::Integer}});
        days.addStoredRow({QStringLiteral("2011-03-15 10:30:00"), qint64(2)});
        days.addStoredRow({QVariant(), qint64(-1)});
        QCOMPARE(days.storedValue(0, 0), QVariant(QStringLiteral("2011-03-15 10:30:00")));
        QCOMPARE(days.value(0, 0), QVariant(QDateTime(QDate(2011, 3, 15), QTime(10, 30))));
        QCOMPARE(column(days, QStringLiteral("N")), (QStringList{"2", "-1"}));
        QVERIFY(days.storedValue(1, 0).isNull());
        QVERIFY_THROWS_EXCEPTION(TovaroError, days.addStoredRow({qint64(1)}));
        // Cells of one row set copied into another are kept as stored, Null too.
        RowSet copies = RowSet::fabricate({{QStringLiteral("Date"), FieldKind::Date}, {QStringLiteral("N"), FieldKind::Integer}});
        for (int row = 0; row < days.rowCount(); ++row)
            copies.addStoredCells({days.storedCell(row, 0), days.storedCell(row, 1)});
        QCOMPARE(copies.storedValue(0, 0), QVariant(QStringLiteral("2011-03-15 10:30:00")));
        QCOMPARE(column(copies, QStringLiteral("N")), (QStringList{"2", "-1"}));
        QVERIFY(copies.storedValue(1, 0).isNull());
        QVERIFY_THROWS_EXCEPTION(TovaroError, copies.addStoredCells({days.storedCell(0, 0)}));
        days.sort(QStringLiteral("N"));
        QVERIFY_THROWS_EXCEPTION(TovaroError, days.addStoredRow({QVariant(), qint64(3)}));
        QCOMPARE(days.rowCount(), 2);
    }

    // A copy keeps the rows it had; rows added later belong to the row set they were added to.
    void copiesAreIndependent()
    {
        RowSet first = RowSet::fabricate({{QStringLiteral("N"), FieldKind::Integer}});
        first.addRow({1});
        RowSet second = first;
        first.addRow({2});
        second.addRow({3});
        QCOMPARE(column(first, QStringLiteral("N")), (QStringList{"1", "2"}));
        QCOMPARE(column(second, QStringLiteral("N")), (QStringList{"1", "3"}));
    }

    void namesThatAreNotThereThrow()
    {
        RowSet rows = RowSet::fabricate({{QStringLiteral("N"), FieldKind::Integer}});
        rows.addRow({1});
        QVERIFY_THROWS_EXCEPTION(TovaroError, rows.value(0, QStringLiteral("M")));
        QVERIFY_THROWS_EXCEPTION(TovaroError, rows.chapter(0, QStringLiteral("Kids")));
        QVERIFY_THROWS_EXCEPTION(TovaroError, rows.value(1, 0));
        QVERIFY_THROWS_EXCEPTION(TovaroError, rows.addRow({QStringLiteral("Nope")}, {1}));
    }

    // Columns and chapters read on demand come a batch of rows at a time, each row with its own
    // across the batches' bounds; a parent without rows of a chapter it is kept by is dropped.
    void readOnDemandAcrossBatches()
    {
        TestEnvironment env;
        TestDatabase db(env);
        const int people = RowSet::ChapterBatch + 8;
        for (int i = 1; i <= people; ++i)
            db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES (?)"), {QStringLiteral("P%1").arg(i)});
        // Every third client has two visits, entered late first.
        for (int i = 3; i <= people; i += 3)
            for (const char* date : {"2005-06-10", "2005-06-03"})
                db.insert(QStringLiteral("INSERT INTO FoodService (ClientID, FoodServiceDate) VALUES (?, ?)"),
                          {i, QString::fromLatin1(date)});
        const std::optional<RowSet> rows = basDatabase::GetShapedRecordset(
            ShapeCommand::select(QStringLiteral("SELECT ClientID FROM Client ORDER BY ClientID DESC"))
                .fieldsOnDemand("SELECT ClientID, LastName FROM Client WHERE ClientID IN (%1) ORDER BY ClientID",
                                QStringLiteral("ClientID"))
                .relateOnDemand(QStringLiteral("Visits"),
                                "SELECT ClientID, FoodServiceDate FROM FoodService WHERE ClientID IN (%1) "
                                "ORDER BY ClientID, FoodServiceDate",
                                QStringLiteral("ClientID"), QStringLiteral("ClientID"),
                                [](const RowSet& visits) { return visits.rowCount() > 0; }));
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), people);
        QVERIFY(rows->isReadOnDemand(0));
        for (int row = 0; row < people; ++row) {
            const int client = people - row;
            QCOMPARE(rows->value(row, QStringLiteral("LastName")).toString(), QStringLiteral("P%1").arg(client));
            const RowSet visits = rows->chapter(row, QStringLiteral("Visits"));
            QCOMPARE(rows->isKept(row), client % 3 == 0);
            QCOMPARE(column(visits, QStringLiteral("FoodServiceDate")),
                     client % 3 == 0 ? (QStringList{"2005-06-03", "2005-06-10"}) : QStringList());
            QCOMPARE(column(visits, QStringLiteral("ClientID")),
                     client % 3 == 0 ? (QStringList{QString::number(client), QString::number(client)}) : QStringList());
        }
        QCOMPARE(rows->chapterRows(0).rowCount(), 0);
    }

    // A command the database refuses, or one that would write, is reported under the
    // service's name and gives nothing.
    void aFailingCommandIsReported_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("no such table") << "SELECT * FROM Clients";
        QTest::newRow("a write") << "DELETE FROM Client";
        QTest::newRow("two statements") << "SELECT * FROM Client; DELETE FROM Client";
    }
    // A chapter read on demand is prepared with its command, so that a query the database
    // refuses fails the command rather than a page.
    void aChapterReadOnDemandFailsTheCommand()
    {
        TestEnvironment env;
        TestDatabase db(env);
        db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Ann')"));
        basErrorHandler::SetLogFolder(env.folder());
        FakePrompter prompter;
        QVERIFY(!basDatabase::GetShapedRecordset(
            ShapeCommand::select(QStringLiteral("SELECT ClientID FROM Client"))
                .relateOnDemand(QStringLiteral("Visits"), "SELECT * FROM Nowhere WHERE ClientID IN (%1)",
                                QStringLiteral("ClientID"), QStringLiteral("ClientID"))));
        QVERIFY(env.errorLog().contains(QStringLiteral("In module: basDatabase.GetShapedRecordset")));
    }
    void aFailingCommandIsReported()
    {
        QFETCH(QString, sql);
        TestEnvironment env;
        TestDatabase db(env);
        db.insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Ann')"));
        basErrorHandler::SetLogFolder(env.folder());
        FakePrompter prompter;
        QVERIFY(!basDatabase::GetShapedRecordset(ShapeCommand::select(sql)));
        QCOMPARE(prompter.titles(), QStringList{"Application Error"});
        QVERIFY(env.errorLog().contains(QStringLiteral("In module: basDatabase.GetShapedRecordset")));
        QCOMPARE(db.count(QStringLiteral("Client")), 1);
    }
};

QTEST_MAIN(TestRowSet)
#include "tst_rowset.moc"
