/*
 * Opens the Options dialog on a test database and compares what its controls show, what it stores
 * and what the main window shows afterwards. Triggers on the Options and Organization tables log
 * the kind of each write, so a test can tell an insert from an update and "nothing written" from
 * "the same values written". Most tests build a Database, prepare the rows, clear that log, then
 * change controls found by object name and press the dialog's buttons. The last test goes through
 * the main window's menu handler instead, with a dialog whose exec() runs a list of steps and
 * returns without a modal loop.
 */
#include "MainWindowFixture.h"

#include "TestDatabase.h"
#include "core/Twips.h"
#include "core/basCommonFunctions.h"
#include "db/Recordset.h"
#include "frmOptions.h"
#include "TestSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// Must stay too long for the logo box: the tests rely on the box showing a shortened text while
// its "tag" property holds this whole path.
const QString longLogo = QStringLiteral(
    "/home/pantry/Documents/Organization/Letterhead and printed material/2011/logo-large.bmp");

// Every row written to the two settings tables, as "<table> <statement>".
void recordWrites(Connection& db)
{
    // The loops make six triggers, one for each pair of table and statement: "Options" with
    // "INSERT" gives the trigger OptionsINSERT, which adds the row "Options INSERT". SQLite fires
    // them once per affected row, so a statement that matches no row leaves no entry.
    QString script = QStringLiteral("CREATE TABLE Writes (What TEXT);");
    for (const char* table : {"Options", "Organization"})
        for (const char* statement : {"INSERT", "UPDATE", "DELETE"})
            script += QStringLiteral("CREATE TRIGGER %1%2 AFTER %2 ON %1 BEGIN "
                                     "INSERT INTO Writes VALUES ('%1 %2'); END;")
                          .arg(QLatin1String(table), QLatin1String(statement));
    db.executeScript(TestSql::of(script));
}

// The long path is shortened in its middle so that the box shows it whole: the box need not
// scroll to show its end.
void expectShortenedWhole(QLineEdit* logo)
{
    // A failing check returns from this helper alone. The calling test is marked as failed but
    // runs on.
    QVERIFY(logo->text() != longLogo);
    QVERIFY(logo->text().startsWith(QStringLiteral("/home/")));
    QVERIFY(logo->text().endsWith(QStringLiteral("logo-large.bmp")));
    // Where the box shows its cursor; a text box scrolls as it paints.
    const auto cursorAt = [logo](bool end) {
        // Both calls pass false so that the cursor moves without selecting text. grab() then
        // forces a paint, which brings the scroll position up to date before the cursor rectangle
        // is read.
        end ? logo->end(false) : logo->home(false);
        logo->grab();
        return logo->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    // With nothing scrolled away, the distance between the two cursor positions is the width of
    // the whole text. In a box that had to scroll, the end position would stop at the right edge
    // and the distance would come out smaller.
    QCOMPARE(cursorAt(true) - cursorAt(false), logo->fontMetrics().horizontalAdvance(logo->text()));
}

// The dialog as a launcher shows it, with what the user does while it is open.
class ScriptedOptions final : public frmOptions {
public:
    // Has to be set before exec() runs, since exec() calls it without testing whether it is empty.
    std::function<void(ScriptedOptions&)> script;

    int exec() override
    {
        // The script runs to its end before exec() returns, so result() is already what the button
        // it pressed last has set.
        script(*this);
        return result();
    }
};

} // namespace

// The Options dialog: what it shows, what it writes, its checks, and the main window after it.
class TestOptions : public QObject {
    Q_OBJECT

    struct Database {
        // db is built from env, so env has to be declared before it; members are destroyed in
        // reverse order, which also keeps env alive until db is gone.
        TestEnvironment env;
        // Takes the place of message boxes and file dialogs: it records their titles and texts,
        // and hands out the file names a test has queued in fileNames.
        FakePrompter prompter;
        TestDatabase db{env};

        Database()
        {
            basErrorHandler::SetLogFolder(env.path(QString()));
            // The triggers come after db is constructed, so rows that its construction stores are
            // not in the log.
            recordWrites(db.connection());
        }

        // Lists the log in the order of the writes: SQLite reads a plain table by ascending rowid,
        // and the entries are only appended between clearings.
        QStringList writes()
        {
            QStringList all;
            for (auto rs = Recordset::open(db.connection(), "SELECT What FROM Writes"); !rs->eof(); rs->moveNext())
                all << rs->value("What").toString();
            return all;
        }

