#include "MainWindowFixture.h"

#include "GridTexts.h"
#include "SearchBar.h"
#include "SearchedRecords.h"
#include "TestDatabase.h"
#include "TestSql.h"
#include "ui/dialogs/frmSelect.h"
#include "ui/grids/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// What the chooser shows and what the user does in it, in place of a modal show.
struct ChooserScript {
    bool ok = true;
    int row = 1;
    bool shown = false;
    QString caption;
    QString label;
    int rows = 0;
    // Waits for the number of hits that follows the first rows before it chooses: the label and
    // the width of the row numbers' column before and then.
    bool waitsForTheCount = false;
    QString countedLabel;
    int rowNumbersWidthFirst = 0;
    int rowNumbersWidth = 0;
    QFont rowNumbersFont;
};

class ScriptedChooser final : public frmSelect {
public:
    explicit ScriptedChooser(ChooserScript& script) : m_script(script) {}

    int exec() override
    {
        setVisible(true);
        auto* grid = findChild<FlexGrid*>(QStringLiteral("grdData"));
        m_script.shown = true;
        m_script.caption = FormCaption();
        m_script.label = FormLabel();
        if (m_script.waitsForTheCount) {
            m_script.rowNumbersWidthFirst = grid->verticalHeader()->width();
            const bool counted = QTest::qWaitFor([this] { return FormLabel() != m_script.label; });
            m_script.countedLabel = counted ? FormLabel() : QString();
            m_script.rowNumbersWidth = grid->verticalHeader()->width();
            m_script.rowNumbersFont = grid->verticalHeader()->font();
        }
        m_script.rows = grid->rows() - 1;
        grid->setRow(m_script.row);
        findChild<QPushButton*>(m_script.ok ? "cmdOk" : "cmdCancel")->click();
        return result();
    }

private:
    ChooserScript& m_script;
};

} // namespace

// The search bar: the outcomes of a search in the windows and the chooser, the history, the
// fields it offers as the active window changes.
class TestSearchBar : public QObject {
    Q_OBJECT

    // A main window on the fixture.
    struct Searching : MainWindowFixture {
        TestDatabase db{env};
        SearchBar* bar = main->findChild<SearchBar*>();
        ChooserScript chooser;

        Searching() { SearchedRecords::fill(db); }

        // Types the text, chooses the field and presses Enter.
        void search(const QString& field, const QString& text)
        {
            Forms::get(QStringLiteral("frmSelect"), [this] { return new ScriptedChooser(chooser); });
            QComboBox* on = bar->cboSearchOn();
            QVERIFY(on->findText(field) >= 0);
            on->setCurrentIndex(on->findText(field));
            bar->cboSearchFor()->setEditText(text);
            // The keys reach the combo box, which holds the focus for its text.
            QTest::keyClick(bar->cboSearchFor(), Qt::Key_Return);
        }

        QStringList history() const
        {
            QStringList texts;
            for (int i = 0; i < bar->cboSearchFor()->count(); ++i)
                texts << bar->cboSearchFor()->itemText(i);
            return texts;
        }
    };

private Q_SLOTS:
    void oneHitGoesStraightToTheActiveWindow()
    {
        Searching s;
        s.open("frmClientDetails");

        s.search("Last Name", "o'brien");

        QVERIFY(!s.chooser.shown);
        QCOMPARE(s.calls("frmClientDetails"), QStringList{"ViewRecord 1"});
        QVERIFY(s.prompter.messages.isEmpty());
    }

    void severalHitsAreChosenFrom()
    {
        Searching s;
        s.open("frmClientGrid");
        s.chooser.row = 2;

        s.search("Last Name", "smith");

        QVERIFY(s.chooser.shown);
        QCOMPARE(s.chooser.caption, QStringLiteral("Select Client"));
        QCOMPARE(s.chooser.label, QStringLiteral("2 entries were found that match the specified "
                                                 "criteria. \nSelect an entry from the list, then click 'OK'."));
        QCOMPARE(s.chooser.rows, 2);
        QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 3"});
        QVERIFY(!Forms::find("frmSelect"));

        s.chooser = {};
        s.chooser.ok = false;
        s.search("Family Member Last Name", "jones");
        QVERIFY(s.chooser.shown);
        QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 3"});
    }

