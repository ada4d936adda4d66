/*
 * Drives the filter dialog as a user would and checks what it hands back through its SQL and
 * OKClicked properties. Conditions are entered in the grid on one tab or typed as a statement on
 * the other, and OK takes whichever source changed last. A fresh database fixture and a newly
 * opened dialog stand ready before a test; the helpers fill the grid, switch tabs and click
 * buttons by object name. Accepted statements are also run against the fixture's clients, so both
 * their wording and their effect are checked.
 */
#include "ui/controls/DateBox.h"
#include "ui/criteria/frmFilter.h"
#include "ui/windows/Forms.h"

#include "CriteriaFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

// What buildExampleRows() must produce. Each row becomes its own subquery on ClientID, joined by
// the second row's OR. Smith is a family member of Adams and Brown lives in Springfield, so the
// statement selects those two and leaves out Clark.
const QString example = QStringLiteral(
    "SELECT * FROM Client WHERE ClientID IN(SELECT Family.ClientID FROM Family WHERE "
    "(Family.LastName = 'Smith')) OR ClientID IN(SELECT Client.ClientID FROM Client WHERE "
    "(Client.City = 'Springfield'))");

} // namespace

// OKClicked and SQL can outlast the dialog object, so a test may begin with values left by an
// earlier one. Tests that expect no change therefore save the values first instead of assuming
// false or an empty text.
class TestFilter : public QObject {
    Q_OBJECT

    std::unique_ptr<CriteriaFixture> f;
    // Becomes null when the dialog is deleted, by a test or by Qt itself. That makes the delete in
    // cleanup() harmless after a test has already deleted it, and lets a test check that the
    // dialog still exists.
    QPointer<frmFilter> dialog;
    // The dialog owns both widgets. These plain pointers dangle once it is deleted, until open()
    // looks them up again.
    DataGrid* grid = nullptr;
    QPlainTextEdit* sqlBox = nullptr;