        // A missing row gives the text "no row", so a test for Null cannot pass merely because the
        // row is gone. Only the first row is looked at.
        QVariant organization(const QString& field)
        {
            auto rs = Recordset::open(db.connection(), "SELECT * FROM Organization");
            return rs->eof() ? QVariant(QStringLiteral("no row")) : rs->value(field);
        }

        // Takes seven values in the order of the columns below; a QVariant() stores Null. The log
        // is emptied afterwards, so this insert does not count as a write of the dialog.
        void addOrganization(const QVariantList& values)
        {
            db.insert("INSERT INTO Organization (OrganizationName, OrganizationAddress, OrganizationCity, "
                      "OrganizationState, OrganizationZip, OrganizationPhone, OrganizationLogo) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      values);
            db.connection().executeScript("DELETE FROM Writes");
        }
    };

    // Looks the control up by type and name at any depth below the dialog. A miss ends the whole
    // test program through qFatal, which is why callers use the result without a null check.
    template <typename T>
    static T* control(const QWidget& dialog, const QString& name)
    {
        T* found = dialog.findChild<T*>(name);
        if (!found)
            qFatal("The dialog has no control %s.", qPrintable(name));
        return found;
    }

    // The index follows the column order of addOrganization: 0 is the name, 2 the city, 6 the
    // logo. Indexes 1 and 3 are a multi-line box and a combo box, so asking for them here would
    // end in qFatal.
    static QLineEdit* text(const QWidget& dialog, int index)
    {
        return control<QLineEdit>(dialog, QStringLiteral("txtData_%1").arg(index));
    }

    // Index i, from 0 to 10, belongs to flags[0][i] of GetDatabaseOptions; the two volunteer boxes
    // belong to flags[1][0] and flags[1][1].
    static QCheckBox* clientTab(const QWidget& dialog, int index)
    {
        return control<QCheckBox>(dialog, QStringLiteral("chkTabsClientDetail_%1").arg(index));
    }

    // Qt ignores click() on a disabled button, so a test that saves through this helper also
    // depends on the dialog having enabled the button.
    static void click(const QWidget& dialog, const char* button)
    {
        control<QAbstractButton>(dialog, QLatin1String(button))->click();
    }

    static bool enabled(const QWidget& dialog, const char* button)
    {
        return control<QWidget>(dialog, QLatin1String(button))->isEnabled();
    }

private Q_SLOTS:
    void opensOnTheRowsAndLeavingWithoutOKWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close box";
    }

    void opensOnTheRowsAndLeavingWithoutOKWritesNothing()
    {
        QFETCH(QString, how);
        Database d;
        // Switches off client tab 7 and volunteer tab 0 while their neighbours 8 and 1 stay on, so
        // a dialog that mixed up adjacent columns would show the wrong ticks.
        d.db.connection().execute("UPDATE Options SET ShowClientDetailsFEMATab = False, "
                                  "ShowVolunteerDetailsNotesTab = False");
        d.addOrganization({"Food Bank", "1 Main St\nSuite 2", QVariant(), "IN", "46201", "3175550000", longLogo});
        d.db.connection().executeScript("DELETE FROM Writes");
        {
            // The dialog lives in a block of its own so that it is destroyed before the log is
            // read; a write made on destruction would be caught too.
            frmOptions dialog;
            dialog.show();

            QCOMPARE(control<QTabWidget>(dialog, "SSTab")->currentIndex(), 0);
            QVERIFY(!clientTab(dialog, 7)->isChecked());
            QVERIFY(clientTab(dialog, 8)->isChecked());
            QVERIFY(!control<QCheckBox>(dialog, "chkTabsVolunteerDetail_0")->isChecked());
            QVERIFY(control<QCheckBox>(dialog, "chkTabsVolunteerDetail_1")->isChecked());
            QCOMPARE(text(dialog, 0)->text(), QStringLiteral("Food Bank"));
            QCOMPARE(control<QPlainTextEdit>(dialog, "txtData_1")->toPlainText(), QStringLiteral("1 Main St\nSuite 2"));
            QCOMPARE(text(dialog, 2)->text(), QString());
            QCOMPARE(control<QComboBox>(dialog, "cboData_3")->currentText(), QStringLiteral("IN"));
            QLineEdit* logo = text(dialog, 6);
            QCOMPARE(logo->property("tag").toString(), longLogo);
            expectShortenedWhole(logo);
            // Filling the controls from the rows must not count as a change by the user.
            QVERIFY(!enabled(dialog, "cmdOK") && !enabled(dialog, "cmdApply"));

            // Leaves one unsaved change for each of the two tables, so a stray write to either
            // would appear in the log.
            clientTab(dialog, 7)->click();
            text(dialog, 2)->setText("Indianapolis");
            QVERIFY(enabled(dialog, "cmdOK") && enabled(dialog, "cmdApply"));

            if (how == "Cancel")
                click(dialog, "cmdCancel");
            else if (how == "Esc")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
            QVERIFY(!dialog.isVisible());
            QVERIFY(!dialog.OKClicked());
            QVERIFY(!dialog.Saved());
        }
        QCOMPARE(d.writes(), QStringList{});
    }

