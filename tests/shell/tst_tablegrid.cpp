/*
 * Works the lookup-table editor frmTableGrid as a user would, with clicks, typed keys and its
 * buttons, and then compares the grid, the messages and the rows stored. Most tests use Editor,
 * which shows the window alone with a faked main window; MainWithDatabase opens it through the
 * Tools menu of the real one. A test inserts its rows, opens a TableSpec, edits, and presses Save,
 * Delete or Cancel; a question needs its answer queued beforehand. The grid carries the state
 * between these steps: column 0 marks the row, column 1 holds the key, and each row's data is 1
 * while it has changes to save. Helpers count rows and columns as the grid does, from the header
 * row and marker column 0, while the model's indexes start at the first cell of data.
 */
#include "MainWindowFixture.h"
#include "frmTableGrid.h"

#include "FakeMainWindow.h"
#include "GridTexts.h"
#include "TestDatabase.h"
#include "TypeAhead.h"
#include "core/Twips.h"
#include "db/Recordset.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// What the editor has to be told to show one table: its title, the table, its key column, and the
// grid's headers. The headers are separated by "|", and each is an alignment mark, a caption and a
// width after a comma. The first one belongs to the key. The grid adds its marker column in front,
// so the four headers of ZipCodes make five columns and the two of Housing make three.
struct TableSpec {
    const char* caption;
    const char* name;
    const char* key;
    const char* headers;
};

const TableSpec Housing = {"Housing", "Housing", "HousingID", "^ID,800|^Housing,5200"};
const TableSpec ZipCodes = {"Zip Codes", "ZipCode", "ZipCodeID",
                            "^ID,800|^Zip Code,1100|<City,3000|^State,1100"};
const TableSpec ExpenseCategories = {"Expense Categories", "ExpenseCategories", "ExpenseCategoryID",
                                     "^ID,800|^Expense Categories,5200"};

// The lookup-table editor on its own, over a fresh database, with the main window faked.
struct Editor {
    // The order of the members matters: db is built in the folder of env, so env has to come
    // first, and since members are destroyed in reverse, the database goes before its folder.
    TestEnvironment env;
    FakePrompter prompter;
    FakeMainWindow main;
    TestDatabase db{env};
    frmTableGrid* window = nullptr;

    Editor() { basErrorHandler::SetLogFolder(env.folder()); }

    // Runs before the members are destroyed, so the window is gone while its database and the
    // faked main window still exist. Cancel leaves without asking about edits, which spares the
    // tests a queued answer. The window pointer is used only if the form is still loaded, as a
    // test may have closed it already.
    ~Editor()
    {
        if (Forms::find(QStringLiteral("frmTableGrid")))
            button("cmdCancel")->click();
        // A widget given to deleteLater() goes only when its event is delivered, and no event loop
        // runs here, so the event is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The count is a global; a test that ended early would otherwise pass its open form on to
        // the next.
        basTovaro::gintOpenFormCount = 0;
    }

    // The properties are set before the window is shown, so that it has its table by the time it
    // appears.
    void open(const TableSpec& table)
    {
        window = static_cast<frmTableGrid*>(WindowCatalog::Get(QStringLiteral("frmTableGrid")));
        window->TableCaption = QString::fromLatin1(table.caption);
        window->TableName = QString::fromLatin1(table.name);
        window->TableKeyName = QString::fromLatin1(table.key);
        window->ColumnHeaders = QString::fromLatin1(table.headers);
        window->show();
    }

    FlexGrid* grid() const { return window->findChild<FlexGrid*>(QStringLiteral("grdData")); }
    QLineEdit* text() const { return window->findChild<QLineEdit*>(QStringLiteral("txtEditBox")); }
    QComboBox* list() const { return window->findChild<QComboBox*>(QStringLiteral("cboEditBox")); }
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }
    QString status() const
    {
        return window->findChild<QStatusBar*>(QStringLiteral("sbrStatusBar"))->currentMessage();
    }

    // The window takes the keyboard, as when the user works in it.
    void activate() const
    {
        window->activateWindow();
        // A failed QVERIFY would return from this helper alone, and the test would go on typing
        // into nothing. qFatal ends the program instead.
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the editor did not become active");
    }

    // Clicks the cell, as the user does to edit it.
    void click(int row, int col)
    {
        // Turns the grid's numbering into the model's, which leaves out the header row and the
        // marker column: click(2, 3) goes to index(1, 2).
        const QModelIndex cell = grid()->model()->index(row - 1, col - 1);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
    }

    // Replaces the cell's text in the text editor and leaves it with the key.
    void edit(int row, int col, const QString& newText, Qt::Key leave = Qt::Key_Return)
    {
        click(row, col);
        // The old text is selected so that typing replaces it. An empty new text would send no
        // keys at all, so the selection is deleted with Backspace. The keys go to the editor
        // widget itself, so the window need not be active.
        text()->selectAll();
        if (newText.isEmpty())
            QTest::keyClick(text(), Qt::Key_Backspace);
        else
            QTest::keyClicks(text(), newText);
        QTest::keyClick(text(), leave);
    }

    void chooseState(int row, const QString& code)
    {
        // State is column 4. Setting the index only changes what the list shows; Enter is what
        // puts the code into the cell. A code that is not in the list gives index -1, which clears
        // the choice.
        click(row, 4);
        list()->setCurrentIndex(list()->findText(code));
        QTest::keyClick(list(), Qt::Key_Return);
    }

    // The texts from row 1 down, without the header but with the new-entry row, so the expected
    // lists end with an extra "" as long as that row is blank.
    QStringList column(int col) const { return columnTexts(*grid(), col, 1); }

    // One number for each row under the header, the new-entry row included: 1 for a row with
    // changes to save, 0 for one without.
    QList<int> changedMarks() const
    {
        QList<int> marks;
        for (int row = 1; row < grid()->rows(); ++row)
            marks << grid()->rowData(row);
        return marks;
    }

    // Reads through the program's own connection; a test that has to see what another program sees
    // opens a second one.
    QStringList stored(const QString& sql) const { return firstColumn(*basDatabase::gadoConnection, sql); }
};

// The real main window with a real database, for the Tools menu.
struct MainWithDatabase : MainWindowFixture {
    // The fixture, as the base, is built first, so its env exists when db needs it. The forms are
    // unloaded in the destructor body, before db is destroyed.
    TestDatabase db{env};
    ~MainWithDatabase() { basFormControl::UnloadAllForms(); }
};

