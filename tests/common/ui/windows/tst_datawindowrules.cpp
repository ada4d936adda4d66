/*
 * Checks how the main window's buttons and search bar, the open-window count and the current data
 * window change as windows of each Kind load, activate and unload. The table-driven tests switch
 * everything on first, call one rule, then compare what is still enabled with the expected list.
 * The count and the current window are globals in basTovaro, so they carry over from one test to
 * the next unless they are reset.
 */
#include "ui/windows/DataWindowRules.h"
#include "ui/windows/basTovaroGlobals.h"

#include "FakeMainWindow.h"

#include <QTest>

using DataWindowRules::Kind;

// Lets a Kind travel in a QVariant, which addColumn<Kind>() and QFETCH rely on.
Q_DECLARE_METATYPE(Kind)

class TestDataWindowRules : public QObject {
    Q_OBJECT

    static const QStringList& allButtons()
    {
        // The order matters: the lists built from this one are compared with enabledButtons() as
        // ordered lists.
        static const QStringList all = {
            QStringLiteral("Open"),   QStringLiteral("New"),    QStringLiteral("Save"),
            QStringLiteral("Delete"), QStringLiteral("Filter"), QStringLiteral("Sort Ascending"),
            QStringLiteral("Sort Descending"), QStringLiteral("Create Alert")};
        return all;
    }

    // Every button and the search bar on, so that what a rule leaves alone stays visible.
    static void switchEverythingOn(FakeMainWindow& main)
    {
        for (const QString& key : allButtons())
            main.buttons[key] = true;
        main.searchBar = true;
    }

    // Keeps the remaining names in allButtons() order. A name that is not in the list removes
    // nothing.
    static QStringList without(const QStringList& removed)
    {
        QStringList keys = allButtons();
        for (const QString& key : removed)
            keys.removeAll(key);
        return keys;
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init() before each test function and each data row, so unload() can count
        // on reaching exactly 2 after two loads.
        basTovaro::gintOpenFormCount = 0;
        basTovaro::gfrmActiveForm = nullptr;
    }

    void activation_data()
    {
        // The first three columns are the input to Activated(), the last three the expected
        // outcome. Each row must stream its values in this order and with these types.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("dataChanged");
        QTest::addColumn<bool>("deleteAllowed");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("searchBar");
        QTest::addColumn<bool>("becomesCurrent");

        const QStringList sorts = {"Sort Ascending", "Sort Descending"};
        // Unsaved edits keep Save, and a record that may not be deleted loses Delete. Open, New,
        // Save, Filter and Create Alert remain.
        QTest::newRow("details editor, unsaved edits")
            << Kind::DetailsEditor << true << false << without(sorts + QStringList{"Delete"})
            << true << true;
        QTest::newRow("details editor, a record to delete")
            << Kind::DetailsEditor << false << true << without(sorts + QStringList{"Save"})
            << true << true;
        // Both flags are true here, so Save goes off because of the kind and not for want of
        // changes. The next two rows use the same flags to show which buttons their kinds rule
        // out.
        QTest::newRow("summary never saves") << Kind::ClientSummary << true << true
                                             << without(sorts + QStringList{"Save"}) << true << true;
        QTest::newRow("table view") << Kind::TableView << true << true
                                    << without(sorts + QStringList{"Save", "Delete"}) << true
                                    << true;
        QTest::newRow("quick entry") << Kind::QuickEntry << true << true
                                     << without(sorts + QStringList{"Delete"}) << true << true;
        // Nothing has changed, yet Save stays on, unlike in a details editor. Filter, both sorts,
        // Create Alert and the search bar go off.
        QTest::newRow("row editor leaves Save") << Kind::RowEditor << false << true
                                                << QStringList{"Open", "New", "Save", "Delete"}
                                                << false << false;
        QTest::newRow("row editor, new row")
            << Kind::RowEditor << false << false << QStringList{"Open", "New", "Save"} << false
            << false;
        // Delete goes off although deleteAllowed is true, and New goes with it.
        QTest::newRow("lookup editor") << Kind::LookupEditor << false << true
                                       << QStringList{"Open", "Save"} << false << false;
    }

