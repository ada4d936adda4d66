#include "core/ShownText.h"
#include "core/TovaroError.h"
#include "ui/grids/DataGrid.h"

#include "TypeAhead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

// What the grid announced, in order.
class EventLog : public QObject {
public:
    QStringList events;
    bool cancelCommits = false;
    bool swallowEnter = false;

    explicit EventLog(DataGrid& grid)
    {
        connect(&grid, &DataGrid::change, this, [this, &grid] {
            events << QStringLiteral("change %1,%2").arg(grid.currentRow()).arg(grid.currentCol());
        });
        connect(&grid, &DataGrid::rowColChange, this, [this](int row, int col) {
            events << QStringLiteral("rowColChange from %1,%2").arg(row).arg(col);
        });
        connect(&grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) {
            events << QStringLiteral("beforeUpdate");
            cancel = cancelCommits;
        });
        connect(&grid, &DataGrid::afterUpdate, this,
                [this] { events << QStringLiteral("afterUpdate"); });
        connect(&grid, &DataGrid::headClick, this,
                [this](int col) { events << QStringLiteral("headClick %1").arg(col); });
        connect(&grid, &DataGrid::dblClick, this, [this] { events << QStringLiteral("dblClick"); });
        connect(&grid, &DataGrid::keyPress, this, [this](int& ascii) {
            events << QStringLiteral("keyPress %1").arg(ascii);
            if (ascii == 13 && swallowEnter)
                ascii = 0;
        });
    }
};

class TestDataGrid : public QObject {
    Q_OBJECT

    // A shown grid of three columns "A", "B", "C" with the given rows.
    static void setUp(DataGrid& grid, const QStringList& rows, bool addRow = false)
    {
        grid.setCols(3);
        const QStringList names{"A", "B", "C"};
        for (int col = 0; col < 3; ++col) {
            grid.setColumnName(col, names.at(col));
            grid.setCaption(col, names.at(col));
        }
        grid.setAllowAddNew(addRow);
        for (const QString& row : rows)
            grid.addItem(row);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // The editor open in the grid, after making sure one is open on the current cell.
    template <typename Editor>
    static Editor* editor(DataGrid& grid)
    {
        grid.editCurrentCell();
        for (Editor* e : grid.viewport()->findChildren<Editor*>()) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }

    static void type(DataGrid& grid, const QString& text)
    {
        auto* line = editor<QLineEdit>(grid);
        QVERIFY(line);
        QTest::keyClicks(line, text);
    }

private Q_SLOTS:
    void rowsFromTabSeparatedText()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc", "d", "e\tf\tg\th"}, true);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.cellText(0, 2), "c");
        QCOMPARE(grid.cellText(1, 1), ""); // missing cells are empty
        QCOMPARE(grid.cellText(2, 2), "g"); // surplus cells dropped
        QCOMPARE(grid.currentRow(), 0); // the first row added is current
        QCOMPARE(grid.columnIndex("b"), 1);
        QCOMPARE(grid.columnIndex("Z"), -1);
        QVERIFY_THROWS_EXCEPTION(TovaroError, grid.cellText(0, 3));
        QVERIFY_THROWS_EXCEPTION(TovaroError, grid.cellText(4, 0));

        grid.removeAll();
        QCOMPARE(grid.rows(), 0);
        QCOMPARE(grid.currentRow(), 0);
        QVERIFY(grid.isAddRow());
    }

    void typingChangesTheCellAndLeavingTheRowCommitsIt()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc", "d\te\tf"});
        grid.setCurrentCell(0, 1);
        EventLog log(grid);

        type(grid, "xy"); // the opened editor selects the text: typing replaces it
        QCOMPARE(grid.cellText(0, 1), "xy");
        QVERIFY(grid.rowChanged());
        QVERIFY(grid.colChanged(1));
        QVERIFY(!grid.colChanged(0));