const QString InUseMessage = QStringLiteral(
    "This item is currently in use in the database.\n"
    "You must change all references to this item before it can be deleted.");

} // namespace

class TestTableGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheTableFollowedByTheNewEntryRow()
    {
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', NULL)");
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('67890', 'Shelbyville', 'IL')");
        e.open(ZipCodes);

        QCOMPARE(e.window->windowTitle(), QStringLiteral("Zip Codes"));
        // Four rows are the header, the two records and the new-entry row; five columns are the
        // marker and the four headers.
        QCOMPARE(e.grid()->rows(), 4);
        QCOMPARE(e.grid()->cols(), 5);
        QCOMPARE(e.grid()->textMatrix(0, 2), QStringLiteral("Zip Code"));
        QCOMPARE(e.column(1), (QStringList{"1", "2", ""}));
        QCOMPARE(e.column(3), (QStringList{"Springfield", "Shelbyville", ""}));
        // The NULL state of the first record is shown as an empty text, not as a word for it.
        QCOMPARE(e.column(4), (QStringList{"", "IL", ""}));
        QCOMPARE(e.column(0), (QStringList{"", "", "*"}));
        QCOMPARE(e.changedMarks(), (QList<int>{0, 0, 0}));
        QCOMPARE(e.grid()->colAlignment(1), Qt::AlignHCenter);
        QVERIFY(!e.button("cmdSave")->isEnabled());
        QVERIFY(!e.button("cmdDelete")->isEnabled());
        QCOMPARE(e.list()->count(), 51);
        QVERIFY(e.prompter.messages.isEmpty());
    }

    // The editor opens ready for a new entry, also when another table is chosen while it is
    // open: the first keys typed go into the new-entry row's first text.
    void theFirstKeysGoToTheNewEntry()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Own')");
        e.open(Housing);
        e.activate();
        TypeAhead::type("Shelter Enter");
        e.button("cmdSave")->click();
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing ORDER BY HousingID"), (QStringList{"Own", "Shelter"}));

        // The editor is still open from the first table and is neither activated nor clicked
        // again, so choosing a table has to move the keyboard as well.
        e.open(ExpenseCategories);
        TypeAhead::type("Rent Enter");
        e.button("cmdSave")->click();
        QCOMPARE(e.stored("SELECT ExpenseCategoryDescription FROM ExpenseCategories"), QStringList{"Rent"});
        QVERIFY(e.prompter.messages.isEmpty());
    }

    // Zip codes typed from cell to cell with Tab, each state chosen by typing the code into the
    // list: the list keeps the state on Tab, on Enter, or as Save is clicked; Tab or Enter from
    // a whole entry opens the next, and from a state typed before its city goes back to the city.
    // Each row is stored whole, as typed. Save stays on while a row is not saved, also after a
    // save refused for a missing city.
    void aZipCodeRowTypedWithTab_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("stored");
        const QStringList springfield{"01105 Springfield MA"};
        const QStringList bristolAndBoston{"06010 Bristol CT", "02134 Boston MA"};
        QTest::newRow("Tab after the state") << "01105 Tab Springfield Tab MA Tab" << springfield;
        // The keys stop with the list still open on the state, so the click on Save has to take
        // the choice over before it stores the row.
        QTest::newRow("Save after the state") << "01105 Tab Springfield Tab MA" << springfield;
        // The test compares the keys with this very string to add its second part, so the two have
        // to be changed together.
        QTest::newRow("city and state after a refusal") << "01105 Enter" << springfield;
        QTest::newRow("two rows, Tab after each state")
            << "06010 Tab Bristol Tab CT Tab 02134 Tab Boston Tab MA Tab" << bristolAndBoston;
        QTest::newRow("two rows, Enter after each state")
            << "06010 Tab Bristol Tab CT Enter 02134 Tab Boston Tab MA Enter" << bristolAndBoston;
        // The second Tab passes the empty city and CT is typed first. Tab after it then goes back
        // to the city, since the entry is not whole, and Enter after Bristol opens the next row
        // because now it is.
        QTest::newRow("two rows, Enter after each city")
            << "06010 Tab Tab CT Tab Bristol Enter 02134 Tab Tab MA Tab Boston Enter" << bristolAndBoston;
        QTest::newRow("two rows, Enter after each cell")
            << "06010 Enter Bristol Enter CT Enter 02134 Enter Boston Enter MA Enter" << bristolAndBoston;
    }
    void aZipCodeRowTypedWithTab()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, stored);
        Editor e;
        e.open(ZipCodes);
        e.activate();
        TypeAhead::type(keys, 120, {});
        // Checked before the click, since a click on a disabled button does nothing and the
        // failure would show up only later, in the stored rows.
        QVERIFY(e.button("cmdSave")->isEnabled());
        QTest::mouseClick(e.button("cmdSave"), Qt::LeftButton);
        if (keys == "01105 Enter") {
            // The keyboard waits in the first empty cell.
            QCOMPARE(e.prompter.texts(), QStringList{"Fields cannot be empty on new record."});
            QVERIFY(e.button("cmdSave")->isEnabled());
            e.prompter.clear();
            // Typed without a click on any cell: the refused save must have left the keyboard in
            // the city for this to reach it.
            TypeAhead::type("Springfield Tab MA Tab");
            QTest::mouseClick(e.button("cmdSave"), Qt::LeftButton);
        }
        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.stored("SELECT ZipCode || ' ' || City || ' ' || State FROM ZipCode ORDER BY ZipCodeID"), stored);
        QVERIFY(!e.button("cmdSave")->isEnabled());
    }

    // Entries of a list typed one after the other: Enter, or Tab, after an entry opens the next
    // one with the keyboard in it, and Save stores each.
    void entriesOfAListTypedOneAfterTheOther_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Enter after each") << "Shelter Enter Hostel Enter";
        QTest::newRow("Tab after each") << "Shelter Tab Hostel Tab";
        QTest::newRow("Save after the last") << "Shelter Enter Hostel";
    }
    void entriesOfAListTypedOneAfterTheOther()
    {
        QFETCH(QString, keys);
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Own')");
        e.open(Housing);
        e.activate();
        TypeAhead::type(keys, 120, {});
        // Only the first three texts are compared, because whether a blank row follows them
        // depends on whether the last entry was left with a key or is still being typed.
        QCOMPARE(e.column(2).mid(0, 3), (QStringList{"Own", "Shelter", "Hostel"}));
        QTest::mouseClick(e.button("cmdSave"), Qt::LeftButton);
        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing ORDER BY HousingID"),
                 (QStringList{"Own", "Shelter", "Hostel"}));
    }

    // Enter after an entry corrected in place goes on to the new-entry row, where the next entry
    // is typed; a character typed where no cell takes it (the key column) beeps and changes no
    // entry.
    void aCorrectedEntryIsFollowedByANewOne()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Shelter'), ('Hostel')");
        e.open(Housing);
        e.activate();
        e.click(1, 2);
        // End puts the cursor behind the text, so the "s" is added and Shelter becomes Shelters;
        // typed over a selected text it would have replaced the entry.
        QTest::keyClick(e.text(), Qt::Key_End);
        TypeAhead::type("s Enter Tent Enter", 120, {});
        e.click(2, 1);
        TypeAhead::type("Ho");
        // One beep for each of the two characters of "Ho". Tent stands in the third row, so Enter
        // after the correction passed over Hostel and did not stop at it.
        QCOMPARE(e.prompter.beeps, 2);
        QCOMPARE(e.column(2), (QStringList{"Shelters", "Hostel", "Tent", ""}));

        QTest::mouseClick(e.button("cmdSave"), Qt::LeftButton);

        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing ORDER BY HousingID"),
                 (QStringList{"Shelters", "Hostel", "Tent"}));
    }

    void anEmptyTableOffersOnlyTheNewEntryRow()
    {
        Editor e;
        e.open(Housing);
        // The header and the new-entry row, which cannot be deleted while it is blank but can be
        // edited like the others.
        QCOMPARE(e.grid()->rows(), 2);
        QCOMPARE(e.grid()->textMatrix(1, 0), QStringLiteral("*"));
        e.click(1, 2);
        QVERIFY(!e.text()->isHidden());
        QVERIFY(!e.button("cmdDelete")->isEnabled());
    }

    void eachColumnHasItsEditor()
    {
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', 'IL')");
        e.open(ZipCodes);

        // The key is given by the database, so its cell opens neither editor. It still makes the
        // row current, which sets the marker in column 0 and allows Delete.
        e.click(1, 1); // the key
        QVERIFY(e.text()->isHidden() && e.list()->isHidden());
        QCOMPARE(e.grid()->textMatrix(1, 0), basTovaro::RowMarker);
        QVERIFY(e.button("cmdDelete")->isEnabled());

        e.click(1, 2);
        QVERIFY(!e.text()->isHidden());
        QCOMPARE(e.text()->text(), QStringLiteral("12345"));
        QTest::keyClick(e.text(), Qt::Key_Tab);
        QVERIFY(!e.text()->isHidden());
        QCOMPARE(e.text()->text(), QStringLiteral("Springfield"));
        QTest::keyClick(e.text(), Qt::Key_Tab);
        QVERIFY(e.text()->isHidden());
        QVERIFY(!e.list()->isHidden());
        QCOMPARE(e.list()->currentText(), QStringLiteral("IL"));
        // The State column is the last: Tab reopens the same cell.
        QTest::keyClick(e.list(), Qt::Key_Tab);
        QVERIFY(!e.list()->isHidden());
        // currentIndex() counts in the model, where the State column is 3; the 1 added gives the
        // grid's column 4.
        QCOMPARE(e.grid()->currentIndex().column() + 1, 4);
        QVERIFY(e.prompter.messages.isEmpty());
    }

    // The row is a stored one. Only a whole new entry goes on to a next row with Tab; here the
    // text is taken, the row marked as changed, and the editor opened again on the same cell,
    // which is index(0, 1) in the model.
    void tabInTheLastColumnReopensTheSameCell()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.open(Housing);
        e.edit(1, 2, "Flat", Qt::Key_Tab);
        QVERIFY(!e.text()->isHidden());
        QCOMPARE(e.text()->text(), QStringLiteral("Flat"));
        QCOMPARE(e.grid()->currentIndex(), e.grid()->model()->index(0, 1));
        QCOMPARE(e.changedMarks(), (QList<int>{1, 0}));
        QVERIFY(e.button("cmdSave")->isEnabled());
    }

    // Up and Down leave a text, once checked, for the same column of the row above or below;
    // the page keys move no cell.
    void upAndDownMoveToTheNextRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row"); // the grid's row afterwards
        // The edit is made in row 2 of three: Apartment, House and the new-entry row. Up therefore
        // ends in row 1 and Down in row 3, while the page keys leave the editor where it is.
        QTest::newRow("up") << int(Qt::Key_Up) << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << 3;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 2;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 2;
    }

    void upAndDownMoveToTheNextRow()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('House')");
        e.open(Housing);
        e.edit(2, 2, "Cabin", Qt::Key(key));

        QVERIFY(!e.text()->isHidden());
        QCOMPARE(e.grid()->currentIndex(), e.grid()->model()->index(row - 1, 1));
        // After a page key the text is still in the open editor, so Save has to take it from
        // there; in each of the four cases Cabin must be stored.
        e.button("cmdSave")->click();
        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing"), (QStringList{"Apartment", "Cabin"}));
    }

    // The Zip Codes typed and corrected by keyboard alone, at a clerk's pace, as a spreadsheet
    // takes them; then Save. Two entries are stored before: 10001 New York NY, 12345 Schenectady NY.
    void zipCodesByKeyboardAlone_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("stored"); // the rows after the two stored before
        QTest::addColumn<QString>("first");      // the first two rows' cities and states
        const QString asBefore = QStringLiteral("New York NY|Schenectady NY");
        const QStringList amherst{"01001 Amherst MA", "01002 Amherst MA"};
        // Escape drops the whole unfinished entry and not just the city. With the zip code 01040
        // left behind, Save would refuse for a missing city, and the test expects no message.
        QTest::newRow("Esc on a half entry after whole ones")
            << "01001 Tab Amherst Tab MA Tab 01002 Tab Amherst Tab MA Tab 01040 Tab Holy Escape" << amherst << asBefore;
        QTest::newRow("Esc on a half entry in its empty city")
            << "01001 Tab Amherst Tab MA Tab 01002 Tab Amherst Tab MA Enter 01040 Tab Escape" << amherst << asBefore;
        QTest::newRow("Esc on a half entry, then another typed")
            << "01040 Tab Holy Escape 01001 Tab Amherst Tab MA Tab" << QStringList{"01001 Amherst MA"} << asBefore;
        // Shift+Tab goes from the state back to the city and selects its text, so Amherst replaces
        // Amherts without anything being deleted first. The two Tabs then pass the state and
        // finish the entry.
        QTest::newRow("Shift+Tab back and a correction typed over the city")
            << "01001 Tab Amherts Tab MA Shift+Tab Amherst Tab Tab" << QStringList{"01001 Amherst MA"} << asBefore;
        // The keyboard starts in the zip code of row 3. The first Shift+Tab passes over the key
        // column to the state of row 2, the second goes to its city, and Albany replaces
        // Schenectady.
        QTest::newRow("Shift+Tab from a first cell to the row above's last")
            << "Shift+Tab Shift+Tab Albany Enter" << QStringList{} << "New York NY|Albany NY";
        // Moving alone must change nothing: the path goes from row 3 to row 1 in the State column,
        // and the choice shown on the way must not be stored in the rows passed.
        QTest::newRow("Up twice from the new entry's state, then Tab")
            << "Tab Tab Up Up Tab" << QStringList{} << asBefore;
        QTest::newRow("Up twice from the new entry with no editor open, then Tab")
            << "Tab Tab Escape Up Up Tab" << QStringList{} << asBefore;
        // Up reaches the zip code of row 2, Tab its city, and Escape closes the editor. A
        // character typed on the closed cell opens it again and replaces the old text.
        QTest::newRow("a city typed with no editor open")
            << "Up Tab Escape Albany Enter" << QStringList{} << "New York NY|Albany NY";
        QTest::newRow("Down from a corrected city to the next")
            << "Up Up Tab Troy Down Albany Enter" << QStringList{} << "Troy NY|Albany NY";
        // The same for the list: with the editor closed, the two letters typed have to choose NJ,
        // and not a state for each letter.
        QTest::newRow("a state typed with no editor open")
            << "Up Tab Tab Escape NJ Enter" << QStringList{} << "New York NY|Schenectady NJ";
        QTest::newRow("Tab with no editor open goes on to the next cell")
            << "Up Tab Escape Tab NJ Enter" << QStringList{} << "New York NY|Schenectady NJ";
        QTest::newRow("Shift+Tab with no editor open goes back a cell")
            << "Up Tab Tab Escape Shift+Tab Albany Enter" << QStringList{} << "New York NY|Albany NY";
    }
    void zipCodesByKeyboardAlone()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, stored);
        QFETCH(QString, first);
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('10001', 'New York', 'NY'), "
                    "('12345', 'Schenectady', 'NY')");
        e.open(ZipCodes);
        e.activate();

        TypeAhead::type(keys, 120, {});
        // Some of the key strings change nothing, and then Save must have stayed off. The check at
        // the end covers both: it is off after a save, and off if there was nothing to save.
        if (e.button("cmdSave")->isEnabled())
            QTest::mouseClick(e.button("cmdSave"), Qt::LeftButton);

        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.stored("SELECT City || ' ' || State FROM ZipCode ORDER BY ZipCodeID LIMIT 2").join('|'), first);
        // The two rows inserted into the fresh table have the keys 1 and 2, so later keys belong
        // to what was typed. The query above covers the first two rows in the same way.
        QCOMPARE(e.stored("SELECT ZipCode || ' ' || City || ' ' || State FROM ZipCode WHERE ZipCodeID > 2 "
                          "ORDER BY ZipCodeID"),
                 stored);
        QVERIFY(!e.button("cmdSave")->isEnabled());
    }

    // Delete takes a new entry out of the grid without asking, whole or not, the "*" row last or
    // one above it; the others stay and are saved.
    void deleteTakesANewEntryOutOfTheGrid()
    {
        Editor e;
        e.open(ZipCodes);
        e.activate();
        // Makes two whole entries, neither of them saved, and a third that has a zip code and part
        // of a city.
        TypeAhead::type("01001 Tab Amherst Tab MA Tab 01002 Tab Amherst Tab MA Tab 01040 Tab Holy", 120, {});
        QVERIFY(e.button("cmdDelete")->isEnabled());

        e.button("cmdDelete")->click();
        // The half entry's row is blank again and remains the new-entry row; the two above it are
        // untouched.
        QCOMPARE(e.column(2), (QStringList{"01001", "01002", ""}));
        QCOMPARE(e.column(3), (QStringList{"Amherst", "Amherst", ""}));
        // From row 3 up to row 1, so the next Delete takes out an unsaved entry that has others
        // below it. The second entry then moves up to row 1 and is the one that Save stores.
        TypeAhead::type("Up Up", 120, {});
        QCOMPARE(e.grid()->row(), 1);
        QVERIFY(e.button("cmdDelete")->isEnabled());
        e.button("cmdDelete")->click();
        QCOMPARE(e.column(2), (QStringList{"01002", ""}));
        QVERIFY(e.prompter.messages.isEmpty());

        QTest::mouseClick(e.button("cmdSave"), Qt::LeftButton);
        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.stored("SELECT ZipCode || ' ' || City || ' ' || State FROM ZipCode"), QStringList{"01002 Amherst MA"});
    }

    void escapeRestoresTheCell()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.open(Housing);
        e.edit(1, 2, "Flat", Qt::Key_Escape);
        QCOMPARE(e.grid()->textMatrix(1, 2), QStringLiteral("Apartment"));
        QVERIFY(e.text()->isHidden());
        // Escape puts back the text and leaves the row unmarked too, so a later save has nothing
        // to write for it.
        QCOMPARE(e.changedMarks(), (QList<int>{0, 0}));
        QVERIFY(e.prompter.messages.isEmpty());
    }

    void anEmptiedCellIsRefusedAndGetsItsTextBack()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.open(Housing);
        e.edit(1, 2, "");
        QCOMPARE(e.prompter.texts(), QStringList{"Field cannot be empty."});
        QCOMPARE(e.prompter.titles(), QStringList{"Required Field"});
        QCOMPARE(e.prompter.messages.first().icon, Prompter::Warning);
        QCOMPARE(e.grid()->textMatrix(1, 2), QStringLiteral("Apartment"));
        // The cell already shows its old text again while the editor stays open on it, so the user
        // can go on typing where the mistake was made.
        QVERIFY(!e.text()->isHidden());
    }

    void aTooLongTextNamesItsColumn_data()
    {
        QTest::addColumn<bool>("zipCodes");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");

        // Each length is one more than the column takes, 21 for 20 and 256 for 255. The message
        // uses the caption from the grid's headers, which is how Housing comes to name its
        // description column.
        QTest::newRow("zip code") << true << 21 << "Zip Code cannot exceed 20 characters.";
        QTest::newRow("description") << false << 256 << "Housing cannot exceed 255 characters.";
    }

    void aTooLongTextNamesItsColumn()
    {
        QFETCH(bool, zipCodes);
        QFETCH(int, length);
        QFETCH(QString, message);
        Editor e;
        e.open(zipCodes ? ZipCodes : Housing);

        e.edit(1, 2, QString(length, QLatin1Char('9')), Qt::Key_Tab);

        QCOMPARE(e.prompter.texts(), QStringList{message});
        QCOMPARE(e.prompter.titles(), QStringList{"Data Entry Error"});
        // The editor keeps the text, and Save is not carried out while it does.
        QVERIFY(!e.text()->isHidden());
        // The text was refused before it reached the row, so the single new-entry row is not
        // marked as changed.
        QCOMPARE(e.changedMarks(), QList<int>{0});
        e.prompter.clear();
        // Save checks the open editor first and stops there with the same message, so the test
        // counts no stored row.
        e.button("cmdSave")->click();
        QCOMPARE(e.prompter.texts(), QStringList{message});
        QCOMPARE(e.db.count(zipCodes ? "ZipCode" : "Housing"), 0);
    }

    void aPartlyFilledNewEntryIsRefused_data()
    {
        QTest::addColumn<QString>("city");
        QTest::newRow("city missing") << "";
        // Blanks alone count as an empty city, so the check has to look at the text without them.
        QTest::newRow("city only blanks") << "   ";
    }

    void aPartlyFilledNewEntryIsRefused()
    {
        QFETCH(QString, city);
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', 'IL')");
        e.open(ZipCodes);
        // A correct change in another row, made so that the refusal can be seen to hold back the
        // whole save and not just the incomplete entry.
        e.edit(1, 3, "Capital City");
        e.edit(2, 2, "54321");
        if (!city.isEmpty())
            e.edit(2, 3, city);
        e.chooseState(2, "OH");

        e.button("cmdSave")->click();

        QCOMPARE(e.prompter.texts(), QStringList{"Fields cannot be empty on new record."});
        QCOMPARE(e.prompter.titles(), QStringList{"Required Fields Missing"});
        // The rows are still to be saved; the new entry waits for its missing city.
        QVERIFY(e.button("cmdSave")->isEnabled());
        // Row 2 and column 3 of the grid, the missing city: the refusal opens the editor there.
        QCOMPARE(e.grid()->currentIndex(), e.grid()->model()->index(1, 2));
        QVERIFY(e.text()->isVisible());
        // No other changed row either.
        QCOMPARE(e.stored("SELECT City FROM ZipCode"), QStringList{"Springfield"});
        QCOMPARE(e.db.count("ZipCode"), 1);
    }

    void aCompleteNewEntryIsInsertedWithItsKey()
    {
        Editor e;
        // The row is inserted and deleted again to use up key 1. The new entry has to get 2; a key
        // worked out from the rows present would be 1 again.
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', 'IL')");
        e.db.connection().execute("DELETE FROM ZipCode");
        e.open(ZipCodes);
        // The blanks around the zip code are cut off when it is stored, as the check for "54321"
        // below shows.
        e.edit(1, 2, " 54321 ");
        e.edit(1, 3, "Columbus");
        e.chooseState(1, "OH");
        // The whole entry is followed by a fresh new-entry row.
        QCOMPARE(e.changedMarks(), (QList<int>{1, 0}));

        e.activate();
        // Save is disabled once everything is stored, and Qt then moves the focus from the
        // disabled button to the next widget. Focus is set here as a click by hand would, so that
        // the check below can tell whether the editor takes it back.
        e.button("cmdSave")->setFocus();
        e.button("cmdSave")->click();

        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.status(), QStringLiteral("Records updated."));
        QCOMPARE(e.stored("SELECT ZipCode & '|' & City & '|' & State FROM ZipCode"),
                 QStringList{"54321|Columbus|OH"});
        // The database's key, never reused, and a fresh new-entry row.
        QCOMPARE(e.column(1), (QStringList{"2", ""}));
        QCOMPARE(e.column(2), (QStringList{"54321", ""}));
        QCOMPARE(e.column(0), (QStringList{"", "*"}));
        QCOMPARE(e.changedMarks(), (QList<int>{0, 0}));
        QVERIFY(!e.button("cmdSave")->isEnabled());
        QVERIFY(!e.button("cmdDelete")->isEnabled());
        QVERIFY(!e.window->DataChanged());
        // The next entry is typed straight into the new-entry row; nothing reaches Cancel.
        QCOMPARE(QApplication::focusWidget(), e.text());
        // The blank at the end is deliberate: it would press a button that had the focus, and
        // Cancel would close the window.
        QTest::keyClicks(e.text(), "46060 ");
        QCOMPARE(e.grid()->textMatrix(2, 2), QStringLiteral("46060 "));
        QVERIFY(Forms::find(QStringLiteral("frmTableGrid")));
    }

    void aFailingRowRollsTheWholeSaveBackAndKeepsTheEdits()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('House')");
        // The trigger makes the database refuse one value, in the second of three changed rows, so
        // the save fails after a first row has been written and before the third.
        e.db.connection().executeScript(
            "CREATE TRIGGER RefuseHousing BEFORE UPDATE ON Housing "
            "WHEN NEW.HousingDescription = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        e.open(Housing);
        e.edit(1, 2, "Flat");
        e.edit(2, 2, "Refused");
        e.edit(3, 2, "Tent");

        e.button("cmdSave")->click();

        QCOMPARE(e.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(e.env.errorLog().contains("frmTableGrid.UpdateRow"));
        QVERIFY(e.status() != QStringLiteral("Records updated."));
        // The first row is back to Apartment, so the rows are stored in one transaction. The grid
        // keeps all three edits and their marks, which lets the save be repeated.
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing"), (QStringList{"Apartment", "House"}));
        QCOMPARE(e.column(2), (QStringList{"Flat", "Refused", "Tent", ""}));
        QCOMPARE(e.changedMarks(), (QList<int>{1, 1, 1, 0}));
        QVERIFY(e.button("cmdSave")->isEnabled());
        QVERIFY(e.window->DataChanged());

        // Only the refused row is edited again; the other two are stored by the marks they kept.
        e.edit(2, 2, "Cabin");
        e.button("cmdSave")->click();
        QCOMPARE(e.status(), QStringLiteral("Records updated."));
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing"), (QStringList{"Flat", "Cabin", "Tent"}));
    }

    // Another program reading when the rows are stored: the lock is reported once, nothing is
    // stored, the edits stay, and Save stores them once the reader has gone.
    void aSaveThatMeetsAReaderKeepsTheEdits()
    {
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.open(Housing);
        e.edit(1, 2, "Flat");
        e.edit(2, 2, "Tent");
        auto reader = Connection::open(e.db.path());
        // BEGIN keeps SQLite's read lock after the SELECT has finished and until COMMIT, so the
        // program's save cannot be completed while this connection holds it.
        reader->executeScript("BEGIN; SELECT * FROM Housing;");

        e.button("cmdSave")->click();

        // One title for two changed rows: the first failure ends the save, and the second row does
        // not report the same lock again.
        QCOMPARE(e.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(e.prompter.texts().value(0).contains("The database is in use by another program; try again."));
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing"), QStringList{"Apartment"});
        QCOMPARE(e.column(2), (QStringList{"Flat", "Tent", ""}));
        QCOMPARE(e.changedMarks(), (QList<int>{1, 1, 0}));
        QVERIFY(e.button("cmdSave")->isEnabled());

        reader->executeScript("COMMIT");
        e.button("cmdSave")->click();
        QCOMPARE(e.status(), QStringLiteral("Records updated."));
        // Read through the other connection, which sees only what has been committed.
        QCOMPARE(firstColumn(*reader, QStringLiteral("SELECT HousingDescription FROM Housing")),
                 (QStringList{"Flat", "Tent"}));
    }

    void aBlankNewEntryRowMarkedChangedIsSkipped()
    {
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', 'IL')");
        e.open(ZipCodes);
        e.edit(1, 3, "Capital City");
        // Enter on the State list of the new-entry row commits its empty choice.
        e.click(2, 4);
        QTest::keyClick(e.list(), Qt::Key_Return);
        QCOMPARE(e.changedMarks(), (QList<int>{1, 1}));

        e.button("cmdSave")->click();

        QVERIFY(e.prompter.messages.isEmpty());
        QCOMPARE(e.status(), QStringLiteral("Records updated."));
        QCOMPARE(e.stored("SELECT City FROM ZipCode"), QStringList{"Capital City"});
    }

    void deleteIsRefusedWhileARecordRefersToTheEntry_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("referrer");
        QTest::addColumn<QString>("field");

        // Makes one case for each pair of a lookup table and a column that refers to it, named for
        // instance "Housing by Client.HousingID". A table with two referrers is listed once for
        // each, so that both are checked. The menu item is given apart from the table because the
        // two can differ, as in ReasonforNeed and ReasonForNeed.
        const auto row = [](const char* item, const char* list, const char* description,
                            const char* referrer, const char* field) {
            QTest::addRow("%s by %s.%s", list, referrer, field)
                << QStringLiteral("mnuToolsTables") + QLatin1String(item) << list << description
                << referrer << field;
        };
        row("EducationLevel", "EducationLevel", "EducationLevelDescription", "Client", "EducationLevelID");
        row("EducationLevel", "EducationLevel", "EducationLevelDescription", "Family", "EducationLevelID");
        row("EthnicOrigin", "EthnicOrigin", "EthnicOriginDescription", "Client", "EthnicOriginID");
        row("EthnicOrigin", "EthnicOrigin", "EthnicOriginDescription", "Family", "EthnicOriginID");
        row("ExpenseCategories", "ExpenseCategories", "ExpenseCategoryDescription", "Expenses",
            "ExpenseCategoryID");
        row("FoodServiceTypes", "FoodServiceTypes", "FoodServiceTypeDescription", "FoodService",
            "FoodServiceTypeID");
        row("Housing", "Housing", "HousingDescription", "Client", "HousingID");
        row("IncomeSources", "IncomeSources", "IncomeSourceDescription", "Income", "IncomeSourceID");
        row("MaritalStatus", "MaritalStatus", "MaritalStatusDescription", "Client", "MaritalStatusID");
        row("OtherAssistance", "OtherAssistance", "OtherAssistanceDescription", "Client",
            "OtherAssistanceID");
        row("PaymentTypes", "PaymentTypes", "PaymentTypeDescription", "Payments", "PaymentsTypeID");
        row("ReasonforNeed", "ReasonForNeed", "ReasonForNeedDescription", "Client", "ReasonForNeedID");
        row("Relationships", "Relationships", "RelationshipDescription", "Family", "RelationshipID");
        row("ReligiousPreference", "ReligiousPreference", "ReligiousPreferenceDescription", "Client",
            "ReligiousPreferenceID");
        row("VolunteerTypes", "VolunteerTypes", "VolunteerTypeDescription", "Volunteer",
            "VolunteerTypeID");
        row("VolunteerServiceTypes", "VolunteerServiceTypes", "VolunteerServiceTypeDescription",
            "VolunteerService", "VolunteerServiceTypeID");
    }

    void deleteIsRefusedWhileARecordRefersToTheEntry()
    {
        QFETCH(QString, item);
        QFETCH(QString, list);
        QFETCH(QString, description);
        QFETCH(QString, referrer);
        QFETCH(QString, field);
        MainWithDatabase f;
        // Names of tables and columns cannot be bound as parameters, so they are put into the text
        // of the statement, and only the value is bound.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(list, description);
        // Both keys are kept as text, since they are compared with the grid's first column to find
        // the rows.
        const QString used = QString::number(f.db.insert(insert, {"Used"}));
        const QString free = QString::number(f.db.insert(insert, {"Free"}));
        f.db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(referrer, field), {used.toInt()});
        f.main->mnuToolsTables_Click(item);
        auto* grid = Forms::find("frmTableGrid")->findChild<FlexGrid*>("grdData");
        auto* deleteButton = Forms::find("frmTableGrid")->findChild<QPushButton*>("cmdDelete");
        // Makes the row with the given key current by its key cell, which opens no editor, and
        // presses Delete.
        const auto deleteEntry = [&](const QString& key) {
            for (int row = 1; row < grid->rows(); ++row)
                if (grid->textMatrix(row, 1) == key)
                    grid->setCurrentIndex(grid->model()->index(row - 1, 0));
            deleteButton->click();
        };

        deleteEntry(used);
        // The entry in use is refused outright: the message is the only one, so no question was
        // asked first, and no answer had to be queued.
        QCOMPARE(f.prompter.texts(), QStringList{InUseMessage});
        QCOMPARE(f.prompter.titles(), QStringList{"Delete Record"});
        QVERIFY(deleteButton->isEnabled());
        QCOMPARE(f.db.count(list, QStringLiteral("%1 = 'Used'").arg(description)), 1);

        f.prompter.clear();
        // The free entry, which no record refers to, is asked about before it goes, so an answer
        // is needed this time.
        f.prompter.answers << Prompter::Yes;
        deleteEntry(free);
        QCOMPARE(f.prompter.texts(), QStringList{"Are you sure you want to delete 'Free'?"});
        QCOMPARE(f.db.count(list, QStringLiteral("%1 = 'Free'").arg(description)), 0);
    }

    void aFailedInUseCheckRefusesTheDelete()
    {
        Editor e;
        e.db.insert("INSERT INTO ExpenseCategories (ExpenseCategoryDescription) VALUES ('Rent')");
        // Without the table that refers to the categories, the question whether the entry is in
        // use cannot be answered. The failure has to count as a refusal, or an entry still in use
        // could be deleted.
        e.db.connection().executeScript("DROP TABLE Expenses");
        e.open(ExpenseCategories);
        e.click(1, 1);

        e.button("cmdDelete")->click();

        QCOMPARE(e.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(e.env.errorLog().contains("frmTableGrid.TableInUse"));
        QCOMPARE(e.db.count("ExpenseCategories"), 1);
    }

    void aZipCodeIsDeletedAfterConfirmation_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("status");

        // The question names the entry by its zip code, while the status names it by its key,
        // which is 2 for the second row.
        QTest::newRow("yes") << Prompter::Yes << QStringList{"12345"} << "Record number 2 deleted.";
        QTest::newRow("no") << Prompter::No << QStringList{"12345", "67890"} << "";
    }

    void aZipCodeIsDeletedAfterConfirmation()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(QStringList, left);
        QFETCH(QString, status);
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', 'IL')");
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('67890', 'Shelbyville', 'IL')");
        e.open(ZipCodes);
        // An edit in the row that is not deleted, left unsaved to check that neither answer loses
        // it or stores it.
        e.edit(1, 3, "Capital City");
        e.click(2, 1);
        e.prompter.answers << answer;

        e.activate();
        // Delete is disabled afterwards, and like a disabled Save it would pass the focus on to
        // the next widget.
        e.button("cmdDelete")->setFocus();
        e.button("cmdDelete")->click();

        QCOMPARE(e.prompter.texts(), QStringList{"Are you sure you want to delete '67890'?"});
        QCOMPARE(e.prompter.messages.first().buttons, Prompter::YesNo);
        QCOMPARE(e.stored("SELECT ZipCode FROM ZipCode"), left);
        QCOMPARE(e.column(2), left + QStringList{""});
        QCOMPARE(e.status(), status);
        QVERIFY(!e.button("cmdDelete")->isEnabled());
        // The unsaved edit stays, marked for the next save, which Save stays on for.
        QVERIFY(e.button("cmdSave")->isEnabled());
        QCOMPARE(e.grid()->textMatrix(1, 3), QStringLiteral("Capital City"));
        QCOMPARE(e.grid()->rowData(1), 1);
        // The grid keeps the keyboard, not Cancel, which a blank would press.
        QCOMPARE(QApplication::focusWidget(), e.grid());
    }

    // A state typed into the closed list is taken by Enter; Escape puts the cell's back. One
    // chosen in the list dropped down is taken by Enter there.
    void theStateListCommitsAKeyedChoiceOnEnterOnly()
    {
        Editor e;
        e.db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('12345', 'Springfield', 'IL')");
        e.open(ZipCodes);
        e.click(1, 4);
        QTest::keyClick(e.list(), 'I');
        // A letter typed into a closed list moves to the next entry that begins with it, from IL
        // to IN. The cell still shows IL, since a choice counts only when it is committed.
        QCOMPARE(e.list()->currentText(), QStringLiteral("IN"));
        QCOMPARE(e.grid()->textMatrix(1, 4), QStringLiteral("IL"));
        QVERIFY(!e.button("cmdSave")->isEnabled());

        QTest::keyClick(e.list(), Qt::Key_Escape);
        QVERIFY(e.list()->isHidden());
        QCOMPARE(e.grid()->textMatrix(1, 4), QStringLiteral("IL"));

        // Chosen in the list dropped down with the keys, and Enter there.
        e.click(1, 4);
        // Alt+Down drops the list down. Its view is a popup with its own key handling, so the test
        // waits until it is visible and sends the keys there.
        QTest::keyClick(e.list(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(e.list()->view()->isVisible());
        QTest::keyClick(e.list()->view(), Qt::Key_Down);
        QTest::keyClick(e.list()->view(), Qt::Key_Return);
        QVERIFY(e.list()->isHidden());
        QCOMPARE(e.grid()->textMatrix(1, 4), QStringLiteral("IN"));
        QCOMPARE(e.grid()->rowData(1), 1);
        QVERIFY(e.button("cmdSave")->isEnabled());
    }

    void toolbarOnActivationAndUnload()
    {
        Editor e;
        // All buttons and the search bar are switched on first, so that those the window turns off
        // can be told from those that were off anyway.
        for (const QString& key : e.main.buttons.keys())
            e.main.buttons[key] = true;
        e.main.searchBar = true;
        // A table that cannot be read: reported, and the window stays open and counted.
        e.open({"Missing", "NoSuchList", "NoSuchListID", "^ID,800|^Missing,5200"});
        QCOMPARE(e.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(e.env.errorLog().contains("frmTableGrid.Form_Load"));
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        // Only the header row is left: no records could be read, and no new-entry row is offered
        // for a table that is not there.
        QCOMPARE(e.grid()->rows(), 1);

        e.window->Form_Activate();
        QCOMPARE(e.main.enabledButtons(), (QStringList{"Open", "Save"}));
        QVERIFY(!e.main.searchBar);

        // Switched on once more, so the state checked next comes from closing the window and not
        // from activating it. Create Alert is the button that closing leaves on in addition.
        for (const QString& key : e.main.buttons.keys())
            e.main.buttons[key] = true;
        e.main.searchBar = true;
        e.button("cmdCancel")->click();
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
        QCOMPARE(e.main.enabledButtons(), (QStringList{"Open", "Save", "Create Alert"}));
        QVERIFY(!e.main.searchBar);
        QVERIFY(!Forms::find("frmTableGrid"));
    }

    // The columns fill the grid's width as the window opens, and follow it when it is resized.
    void columnsFillTheGrid()
    {
        MainWithDatabase f;
        f.main->resize(1000, 750);
        f.main->mnuToolsTables_Click("mnuToolsTablesZipCodes");
        auto* grid = Forms::find("frmTableGrid")->findChild<FlexGrid*>("grdData");
        const QHeaderView* header = grid->horizontalHeader();
        const int last = header->count() - 1;
        // The right end of the last column in the viewport's coordinates. Pending events are
        // handled first, as resizing and laying out may still be waiting in the queue.
        const auto rightEdge = [&] {
            QCoreApplication::processEvents();
            return header->sectionViewportPosition(last) + header->sectionSize(last);
        };
        const int gap = grid->viewport()->width() - rightEdge();
        // A small remainder is allowed: 75 twips are 5 pixels at 15 twips to a pixel. A negative
        // gap would mean that the columns are wider than the grid.
        QVERIFY2(gap >= 0 && gap <= Twips::toPixels(75), qPrintable(QString::number(gap)));

        const int before = rightEdge();
        Forms::find("frmTableGrid")->parentWidget()->resize(900, 500);
        QVERIFY(rightEdge() > before);
        QVERIFY(rightEdge() <= grid->viewport()->width());
    }

    void opensAtTheTopLeftOfTheWorkArea()
    {
        MainWithDatabase f;
        f.main->mnuToolsTables_Click("mnuToolsTablesHousing");
        auto* sub = qobject_cast<QMdiSubWindow*>(Forms::find("frmTableGrid")->parentWidget());
        // The geometry of a child window is measured within the main window's work area, so (0, 0)
        // is that area's corner and not the screen's.
        QCOMPARE(sub->geometry(), QRect(0, 0, 533, 323));
    }

    void closingAsksBeforeDroppingEdits_data()
    {
        QTest::addColumn<bool>("viaCancelButton");
        QTest::addColumn<QList<Prompter::Answer>>("answers");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QString>("stored");

        QTest::newRow("cancel keeps the window and its edits")
            << false << QList<Prompter::Answer>{Prompter::Cancel} << true << "Apartment";
        QTest::newRow("no closes without saving")
            << false << QList<Prompter::Answer>{Prompter::No} << false << "Apartment";
        QTest::newRow("yes saves, then closes")
            << false << QList<Prompter::Answer>{Prompter::Yes} << false << "Flat";
        // The one case without a question: Cancel drops the edit at once, while closing the window
        // in any other way tested here asks first.
        QTest::newRow("the Cancel button leaves without asking")
            << true << QList<Prompter::Answer>{} << false << "Apartment";
    }

    void closingAsksBeforeDroppingEdits()
    {
        QFETCH(bool, viaCancelButton);
        QFETCH(QList<Prompter::Answer>, answers);
        QFETCH(bool, stillOpen);
        QFETCH(QString, stored);
        Editor e;
        e.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        e.open(Housing);
        e.edit(1, 2, "Flat");
        for (Prompter::Answer answer : answers)
            e.prompter.answers << answer;

        if (viaCancelButton)
            e.button("cmdCancel")->click();
        else
            e.window->close();

        // There are as many messages as answers queued, so each answer was used and nothing was
        // asked beyond them.
        QCOMPARE(e.prompter.messages.size(), answers.size());
        QCOMPARE(Forms::find("frmTableGrid") != nullptr, stillOpen);
        if (stillOpen)
            QCOMPARE(e.grid()->textMatrix(1, 2), QStringLiteral("Flat"));
        QCOMPARE(e.stored("SELECT HousingDescription FROM Housing"), QStringList{stored});
    }

    void anotherTableAsksBeforeDroppingEdits_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<Prompter::Answer>>("answers");
        // The text expected in the edited cell if the editor stays on its table; empty means that
        // it has gone over to the other one.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored");

        QTest::newRow("cancel stays with the edits")
            << "mnuToolsTablesZipCodes" << QList<Prompter::Answer>{Prompter::Cancel} << "Flat"
            << QStringList{"Apartment"};
        QTest::newRow("no drops the edits")
            << "mnuToolsTablesZipCodes" << QList<Prompter::Answer>{Prompter::No} << ""
            << QStringList{"Apartment"};
        QTest::newRow("yes saves them first")
            << "mnuToolsTablesZipCodes" << QList<Prompter::Answer>{Prompter::Yes} << ""
            << QStringList{"Flat"};
        // Choosing the table that is already open must not read it again, as that would lose the
        // edit without a word.
        QTest::newRow("the same table asks nothing")
            << "mnuToolsTablesHousing" << QList<Prompter::Answer>{} << "Flat"
            << QStringList{"Apartment"};
    }

    void anotherTableAsksBeforeDroppingEdits()
    {
        QFETCH(QString, item);
        QFETCH(QList<Prompter::Answer>, answers);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        MainWithDatabase f;
        f.db.insert("INSERT INTO Housing (HousingDescription) VALUES ('Apartment')");
        f.main->mnuToolsTables_Click("mnuToolsTablesHousing");
        auto* window = static_cast<frmTableGrid*>(Forms::find("frmTableGrid"));
        auto* grid = window->findChild<FlexGrid*>("grdData");
        // Sets by hand what an edit leaves behind: the cell's text, the mark of its row and the
        // window's own flag. The flag decides whether the user is asked, and the mark which rows
        // are saved, so both are needed.
        grid->setTextMatrix(1, 2, "Flat");
        grid->setRowData(1, 1);
        window->setDataChanged(true);
        for (Prompter::Answer answer : answers)
            f.prompter.answers << answer;

        f.main->mnuToolsTables_Click(item);

        QCOMPARE(f.prompter.messages.size(), answers.size());
        if (!answers.isEmpty()) {
            QCOMPARE(f.prompter.titles(), QStringList{"Save Records?"});
            QCOMPARE(f.prompter.messages.first().buttons, Prompter::YesNoCancel);
        }
        // The same window is used for the other table; a second one is not opened.
        QCOMPARE(Forms::find("frmTableGrid"), window);
        const bool stayed = !shown.isEmpty();
        QCOMPARE(window->windowTitle(), stayed ? QStringLiteral("Housing") : QStringLiteral("Zip Codes"));
        QCOMPARE(window->TableName, stayed ? QStringLiteral("Housing") : QStringLiteral("ZipCode"));
        QCOMPARE(grid->cols(), stayed ? 3 : 5);
        if (stayed)
            QCOMPARE(grid->textMatrix(1, 2), shown);
        // One record is stored, so the first field of the first row tells whether the edit reached
        // the database.
        QCOMPARE(Recordset::open(f.db.connection(), "SELECT HousingDescription FROM Housing")
                     ->field(0).value().toString(),
                 stored.first());
    }
};

QTEST_MAIN(TestTableGrid)
#include "tst_tablegrid.moc"