    void activation()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, dataChanged);
        QFETCH(bool, deleteAllowed);
        QFETCH(QStringList, enabled);
        QFETCH(bool, searchBar);
        QFETCH(bool, becomesCurrent);
        FakeMainWindow main;
        switchEverythingOn(main);
        QWidget previous;
        // Starting from another current window shows that a kind which does not become current
        // leaves the old one in place instead of clearing it.
        basTovaro::gfrmActiveForm = &previous;
        QWidget window;

        DataWindowRules::Activated(&window, kind, dataChanged, deleteAllowed);

        QCOMPARE(main.enabledButtons(), enabled);
        QCOMPARE(main.searchBar, searchBar);
        QCOMPARE(basTovaro::gfrmActiveForm.data(), becomesCurrent ? &window : &previous);
    }

    void unload_data()
    {
        // othersOpen is what remains enabled when one of two windows unloads, lastOne what remains
        // when the second follows.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("othersOpen");
        QTest::addColumn<QStringList>("lastOne");
        QTest::addColumn<bool>("searchBarWhenLast");

        const QStringList sorts = {"Sort Ascending", "Sort Descending"};
        QTest::newRow("details editor") << Kind::DetailsEditor << allButtons()
                                        << QStringList{"Open"} << false;
        QTest::newRow("summary") << Kind::ClientSummary << allButtons()
                                 << QStringList{"Open", "Save"} << false;
        // Table view and quick entry switch the sort buttons off even while another window is
        // open; the other kinds leave all buttons alone until the last one goes.
        QTest::newRow("table view") << Kind::TableView << without(sorts)
                                    << QStringList{"Open", "Save"} << false;
        QTest::newRow("quick entry") << Kind::QuickEntry << without(sorts)
                                     << QStringList{"Open", "Save"} << false;
        QTest::newRow("row editor switches nothing")
            << Kind::RowEditor << allButtons() << allButtons() << true;
        QTest::newRow("lookup editor keeps Save and Create Alert")
            << Kind::LookupEditor << allButtons() << QStringList{"Open", "Save", "Create Alert"}
            << false;
    }

    void unload()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, othersOpen);
        QFETCH(QStringList, lastOne);
        QFETCH(bool, searchBarWhenLast);
        FakeMainWindow main;
        // Two loads, so that the first Unloaded() leaves one window open and the second leaves
        // none.
        DataWindowRules::Loaded();
        DataWindowRules::Loaded();
        QCOMPARE(basTovaro::gintOpenFormCount, 2);

        switchEverythingOn(main);
        DataWindowRules::Unloaded(kind);
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        QCOMPARE(main.enabledButtons(), othersOpen);
        QVERIFY(main.searchBar);

        // Everything goes on again so that the next comparison shows the effect of the last unload
        // alone.
        switchEverythingOn(main);
        DataWindowRules::Unloaded(kind);
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
        QCOMPARE(main.enabledButtons(), lastOne);
        QCOMPARE(main.searchBar, searchBarWhenLast);
    }

    void currentDataWindow()
    {
        FakeMainWindow main;
        // On the heap because the test deletes it while the global still points to it.
        auto* grid = new QWidget;
        QWidget details;
        QWidget rowEditor;
        DataWindowRules::Activated(grid, Kind::TableView, false, false);
        DataWindowRules::Activated(&rowEditor, Kind::RowEditor, false, false);
        QCOMPARE(basTovaro::gfrmActiveForm.data(), grid);

        // A closed window is never reached through it.
        delete grid;
        QVERIFY(basTovaro::gfrmActiveForm.isNull());

        // A view that unloads clears it, whichever view was current; a row editor does not.
        DataWindowRules::Activated(&details, Kind::DetailsEditor, false, false);
        DataWindowRules::Unloaded(Kind::RowEditor);
        QCOMPARE(basTovaro::gfrmActiveForm.data(), &details);
        // Unloaded() receives a kind and no window, so a table view's unload clears the details
        // window too.
        DataWindowRules::Unloaded(Kind::TableView);
        QVERIFY(basTovaro::gfrmActiveForm.isNull());
    }
};

QTEST_MAIN(TestDataWindowRules)
#include "tst_datawindowrules.moc"