    // Flags an earlier version or another tool stored (-1, the words) are ticked in the dialog as
    // the windows show their tabs.
    void flagsStoredAsWordsOrMinusOne()
    {
        Database d;
        d.db.connection().executeScript("UPDATE Options SET ShowClientDetailsFEMATab = 'No', ShowClientDetailsFormerAddressTab = ' yes ', "
                                        "ShowClientDetailsLandlordTab = -1, ShowVolunteerDetailsNotesTab = 'False', "
                                        "ShowVolunteerDetailsServiceDatesTab = 'True'");
        // Row 0 holds the eleven client flags. Row 1 has the same width, but just its first two
        // entries are volunteer flags.
        bool flags[2][11];
        QVERIFY(basDatabase::GetDatabaseOptions(flags));
        // ' yes ' has to count as true in spite of its blanks and lower case, -1 counts as true,
        // and 'No' and 'False' as false. The dialog is held to the same list below.
        QCOMPARE((QList<bool>{flags[0][7], flags[0][8], flags[0][9], flags[1][0], flags[1][1]}),
                 (QList<bool>{false, true, true, false, true}));
        frmOptions dialog;
        dialog.show();
        QCOMPARE((QList<bool>{clientTab(dialog, 7)->isChecked(), clientTab(dialog, 8)->isChecked(), clientTab(dialog, 9)->isChecked(),
                              control<QCheckBox>(dialog, "chkTabsVolunteerDetail_0")->isChecked(),
                              control<QCheckBox>(dialog, "chkTabsVolunteerDetail_1")->isChecked()}),
                 (QList<bool>{false, true, true, false, true}));
    }

    void withoutAnOptionsRowOneClickSavesEveryFlag()
    {
        Database d;
        d.db.connection().execute("DELETE FROM Options");
        d.db.connection().executeScript("DELETE FROM Writes");
        // With no row to read, every client box has to start unticked instead of showing some
        // default.
        frmOptions dialog;
        for (int i = 0; i < 11; ++i)
            QVERIFY(!clientTab(dialog, i)->isChecked());

        clientTab(dialog, 2)->click();
        click(dialog, "cmdOK");

        QVERIFY(dialog.OKClicked());
        QCOMPARE(d.writes(), QStringList{"Options INSERT"});
        bool flags[2][11];
        QVERIFY(basDatabase::GetDatabaseOptions(flags));
        // Reads back 11 + 2 = 13 flags. Only client flag 2, the one clicked, may be true, which
        // shows that the single INSERT stored the unticked boxes as well.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < (row == 0 ? 11 : 2); ++column)
                QCOMPARE(flags[row][column], row == 0 && column == 2);
    }

    void withoutAnOrganizationRowEnteringANameAddsIt()
    {
        Database d;
        frmOptions dialog;
        for (int index : {0, 2, 4, 5, 6})
            QCOMPARE(text(dialog, index)->text(), QString());
        QCOMPARE(control<QComboBox>(dialog, "cboData_3")->currentIndex(), -1);

        text(dialog, 0)->setText("Food Bank");
        auto* state = control<QComboBox>(dialog, "cboData_3");
        state->setCurrentIndex(state->findText("IN"));
        click(dialog, "cmdApply");

        QCOMPARE(d.writes(), QStringList{"Organization INSERT"});
        QCOMPARE(d.organization("OrganizationName"), QVariant("Food Bank"));
        QCOMPARE(d.organization("OrganizationState"), QVariant("IN"));
        // A box left empty is not written, so the field stays Null.
        QVERIFY(d.organization("OrganizationCity").isNull());
        // Apply switches itself off once nothing is left to save, while OK stays on so that the
        // dialog can still be closed with it.
        QVERIFY(!enabled(dialog, "cmdApply"));
        QVERIFY(enabled(dialog, "cmdOK"));
        QVERIFY(dialog.Saved() && !dialog.OKClicked());

        // The first save created the row, so a second change in the same dialog has to update it
        // and not insert another.
        text(dialog, 2)->setText("Indianapolis");
        click(dialog, "cmdOK");
        QCOMPARE(d.writes(), (QStringList{"Organization INSERT", "Organization UPDATE"}));
        QCOMPARE(d.db.count("Organization"), 1);
        QVERIFY(dialog.OKClicked());
    }

