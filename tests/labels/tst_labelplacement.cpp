/*
 * Checks the layout of label runs and the text on a label without a printer or a database. place()
 * takes a sheet's measures, the records, the number of copies and a start position, and returns
 * sheets of labels with their row, column, corner and lines. people() makes short records for it
 * and placed() turns the result into readable text, so a whole run compares in one step.
 * addressLines() is tested apart from it, on how a person's fields are fitted into four lines.
 */
#include "LabelPlacement.h"
#include "core/TovaroError.h"

#include <QTest>

using namespace LabelPlacement;

namespace {

// Three across and ten down, the usual address sheet.
const Sheet threeByTen{0.5f, 0.1875f, 1.0f, 2.75f, 3, 10};

// Names run A, B, C and so on, so an expected label shows which record it came from. They stay
// capital letters for up to 26 records.
std::vector<LabelLines> people(int count)
{
    std::vector<LabelLines> records;
    for (int index = 0; index < count; ++index)
        records.push_back({QString(QChar('A' + index)), "street", "city", "zip"});
    return records;
}

// Each sheet as "name row.column" per label, in the order placed.
QList<QStringList> placed(const std::vector<PlacedSheet>& sheets)
{
    // The outer list keeps one entry per sheet, so a blank extra sheet would show as an empty list
    // and fail the comparison.
    QList<QStringList> result;
    for (const PlacedSheet& sheet : sheets) {
        QStringList labels;
        for (const PlacedLabel& label : sheet)
            labels << QStringLiteral("%1 %2.%3").arg(label.lines[0]).arg(label.row).arg(label.column);
        result << labels;
    }
    return result;
}

} // namespace