    // The real chooser unloads itself when closed: its choice is read first.
    void theRealChooserHandsOverItsChoice()
    {
        Searching s;
        s.open("frmClientGrid");
        QPointer<QWidget> chooser;
        QTimer::singleShot(0, [&] {
            chooser = QApplication::activeModalWidget();
            chooser->findChild<QPushButton*>("cmdOk")->click();
        });
        QComboBox* on = s.bar->cboSearchOn();
        on->setCurrentIndex(on->findText("Last Name"));
        s.bar->cboSearchFor()->setEditText("smith");
        QTest::keyClick(s.bar->cboSearchFor(), Qt::Key_Return);

        QCOMPARE(chooser ? chooser->objectName() : QString(), QStringLiteral("frmSelect"));
        QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 2"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser);
    }

    // A first name that hundreds of clients or family members share: the real chooser counts
    // every hit (a member with a relationship and a client), paints its first rows before it has
    // read the rest, reads the rest as it shows them, in name order, and hands over the household
    // of the row scrolled to last.
    void manyHitsAreCountedAndReadAsTheChooserShowsThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QStringList>("last");
        QTest::addColumn<int>("lastKey");

        // Clients M001 to M300, keys 4 to 303.
        QTest::newRow("clients") << "First Name"
                                 << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                    "INSERT INTO Client (LastName, FirstName) SELECT printf('M%03d', i), 'José' FROM n;"
                                 << QStringList{"1", "M001", "José", "", "", "", "", "", ""}
                                 << QStringList{"151", "M151", "José", "", "", "", "", "", ""}
                                 << QStringList{"300", "M300", "José", "", "", "", "", "", ""} << 303;
        // Members M001 to M300 of households 2, 3, 1, 2, ...; M150b without a relationship, M150c
        // of a household that is gone.
        const QStringList households = {"O'Brien, Pat ", "Smith, Ann ", "Smithers, Bob "};
        QTest::newRow("family members")
            << "Family Member First Name"
            << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
               "INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) "
               "SELECT i % 3 + 1, printf('M%03d', i), 'José', 1 FROM n;"
               "INSERT INTO Family (ClientID, LastName, FirstName) VALUES (1, 'M150b', 'José');"
               "PRAGMA foreign_keys=OFF;"
               "INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) VALUES (99, 'M150c', 'José', 1);"
               "PRAGMA foreign_keys=ON;"
            << QStringList{"1", "M001", "José", "", "Spouse", households[1]}
            << QStringList{"151", "M151", "José", "", "Spouse", households[1]}
            << QStringList{"300", "M300", "José", "", "Spouse", households[0]} << 1;
    }
    void manyHitsAreCountedAndReadAsTheChooserShowsThem()
    {
        QFETCH(QString, field);
        QFETCH(QString, rows);
        QFETCH(QStringList, first);
        QFETCH(QStringList, middle);
        QFETCH(QStringList, last);
        QFETCH(int, lastKey);
        Searching s;
        s.open("frmClientGrid");
        s.db.connection().executeScript(TestSql::of(rows));
        QString label;
        int heldWhenShown = 0;
        QStringList shownFirst, shownMiddle, shownLast;
        int chosenKey = 0;
        QTimer::singleShot(0, [&] {
            auto* chooser = QApplication::activeModalWidget();
            auto* grid = chooser->findChild<FlexGrid*>("grdData");
            heldWhenShown = grid->model()->rowCount();
            shownFirst = rowTexts(*grid, 1);
            if (!QTest::qWaitFor([&] { return grid->model()->rowCount() == 300; }))
                return;
            // The number of a walk's hits may follow its first rows.
            auto* found = chooser->findChild<QLabel*>("lblGrid");
            if (!QTest::qWaitFor([&] { return found->text().startsWith(QLatin1String("300")); }))
                return;
            label = found->text();
            shownMiddle = rowTexts(*grid, 151);
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            shownLast = rowTexts(*grid, grid->row());
            chosenKey = grid->rowData(grid->row());
            chooser->findChild<QPushButton*>("cmdOk")->click();
        });
        QComboBox* on = s.bar->cboSearchOn();
        on->setCurrentIndex(on->findText(field));
        s.bar->cboSearchFor()->setEditText(QStringLiteral("josé"));
        QTest::keyClick(s.bar->cboSearchFor(), Qt::Key_Return);

        QCOMPARE(label, QStringLiteral("300 entries were found that match the specified criteria. \n"
                                       "Select an entry from the list, then click 'OK'."));
        QVERIFY2(heldWhenShown < 300, qPrintable(QString::number(heldWhenShown)));
        QCOMPARE(shownFirst, first);
        QCOMPARE(shownMiddle, middle);
        QCOMPARE(shownLast, last);
        QCOMPARE(chosenKey, lastKey);
        QCOMPARE(s.calls("frmClientGrid"), QStringList{QStringLiteral("ViewRecord %1").arg(lastKey)});
        QVERIFY(s.prompter.messages.isEmpty());
    }

    // A walk that finds more than its first rows shows them at once, the label without their
    // number, which follows from a count of its own; the row numbers' column then holds the last
    // number whole. The chooser closed before the count came ends the count with it: nothing
    // holds the file afterwards.
    void manyWalkedHitsShowBeforeTheyAreCounted()
    {
        const auto label = [](const QString& found) {
            return found + QStringLiteral(" that match the specified criteria. \nSelect an entry from the list, then click 'OK'.");
        };
        for (const bool ok : {true, false}) {
            Searching s;
            s.open("frmClientGrid");
            s.db.connection().executeScript(TestSql::of(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100001) "
                "INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID) "
                "SELECT i % 3 + 1, printf('M%06d', i), 'José', 1 FROM n;"));
            s.chooser.ok = ok;
            s.chooser.waitsForTheCount = ok;

            s.search("Family Member First Name", "josé");

            QVERIFY(s.chooser.shown);
            QCOMPARE(s.chooser.label, label(QStringLiteral("Entries were found")));
            QVERIFY(s.prompter.messages.isEmpty());
            if (ok) {
                QCOMPARE(s.chooser.countedLabel, label(QStringLiteral("100001 entries were found")));
                const int needed = QFontMetrics(s.chooser.rowNumbersFont).horizontalAdvance(QStringLiteral("100001"));
                QVERIFY2(s.chooser.rowNumbersWidth > needed, qPrintable(QString::number(s.chooser.rowNumbersWidth)));
                QVERIFY(s.chooser.rowNumbersWidth > s.chooser.rowNumbersWidthFirst);
                QCOMPARE(s.chooser.rows, 100001);
                QCOMPARE(s.calls("frmClientGrid"), QStringList{"ViewRecord 2"});
            } else {
                QVERIFY(s.calls("frmClientGrid").isEmpty());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                s.db.connection().executeScript("BEGIN EXCLUSIVE; COMMIT");
            }
        }
    }

    void volunteerWindowsSearchVolunteers()
    {
        Searching s;
        s.open("frmVolunteerGrid");

        s.search("Active", "no");

        QCOMPARE(s.bar->cboSearchOn()->count(), 15);
        QCOMPARE(s.calls("frmVolunteerGrid"), QStringList{"ViewRecord 2"});
    }

    void noHitOrAWrongValueChangesNoWindow()
    {
        Searching s;
        s.open("frmClientDetails");

        s.search("Last Name", "Zed");
        QCOMPARE(s.prompter.texts(),
                 QStringList{"No record was found matching the specified criteria."});
        QCOMPARE(s.prompter.titles(), QStringList{"No Record Found"});

        s.prompter.clear();
        s.search("Client ID", "abc");
        QCOMPARE(s.prompter.titles(), QStringList{"Data Entry Error"});
        QCOMPARE(s.prompter.messages.first().icon, Prompter::Warning);
        QVERIFY(s.env.errorLog().isEmpty());

        QCOMPARE(s.calls("frmClientDetails"), QStringList{});
        QCOMPARE(s.history(), (QStringList{"abc", "Zed"}));
    }

    void aFailingQueryIsReportedUnderTheSearch()
    {
        Searching s;
        s.open("frmVolunteerDetails");
        s.db.connection().executeScript("ALTER TABLE Volunteer RENAME TO Volunteers");

        s.search("Last Name", "Adams");

        QCOMPARE(s.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(s.env.errorLog().contains("frmMain.SearchForVolunteer"));
        QCOMPARE(s.history(), QStringList{"Adams"});
    }

    // A search runs on the field that "Search on:" shows, and the field stays, also when the
    // text is a history entry made on another field: only picking the entry from the list
    // brings its field back.
    void aTypedHistoryTextKeepsTheChosenField_data()
    {
        QTest::addColumn<bool>("enterInTheTextBox");

        QTest::newRow("the box loses the focus to the search's message") << false;
        QTest::newRow("the text box itself takes Enter") << true;
    }

    void aTypedHistoryTextKeepsTheChosenField()
    {
        QFETCH(bool, enterInTheTextBox);
        Searching s;
        s.open("frmClientDetails");
        s.search("Last Name", "o'brien");
        s.search("First Name", "Ann");
        QComboBox* on = s.bar->cboSearchOn();
        QComboBox* searchFor = s.bar->cboSearchFor();
        searchFor->setCurrentIndex(searchFor->findText("o'brien"));

        on->setCurrentIndex(on->findText("Last Name"));
        searchFor->setEditText("Ann");
        if (enterInTheTextBox) {
            QTest::keyClick(searchFor->lineEdit(), Qt::Key_Return);
        } else {
            QTest::keyClick(searchFor, Qt::Key_Return);
            Q_EMIT searchFor->lineEdit()->editingFinished();
        }

        QCOMPARE(s.prompter.titles(), QStringList{"No Record Found"});
        QCOMPARE(on->currentText(), QStringLiteral("Last Name"));
        QCOMPARE(s.calls("frmClientDetails"), (QStringList{"ViewRecord 1", "ViewRecord 2"}));
    }

    void historyKeepsEachTextOnceNewestFirst()
    {
        Searching s;
        s.open("frmClientDetails");

        s.search("Last Name", "Smith");
        s.search("First Name", "Ann");
        s.search("First Name", "Smith");   // already there: keeps its place and its field
        s.search("Last Name", "smith");    // differs in case: a new entry
        QCOMPARE(s.history(), (QStringList{"smith", "Ann", "Smith"}));
        QCOMPARE(s.bar->cboSearchFor()->currentText(), QStringLiteral("smith"));

        // Choosing an entry brings back the field it was first searched on.
        QComboBox* searchFor = s.bar->cboSearchFor();
        searchFor->setCurrentIndex(2);
        Q_EMIT searchFor->activated(2);
        QCOMPARE(s.bar->cboSearchOn()->currentText(), QStringLiteral("Last Name"));
        searchFor->setCurrentIndex(1);
        Q_EMIT searchFor->activated(1);
        QCOMPARE(s.bar->cboSearchOn()->currentText(), QStringLiteral("First Name"));

        // An entry made on the client list's last field has no place in the volunteer list.
        s.search("Family Member Driver's License Number", "x1");
        s.open("frmVolunteerDetails");
        QCOMPARE(s.history(), (QStringList{"x1", "smith", "Ann", "Smith"}));
        searchFor->setCurrentIndex(0);
        Q_EMIT searchFor->activated(0);
        QCOMPARE(s.bar->cboSearchOn()->currentText(), QStringLiteral("Last Name"));
        QVERIFY(s.env.errorLog().contains("frmMain.cboSearchFor_Click"));
    }

    void theBarFollowsTheActiveWindow()
    {
        Searching s;
        QAction* button = s.bar->searchButton();
        QComboBox* searchOn = s.bar->cboSearchOn();
        s.open("frmClientSummary");
        QCOMPARE(searchOn->count(), 16);
        QCOMPARE(searchOn->currentText(), QStringLiteral("Last Name"));
        QVERIFY(!button->isEnabled());

        s.bar->cboSearchFor()->setEditText("Ann");
        QVERIFY(button->isEnabled());
        searchOn->setCurrentIndex(4);
        searchOn->showPopup();   // opening the list selects "Last Name" again
        QCOMPARE(searchOn->currentText(), QStringLiteral("Last Name"));
        searchOn->hidePopup();
        s.search("Last Name", "Ann");

        s.open("frmVolunteerGrid");
        QCOMPARE(s.bar->cboSearchFor()->currentText(), QString());
        QCOMPARE(searchOn->itemText(0), QStringLiteral("Volunteer ID"));
        QCOMPARE(searchOn->currentText(), QStringLiteral("Last Name"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(s.history(), QStringList{"Ann"});

        // A row editor switches the bar off; the history stays.
        s.open("frmFamilyMember");
        QVERIFY(!s.bar->cboSearchFor()->isEnabled());
        QCOMPARE(searchOn->count(), 0);
        QVERIFY(!button->isEnabled());
        QCOMPARE(s.history(), QStringList{"Ann"});
    }
};

QTEST_MAIN(TestSearchBar)
#include "tst_searchbar.moc"
