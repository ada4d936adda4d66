/*
 * Runs the shared grid routines and FlexGrid's own sorting and keyboard handling on real grids,
 * then compares the cells, row data, widths and highlight that result. Tests that need records
 * call fill(), and their data functions run them twice, so a grid written cell by cell and one
 * shown from a query must behave alike. A FakePrompter collects the message boxes, so a success is
 * an empty list and an expected failure is one message naming the routine. The database is created
 * in initTestCase with the same keys and texts that fill() writes by hand.
 */
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include "FakePrompter.h"
#include "GridTexts.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/basErrorHandler.h"

#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace basTovaro;

// Qt Test runs the private slots as tests and calls a slot named with the suffix _data first to
// supply the rows. The functions above the slots are helpers that it does not run by itself.
class TestGridRoutines : public QObject {
    Q_OBJECT

    // A formatted grid holding records 11, 12 and 13 of two shown columns ("name 1",
    // "town 1", ...), written cell by cell or shown from a query, whose texts are made only
    // when asked for.
    static void fillings()
    {
        // fill() fetches this column by name, so a test that calls fill() needs a data function
        // that calls fillings().
        QTest::addColumn<bool>("fromQuery");
        QTest::newRow("written") << false;
        QTest::newRow("from a query") << true;
    }
    void fill(FlexGrid& grid)
    {
        QFETCH(bool, fromQuery);
        // The tag has to be set before FormatDataGrid reads it. Its two entries become columns 1
        // and 2, since column 0 is kept for the row marker.
        grid.setProperty("tag", QStringLiteral("Name,1000|Town,2000"));
        FormatDataGrid(&grid);
        if (fromQuery) {
            // ClientID is not shown: it becomes the row data, while LastName and City fill columns
            // 1 and 2.
            PopulateDataGrid(&grid, QStringLiteral("SELECT ClientID, LastName, City FROM Client ORDER BY ClientID"));
            return;
        }
        // Row 0 is the header, so three records need four rows.
        grid.setRows(4);
        for (int r = 1; r <= 3; ++r) {
            grid.setRowData(r, 10 + r);
            grid.setTextMatrix(r, 1, QStringLiteral("name %1").arg(r));
            grid.setTextMatrix(r, 2, QStringLiteral("town %1").arg(r));
        }
    }