// Where the labels of a run go: copies of each record in turn on consecutive positions,
// across then down, from the start position, sheet after sheet.
class TestLabelPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void positionsOfARun_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<QStringList>>("sheets");
        // Positions count from 1. Label 5 on three across is row (5 - 1) / 3 + 1 = 2 and column (5
        // - 1) % 3 + 1 = 2; the 3 x 2 = 6 labels then fill positions 5 to 10.
        QTest::newRow("3 x 10 from label 5, 2 copies")
            << 3 << 10 << 3 << 2 << 5
            << QList<QStringList>{{"A 2.2", "A 2.3", "B 3.1", "B 3.2", "C 3.3", "C 4.1"}};
        QTest::newRow("the current record three times")
            << 3 << 10 << 1 << 3 << 1 << QList<QStringList>{{"A 1.1", "A 1.2", "A 1.3"}};
        QTest::newRow("ending mid-row") << 3 << 2 << 4 << 1 << 1
                                        << QList<QStringList>{{"A 1.1", "B 1.2", "C 1.3", "D 2.1"}};
        // 3 records x 2 copies fill the six positions exactly. A new sheet may be begun only when
        // another label needs it.
        QTest::newRow("ending at the sheet's end, no blank sheet")
            << 3 << 2 << 3 << 2 << 1 << QList<QStringList>{{"A 1.1", "A 1.2", "B 1.3", "B 2.1", "C 2.2", "C 2.3"}};
        // The first copy takes position 2, the last on the sheet. The start applies to the first
        // sheet alone, so the other two copies begin at 1.1 on the next.
        QTest::newRow("copies across a sheet's end")
            << 2 << 1 << 1 << 3 << 2 << QList<QStringList>{{"A 1.2"}, {"A 1.1", "A 1.2"}};
        // The sheet holds six labels, so position 8 is 8 - 6 = 2, and no empty sheet is put before
        // it.
        QTest::newRow("a start beyond the first sheet")
            << 3 << 2 << 1 << 1 << 8 << QList<QStringList>{{"A 1.2"}};
        QTest::newRow("one label a sheet") << 1 << 1 << 2 << 1 << 1 << QList<QStringList>{{"A 1.1"}, {"B 1.1"}};
    }
    void positionsOfARun()
    {
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(int, records);
        QFETCH(int, copies);
        QFETCH(int, start);
        QFETCH(QList<QStringList>, sheets);
        // The inches don't matter here, since placed() looks at rows and columns; false keeps all
        // four lines.
        const Sheet sheet{0.5f, 0.25f, 1.0f, 2.75f, across, down};
        QCOMPARE(placed(place(sheet, people(records), copies, start, false)), sheets);
    }

    // A label's corner is the template's margins plus a pitch for each row and column before it.
    void labelsStandAtTheTemplatesInches()
    {
        // Six records from position 5 end at position 10. Its top is 0.5 + 3 x 1.0 = 3.5, and in
        // column 1 its left is just the side margin. These measures are exact in binary, so float
        // values bring no rounding into the comparison.
        const auto sheets = place(threeByTen, people(6), 1, 5, false);
        QCOMPARE(sheets.size(), size_t(1));
        const PlacedLabel& last = sheets[0].back(); // position 10: row 4, column 1
        QCOMPARE(last.row, 4);
        QCOMPARE(last.column, 1);
        QCOMPARE(last.left, 0.1875);
        QCOMPARE(last.top, 3.5);
        // "third" refers to the column: it is the second label placed, two horizontal pitches from
        // the side margin.
        const PlacedLabel& third = sheets[0][1]; // position 6: row 2, column 3
        QCOMPARE(third.left, 0.1875 + 2 * 2.75);
        QCOMPARE(third.top, 1.5);
        QCOMPARE(third.lines, (LabelLines{"B", "street", "city", "zip"}));
    }

    void namesOnlyKeepsTheNameLine()
    {
        const auto sheets = place(threeByTen, people(2), 2, 1, true);
        QCOMPARE(sheets[0].size(), size_t(4));
        // This shows that the other lines are empty but compares the name with itself, so the name
        // needs the check after the loop.
        for (const PlacedLabel& label : sheets[0])
            QCOMPARE(label.lines, (LabelLines{label.lines[0], "", "", ""}));
        // With two copies of each record the order is A, A, B, B, so index 3 is the second copy of
        // B.
        QCOMPARE(sheets[0][3].lines[0], "B");
    }

    // Zero copies, labels across or down, or a start before label 1, would never end or divide
    // by zero: they are refused.
    void refusesZeros_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("start");
        // Each row has one zero among otherwise valid values, so the exception can be put down to
        // that value.
        QTest::newRow("no copies") << 0 << 3 << 10 << 1;
        QTest::newRow("none across") << 1 << 0 << 10 << 1;
        QTest::newRow("none down") << 1 << 3 << 0 << 1;
        QTest::newRow("start 0") << 1 << 3 << 10 << 0;
    }
    void refusesZeros()
    {
        QFETCH(int, copies);
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(int, start);
        const Sheet sheet{0.5f, 0.25f, 1.0f, 2.75f, across, down};
        QVERIFY_THROWS_EXCEPTION(TovaroError, place(sheet, people(1), copies, start, false));
    }

    // The four lines of a person's label.
    void addressLines_data()
    {
        QTest::addColumn<QStringList>("person"); // last, first, middle, address, city, state, zip
        QTest::addColumn<QStringList>("lines");
        auto row = [](const char* tag, QStringList person, QStringList lines) {
            QTest::newRow(tag) << person << lines;
        };
        row("full", {"Adams", "Ann", "B", "12 Elm St\r\nApt 4", "Salem", "OR", "97301"},
            {"Adams, Ann B", "12 Elm St", "Apt 4", "Salem, OR 97301"});
        // The comma goes with the missing last name. A one-line address lets the city move up, and
        // the spare line is left at the end.
        row("no last name", {"", "Ann", "B", "12 Elm St", "Salem", "OR", "97301"},
            {"Ann B", "12 Elm St", "Salem, OR 97301", ""});
        // The blank before the middle initial is there even without one. An empty address still
        // holds the second line, so the city stays on the third.
        row("no middle initial ends in a blank", {"Adams", "Ann", "", "", "Salem", "OR", "97301"},
            {"Adams, Ann ", "", "Salem, OR 97301", ""});
        row("one address line", {"Adams", "Ann", "", "12 Elm St", "Salem", "OR", "97301"},
            {"Adams, Ann ", "12 Elm St", "Salem, OR 97301", ""});
        // Name and city take two of the four lines, which leaves room for two address lines.
        row("three address lines lose the third", {"Adams", "Ann", "", "12 Elm St\r\nApt 4\r\nRear", "Salem", "OR", "1"},
            {"Adams, Ann ", "12 Elm St", "Apt 4", "Salem, OR 1"});
        row("line feeds alone", {"Adams", "Ann", "", "12 Elm St\nApt 4", "Salem", "OR", "1"},
            {"Adams, Ann ", "12 Elm St", "Apt 4", "Salem, OR 1"});
        // The empty second line is dropped and the city moves up, but "Rear" doesn't take its
        // place: lines after the second are not looked at.
        row("empty second line", {"Adams", "Ann", "", "12 Elm St\r\n\r\nRear", "Salem", "OR", "1"},
            {"Adams, Ann ", "12 Elm St", "Salem, OR 1", ""});
        // With city, state and zip all empty nothing is left of their line, not even the comma or
        // blank.
        row("empty city, state and zip: no city line", {"Adams", "Ann", "", "12 Elm St\r\nApt 4", "", "", ""},
            {"Adams, Ann ", "12 Elm St", "Apt 4", ""});
        row("no address at all: the name alone", {"Adams", "Ann", "", "", "", "", ""}, {"Adams, Ann ", "", "", ""});
        // The comma stands only between a city and a state, and the blank only before a zip that
        // follows something.
        row("no city: no comma", {"Adams", "Ann", "", "12 Elm St", "", "OR", "97301"},
            {"Adams, Ann ", "12 Elm St", "OR 97301", ""});
        row("no state: no comma", {"Adams", "Ann", "", "12 Elm St", "Salem", "", "97301"},
            {"Adams, Ann ", "12 Elm St", "Salem 97301", ""});
        row("no zip: no blank after the state", {"Adams", "Ann", "", "12 Elm St", "Salem", "OR", ""},
            {"Adams, Ann ", "12 Elm St", "Salem, OR", ""});
    }
    void addressLines()
    {
        QFETCH(QStringList, person);
        QFETCH(QStringList, lines);
        // The arguments are taken by position, so each person must list all seven fields in the
        // order given at the "person" column, empty ones included.
        const LabelLines made = LabelPlacement::addressLines(person[0], person[1], person[2], person[3], person[4],
                                                             person[5], person[6]);
        // Copied to a QStringList to match the expected type; the comparison then covers the
        // number of lines as well, so unused lines must be present as empty strings.
        QCOMPARE(QStringList(made.begin(), made.end()), lines);
    }
};

QTEST_MAIN(TestLabelPlacement)
#include "tst_labelplacement.moc"