    template <typename T>
    T* control(const char* name) const
    {
        // Matches both type and object name and gives null if either differs; callers use the
        // result unchecked, so a renamed widget crashes the test.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }

    void click(const char* button) { control<QPushButton>(button)->click(); }

    // The filter command of the main window: the table set, the dialog shown.
    void open(const QString& table)
    {
        dialog = Forms::get<frmFilter>();
        dialog->setProperty("TableName", table);
        dialog->show();
        // A failed check returns from this helper only, leaving grid and sqlBox as they were while
        // the caller runs on.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        grid = control<DataGrid>("SSDBGrid");
        sqlBox = control<QPlainTextEdit>("txtSQL");
    }

    // Index 0 is the wizard tab with the grid, index 1 the SQL text.
    void showTab(int index) { control<QTabWidget>("SSTab")->setCurrentIndex(index); }

    // The example's two rows, as the user builds them.
    void buildExampleRows()
    {
        // Cells go from left to right because the field list depends on the table, and a new table
        // or field empties cells to its right. The first row's AND/OR cell is skipped, as its
        // operator is not used.
        user::choose(*grid, 0, 1, "Family");
        user::choose(*grid, 0, 2, "Last Name");
        user::choose(*grid, 0, 3, "is equal to");
        user::type(*grid, 0, 4, "Smith");
        user::choose(*grid, 1, 0, "OR");
        user::choose(*grid, 1, 1, "Client");
        user::choose(*grid, 1, 2, "City");
        user::choose(*grid, 1, 3, "is equal to");
        user::type(*grid, 1, 4, "Springfield");
    }

private Q_SLOTS:
    void init()
    {
        // The fixture comes first, since the dialog works on its open database and SQL builder;
        // cleanup() takes them down in the reverse order.
        f = std::make_unique<CriteriaFixture>();
        open("Client");
    }

    void cleanup()
    {
        delete dialog;
        f.reset();
    }

    void okBuildsTheStatementFromTheGridAndItRuns()
    {
        buildExampleRows();
        click("cmdOK");
        QCOMPARE(dialog->property("SQL").toString(), example);
        QVERIFY(dialog->property("OKClicked").toBool());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(sqlBox->toPlainText(), example);
        QCOMPARE(f->lastNames(example), QStringList({"Adams", "Brown"}));
        QVERIFY(f->prompts.messages.isEmpty());

        // Shown again: the rows and the statement are still there; OK returns the same.
        dialog->show();
        QCOMPARE(grid->rows(), 2);
        click("cmdOK");
        QCOMPARE(dialog->property("SQL").toString(), example);
    }

    void okWithoutConditionsGivesAnEmptyStatement()
    {
        click("cmdOK");
        QCOMPARE(dialog->property("SQL").toString(), "");
        // An empty statement still counts as accepted: OKClicked, not the text, tells "no
        // conditions" from a cancelled dialog.
        QVERIFY(dialog->property("OKClicked").toBool());

        dialog->show();
        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "City"); // a row without a condition adds nothing
        click("cmdOK");
        QCOMPARE(dialog->property("SQL").toString(), "");
        QVERIFY(dialog->property("OKClicked").toBool());
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void handEditedTextHoldsUntilTheGridChanges()
    {
        buildExampleRows();
        showTab(1); // leaving the wizard tab shows the grid's statement
        QCOMPARE(sqlBox->toPlainText(), example);

        // Typed text is returned as typed, even on another table.
        sqlBox->setPlainText("SELECT * FROM Volunteer");
        click("cmdOK");
        QCOMPARE(dialog->property("SQL").toString(), "SELECT * FROM Volunteer");

        // Leaving the wizard tab again keeps the typed text while no cell changed.
        dialog->show();
        showTab(0);
        showTab(1);
        QCOMPARE(sqlBox->toPlainText(), "SELECT * FROM Volunteer");

        // A changed cell makes OK build from the grid again.
        showTab(0);
        user::type(*grid, 1, 4, "Shelbyville");
        click("cmdOK");
        QCOMPARE(dialog->property("SQL").toString(), QString(example).replace("Springfield", "Shelbyville"));
        QCOMPARE(sqlBox->toPlainText(), dialog->property("SQL").toString());

        // So does a picked date.
        dialog->show();
        sqlBox->setPlainText("SELECT * FROM Client");
        user::choose(*grid, 1, 2, "Birth Date");
        user::choose(*grid, 1, 3, "is less than");
        user::enter(*grid, 1, 4);
        // Typed after the cells were changed, so only the date picked next can make OK go back to
        // the grid. Had this text been used, no client would be selected.
        sqlBox->setPlainText("SELECT * FROM Client WHERE 0 = 1");
        control<DateBox>("dtpEditBox")->setDate(QDate(1960, 1, 1));
        click("cmdOK");
        // Adams, born 1955, is before 1960 and also has the family member Smith; Brown, born 1970,
        // is not. With the fixture's today left in the cell, Brown would be selected too.
        QCOMPARE(f->lastNames(dialog->property("SQL").toString()), QStringList({"Adams"}));

        // An emptied box is built from the grid.
        dialog->show();
        sqlBox->setPlainText("SELECT * FROM Client WHERE 0 = 1");
        sqlBox->clear();
        click("cmdOK");
        QCOMPARE(f->lastNames(dialog->property("SQL").toString()), QStringList({"Adams"}));
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void refusedStatementKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("delete") << "DELETE FROM Client";
        QTest::newRow("drop") << "DROP TABLE Client";
        QTest::newRow("attach") << "ATTACH DATABASE 'other.mdb' AS other";
        // Begins with a valid SELECT, so looking at the first word alone would let the DELETE
        // through.
        QTest::newRow("second statement") << "SELECT * FROM Client; DELETE FROM Client";
        QTest::newRow("syntax") << "SELEC * FROM Client";
        // Well-formed SQL that fails only because the table is called Client.
        QTest::newRow("no such table") << "SELECT * FROM Clients";
    }

    void refusedStatementKeepsTheDialogOpen()
    {
        QFETCH(QString, typed);
        const bool okClickedBefore = dialog->property("OKClicked").toBool();
        showTab(1);
        sqlBox->setPlainText(typed);
        click("cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->property("OKClicked").toBool(), okClickedBefore);
        // Unlike a refused grid row, refused typed text does reach the SQL property, so a caller
        // must look at OKClicked before using it.
        QCOMPARE(dialog->property("SQL").toString(), typed);
        QCOMPARE(f->prompts.titles(), QStringList({"SQL Error"}));
        const QString text = f->prompts.messages.first().text;
        // The fixed opening and closing take 24 and 33 characters, 57 together; more than 60 means
        // that at least four characters of detail stand between them.
        QVERIFY2(text.startsWith("Error in SQL syntax:\r\n\r\n")
                     && text.endsWith("\r\n\r\nCorrect syntax and try again.")
                     && text.size() > 60,
                 qPrintable(text));
        QCOMPARE(f->prompts.messages.first().icon, Prompter::Warning);
        QCOMPARE(f->db.count("Client"), 3);
    }

    // A row the SQL builder refuses is one box that names it, on the SQL tab and on OK; no
    // statement is shown or handed back, and nothing goes to the error log.
    void aRowTheBuilderRefusesIsOneBoxNamingIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("day count that is no number")
            << "Birth Date" << "is within 'x' days" << "many"
            << "Row 2: The value \"many\" is not a number of days from -32767 to 32767.";
        // Read as mm/dd/yyyy this would be month 31.
        QTest::newRow("date in another order")
            << "Birth Date" << "is equal to" << "31/12/1960"
            << "Row 2: The value \"31/12/1960\" is not a date written mm/dd/yyyy, as Birth Date needs.";
        QTest::newRow("list value left empty")
            << "Ethnic Origin" << "is equal to" << ""
            << "Row 2: The value of Ethnic Origin must be chosen from its list.";
        QTest::newRow("list value typed") << "Ethnic Origin" << "is equal to" << "Martian"
                                          << "Row 2: The value of Ethnic Origin must be chosen from its list.";
    }
    void aRowTheBuilderRefusesIsOneBoxNamingIt()
    {
        QFETCH(QString, field);
        QFETCH(QString, condition);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const bool okClickedBefore = dialog->property("OKClicked").toBool();
        const QString sqlBefore = dialog->property("SQL").toString();
        buildExampleRows();
        // Changes the second example row and leaves the first valid. Grid rows count from 0 and
        // the message from 1, hence "Row 2" for row 1.
        user::choose(*grid, 1, 2, field);
        user::choose(*grid, 1, 3, condition);
        user::type(*grid, 1, 4, value);

        showTab(1);
        QCOMPARE(f->prompts.titles(), QStringList({"Data Entry Error"}));
        QCOMPARE(f->prompts.messages.first().text, message);
        QCOMPARE(sqlBox->toPlainText(), "");

        // Empties the recorded boxes so that the one OK raises is counted by itself.
        f->prompts.clear();
        click("cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->property("OKClicked").toBool(), okClickedBefore);
        QCOMPARE(dialog->property("SQL").toString(), sqlBefore);
        QCOMPARE(f->prompts.titles(), QStringList({"Data Entry Error"}));
        QCOMPARE(sqlBox->toPlainText(), "");
        QCOMPARE(f->env.errorLog(), "");
    }

    void badValueFromTheGridIsReportedAndCanBeCorrected()
    {
        user::choose(*grid, 0, 1, "Client");
        user::choose(*grid, 0, 2, "Birth Date");
        user::choose(*grid, 0, 3, "is within 'x' days");
        user::type(*grid, 0, 4, "many");
        click("cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(f->prompts.titles(), QStringList({"Data Entry Error"}));

        f->prompts.clear();
        user::type(*grid, 0, 4, "9000");
        click("cmdOK");
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->property("OKClicked").toBool());
        // 9000 days before 5 March 2011 reaches back to the middle of 1986. Adams and Brown were
        // born earlier and Clark has no birth date, so the accepted statement rightly selects
        // nobody.
        QCOMPARE(f->lastNames(dialog->property("SQL").toString()), QStringList());
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void cancelAndTheCloseBoxReportNoFilter()
    {
        buildExampleRows();
        click("cmdOK");
        dialog->show();
        click("cmdCancel");
        QVERIFY(!dialog->property("OKClicked").toBool());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(grid->rows(), 2); // kept for the next showing

        // The close box: no filter, and the dialog unloads; its properties stay.
        click("cmdOK");
        dialog->show();
        dialog->close();
        QVERIFY(!dialog->property("OKClicked").toBool());
        QVERIFY(!Forms::find("frmFilter"));
        // Makes sure the closed dialog is gone before open() fetches another. The new one has an
        // empty grid, yet still returns the last statement.
        delete dialog;
        open("Client");
        QCOMPARE(grid->rows(), 0);
        QCOMPARE(dialog->property("SQL").toString(), example);
        QVERIFY(!dialog->property("OKClicked").toBool());
    }

    void anotherTableStartsEmpty()
    {
        buildExampleRows();
        showTab(1);
        dialog->hide();
        dialog->setProperty("TableName", "Volunteer");
        dialog->show();
        QCOMPARE(grid->rows(), 0);
        QCOMPARE(sqlBox->toPlainText(), "");
        // The title stays the same although the table is now Volunteer.
        QCOMPARE(dialog->windowTitle(), "Client Filter");
        // The grid must be on the visible tab, because user::offered() finds only visible editors.
        showTab(0);
        user::enter(*grid, 0, 1);
        QCOMPARE(user::offered(*grid), QStringList({"Volunteer", "Volunteer Service"}));

        // The same table again keeps the rows.
        user::choose(*grid, 0, 1, "Volunteer Service");
        // Setting the name it already has must not count as a change of table, which would empty
        // the grid.
        dialog->setProperty("TableName", "Volunteer");
        QCOMPARE(grid->rows(), 1);
    }

    void modalShowingLeavesTheDialogLoaded()
    {
        buildExampleRows();
        dialog->hide();
        // Queued before exec(), which blocks until the dialog closes; the click runs inside its
        // event loop and ends it.
        QTimer::singleShot(0, dialog, [this] { click("cmdOK"); });
        dialog->exec();
        // Carries out any pending deleteLater() now. If closing had scheduled the dialog's
        // deletion, the pointer checked next would be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog);
        QCOMPARE(Forms::find("frmFilter"), dialog.data());
        QVERIFY(dialog->property("OKClicked").toBool());
        QCOMPARE(dialog->property("SQL").toString(), example);
        QCOMPARE(grid->rows(), 2);
    }
};

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
