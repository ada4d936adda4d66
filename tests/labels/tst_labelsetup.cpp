/*
 * Drives the label setup dialog through its controls, then compares the boxes, the recorded
 * messages and the LabelDetails rows with the expected ones. A test first stores the templates it
 * needs in a fresh LabelFixture, then calls open() with a template's ID or -1, changes the
 * controls and clicks a button. Messages are read back from f->prompts, and the answer to a
 * question has to be queued there before the click that asks it. The eight measures keep one order
 * throughout: top, side, vertical, horizontal, height, width, across, down. fill(), shown(), the
 * lists given to addTemplate() and the rows from stored() all rely on it.
 */
#include "LabelFixture.h"
#include "UpDown.h"
#include "frmLabelSetup.h"
#include "db/Connection.h"
#include "ui/windows/Forms.h"
#include "TestSql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

// The label setup: templates created, edited, renamed, deleted and marked as the default
// through the print dialog's recordset.
class TestLabelSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelFixture> f;
    // Owned here and lent to the dialog as a plain pointer, so it has to live as long as the
    // dialog uses it.
    std::unique_ptr<Recordset> rs;
    // Turns null when the dialog is destroyed, so the delete in cleanup() does no harm if a test
    // failed before opening it.
    QPointer<frmLabelSetup> dialog;

    // The editable combo box: its list holds the stored templates, its edit text the name that OK
    // will store. The two can differ, as renameAgainstNew() shows.
    QComboBox* name() const { return child<QComboBox>(dialog, "cboTemplate"); }
    QLineEdit* box(const char* control) const { return child<QLineEdit>(dialog, control); }
    QPushButton* button(const char* control) const { return child<QPushButton>(dialog, control); }
    QCheckBox* setAsDefault() const { return child<QCheckBox>(dialog, "chkSetAsDefault"); }

    // As the print dialog opens it.
    void open(int preselect)
    {
        // Opening again within one test replaces the recordset, so the dialog must be given the
        // new one below before it is shown.
        rs = f->templates();
        dialog = Forms::get<frmLabelSetup>();
        // An ID from addTemplate() selects that template; the tests pass -1 to start with a new
        // one.
        dialog->setLabelTemplateID(preselect);
        dialog->setRecordset(rs.get());
        dialog->show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // tests that check the focus need an active window, not just a visible one.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }

    // The names in list order, duplicates included, whatever the edit text says.
    QStringList listed() const
    {
        QStringList names;
        for (int index = 0; index < name()->count(); ++index)
            names << name()->itemText(index);
        return names;
    }

    // Sets the boxes by position. It takes at most eight values; with fewer, the remaining boxes
    // keep their text.
    void fill(const QStringList& values)
    {
        const char* boxes[] = {"txtTopMargin",   "txtSideMargin", "txtVerticalPitch", "txtHorizontalPitch",
                               "txtLabelHeight", "txtLabelWidth", "txtNumberAcross",  "txtNumberDown"};
        for (int index = 0; index < values.size(); ++index)
            box(boxes[index])->setText(values[index]);
    }

    // The text of the boxes exactly as displayed, so "2" and "2.00" count as different. The order
    // is that of fill().
    QStringList shown() const
    {
        QStringList values;
        for (const char* control : {"txtTopMargin", "txtSideMargin", "txtVerticalPitch", "txtHorizontalPitch",
                                    "txtLabelHeight", "txtLabelWidth", "txtNumberAcross", "txtNumberDown"})
            values << box(control)->text();
        return values;
    }

private Q_SLOTS:
    // Runs before every test and every data row, so no row sees templates or messages left by
    // another. No template is stored here, which is why a refused OK can be checked with a count
    // of 0.
    void init()
    {
        f = std::make_unique<LabelFixture>();
    }

    // Tears down in reverse order of use: the dialog points to the recordset, and the recordset
    // reads the fixture's database. Qt Test calls this after a failed test too.
    void cleanup()
    {
        delete dialog;
        rs.reset();
        f.reset();
    }

    // The template asked for is shown as stored; without one the dialog is ready for a new one.
    // A template without a name is never listed.
    void opensOnThePreselectedTemplateOrANewOne_data()
    {
        // IDs exist only once the rows are inserted, so this column holds a word that the test
        // turns into a key.
        QTest::addColumn<QString>("preselect");
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("okAndDelete");
        // The values are the measures addTemplate() stores when it is given none.
        QTest::newRow("a template") << "Avery 5160" << "Avery 5160"
                                    << QStringList{"0.5", "0.1875", "1", "2.75", "1", "2.625", "3", "10"} << true;
        QTest::newRow("none") << "" << "" << QStringList(8, "") << false;
        QTest::newRow("a key no row has") << "999" << "" << QStringList(8, "") << false;
    }
    void opensOnThePreselectedTemplateOrANewOne()
    {
        QFETCH(QString, preselect);
        QFETCH(QString, nameShown);
        QFETCH(QStringList, values);
        QFETCH(bool, okAndDelete);
        // A Null name. This row comes first in the table but not in the list, so a list index is
        // not a row number: entry 1 of the list is the third row.
        f->addTemplate(QVariant(QMetaType::fromType<QString>()), true);
        const qint64 avery = f->addTemplate("Avery 5160", true);
        // The same name with other measures and no default mark, so a lookup by name instead of by
        // key would show the wrong values.
        f->addTemplate("Avery 5160", false, {0.25, 0.25, 2, 4, 2, 4, 2, 5});
        // "Avery 5160" becomes the first such template's ID, an empty word becomes -1, and "999"
        // becomes the number 999, which none of the three rows has.
        open(preselect == "Avery 5160" ? int(avery) : preselect.isEmpty() ? -1 : preselect.toInt());

        QCOMPARE(listed(), (QStringList{"Avery 5160", "Avery 5160"}));
        QCOMPARE(name()->currentText(), nameShown);
        QCOMPARE(shown(), values);
        // One flag serves for three checks because the preselected template is also a default one.
        QCOMPARE(setAsDefault()->isChecked(), okAndDelete);
        QCOMPARE(button("cmdOK")->isEnabled(), okAndDelete);
        QCOMPARE(button("cmdDelete")->isEnabled(), okAndDelete);

        // The second of two templates of the same name is the other row.
        name()->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it itself.
        Q_EMIT name()->activated(1);
        QCOMPARE(shown(), (QStringList{"0.25", "0.25", "2", "4", "2", "4", "2", "5"}));
        QVERIFY(!setAsDefault()->isChecked());
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // The arrows of the six measurements move a box onto the next 0.05 inch step above or below
    // its number, shown with two decimals; the count boxes step by 1.
    void spinButtonsStepOnTheGrid_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("after");
        // Spares each row the repeated newRow() chain; the arrow is the object name of the button
        // to click.
        auto row = [](const char* tag, const char* control, const char* before, const char* arrow, const char* after) {
            QTest::newRow(tag) << control << before << arrow << after;
        };
        row("up on empty", "txtTopMargin", "", "up", "0.05");
        // An empty box counts as 0, and going down stops at 0: this row and the next two all end
        // at "0.00".
        row("down on empty", "txtSideMargin", "", "down", "0.00");
        row("down on 0.05", "txtVerticalPitch", "0.05", "down", "0.00");
        row("down on 0", "txtVerticalPitch", "0", "down", "0.00");
        // A number already on the grid moves one whole step: 1.30 is step 26, and step 27 is 1.35.
        row("up on a step", "txtHorizontalPitch", "1.30", "up", "1.35");
        row("up below a step", "txtLabelHeight", "1.32", "up", "1.35");
        // A number between steps goes to the nearest one in the arrow's direction instead of
        // gaining 0.05: 1.37 becomes 1.40, not 1.42.
        row("up above a step", "txtLabelWidth", "1.37", "up", "1.40");
        row("down above a step", "txtTopMargin", "1.37", "down", "1.35");
        row("down below a step", "txtTopMargin", "1.32", "down", "1.30");
        row("down on a step", "txtTopMargin", "1.35", "down", "1.30");
        // 1.234 lies between step 24 (1.20) and step 25 (1.25), so up and down land on those two.
        row("up on three decimals", "txtTopMargin", "1.234", "up", "1.25");
        row("down on three decimals", "txtTopMargin", "1.234", "down", "1.20");
        row("up on a whole number", "txtTopMargin", "2", "up", "2.05");
        // The arrows do not apply the 17 inch limit; that is checked by OK.
        row("no upper limit", "txtTopMargin", "99.99", "up", "100.00");
        row("count up", "txtNumberAcross", "3", "up", "4");
        // The counts do stop, at 999, the highest count OK accepts.
        row("count at its top", "txtNumberDown", "999", "up", "999");
        row("count down", "txtNumberDown", "10", "down", "9");
    }
    void spinButtonsStepOnTheGrid()
    {
        QFETCH(QString, control);
        QFETCH(QString, before);
        QFETCH(QString, arrow);
        QFETCH(QString, after);
        open(-1);
        box(control.toLatin1())->setText(before);
        // Each box shares its name with its arrows except for the prefix: "txtTopMargin" becomes
        // "udnTopMargin".
        const QString spin = "udn" + control.mid(3);
        child<QToolButton>(child<UpDown>(dialog, spin.toLatin1()), arrow.toLatin1())->click();
        QCOMPARE(box(control.toLatin1())->text(), after);
    }

    // The Up and Down keys in a box step it as its arrows do.
    void arrowKeysInABoxStepIt()
    {
        open(-1);
        box("txtTopMargin")->setText("1.32");
        // The second key press starts from the first one's result: 1.32 goes up to 1.35, then down
        // a full step to 1.30.
        QTest::keyClick(box("txtTopMargin"), Qt::Key_Up);
        QCOMPARE(box("txtTopMargin")->text(), "1.35");
        QTest::keyClick(box("txtTopMargin"), Qt::Key_Down);
        QCOMPARE(box("txtTopMargin")->text(), "1.30");
        box("txtNumberAcross")->setText("3");
        QTest::keyClick(box("txtNumberAcross"), Qt::Key_Down);
        QCOMPARE(box("txtNumberAcross")->text(), "2");
    }

    void spinOnTextThatIsNoNumberIsReported()
    {
        open(-1);
        box("txtTopMargin")->setText("wide");
        child<QToolButton>(child<UpDown>(dialog, "udnTopMargin"), "up")->click();
        // The text stays as typed, so the user can correct it; the failure is shown as a message
        // and also written to the log under the method's name.
        QCOMPARE(box("txtTopMargin")->text(), "wide");
        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY(f->env.errorLog().contains("frmLabelSetup.IncrementValue"));
    }

    // Saving with Set As Default ticked leaves the saved template the only default; saving the
    // default unticked leaves none. A default stored as an older version stored Yes (-1) is
    // cleared and saved alike, without a word.
    void oneDefaultAfterSaves_data()
    {
        // The template to edit by name; empty means a new one called "Medium".
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("yes"); // how the default's Yes is stored
        // The default marks after OK in the order of stored(): Large, Small, then the new template
        // if there is one.
        QTest::addColumn<QStringList>("defaults");
        QTest::newRow("new template ticked") << "" << true << "1" << QStringList{"false", "false", "true"};
        QTest::newRow("other template ticked") << "Small" << true << "1" << QStringList{"false", "true"};
        QTest::newRow("the default unticked") << "Large" << false << "1" << QStringList{"false", "false"};
        QTest::newRow("the default ticked") << "Large" << true << "1" << QStringList{"true", "false"};
        QTest::newRow("new template ticked, Yes stored as -1") << "" << true << "-1" << QStringList{"false", "false", "true"};
        QTest::newRow("other template ticked, Yes stored as -1") << "Small" << true << "-1" << QStringList{"false", "true"};
        QTest::newRow("the default unticked, Yes stored as -1") << "Large" << false << "-1" << QStringList{"false", "false"};
        QTest::newRow("other template ticked, Yes stored as 'yes'") << "Small" << true << "'yes'" << QStringList{"false", "true"};
        QTest::newRow("the default unticked, Yes stored as 'True'") << "Large" << false << "'True'" << QStringList{"false", "false"};
    }
    void oneDefaultAfterSaves()
    {
        QFETCH(QString, edit);
        QFETCH(bool, tick);
        QFETCH(QString, yes);
        QFETCH(QStringList, defaults);
        const qint64 large = f->addTemplate("Large", true);
        const qint64 small = f->addTemplate("Small", false);
        // Only Large is marked, so only its mark is rewritten. The value is pasted into the
        // statement because some rows bring their own SQL quotes, such as 'yes'.
        f->db.connection().executeScript(TestSql::of(QStringLiteral("UPDATE LabelDetails SET [Default] = %1 WHERE [Default] <> 0").arg(yes)));
        open(edit == "Large" ? int(large) : edit == "Small" ? int(small) : -1);
        if (edit.isEmpty()) {
            name()->setEditText("Medium");
            fill({"0.5", "0.25", "1.5", "3", "1.5", "3", "2", "7"});
        }
        setAsDefault()->setChecked(tick);
        button("cmdOK")->click();

        // The dialog is only hidden at this point, so OKPressed() can still be asked.
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->OKPressed());
        QVERIFY(f->prompts.messages.isEmpty());
        QStringList stored;
        // Cuts the mark out of a row: "Medium: true, 0.5, ..." gives "Medium: true" up to the
        // first ", ", then "true" after the ": ".
        for (const QString& row : f->stored())
            stored << row.section(", ", 0, 0).section(": ", 1);
        QCOMPARE(stored, defaults);
        if (edit.isEmpty())
            QCOMPARE(f->stored().last(), "Medium: true, 0.5, 0.25, 1.5, 3, 1.5, 3, 2, 7");
    }

    // A default set is one transaction: when clearing the former default fails, the saved
    // template is not stored either, the dialog stays with the entries, and OK tries again.
    void aFailedDefaultLeavesTheOneDefault_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("an existing template") << "Small";
        QTest::newRow("a new template") << "";
    }
    void aFailedDefaultLeavesTheOneDefault()
    {
        QFETCH(QString, edit);
        f->addTemplate("Large", true);
        const qint64 small = f->addTemplate("Small", false);
        // Aborts only an update that takes a mark from 1 to 0. Marking Small or inserting Medium
        // gets through, so the failure hits the clearing of Large and leaves the other write to be
        // rolled back.
        f->db.connection().executeScript(
            "CREATE TRIGGER SlowDisk BEFORE UPDATE OF [Default] ON LabelDetails "
            "WHEN OLD.[Default] = 1 AND NEW.[Default] = 0 BEGIN SELECT RAISE(ABORT, 'the disk stopped'); END;");
        open(edit.isEmpty() ? -1 : int(small));
        if (edit.isEmpty()) {
            name()->setEditText("Medium");
            fill({"0.5", "0.25", "1.5", "3", "1.5", "3", "2", "7"});
        }
        setAsDefault()->setChecked(true);
        button("cmdOK")->click();

        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY(dialog->isVisible());
        // Large is still the default, Small is unmarked and there is no Medium: neither half of
        // the save remained.
        QCOMPARE(f->stored(), (QStringList{"Large: true, 0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10",
                                          "Small: false, 0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10"}));

        f->db.connection().executeScript("DROP TRIGGER SlowDisk");
        // Nothing is typed again before this click, so the second attempt succeeds only if the
        // dialog kept its entries and its tick.
        button("cmdOK")->click();
        QVERIFY(!dialog->isVisible());
        QStringList defaults;
        for (const QString& row : f->stored())
            defaults << row.section(",", 0, 0);
        QCOMPARE(defaults, edit.isEmpty() ? QStringList({"Large: false", "Small: false", "Medium: true"})
                                          : QStringList({"Large: false", "Small: true"}));
    }

    // Typing over the name of a picked template renames it; only New makes a new one.
    void renameAgainstNew()
    {
        const qint64 large = f->addTemplate("Large", false);
        open(int(large));
        name()->setEditText("Larger");
        box("txtTopMargin")->setText("0.75");
        // Large is still the template being edited, but Delete asks nothing here: the list of
        // messages is checked to be empty below.
        button("cmdDelete")->click(); // the name typed over selects no entry
        button("cmdOK")->click();
        // Still a single row: the new name and top margin are stored, and the seven other values
        // are as they were.
        QCOMPARE(f->stored(), QStringList{"Larger: false, 0.75, 0.1875, 1, 2.75, 1, 2.625, 3, 10"});
        QVERIFY(f->prompts.messages.isEmpty());

        // The rename kept the row's ID, so the same key opens it again. Starting on a stored
        // template shows that New lets go of it.
        open(int(large));
        button("cmdNew")->click();
        QCOMPARE(name()->currentText(), "");
        QCOMPARE(shown(), QStringList(8, ""));
        QVERIFY(!button("cmdOK")->isEnabled());
        QVERIFY(!button("cmdDelete")->isEnabled());
        name()->setEditText("Larger");
        QVERIFY(button("cmdOK")->isEnabled());
        fill({"1", "1", "1", "1", "1", "1", "1", "1"});
        button("cmdOK")->click();
        // Names need not be unique: the second "Larger" is a row of its own and the first is
        // unchanged.
        QCOMPARE(f->stored(), (QStringList{"Larger: false, 0.75, 0.1875, 1, 2.75, 1, 2.625, 3, 10",
                                          "Larger: false, 1, 1, 1, 1, 1, 1, 1, 1"}));
    }

    // Delete asks first; a deleted template stays deleted whatever closes the dialog.
    void deleteAsksThenRemovesTheTemplate()
    {
        const qint64 large = f->addTemplate("Large", true);
        f->addTemplate("Small", false);
        open(int(large));
        // Queued before the click, because the question is asked and answered while click() is
        // still running.
        f->prompts.answers << Prompter::No;
        button("cmdDelete")->click();
        QCOMPARE(listed(), (QStringList{"Large", "Small"}));
        QCOMPARE(f->db.count("LabelDetails"), 2);

        f->prompts.answers << Prompter::Yes;
        button("cmdDelete")->click();
        // The messages of both clicks add up: the question answered No, the question answered Yes,
        // then the confirmation.
        QCOMPARE(f->prompts.texts(), (QStringList{"Are you sure you want to delete 'Large'?",
                                                  "Are you sure you want to delete 'Large'?", "Template 'Large' deleted."}));
        QCOMPARE(f->prompts.titles(), (QStringList{"Delete Label Template?", "Delete Label Template?", "Label Setup"}));
        QCOMPARE(f->prompts.messages[0].icon, Prompter::Question);
        QCOMPARE(f->prompts.messages[2].icon, Prompter::Information);
        QCOMPARE(listed(), QStringList{"Small"});
        // The remaining template is not selected in place of the deleted one, so OK and Delete
        // have nothing to work on.
        QCOMPARE(name()->currentText(), "");
        QVERIFY(!button("cmdOK")->isEnabled());
        QVERIFY(!button("cmdDelete")->isEnabled());

        // Cancel does not bring the row back: the deletion was stored when it was confirmed and
        // does not wait for OK.
        button("cmdCancel")->click();
        QVERIFY(!dialog->OKPressed());
        QCOMPARE(f->stored(), QStringList{"Small: false, 0.5, 0.1875, 1, 2.75, 1, 2.625, 3, 10"});
    }

    // OK stores nothing while a box holds no number the column takes, a measure below nothing or
    // beyond a sheet of paper, or a value is missing; the message names the first problem and the
    // focus goes to its control.
    void okRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("title");
        // A set that OK accepts, so a row fails only through the one value it changes.
        const QStringList good{"0.5", "0.25", "1", "2.75", "1", "2.6", "3", "10"};
        auto with = [&](int index, const char* value) {
            QStringList values = good;
            values[index] = value;
            return values;
        };
        const QString setup = "Label Setup";
        const QString entry = "Data Entry Error";
        QTest::newRow("no number") << "Large" << with(1, "1/4") << "Value must be numeric." << "txtSideMargin" << setup;
        QTest::newRow("a unit after it") << "Large" << with(4, "1in") << "Value must be numeric." << "txtLabelHeight"
                                         << setup;
        QTest::newRow("a fraction of labels") << "Large" << with(6, "2.5") << "Value must be a whole number."
                                              << "txtNumberAcross" << setup;
        // Values that are numbers but out of range are reported under another title than text that
        // is no number or a missing value.
        QTest::newRow("a negative margin") << "Large" << with(0, "-0.5") << "Top Margin must be from 0 to 17 inches."
                                           << "txtTopMargin" << entry;
        QTest::newRow("a pitch beyond any sheet") << "Large" << with(3, "99999999999999")
                                                  << "Horizontal Pitch must be from 0 to 17 inches."
                                                  << "txtHorizontalPitch" << entry;
        QTest::newRow("labels down below none") << "Large" << with(7, "-1") << "Number Down must be from 0 to 999."
                                                << "txtNumberDown" << entry;
        QTest::newRow("no name") << "" << good << "A template name is required." << "cboTemplate" << setup;
        QTest::newRow("no side margin") << "Large" << with(1, "") << "Side Margin is required." << "txtSideMargin"
                                        << setup;
        QTest::newRow("no labels down") << "Large" << with(7, "") << "Number Down is required." << "txtNumberDown"
                                        << setup;
        // Two problems at once: the top margin is empty and the label width "2.6" becomes "x". The
        // width is reported although its box comes later, so every box is checked for a number
        // before any is checked for being empty.
        QTest::newRow("checked before missing") << "Large" << with(0, "").replaceInStrings("2.6", "x")
                                                << "Value must be numeric." << "txtLabelWidth" << setup;
    }
    void okRefusesWhatCannotBeStored()
    {
        QFETCH(QString, templateName);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, title);
        open(-1);
        // OK is disabled until a name is typed. Typing one and then clearing it leaves OK enabled,
        // so the row without a name reaches the check.
        name()->setEditText("typed");
        name()->setEditText(templateName);
        fill(values);
        // Puts the focus on a control that no row expects, so the check below proves that the
        // dialog moved it.
        button("cmdOK")->setFocus();
        button("cmdOK")->click();

        QCOMPARE(f->prompts.texts(), QStringList{message});
        QCOMPARE(f->prompts.titles(), QStringList{title});
        QCOMPARE(f->prompts.messages[0].icon, Prompter::Warning);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(dialog, focus.toLatin1()));
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->OKPressed());
        QCOMPARE(f->db.count("LabelDetails"), 0);
    }

    // Leaving a box for another control checks it; New, Delete and Cancel do not.
    void leavingABoxChecksIt()
    {
        open(-1);
        box("txtTopMargin")->setFocus();
        box("txtTopMargin")->setText("half");
        // The move triggers the check, which reports the text, takes the focus back and selects
        // the entry for retyping.
        box("txtSideMargin")->setFocus();
        QCOMPARE(f->prompts.texts(), QStringList{"Value must be numeric."});
        QCOMPARE(QApplication::focusWidget(), box("txtTopMargin"));
        QCOMPARE(box("txtTopMargin")->selectedText(), "half");

        button("cmdNew")->setFocus();
        // Still the one message from before, although the box being left holds "half" again.
        QCOMPARE(f->prompts.messages.size(), 1);
        button("cmdNew")->click();
        QCOMPARE(box("txtTopMargin")->text(), "");
    }
};

// Supplies a main() that creates the QApplication and runs the private slots as tests, each fed by
// the slot of the same name ending in _data if there is one. The moc output is included after the
// class because it needs the full definition.
QTEST_MAIN(TestLabelSetup)
#include "tst_labelsetup.moc"