        grid.setCurrentCell(1, 1);
        QCOMPARE(log.events, QStringList({"keyPress 120", "change 0,1", "keyPress 121", "change 0,1", "beforeUpdate", "afterUpdate",
                                          "rowColChange from 0,1"}));
        QVERIFY(!grid.rowChanged());
        QCOMPARE(grid.cellText(0, 1), "xy");
    }

    void cancelledCommitKeepsTheRowAndItsEdits()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc", "d\te\tf"});
        grid.setCurrentCell(0, 0);
        EventLog log(grid);
        log.cancelCommits = true;

        type(grid, "1");
        grid.setCurrentCell(1, 0);
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(grid.cellText(0, 0), "1");
        QVERIFY(!grid.commitRow());
        QCOMPARE(log.events, QStringList({"keyPress 49", "change 0,0", "beforeUpdate", "beforeUpdate"}));

        grid.cancelRow();
        QCOMPARE(grid.cellText(0, 0), "a");
        QVERIFY(!grid.rowChanged());
        grid.setCurrentCell(1, 0); // nothing to commit now
        QCOMPARE(grid.currentRow(), 1);
    }

    // While a commit runs, the row being committed is the current one, also when the user is
    // leaving it for another row; the move completes after an accepted commit.
    void commitSeesTheRowBeingLeft()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc", "d\te\tf"}, true);
        grid.setCurrentCell(0, 1);
        QStringList seen;
        connect(&grid, &DataGrid::beforeUpdate, &grid, [&](bool&) {
            seen << QStringLiteral("%1 %2 %3 %4").arg(grid.currentRow()).arg(grid.text(1)).arg(grid.colChanged(1)).arg(grid.isAddRow());
        });
        type(grid, "x");
        grid.setCurrentCell(1, 2);
        grid.setCurrentCell(2, 0);
        type(grid, "new");
        grid.setCurrentCell(0, 0);

        QCOMPARE(seen, (QStringList{"0 x 1 0", "2  0 1"}));
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(grid.rows(), 3);
    }

    // Rows given by a source show its texts; a row written or edited keeps its own, and a
    // cancelled edit shows the source's texts again.
    void rowsFromASource()
    {
        DataGrid grid;
        setUp(grid, {"old"}, true);
        int asked = 0;
        grid.setRowSource(100000, [&](int row, int col, qsizetype) {
            ++asked;
            return QStringLiteral("%1.%2").arg(row).arg(col);
        });
        QCOMPARE(grid.rows(), 100000);
        QVERIFY(asked < 1000); // only what is shown or read
        QCOMPARE(grid.cellText(99999, 2), "99999.2");
        QCOMPARE(grid.currentRow(), 0);

        grid.setCellText(5, 1, "written");
        QCOMPARE(grid.cellText(5, 1), "written");
        QCOMPARE(grid.cellText(5, 2), "5.2");
        grid.setCurrentCell(7, 1);
        type(grid, "typed");
        QVERIFY(grid.colChanged(1));
        QCOMPARE(grid.cellText(7, 0), "7.0");
        grid.cancelRow();
        QCOMPARE(grid.cellText(7, 1), "7.1");

        grid.removeAll();
        QCOMPARE(grid.rows(), 0);
        QCOMPARE(grid.cellText(0, 1), "");
    }

    void addRowBecomesADataRowOnlyThroughTheUsersEdit()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc"}, true);

        // Written by the program alone: dropped when the row is left.
        grid.setCurrentCell(1, 0);
        QVERIFY(grid.isAddRow());
        grid.setText(0, "AND");
        grid.setCurrentCell(0, 0);
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.cellText(1, 0), "");

        // Edited by the user: a new row at once, with a fresh add row after it; committed
        // when left.
        grid.setCurrentCell(1, 1);
        grid.setText(0, "AND");
        type(grid, "new");
        QCOMPARE(grid.rows(), 2);
        QVERIFY(grid.isAddRow());
        QCOMPARE(grid.cellText(2, 0), "");
        grid.setCurrentCell(2, 1);
        QVERIFY(!grid.rowChanged());
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.cellText(1, 0), "AND");
        QCOMPARE(grid.cellText(1, 1), "new");
        QVERIFY(grid.isAddRow());

        // Cancelled: the new row is the empty add row again.
        type(grid, "zz");
        QCOMPARE(grid.rows(), 3);
        grid.cancelRow();
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.currentRow(), 2);
        QVERIFY(grid.isAddRow());
        QCOMPARE(grid.cellText(2, 1), "");
        QCOMPARE(grid.model()->rowCount(), 3);
    }

    void dropDownChoiceGivesTextAndItemData()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc"});
        grid.setStyle(2, DataGrid::Style::DropDown);
        grid.addListItem(2, "Red", 10);
        QCOMPARE(grid.addListItem(2, "Green", 20), 1);
        grid.setCurrentCell(0, 2);
        EventLog log(grid);

        grid.dropDown();
        auto* combo = editor<QComboBox>(grid);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QVERIFY(combo->isEditable());
        combo->hidePopup();
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(grid.cellText(0, 2), "Green");
        QCOMPARE(grid.listIndex(2), 1);
        QCOMPARE(grid.listItemData(2, grid.listIndex(2)), 20);
        QCOMPARE(log.events, QStringList({"change 0,2"}));
        QVERIFY(!combo->isVisible()); // the choice ended the edit
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Typed text replaces the entry shown and takes the entry it matches, or none.
        auto* typed = editor<QComboBox>(grid);
        QVERIFY(typed);
        QTest::keyClicks(typed->lineEdit(), "x");
        QCOMPARE(grid.cellText(0, 2), "x");
        QCOMPARE(grid.listIndex(2), -1);

        // Locked: a choice from the list only.
        grid.cancelRow();
        grid.setLocked(2, true);
        grid.setCurrentCell(0, 1);
        grid.setCurrentCell(0, 2);
        auto* locked = editor<QComboBox>(grid);
        QVERIFY(locked);
        QVERIFY(!locked->isEditable());
    }

    // Tab leaves a list cell with the entry chosen in it with the keys (its editor opened by a
    // click), or the text typed into it (completed to the entry it begins), as the cell's text.
    void tabLeavesAListCellWithItsChoice_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("chosen with Down") << false << "Down" << "Green";
        QTest::newRow("chosen with Down, no typing") << true << "Down" << "Green";
        QTest::newRow("typed, completed") << false << "Gr" << "Green";
        QTest::newRow("typed, no entry") << false << "Blue" << "Blue";
        QTest::newRow("typed, no typing") << true << "G" << "Green";
    }
    void tabLeavesAListCellWithItsChoice()
    {
        QFETCH(bool, locked);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        DataGrid grid;
        setUp(grid, {"a\tRed\tc"});
        grid.setStyle(1, DataGrid::Style::DropDown);
        grid.setLocked(1, locked);
        grid.addListItem(1, "Red", 10);
        grid.addListItem(1, "Green", 20);
        QApplication::setActiveWindow(&grid);
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setCurrentCell(0, 1);
        grid.setFocus();
        if (keys == "Down")
            grid.editCurrentCell();

        TypeAhead::type(keys + " Tab");

        QCOMPARE(grid.cellText(0, 1), text);
        QCOMPARE(grid.currentCol(), 2);
    }

    // A list dropped down from a narrow column is as wide as its widest entry needs, also when
    // it is long enough to scroll.
    void aDroppedDownListShowsItsEntriesWhole()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc"});
        grid.setStyle(1, DataGrid::Style::DropDown);
        grid.setColWidth(1, 900);
        for (int i = 0; i < 20; ++i)
            grid.addListItem(1, i == 7 ? "is not greater than or equal to" : QStringLiteral("entry %1").arg(i));
        grid.setCurrentCell(0, 1);

        grid.dropDown();
        auto* combo = editor<QComboBox>(grid);
        QVERIFY(combo);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(list->sizeHintForColumn(0))));
        combo->hidePopup();
    }

    void lockedTextColumnTakesNoEdit()
    {
        DataGrid grid;
        setUp(grid, {"1\tb\tc"});
        grid.setLocked(0, true);
        grid.setCurrentCell(0, 0);
        QVERIFY(!editor<QLineEdit>(grid));
        QTest::keyClicks(grid.viewport(), "9");
        QCOMPARE(grid.cellText(0, 0), "1");
    }

    void maskAndLengthShapeWhatIsTyped()
    {
        DataGrid grid;
        setUp(grid, {"\t\t"});
        grid.setMaxLength(0, 2);
        grid.setInputMask(1, "999-99-9999");
        grid.setCurrentCell(0, 0);
        type(grid, "abc");
        QCOMPARE(grid.cellText(0, 0), "ab");
        grid.setCurrentCell(0, 1);
        type(grid, "123456789");
        QCOMPARE(grid.cellText(0, 1), "123-45-6789");
    }

    void currencyColumnsShowDollars_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount") << "1234.5" << "$1,234.50";
        QTest::newRow("whole") << "7" << "$7.00";
        QTest::newRow("negative") << "-3.45" << "-$3.45";
        QTest::newRow("a fraction of a cent") << "12.345" << "$12.345";
        QTest::newRow("a negative fraction of a cent") << "-0.004" << "-$0.004";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "abc" << "abc";
        QTest::newRow("an exponent, shown as typed") << "1e9" << "1e9";
    }

    void currencyColumnsShowDollars()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        DataGrid grid;
        setUp(grid, {"x\t" + cell + "\t" + cell});
        grid.setCurrency(1, true);
        const QModelIndex index = grid.model()->index(0, 1);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(index.data(Qt::EditRole).toString(), cell);
        QCOMPARE(grid.cellText(0, 1), cell);
        QCOMPARE(grid.model()->index(0, 2).data().toString(), cell);
    }

    // A long cell is shown by its start and a mark that it goes on; its text stays whole.
    void aLongCellIsShownByItsStart()
    {
        const QString cell(1'000'000, QLatin1Char('x'));
        DataGrid grid;
        setUp(grid, {"x\t" + cell + "\t" + cell});
        grid.setCurrency(2, true);
        for (int col : {1, 2}) {
            const QModelIndex index = grid.model()->index(0, col);
            QVERIFY(index.data(Qt::DisplayRole).toString() == QString(ShownText::MaxLength - 1, 'x') + QChar(0x2026));
            QVERIFY(index.data(Qt::EditRole).toString() == cell);
            QVERIFY(grid.cellText(0, col) == cell);
        }
        grid.show();
        QVERIFY(!grid.grab().isNull());
    }

    // A source's long value is read only as far as a cell shows it, and whole where the
    // program reads or edits it.
    void aSourceIsAskedForWhatACellShows()
    {
        DataGrid grid;
        setUp(grid, {"old"});
        QList<qsizetype> asked;
        grid.setRowSource(1, [&](int, int, qsizetype shownLength) {
            asked << shownLength;
            return shownLength == WholeCellText ? QStringLiteral("whole") : QStringLiteral("start");
        });
        asked.clear();
        QCOMPARE(grid.model()->index(0, 1).data(Qt::DisplayRole).toString(), "start");
        QCOMPARE(asked, QList<qsizetype>{ShownText::MaxLength});
        QCOMPARE(grid.model()->index(0, 1).data(Qt::EditRole).toString(), "whole");
        QCOMPARE(grid.cellText(0, 1), "whole");
    }

    void keysAreAnnouncedOnceAndCanBeSwallowed()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc", "d\te\tf"});
        grid.setCurrentCell(0, 0);
        EventLog log(grid);

        auto* line = editor<QLineEdit>(grid);
        QVERIFY(line);
        QTest::keyClick(line, Qt::Key_Q);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(log.events, QStringList({"keyPress 113", "change 0,0", "keyPress 13"}));

        log.events.clear();
        log.swallowEnter = true;
        QCoreApplication::processEvents();
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Home);
        QCOMPARE(log.events, QStringList({"keyPress 13"}));
    }

    void escapePutsBackTheCellsText()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc"});
        grid.setCurrentCell(0, 1);
        auto* line = editor<QLineEdit>(grid);
        QVERIFY(line);
        QTest::keyClicks(line, "zz");
        QTest::keyClick(line, Qt::Key_Escape);
        QCOMPARE(grid.cellText(0, 1), "b");
    }

    void headerClicksAndDoubleClicks()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc"});
        EventLog log(grid);
        QHeaderView* header = grid.horizontalHeader();
        const QPoint second(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(log.events, QStringList({"headClick 1"}));

        log.events.clear();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(0, 2)).center());
        QVERIFY(log.events.contains("dblClick"));
    }

    void initColumnPropsOnceAtTheFirstShow()
    {
        DataGrid grid;
        int count = 0;
        connect(&grid, &DataGrid::initColumnProps, &grid, [&] { ++count; });
        setUp(grid, {});
        grid.hide();
        grid.show();
        QCOMPARE(count, 1);
    }

    void aWidgetPlacedOverTheCurrentCell()
    {
        QWidget container;
        container.resize(500, 400);
        auto* grid = new DataGrid(&container);
        grid->setGeometry(20, 30, 400, 300);
        auto* picker = new QDateEdit(&container);
        picker->hide();
        grid->setCols(3);
        grid->setColWidth(0, 1500);
        grid->setColWidth(1, 1500);
        for (int i = 0; i < 3; ++i)
            grid->addItem("a\tb\tc");
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));

        grid->setCurrentCell(1, 2);
        grid->placeOverCurrentCell(picker);
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        QCOMPARE(picker->geometry(),
                 QRect(grid->viewport()->mapTo(&container, cell.topLeft()), cell.size()));
        QVERIFY(picker->isVisible());
        QCOMPARE(grid->colWidth(1), 1500);
    }

    // A host that drops the list down as a cell is entered: entered by a click, the list
    // must still be open once the button is released.
    // A click into a list's cell drops its list down: into another cell, whose list the owner
    // drops down as the cell is entered, and into the current cell again once its list closed.
    void clickIntoACellKeepsTheListItDropsDown()
    {
        DataGrid grid;
        setUp(grid, {"a\tb\tc"});
        grid.setStyle(1, DataGrid::Style::DropDown);
        grid.addListItem(1, "Red", 10);
        grid.addListItem(1, "Green", 20);
        grid.setCurrentCell(0, 0);
        connect(&grid, &DataGrid::rowColChange, &grid, [&] { grid.dropDown(); });
        const QPoint cell = grid.viewport()->mapTo(grid.window(),
            grid.visualRect(grid.model()->index(0, 1)).center());

        QTest::mouseClick(grid.window()->windowHandle(), Qt::LeftButton, {}, cell);
        QCoreApplication::processEvents();
        QCOMPARE(grid.currentCol(), 1);
        auto* combo = editor<QComboBox>(grid);
        QVERIFY(combo);
        QVERIFY(combo->view()->isVisible());

        combo->hidePopup();
        grid.setFocus();
        QTRY_VERIFY(!editor<QComboBox>(grid)->view()->isVisible());
        QTest::keyClick(editor<QComboBox>(grid), Qt::Key_Escape);
        QTRY_VERIFY(grid.viewport()->findChildren<QComboBox*>().isEmpty());
        QTest::mouseClick(grid.window()->windowHandle(), Qt::LeftButton, {}, cell);
        QCoreApplication::processEvents();
        QCOMPARE(grid.currentCol(), 1);
        combo = grid.viewport()->findChild<QComboBox*>();
        QVERIFY(combo);
        QTRY_VERIFY(combo->view()->isVisible());
    }

    // Entries chosen with the keys from lists that drop down as their cells are entered (as in
    // the export's grid) end each edit once: a dropped list is not taken for an editor, whose
    // end, posted with the list's address, came again after its combo box was deleted.
    void keysInDroppedListsEndEachEditOnce()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        DataGrid grid;
        setUp(grid, {"a\t\t", "b\t\t"});
        for (int col : {1, 2}) {
            grid.setStyle(col, DataGrid::Style::DropDown);
            grid.setLocked(col, true);
            for (const char* colour : {"Red", "Green", "Blue"})
                grid.addListItem(col, colour);
        }
        connect(&grid, &DataGrid::rowColChange, &grid, [&] { grid.dropDown(); });
        QApplication::setActiveWindow(&grid);
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        grid.setCurrentCell(0, 1);

        TypeAhead::type(QStringLiteral("End Enter Down Home Enter Up Enter Right End Enter"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        QCOMPARE(grid.cellText(0, 1), "Blue");
        QCOMPARE(grid.cellText(1, 1), "Red");
        QCOMPARE(grid.cellText(0, 2), "Blue");
        QCOMPARE(grid.currentCol(), 2);
    }

    // A click on a button of the window while a cell's list is down closes the list and presses
    // the button (OK is not clicked twice).
    void aButtonClickedWhileAListIsDownIsPressed()
    {
        QWidget window;
        auto* grid = new DataGrid(&window);
        auto* ok = new QPushButton(QStringLiteral("OK"), &window);
        grid->setGeometry(0, 0, 400, 200);
        ok->setGeometry(300, 220, 80, 30);
        grid->setCols(2);
        grid->setStyle(1, DataGrid::Style::DropDown);
        grid->addListItem(1, "Red", 10);
        grid->addItem("a\tb");
        window.resize(420, 260);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        connect(ok, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        grid->setCurrentCell(0, 1);
        grid->dropDown();
        QAbstractItemView* list = editor<QComboBox>(*grid)->view();
        QTRY_VERIFY(list->isVisible());

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, ok->geometry().center());

        QTRY_VERIFY(!list->isVisible());
        QTRY_COMPARE(clicks, 1);
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 1);
    }

    void scrollingSetsTheTopRow()
    {
        DataGrid grid;
        QStringList rows;
        for (int i = 0; i < 60; ++i)
            rows << QString::number(i);
        setUp(grid, rows);
        grid.setFirstRow(10);
        QCOMPARE(grid.firstRow(), 10);
        grid.setCurrentCell(12, 0);
        QCOMPARE(grid.visibleRow(), 2);
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
