/*
 * Runs the record chooser over a real test database: a recordset goes into frmSelect, the chooser
 * is shown, and the outcome is read from its FlexGrid or from OKClicked and RecordID. The Client
 * table is filled once in initTestCase and shared by the tests, so rows that one test adds stay
 * for the next unless it deletes them. Three clients with keys 1 to 3 are the fixed sample that
 * many expectations rest on. FlexGrid counts its heading row and number column, while the Qt model
 * beneath counts neither, so the two kinds of index differ by one.
 */
#include "ui/dialogs/frmSelect.h"
#include "ui/grids/FlexGrid.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "GridTexts.h"
#include "TestEnvironment.h"
#include "basDatabase.h"
#include "core/Twips.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestChooser : public QObject {
    Q_OBJECT

    TestEnvironment m_env;
    // Built from m_env and declared after it, so the environment outlives the database.
    std::unique_ptr<TestDatabase> m_db;
    QList<qint64> m_keys; // Adams, Brown, Clark

    // The condition is pasted into the SQL as text, and an empty one selects the whole table.
    // ClientID comes first in the list: the grid gives it no column but keeps it as the row's
    // data. The sort order fixes which grid row each client lands on.
    static std::unique_ptr<Recordset> clients(const QString& where = {})
    {
        return basDatabase::GetRecordset(
            QStringLiteral("SELECT ClientID, LastName, FirstName, SocialSecurityNumber, HomePhone, Address "
                           "FROM Client %1 ORDER BY LastName").arg(where));
    }

    static void give(frmSelect& chooser, std::unique_ptr<Recordset> rs)
    {
        // Read before the call, because argument evaluation order is unspecified and rs may
        // already be emptied when a count inside the call is evaluated.
        const int rows = rs->recordCount();
        chooser.setRecordset(std::move(rs), rows);
    }

    // Looks the grid up by object name. The result is null if the name ever changes, and the
    // callers use it unchecked.
    static FlexGrid* grid(const frmSelect& chooser)
    {
        return chooser.findChild<FlexGrid*>(QStringLiteral("grdData"));
    }

    // The chooser shown over the three clients.
    struct Shown {
        // Lives as long as the Shown object, so a test can close the chooser and still ask it for
        // its result.
        frmSelect chooser;
        Shown()
        {
            chooser.setFormCaption(QStringLiteral("Select Client"));
            chooser.setFormLabel(QStringLiteral("3 entries were found that match the specified criteria. \r\n"
                                                "Select an entry from the list, then click 'OK'."));
            // Keeps out the filler clients, whose keys start at 4.
            give(chooser, clients(QStringLiteral("WHERE ClientID <= 3")));
            chooser.show();
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        basErrorHandler::SetLogFolder(m_env.folder());
        m_db = std::make_unique<TestDatabase>(m_env);
        const QString insert = QStringLiteral("INSERT INTO Client (LastName, FirstName, SocialSecurityNumber, "
                                              "HomePhone, Address) VALUES (?, ?, ?, ?, ?)");
        m_keys << m_db->insert(insert, {QStringLiteral("Adams"), QVariant(), QStringLiteral("123456789"),
                                        QStringLiteral("1234567"), QVariant()});
        m_keys << m_db->insert(insert, {QStringLiteral("Brown"), QStringLiteral("Ann"),
                                        QStringLiteral("012345678"), QStringLiteral("5551234567"),
                                        QStringLiteral("1 Main St\r\nApt 2")});
        m_keys << m_db->insert(insert, {QStringLiteral("Clark"), QStringLiteral("Bo"), QVariant(), QVariant(),
                                        QVariant()});
        // Later queries and inserts write the keys 1, 2 and 3 literally, so the numbering is
        // checked here before anything depends on it.
        QCOMPARE(m_keys, (QList<qint64>{1, 2, 3}));
        // Filler that makes the unfiltered list too long for the grid to show without scrolling.
        // The name sorts after the three sample clients.
        for (int i = 0; i < 20; ++i)
            m_db->insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Zed')"));
    }

    void cleanupTestCase()
    {
        // Lets go of the database while the environment it was built from still exists.
        m_db.reset();
    }

    void listsTheRowsFormatted()
    {
        // Set up before the chooser, so that a message raised while it loads is recorded for the
        // check at the end.
        FakePrompter prompts;
        Shown shown;
        const FlexGrid* g = grid(shown.chooser);
        QCOMPARE(shown.chooser.FormCaption(), QStringLiteral("Select Client"));
        // The label was set with \r\n and is given back with \n alone.
        QCOMPARE(shown.chooser.FormLabel(), QStringLiteral("3 entries were found that match the specified "
                                                           "criteria. \nSelect an entry from the list, then "
                                                           "click 'OK'."));
        // The heading row plus three clients.
        QCOMPARE(g->rows(), 4);
        QCOMPARE(rowTexts(*g, 0), (QStringList{"", "Last Name", "First Name", "SSN", "Home Phone", "Address"}));
        // Nine digits are grouped 3-2-4, so 123456789 becomes 123-45-6789. A phone number of seven
        // digits has no area code and keeps an empty pair of brackets. A null first name or
        // address shows as empty text.
        QCOMPARE(rowTexts(*g, 1), (QStringList{"1", "Adams", "", "123-45-6789", "() 123-4567", ""}));
        // The carriage return and the line feed each become a space, hence the two spaces before
        // "Apt".
        QCOMPARE(rowTexts(*g, 2), (QStringList{"2", "Brown", "Ann", "012-34-5678", "(555) 123-4567", "1 Main St  Apt 2"}));
        QCOMPARE(rowTexts(*g, 3), (QStringList{"3", "Clark", "Bo", "", "", ""}));
        // Grid row r belongs to m_keys[r - 1], since row 0 is the heading.
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(qint64(g->rowData(r)), m_keys[r - 1]);
        // The designed widths; the SSN's texts need more in this font.
        const QList<int> widths = {350, 1200, 1200, 1000, 1300, 2000};
        for (int c = 0; c < g->cols(); ++c) {
            if (c == 3)
                QVERIFY(g->colWidth(c) >= widths[c]);
            else
                QCOMPARE(g->colWidth(c), widths[c]);
        }
        QCOMPARE(g->colAlignment(1), Qt::AlignLeft);
        QCOMPARE(g->colAlignment(3), Qt::AlignHCenter);

        // The first client is already current after showing, which is why OK is enabled without a
        // click.
        QCOMPARE(g->row(), 1);
        QVERIFY(shown.chooser.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        QVERIFY(prompts.messages.isEmpty());
    }

    void enterChoosesTheFirstRow()
    {
        Shown shown;
        // No row is picked beforehand: the key acts on the row that is current from the start.
        QTest::keyClick(grid(shown.chooser), Qt::Key_Return);
        QVERIFY(!shown.chooser.isVisible());
        QVERIFY(shown.chooser.OKClicked());
        QCOMPARE(shown.chooser.RecordID(), QString::number(m_keys[0]));

        // Showing it again starts afresh, on the same rows.
        shown.chooser.show();
        // Showing clears the previous choice, so a caller has to read RecordID before it shows the
        // same chooser again.
        QVERIFY(!shown.chooser.OKClicked());
        QCOMPARE(shown.chooser.RecordID(), QString());
        QCOMPARE(grid(shown.chooser)->rows(), 4);
    }

    void doubleClickChoosesThatRow()
    {
        Shown shown;
        FlexGrid* g = grid(shown.chooser);
        // Model row 2 is grid row 3, which is Clark and so m_keys[2]. The rectangle is in viewport
        // coordinates, so the clicks are sent to the viewport.
        const QRect cell = g->visualRect(g->model()->index(2, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!shown.chooser.isVisible());
        QVERIFY(shown.chooser.OKClicked());
        QCOMPARE(shown.chooser.RecordID(), QString::number(m_keys[2]));
    }

    void cancelEscapeAndCloseBoxChooseNothing_data()
    {
        // The number picks the branch in the test below: 0 clicks the button, 1 sends the key to
        // the grid, and anything else closes the window.
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelEscapeAndCloseBoxChooseNothing()
    {
        QFETCH(int, way);
        Shown shown;
        if (way == 0)
            shown.chooser.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        else if (way == 1)
            QTest::keyClick(grid(shown.chooser), Qt::Key_Escape);
        else
            shown.chooser.close();
        QVERIFY(!shown.chooser.isVisible());
        QVERIFY(!shown.chooser.OKClicked());
        // An empty RecordID goes with OKClicked being false, although a row was current when the
        // chooser closed.
        QCOMPARE(shown.chooser.RecordID(), QString());
    }

    // The captions come from the chooser's own map by the name the query gives a field; a field
    // the map does not hold is captioned by that name.
    void captionsComeFromTheMapByFieldName()
    {
        m_db->insert(QStringLiteral("INSERT INTO Volunteer (LastName, Active, Employer) VALUES ('Ames', True, 'Mill')"));
        // VolunteerID leads the list as the key and therefore has no caption in the expected
        // heading.
        auto rs = basDatabase::GetRecordset(QStringLiteral("SELECT VolunteerID, LastName, Active, Employer FROM Volunteer"));
        frmSelect chooser;
        give(chooser, std::move(rs));
        chooser.show();
        const FlexGrid* g = grid(chooser);
        QCOMPARE(rowTexts(*g, 0), (QStringList{"", "Last Name", "Active", "Employer"}));
        // The True stored in Active is shown as "Yes".
        QCOMPARE(rowTexts(*g, 1), (QStringList{"1", "Ames", "Yes", "Mill"}));
        // No form caption was set, so the title stays empty.
        QCOMPARE(chooser.windowTitle(), QString());

        const qint64 son = m_db->insert(QStringLiteral("INSERT INTO Relationships (RelationshipDescription) VALUES ('Son')"));
        m_db->insert(QStringLiteral("INSERT INTO Family (ClientID, LastName, MiddleInitial, RelationshipID, Gender) "
                                    "VALUES (2, 'Brown', 'Q', ?, 'M')"),
                     {son});
        // The aliases matter: they name the fields, and the captions are looked up by those names.
        // ClientName is computed from two columns and has no name of its own without one. Client 2
        // is Brown, Ann.
        auto family = basDatabase::GetRecordset(QStringLiteral(
            "SELECT Family.ClientID AS ClientID, Family.MiddleInitial, Family.Gender, "
            "Relationships.RelationshipDescription AS RelationshipDescription, "
            "Client.LastName & ', ' & Client.FirstName AS ClientName FROM (Family INNER JOIN Relationships ON "
            "Relationships.RelationshipID = Family.RelationshipID) INNER JOIN Client ON Client.ClientID = Family.ClientID"));
        frmSelect members;
        give(members, std::move(family));
        members.show();
        QCOMPARE(rowTexts(*grid(members), 0), (QStringList{"", "MI", "Gender", "Relationship", "Client Name"}));
        QCOMPARE(rowTexts(*grid(members), 1), (QStringList{"1", "Q", "M", "Son", "Brown, Ann"}));
    }

    // A column is at least as wide as its widest text needs, its caption included; the
    // designed width stays where the texts fit.
    void columnsHoldTheirTextsWhole()
    {
        // This client stays in the table, so later unfiltered lists hold it too and their columns
        // are wider than designed.
        m_db->insert(QStringLiteral("INSERT INTO Client (LastName, FirstName, SocialSecurityNumber, Address) "
                                    "VALUES ('Montgomery-Fitzwilliam', 'Al', '488576123', ?)"),
                     {QStringLiteral("12345 North Washington Boulevard East, Building C")});
        frmSelect chooser;
        give(chooser, clients(QStringLiteral("WHERE LastName LIKE 'Montgomery%' OR ClientID = 1")));
        chooser.show();
        const FlexGrid* g = grid(chooser);
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, so it is
        // called through the base type.
        const QAbstractItemView* view = g;

        // Column 0 holds the row numbers and is the vertical header in Qt's terms, so grid column
        // c is model column c - 1.
        for (int c = 1; c < g->cols(); ++c) {
            QVERIFY2(g->columnWidth(c - 1) >= view->sizeHintForColumn(c - 1), qPrintable(g->textMatrix(0, c)));
            QVERIFY(g->horizontalHeader()->sectionSize(c - 1) >= g->horizontalHeader()->sectionSizeHint(c - 1));
        }
        // These widths are in twips, unlike the pixel widths compared in the loop. The long name
        // and address push columns 1 and 5 past their designed 1200 and 2000, while "Al" leaves
        // column 2 as it was.
        QVERIFY(g->colWidth(1) > 1200);
        QVERIFY(g->colWidth(5) > 2000);
        QCOMPARE(g->colWidth(2), 1200);
        const auto* cancel = chooser.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        // The buttons move with the grid's right edge when the columns widen it.
        QCOMPARE(cancel->geometry().right(), g->geometry().right());
    }

    void roomForTheScrollBarOnlyWhenRowsDoNotFit()
    {
        Shown few;
        frmSelect chooser;
        // Without a condition the filler clients are listed as well, which brings in the scroll
        // bar.
        give(chooser, clients());
        chooser.show();

        // The grid takes the width of its columns, and of the scroll bar when it needs one; the
        // window and the label follow it.
        const auto columns = [](const FlexGrid* g) {
            // Adds up in twips and leaves the conversion to pixels to the end, so rounding happens
            // once. At the designed widths the six columns come to 7050, plus 6 * 15 and 70, which
            // gives 7210.
            int twips = 70;
            for (int c = 0; c < g->cols(); ++c)
                twips += g->colWidth(c) + 15;
            return twips;
        };
        const FlexGrid* fewGrid = grid(few.chooser);
        const FlexGrid* manyGrid = grid(chooser);
        QVERIFY(fewGrid->rowIsVisible(fewGrid->rows() - 1));
        QCOMPARE(fewGrid->width(), Twips::toPixels(columns(fewGrid)));
        // The same sum with 300 twips more for the scroll bar. The widths are taken from the grid,
        // not written out, because they depend on the rows and the font.
        QCOMPARE(manyGrid->width(), Twips::toPixels(columns(manyGrid) + 300));
        // The space around the grid is equal in both windows, so the window grew by exactly what
        // its grid did.
        QCOMPARE(chooser.width() - manyGrid->width(), few.chooser.width() - fewGrid->width());
        auto label = [](const frmSelect& c) { return c.findChild<QLabel*>(QStringLiteral("lblGrid"))->width(); };
        QCOMPARE(label(chooser), manyGrid->width());
        const auto* cancel = chooser.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        QCOMPARE(cancel->geometry().right(), grid(chooser)->geometry().right());
    }

    // A count that comes after the chooser is shown, as a walked search's does, fits the row
    // numbers without reading the rows still to come: rows read since the grid's view last learned
    // of them lie below the rows it shows.
    void aCountThatComesLateReadsNoRowsAhead()
    {
        // Large enough that rows are still unread when the count arrives; if reading had finished,
        // the check on the model's row count could not hold.
        const int total = 400000;
        frmSelect chooser;
        chooser.setFormCaption(QStringLiteral("Select Client"));
        // The recursive query makes its rows on the fly, so no table has to be filled. The missing
        // count stands for a search that does not know its total yet.
        chooser.setRecordset(
            Recordset::openOutside(m_db->connection(),
                                   OutsideSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                             "FROM n WHERE i < %1) SELECT i AS ClientID, 'Zed' "
                                                             "AS LastName FROM n")
                                                  .arg(total)),
                                   Recordset::Fetch::FirstRows),
            std::nullopt);
        chooser.show();
        const FlexGrid* g = grid(chooser);
        // A slice of reading, well before the rows read are made known to the view.
        QTest::qWait(60);
        chooser.setRowCount(total);
        // The count was announced, but the model must still hold only rows that were really read.
        QVERIFY2(g->model()->rowCount() < total, qPrintable(QString::number(g->model()->rowCount())));
        QVERIFY(!g->lastRowIsVisible());
    }

    // However many rows a search finds, their numbers show whole, the last one's too: the
    // designed width holds three digits of this font at most.
    void rowNumbersShowWhole()
    {
        // One thousand rows make the last number four digits long.
        for (int i = 0; i < 1000; ++i)
            m_db->insert(QStringLiteral("INSERT INTO Client (LastName) VALUES ('Many')"));
        frmSelect chooser;
        give(chooser, clients(QStringLiteral("WHERE LastName = 'Many'")));
        chooser.show();
        FlexGrid* g = grid(chooser);
        QCOMPARE(g->rows(), 1001);
        // Scrolls the four-digit number into view before the header is measured.
        g->setTopRow(1000);
        const QHeaderView* numbers = g->verticalHeader();
        QVERIFY2(numbers->width() >= numbers->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(numbers->width()).arg(numbers->sizeHint().width())));
        // Removes the thousand clients from the shared table again.
        m_db->connection().execute("DELETE FROM Client WHERE LastName = 'Many'");
    }
};

QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
