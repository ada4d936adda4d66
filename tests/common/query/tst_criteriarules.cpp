/*
 * Checks the rules behind a grid of filter criteria: which tables, fields and conditions a row
 * offers, how its value cell is presented, and what else in the row changes when one cell does.
 * The choices build on each other: the table gives the fields, the field's type gives the
 * conditions, and field and condition together decide the value cell. The tests call the functions
 * of CriteriaRules directly on rows of texts, without a window, and share one clsTableMaster as
 * the dictionary of tables and fields.
 */
#include "core/TovaroError.h"
#include "query/CriteriaRules.h"
#include "query/JetCondition.h"
#include "query/clsTableMaster.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QTest>

using namespace CriteriaRules;

// QFETCH reads the test data back out of variants, so the types used as columns below have to be
// known to Qt's meta-type system. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(CriteriaRow)
Q_DECLARE_METATYPE(CriteriaRules::ValueColumns)
Q_DECLARE_METATYPE(CriteriaRules::ValueCell::Style)

namespace {

// The cells are, in order: AND or OR, table, field, condition, Value 1, Value 2, the key of Value
// 1 and the key of Value 2. A list entry shows its description in cell 4 or 5 and has its key in
// cell 6 or 7. The tests may leave out cells at the end.
CriteriaRow row(const QStringList& cells)
{
    return CriteriaRow::fromCells(cells);
}

} // namespace

class TestCriteriaRules : public QObject {
    Q_OBJECT

    clsTableMaster tm;

private Q_SLOTS:
    void conditionListsByType_data()
    {
        QTest::addColumn<QString>("type");
        // The count covers the whole list while the texts may be only its beginning, so a type
        // whose list starts like one already spelled out needs just a few of them.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("some"); // the first ones, in order

        QTest::newRow("Text") << "Text" << 12
            << QStringList{"is equal to", "is not equal to", "contains", "does not contain",
                           "begins with", "does not begin with", "is between", "is not between",
                           "is like", "is not like", "is empty", "is not empty"};
        QTest::newRow("Memo") << "Memo" << 12 << QStringList{"is equal to", "is not equal to", "contains"};
        QTest::newRow("File") << "File" << 12 << QStringList{"is equal to", "is not equal to", "contains"};
        QTest::newRow("List") << "List" << 4
            << QStringList{"is equal to", "is not equal to", "is empty", "is not empty"};
        QTest::newRow("Date") << "Date" << 16
            << QStringList{"is equal to", "is not equal to", "is less than", "is not less than",
                           "is less than or equal to", "is not less than or equal to",
                           "is greater than", "is not greater than", "is greater than or equal to",
                           "is not greater than or equal to", "is between", "is not between",
                           "is within 'x' days", "is not within 'x' days", "is empty",
                           "is not empty"};
        QTest::newRow("Date/Time") << "Date/Time" << 16 << QStringList{"is equal to"};
        QTest::newRow("Currency") << "Currency" << 14
            << QStringList{"is equal to", "is not equal to", "is less than", "is not less than",
                           "is less than or equal to", "is not less than or equal to",
                           "is greater than", "is not greater than", "is greater than or equal to",
                           "is not greater than or equal to", "is between", "is not between",
                           "is empty", "is not empty"};
        QTest::newRow("Integer") << "Integer" << 20
            << QStringList{"is equal to", "is not equal to", "is less than", "is not less than",
                           "is less than or equal to", "is not less than or equal to",
                           "is greater than", "is not greater than", "is greater than or equal to",
                           "is not greater than or equal to", "contains", "does not contain",
                           "begins with", "does not begin with", "is between", "is not between",
                           "is like", "is not like", "is empty", "is not empty"};
        QTest::newRow("Decimal") << "Decimal" << 20 << QStringList{"is equal to"};
        QTest::newRow("Boolean") << "Boolean" << 2 << QStringList{"is True", "is False"};
        // A type that is not known gives an empty list, not an exception.
        QTest::newRow("unknown") << "Picture" << 0 << QStringList{};
        QTest::newRow("empty") << "" << 0 << QStringList{};
    }