    void onlyTheChangedTableIsWritten()
    {
        Database d;
        d.addOrganization({"Food Bank", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        {
            // One dialog per table: an entry for the table that was not touched would make the log
            // differ.
            frmOptions dialog;
            text(dialog, 0)->setText("Food Pantry");
            click(dialog, "cmdOK");
        }
        QCOMPARE(d.writes(), QStringList{"Organization UPDATE"});
        QCOMPARE(d.organization("OrganizationName"), QVariant("Food Pantry"));
        QVERIFY(d.organization("OrganizationAddress").isNull());

        d.db.connection().executeScript("DELETE FROM Writes");
        {
            frmOptions dialog;
            control<QCheckBox>(dialog, "chkTabsVolunteerDetail_1")->click();
            click(dialog, "cmdOK");
        }
        QCOMPARE(d.writes(), QStringList{"Options UPDATE"});
    }

    void emptyingEveryOrganizationValueDeletesTheRow()
    {
        Database d;
        // State, zip and phone are Null from the start, so name, address, city and logo are the
        // four values to empty before the row may go.
        d.addOrganization({"Food Bank", "1 Main St", "Carmel", QVariant(), QVariant(), QVariant(), "logo.bmp"});
        frmOptions dialog;
        text(dialog, 0)->clear();
        control<QPlainTextEdit>(dialog, "txtData_1")->clear();
        text(dialog, 2)->clear();
        click(dialog, "cmdApply");
        QCOMPARE(d.db.count("Organization"), 1);   // the logo is left

        text(dialog, 6)->clear();
        click(dialog, "cmdApply");
        QCOMPARE(d.writes(), (QStringList{"Organization UPDATE", "Organization DELETE"}));
        QCOMPARE(d.db.count("Organization"), 0);

        // Entered again in the same dialog, the values make a new row.
        text(dialog, 0)->setText("Food Pantry");
        click(dialog, "cmdOK");
        QCOMPARE(d.db.count("Organization"), 1);
        QCOMPARE(d.organization("OrganizationName"), QVariant("Food Pantry"));
    }

    void aValueTooLongForItsFieldIsRefused()
    {
        Database d;
        frmOptions dialog;
        dialog.show();
        // QApplication::focusWidget() is null while no window is active, so the focus checks below
        // need the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // 256 characters, one more than the field takes.
        text(dialog, 2)->setText(QString(256, 'x'));
        click(dialog, "cmdOK");

        QCOMPARE(d.prompter.texts(), QStringList{"City: cannot exceed 255 characters."});
        QCOMPARE(d.prompter.titles(), QStringList{"Data Entry Error"});
        QCOMPARE(d.prompter.messages.first().icon, Prompter::Warning);
        QVERIFY(dialog.isVisible() && !dialog.OKClicked());
        // The dialog opens on page 0, so page 1 in front means that the refusal brought up the
        // page holding the city box.
        QCOMPARE(control<QTabWidget>(dialog, "SSTab")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), text(dialog, 2));
        QCOMPARE(d.writes(), QStringList{});
        QVERIFY(d.env.errorLog().isEmpty());

        // Leaving the box checks it too, and keeps the focus in it.
        d.prompter.clear();
        text(dialog, 4)->setFocus(Qt::TabFocusReason);
        QCOMPARE(d.prompter.texts(), QStringList{"City: cannot exceed 255 characters."});
        // Retries because the focus may return only after further events have been processed.
        QTRY_COMPARE(QApplication::focusWidget(), text(dialog, 2));
    }

    void aFailedSaveKeepsTheDialogOpenWithTheValues()
    {
        Database d;
        // The trigger aborts the INSERT, so the save fails in the database although the entered
        // values are fine.
        d.db.connection().executeScript("CREATE TRIGGER Refuse BEFORE INSERT ON Organization "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        frmOptions dialog;
        text(dialog, 0)->setText("Food Bank");
        click(dialog, "cmdOK");

        QCOMPARE(d.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(d.env.errorLog().contains("frmOptions.Update"));
        QVERIFY(!dialog.OKClicked() && !dialog.Saved());
        // A later click on OK must still be able to save, so the failure may neither accept the
        // dialog nor switch Apply off.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(text(dialog, 0)->text(), QStringLiteral("Food Bank"));
        QVERIFY(enabled(dialog, "cmdApply"));

        d.db.connection().executeScript("DROP TRIGGER Refuse");
        click(dialog, "cmdOK");
        QVERIFY(dialog.OKClicked());
        QCOMPARE(d.organization("OrganizationName"), QVariant("Food Bank"));
    }

    void theLogoIsStoredWithItsWholePath()
    {
        Database d;
        frmOptions dialog;
        QLineEdit* logo = text(dialog, 6);

        // Queues a single file name. The second click on Browse finds the queue empty, which
        // stands for a cancelled file dialog.
        d.prompter.fileNames << longLogo;
        click(dialog, "cmdBrowse");
        QCOMPARE(d.prompter.fileDialogTitles, QStringList{"Select Organization Logo"});
        // Every picture the reports print is offered at once, PNG among them.
        const QStringList filters = d.prompter.fileDialogFilters[0].split('|');
        // The filter string alternates label and patterns, separated by "|": part 0 is the label
        // of the first choice, part 1 its patterns, separated by ";".
        QVERIFY(filters[0].startsWith("All Images ("));
        QVERIFY(filters[1].split(';').contains("*.png"));
        QVERIFY(filters.contains("PNG Images (*.png)"));
        QCOMPARE(logo->property("tag").toString(), longLogo);
        expectShortenedWhole(logo);
        QVERIFY(enabled(dialog, "cmdApply"));
        click(dialog, "cmdApply");
        QCOMPARE(d.organization("OrganizationLogo"), QVariant(longLogo));

        // Cancelled: nothing changes.
        click(dialog, "cmdBrowse");
        QCOMPARE(logo->property("tag").toString(), longLogo);
        QVERIFY(!enabled(dialog, "cmdApply"));

        // A path typed over the shortened text has to replace the one remembered in the tag.
        logo->setText("C:\\Pictures\\logo.gif");
        click(dialog, "cmdApply");
        QCOMPARE(d.organization("OrganizationLogo"), QVariant("C:\\Pictures\\logo.gif"));
    }

    void theMainWindowFollowsWhatWasSaved_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("notesTab");

        // notesTab is the expected value of client flag 0, which starts as true; the "notes" step
        // clicks it off. A row without that step, or one that ends without saving, keeps true.
        QTest::newRow("OK") << QStringList{"name", "notes", "cmdOK"} << "Tovaro - Food Pantry" << false;
        QTest::newRow("Apply, then Cancel")
            << QStringList{"name", "notes", "cmdApply", "cmdCancel"} << "Tovaro - Food Pantry" << false;
        QTest::newRow("Cancel") << QStringList{"name", "notes", "cmdCancel"} << "Tovaro - Food Bank" << true;
        QTest::newRow("every value emptied")
            << QStringList{"empty", "cmdOK"} << "Tovaro - [No Organization Name]" << true;
    }

    void theMainWindowFollowsWhatWasSaved()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, caption);
        QFETCH(bool, notesTab);
        MainWindowFixture f;
        TestDatabase db(f.env);
        db.insert("INSERT INTO Organization (OrganizationName) VALUES ('Food Bank')");
        // Brings the caption and the flags in memory to the stored state before the dialog opens,
        // as the Cancel row expects to find them unchanged.
        f.main->DisplayOrganizationName();
        basDatabase::GetDatabaseOptions(basDatabase::gablnOptions);
        // Puts the scripted dialog under the name frmOptions before the menu handler runs, so that
        // the handler opens this one.
        Forms::get("frmOptions", [&] {
            auto* options = new ScriptedOptions;
            // Captures steps by reference, which holds because the handler runs the script before
            // this function returns.
            options->script = [&](ScriptedOptions& dialog) {
                for (const QString& step : steps) {
                    if (step == "name")
                        text(dialog, 0)->setText("Food Pantry");
                    else if (step == "notes")
                        clientTab(dialog, 0)->click();
                    else if (step == "empty")
                        text(dialog, 0)->clear();
                    else
                        click(dialog, qPrintable(step));
                }
            };
            return options;
        });

        f.main->mnuToolsOptions_Click();

        QCOMPARE(f.main->windowTitle(), caption);
        QCOMPARE(basDatabase::gablnOptions[0][0], notesTab);
        QVERIFY(!Forms::find("frmOptions"));
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