    // Declared before m_db because the database is built on it; members are destroyed in reverse
    // order, so it also outlives the database.
    TestEnvironment m_env;
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        basErrorHandler::SetLogFolder(m_env.folder());
        m_db = std::make_unique<TestDatabase>(m_env);
        for (int r = 1; r <= 3; ++r)
            m_db->insert(QStringLiteral("INSERT INTO Client (ClientID, LastName, City) VALUES (?, ?, ?)"),
                         {10 + r, QStringLiteral("name %1").arg(r), QStringLiteral("town %1").arg(r)});
    }

    void cleanupTestCase()
    {
        m_db.reset();
    }

    void headerFromDescription_data()
    {
        // A tag entry is an optional alignment mark, a caption and an optional width after a
        // comma: > is right, ^ is centre, < or no mark is left. The expected lists are one longer
        // than the tag, because a blank column 0 of width 300 comes first.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("alignments");
        QTest::addColumn<QList<int>>("widths"); // -1: fitted to the caption
        const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
        QTest::newRow("marks and widths")
            << ">ID,700|<Last Name,1400|^SSN,1000|Comments,2850"
            << QStringList{"", "ID", "Last Name", "SSN", "Comments"}
            << QList<int>{left, right, left, centre, left} << QList<int>{300, 700, 1400, 1000, 2850};
        // "Name" has no comma and "^Age," has nothing after it; both count as having no width.
        QTest::newRow("caption alone and empty width")
            << "Relationship,1600|Name|^Age," << QStringList{"", "Relationship", "Name", "Age"}
            << QList<int>{left, left, left, centre} << QList<int>{300, 1600, -1, -1};
        // Even an empty description gives one blank column beside column 0, so two columns are
        // expected.
        QTest::newRow("empty description") << "" << QStringList{"", ""} << QList<int>{left, left}
                                           << QList<int>{300, -1};
    }
    void headerFromDescription()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, alignments);
        QFETCH(QList<int>, widths);
        FakePrompter prompts;
        FlexGrid grid;
        // Gives the grid old contents, so that the two rows expected below show that formatting
        // discards them.
        grid.setRows(5);
        grid.setTextMatrix(3, 1, QStringLiteral("old"));
        grid.setProperty("tag", tag);

        FormatDataGrid(&grid);

        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.cols(), captions.size());
        for (int c = 0; c < grid.cols(); ++c) {
            QCOMPARE(grid.textMatrix(0, c), captions[c]);
            QCOMPARE(int(grid.colAlignment(c)), alignments[c]);
            QCOMPARE(grid.textMatrix(1, c), QString());
            // Widths count 15 units to a pixel. A fitted width depends on the font, so it only
            // gets a lower bound below: a caption 40 pixels wide needs at least 600.
            if (widths[c] >= 0)
                QCOMPARE(grid.colWidth(c), widths[c]);
        }
        // A column without a width is as wide as its caption needs.
        for (int c = 1; c < grid.cols(); ++c)
            if (widths[c] < 0)
                QVERIFY(grid.colWidth(c) >= QFontMetrics(grid.font()).horizontalAdvance(captions[c]) * 15);
        // Row data 0 means that the blank row stands for no record.
        QCOMPARE(grid.rowData(1), 0);
        QVERIFY(grid.headerBold());
        QCOMPARE(grid.headerAlignment(), Qt::AlignCenter);
        QCOMPARE(grid.highlight(), FlexGrid::Highlight::Never);
        QVERIFY(grid.redraw());
    }

    void badWidthIsReported_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("error");
        // Text in place of a width ends in error 13. A number too large for a signed 16-bit
        // integer ends in error 6: 40000 is above 32767, while the 1000 before it is accepted.
        QTest::newRow("not a number") << "Name,wide" << "Error Number: \t13\r\n";
        QTest::newRow("beyond 16 bits") << "Name,1000|Town,40000" << "Error Number: \t6\r\n";
    }
    void badWidthIsReported()
    {
        QFETCH(QString, tag);
        QFETCH(QString, error);
        FakePrompter prompts;
        FlexGrid grid;
        grid.setProperty("tag", tag);
        FormatDataGrid(&grid);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.FormatDataGrid")));
        QVERIFY(prompts.messages[0].text.contains(error));
        // Redraw must be on after a failure too, or a bad description would leave the grid without
        // updates.
        QVERIFY(grid.redraw());
    }

    void removingRowsKeepsOneBlankRow_data()
    {
        fillings();
    }
    void removingRowsKeepsOneBlankRow()
    {
        FakePrompter prompts;
        FlexGrid grid;
        fill(grid);
        // The marker is set now to see below that it outlasts the removal of the records.
        MarkGridRow(&grid, 1, true);

        RemoveGridRow(&grid, 2);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(columnTexts(grid, 1), (QStringList{"Name", "name 1", "name 3"}));
        QCOMPARE(grid.rowData(2), 13);

        // Rows move up after a removal: record 13 is now in row 2 and goes here, then record 11 in
        // row 1 goes as the last one.
        RemoveGridRow(&grid, 2);
        RemoveGridRow(&grid, 1);
        // The rows went from 4 to 3 to 2 and stop there. Removing the last record blanks its texts
        // and row data instead of deleting the row, and the marker in column 0 stays.
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.textMatrix(1, 1), QString());
        QCOMPARE(grid.textMatrix(1, 2), QString());
        QCOMPARE(grid.rowData(1), 0);
        QCOMPARE(grid.textMatrix(1, 0), RowMarker);
        QVERIFY(prompts.messages.isEmpty());

        // Only rows 0 and 1 exist now, so this is an error and is reported.
        RemoveGridRow(&grid, 5);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.RemoveGridRow")));
    }

    void markingAndSelectingRows_data()
    {
        fillings();
    }
    void markingAndSelectingRows()
    {
        FakePrompter prompts;
        FlexGrid grid;
        fill(grid);
        SelectRow(&grid, 1);
        int changes = 0;
        // Connected after the first SelectRow, so that only changes caused by the calls below are
        // counted.
        connect(&grid, &FlexGrid::selChange, this, [&changes] { ++changes; });

        MarkGridRow(&grid, 1, false);
        MarkGridRow(&grid, 3, true);
        QCOMPARE(columnTexts(grid, 0), (QStringList{"", "", "", RowMarker}));
        // Marking writes to column 0 alone: the current row stays at 1 and no selection signal is
        // sent, so code listening for selections is not set off.
        QCOMPARE(grid.row(), 1);
        QCOMPARE(changes, 0);
        QCOMPARE(grid.highlight(), FlexGrid::Highlight::Never);

        SelectRow(&grid, 3);
        QCOMPARE(grid.row(), 3);
        QVERIFY(changes > 0);
        QCOMPARE(grid.highlight(), FlexGrid::Highlight::Always);
        const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
        // The selection model leaves out column 0 and the header row. Three grid columns therefore
        // give two selected cells, and grid row 3 is model row 2.
        QCOMPARE(selected.size(), grid.cols() - 1);
        for (const QModelIndex& cell : selected)
            QCOMPARE(cell.row() + 1, 3);

        MarkGridRow(&grid, 9, true); // silently nothing
        QVERIFY(prompts.messages.isEmpty());
        // Unlike marking, selecting a row that does not exist is reported.
        SelectRow(&grid, 9);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(QStringLiteral("basTovaro.SelectRow")));
        QVERIFY(grid.redraw());
    }

    void sortingMovesRowsWithTheirDataAndMarkers_data()
    {
        fillings();
    }
    // The current row stays where it was: a sort does not follow the row it moved.
    void sortingMovesRowsWithTheirDataAndMarkers()
    {
        FakePrompter prompts;
        FlexGrid grid;
        fill(grid);
        MarkGridRow(&grid, 1, true);
        SelectRow(&grid, 1);

        grid.sortRows(2, Qt::DescendingOrder);
        QCOMPARE(columnTexts(grid, 1, 1), (QStringList{"name 3", "name 2", "name 1"}));
        QCOMPARE(columnTexts(grid, 0, 1), (QStringList{"", "", RowMarker}));
        // The keys must travel with the texts, or a row would stand for another record after a
        // sort.
        QCOMPARE((QList<int>{grid.rowData(1), grid.rowData(2), grid.rowData(3)}), (QList<int>{13, 12, 11}));
        QCOMPARE(grid.row(), 1);

        grid.sortRows(1, Qt::AscendingOrder);
        QCOMPARE(columnTexts(grid, 2, 1), (QStringList{"town 1", "town 2", "town 3"}));
        QCOMPARE(grid.rowData(1), 11);
        QVERIFY(prompts.messages.isEmpty());
    }

    void tabLeavesTheGrid_data()
    {
        fillings();
    }
    // Tab and Shift+Tab move to the neighbouring controls from any row, as in every other control
    // of a window; stepping through the cells would hold the keyboard in a long list.
    void tabLeavesTheGrid()
    {
        QWidget window;
        // Qt's default tab order is the order in which the widgets are created, so the grid has to
        // be created between the two buttons.
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* grid = new FlexGrid(&window);
        auto* after = new QPushButton(QStringLiteral("after"), &window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
            layout->addWidget(widget);
        fill(*grid);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in an active window, so the test waits for activation before it
        // sends keys.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Row 2 is in the middle, so a grid that used Tab to step through its cells would have
        // somewhere to go in both directions.
        SelectRow(grid, 2);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(before->hasFocus());
        QCOMPARE(grid->row(), 2);
    }

    // A column of its designed width holds the text it was designed for, whole: the room the
    // grid's style leaves beside a cell's text is taken from the column before the text is cut.
    void designedWidthsHoldTheirTexts()
    {
        FlexGrid grid;
        grid.setProperty("tag", QStringLiteral("^SSN,1000|<City,1100"));
        FormatDataGrid(&grid);
        const QStringList texts{QStringLiteral("888-88-8888"), QStringLiteral("Indianapolis")};
        // Item views keep this margin free on both sides of a cell's text.
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        for (int col = 1; col <= 2; ++col) {
            // The view does not count column 0, hence col - 1. With a column of 73 pixels and a
            // margin of 3, the text has 73 - 1 - 6 = 66 pixels.
            const int room = grid.columnWidth(col - 1) - 1 - 2 * margin; // less the grid line
            QVERIFY2(grid.fontMetrics().horizontalAdvance(texts[col - 1]) <= room, qPrintable(texts[col - 1]));
        }
    }

    void columnsFillTheGridWidth()
    {
        FlexGrid grid;
        grid.setCols(3);
        grid.setColWidth(0, 300);
        grid.setColWidth(1, 1000);
        grid.setColWidth(2, 2000);
        // resize() takes pixels: 6675 / 15 is 445.
        grid.resize(6675 / 15, 100);

        ResizeGridColumns(&grid);
        // The results fit a usable width of 6600, which is 75 less than the grid's. The columns
        // total 3300, so the factor is 2; column 0 counts in the total but keeps its 300.
        QCOMPARE(grid.colWidth(0), 300);
        QCOMPARE(grid.colWidth(1), 2000);
        QCOMPARE(grid.colWidth(2), 4000);

        ResizeGridColumns(&grid); // column 0 is in the total, so the others grow towards the width
        // The total is now 6300 and the factor 6600 / 6300, which turns 2000 into 2095 and 4000
        // into 4190.
        QCOMPARE(grid.colWidth(1), 2095);
        QCOMPARE(grid.colWidth(2), 4190);

        // With all widths at zero the total is zero and gives no factor to scale by; the columns
        // must simply stay as they are.
        for (int c = 0; c < 3; ++c)
            grid.setColWidth(c, 0);
        ResizeGridColumns(&grid);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(grid.colWidth(c), 0);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TestGridRoutines)
#include "tst_gridroutines.moc"