    void conditionListsByType()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        const QStringList list = conditions(type);
        QCOMPARE(list.size(), count);
        QCOMPARE(list.mid(0, some.size()), some);
    }

    // Every phrase offered is one the builder turns into a condition, and together they are
    // the 24 phrases that stored rules may hold. ("Decimal" has the list of "Integer"; no
    // field of the dictionary has that type.)
    void everyOfferedConditionBuilds()
    {
        // The environment is set up before the first condition is built and lasts until the test
        // ends.
        TestEnvironment env;
        const QList<std::pair<QString, QString>> samples{
            {"Text", "a"}, {"Memo", "a"}, {"File", "a"}, {"List", "1"}, {"Date", "01/02/2003"},
            {"Date/Time", "01/02/2003"}, {"Currency", "1.5"}, {"Integer", "1"},
            {"Boolean", ""}};
        QSet<QString> phrases;
        for (const auto& [type, value] : samples) {
            for (const QString& condition : conditions(type)) {
                phrases.insert(condition);
                // The two "within" conditions take a number of days even though the field is a
                // date, so the sample date is replaced by 3.
                const QString days = condition.contains("within") ? QString("3") : value;
                try {
                    // The same text serves as both values, so that the "between" conditions have
                    // their two ends; whether the range makes sense does not matter here.
                    QVERIFY(!JetCondition::text("T.F", type, condition, days, days).isEmpty());
                } catch (const TovaroError& e) {
                    QFAIL(qPrintable(type + " / " + condition + ": " + e.description()));
                }
            }
        }
        // Text gives 12 phrases; Date adds 10, the eight comparisons by size and the two "within";
        // Boolean adds "is True" and "is False": 12 + 10 + 2 = 24. The other types must add none,
        // so a phrase spelled differently for one type raises the count.
        QCOMPARE(phrases.size(), 24);
    }

    void tableListFollowsTheParentTable_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("Client") << "Client"
            << QStringList{"Client", "Family", "Food Service", "Payment History", "Income", "Expenses"};
        QTest::newRow("Volunteer") << "Volunteer" << QStringList{"Volunteer", "Volunteer Service"};
        // Without a parent table both groups are listed, the client's six tables before the
        // volunteer's two.
        QTest::newRow("all") << ""
            << QStringList{"Client", "Family", "Food Service", "Payment History", "Income",
                           "Expenses", "Volunteer", "Volunteer Service"};
    }

    void tableListFollowsTheParentTable()
    {
        QFETCH(QString, parent);
        QFETCH(QStringList, tables);
        QCOMPARE(tableList(tm, parent), tables);
    }

    void fieldAndConditionListsFollowTheRow()
    {
        const QStringList income = fieldList(tm, row({"", "Income", ""}));
        QCOMPARE(income, QStringList({"Income Item ID", "Client ID", "Income Source",
                                      "Income Amount", "Document Name"}));
        // A row with no table yet, or with a name the dictionary does not hold, offers no fields
        // and raises no error.
        QVERIFY(fieldList(tm, row({"", "", ""})).isEmpty());
        QVERIFY(fieldList(tm, row({"", "Nowhere", ""})).isEmpty());

        // Comparing with the list of the expected type checks that the field's type was looked up
        // correctly, without repeating the phrases.
        QCOMPARE(conditionList(tm, row({"", "Volunteer", "Active"})), conditions("Boolean"));
        QCOMPARE(conditionList(tm, row({"", "Payment History", "Amount Paid"})), conditions("Currency"));
        QVERIFY(conditionList(tm, row({"", "Client", ""})).isEmpty());
        QVERIFY(conditionList(tm, row({"", "Client", "No Such Field"})).isEmpty());
    }

    void valueCellByFieldAndCondition_data()
    {
        QTest::addColumn<CriteriaRow>("criteria");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<ValueCell::Style>("style");
        QTest::addColumn<QString>("listTable");
        QTest::addColumn<bool>("picker");

        using S = ValueCell::Style;
        // Without a field the value cell is not prepared at all, even though a condition is
        // already set.
        QTest::newRow("no field") << row({"", "Client", "", "is equal to"}) << false
                                  << S::Unchanged << "" << false;
        QTest::newRow("text") << row({"", "Client", "Last Name", "is equal to"}) << true
                              << S::FreeText << "" << false;
        QTest::newRow("list") << row({"", "Client", "Ethnic Origin", "is equal to"}) << true
                              << S::DropDown << "EthnicOrigin" << false;
        // The drop-down does not wait for a condition. Its list table is not simply the field's
        // display name: "Relationship" gives "Relationships".
        QTest::newRow("list, no condition yet") << row({"", "Family", "Relationship", ""}) << true
                                                << S::DropDown << "Relationships" << false;
        // This condition needs no value, so no drop-down is set up and no list table named, yet
        // the cell counts as prepared, unlike in the row without a field.
        QTest::newRow("list, is empty") << row({"", "Client", "Housing", "is empty"}) << true
                                        << S::Unchanged << "" << false;
        QTest::newRow("list, is not empty") << row({"", "Client", "Housing", "is not empty"}) << true
                                            << S::Unchanged << "" << false;
        QTest::newRow("date") << row({"", "Client", "Birth Date", "is less than"}) << true
                              << S::FreeText << "" << true;
        // The value is a number of days here, so a date field loses its date picker.
        QTest::newRow("date within") << row({"", "Food Service", "Food Service Date",
                                             "is within 'x' days"})
                                     << true << S::FreeText << "" << false;
        QTest::newRow("date not within") << row({"", "Client", "Birth Date",
                                                 "is not within 'x' days"})
                                         << true << S::FreeText << "" << false;
        // A field that is not in the dictionary falls back to free text.
        QTest::newRow("unknown field") << row({"", "Client", "Shoe Size", ""}) << true
                                       << S::FreeText << "" << false;
    }

    void valueCellByFieldAndCondition()
    {
        QFETCH(CriteriaRow, criteria);
        QFETCH(bool, prepared);
        QFETCH(ValueCell::Style, style);
        QFETCH(QString, listTable);
        QFETCH(bool, picker);
        const ValueCell cell = valueCell(tm, criteria);
        QCOMPARE(cell.prepared, prepared);
        QCOMPARE(cell.style, style);
        QCOMPARE(cell.listTable, listTable);
        QCOMPARE(cell.datePicker, picker);
    }

    void aChangedCellKeepsTheRowConsistent_data()
    {
        // The row before already holds the new text in the changed cell, as it does once the user
        // has edited it; the key is that of a chosen list entry, or empty for typed text.
        QTest::addColumn<CriteriaRow>("before");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("value2Shown");
        QTest::addColumn<QString>("chosenKey");
        QTest::addColumn<CriteriaRow>("after");
        QTest::addColumn<ValueColumns>("columns");

        const CriteriaRow full =
            row({"OR", "Client", "Ethnic Origin", "is equal to", "Hispanic", "Other", "2", "5"});
        auto with = [&](int col, const QString& text) {
            CriteriaRow r = full;
            r[col] = text;
            return r;
        };
        using V = ValueColumns;

        QTest::newRow("[Clear row] empties the row")
            << with(0, "[Clear row]") << 0 << true << "" << CriteriaRow() << V::Unchanged;
        QTest::newRow("OR stays") << full << 0 << true << "" << full << V::Unchanged;
        // Only the field depends on the table here: the condition, both values and their keys
        // stay.
        QTest::newRow("new table empties only the field")
            << with(1, "Family") << 1 << true << ""
            << row({"OR", "Family", "", "is equal to", "Hispanic", "Other", "2", "5"}) << V::Unchanged;
        QTest::newRow("new field empties both values when Value 2 shows")
            << with(2, "Housing") << 2 << true << ""
            << row({"OR", "Client", "Housing", "is equal to", "", "", "", ""}) << V::Unchanged;
        // Value 1 and its key go, but "Other" and its key 5 stay, because a Value 2 that is not
        // shown is left alone.
        QTest::newRow("new field leaves a hidden Value 2")
            << with(2, "Housing") << 2 << false << ""
            << row({"OR", "Client", "Housing", "is equal to", "", "Other", "", "5"}) << V::Unchanged;
        // The answer follows from the condition alone: Between is returned whether Value 2 was
        // hidden, as here, or already shown, as in the next row.
        QTest::newRow("between shows Value 2")
            << with(3, "is between") << 3 << false << "" << with(3, "is between") << V::Between;
        QTest::newRow("not between shows Value 2")
            << with(3, "is not between") << 3 << true << "" << with(3, "is not between") << V::Between;
        QTest::newRow("another condition shows Value 1")
            << with(3, "is empty") << 3 << true << "" << with(3, "is empty") << V::Single;
        // The key 7 replaces the 2 of the former entry; were the old key kept, the row would show
        // White and still mean Hispanic.
        QTest::newRow("list entry chosen in Value 1 keeps its key")
            << with(4, "White") << 4 << true << "7"
            << row({"OR", "Client", "Ethnic Origin", "is equal to", "White", "Other", "7", "5"})
            << V::Unchanged;
        QTest::newRow("typed Value 2 empties its key")
            << with(5, "Smith") << 5 << true << "" << row({"OR", "Client", "Ethnic Origin",
                                                             "is equal to", "Hispanic", "Smith", "2", ""})
            << V::Unchanged;
        // An empty first cell becomes AND, while an OR already there is kept.
        QTest::newRow("first change of a row gives AND")
            << row({"", "Client"}) << 1 << false << "" << row({"AND", "Client"}) << V::Unchanged;
    }

    void aChangedCellKeepsTheRowConsistent()
    {
        QFETCH(CriteriaRow, before);
        QFETCH(int, col);
        QFETCH(bool, value2Shown);
        QFETCH(QString, chosenKey);
        QFETCH(CriteriaRow, after);
        QFETCH(ValueColumns, columns);
        // afterChange alters the row it is given and returns which value columns to show, so it
        // works on a copy and both results are compared.
        CriteriaRow changed = before;
        QCOMPARE(afterChange(changed, col, value2Shown, chosenKey), columns);
        QCOMPARE(changed.cells, after.cells);
    }

    void storedRowsShowDisplayNamesAndListDescriptions()
    {
        // Stands in for the lookup of a list entry: it knows one key, 2, and answers with an empty
        // text for anything else. It is asked with the stored field name, not the display name.
        const ListDescription describe = [](const QString& table, const QString& field,
                                            const QString& key) {
            return table == "Client" && field == "EthnicOriginID" && key == "2" ? QString("Hispanic")
                                                                                : QString();
        };
        // A stored row has six cells and holds the key as its value. The 2 moves from cell 4 to
        // cell 6, and its description takes its place.
        QCOMPARE(fromStored(tm, {"AND", "Client", "EthnicOriginID", "is not equal to", "2", ""},
                            describe).cells,
                 row({"AND", "Client", "Ethnic Origin", "is not equal to", "Hispanic", "", "2", ""}).cells);
        // A key no longer in the list shows no description and keeps the key.
        QCOMPARE(fromStored(tm, {"OR", "Client", "EthnicOriginID", "is equal to", "99", ""},
                            describe).cells,
                 row({"OR", "Client", "Ethnic Origin", "is equal to", "", "", "99", ""}).cells);
        // A date is no list entry: both values stay where they are and no keys are set, although
        // the lookup would have answered with an empty text.
        QCOMPARE(fromStored(tm, {"OR", "Family", "BirthDate", "is between", "01/01/1950", "12/31/1960"},
                            describe).cells,
                 row({"OR", "Family", "Birth Date", "is between", "01/01/1950", "12/31/1960"}).cells);
    }
};

QTEST_GUILESS_MAIN(TestCriteriaRules)
#include "tst_criteriarules.moc"
