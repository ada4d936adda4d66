#include "AlertFixture.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "frmAlertCreate.h"
#include "ui/controls/CheckedDatePicker.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <memory>

// The manual alert editor: the one alert of a record, created, edited or deleted.
class TestAlertEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<AlertFixture> f;
    QPointer<frmAlertCreate> dialog;

    void click(const char* button) { child<QPushButton>(dialog, button)->click(); }
    QLineEdit* subject() const { return child<QLineEdit>(dialog, "txtData_0"); }
    QPlainTextEdit* description() const { return child<QPlainTextEdit>(dialog, "txtData_1"); }
    CheckedDatePicker* expires() const { return child<CheckedDatePicker>(dialog, "dtpData_2"); }

    // The Create Alert command, or the Alert Manager's edit command.
    void open(qint64 client)
    {
        dialog = Forms::get<frmAlertCreate>();
        dialog->setTableName("Client");
        dialog->setRecordID(QString::number(client));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // The record's alerts as stored, "(Null)" for Null.
    QList<QStringList> alerts(qint64 client)
    {
        QList<QStringList> result;
        auto rs = Recordset::open(f->db.connection(),
                                  "SELECT TableName, RecordID, Subject, Description, CreatedOn, ExpiresOn FROM Alert "
                                  "WHERE RecordID = ?",
                                  {QString::number(client)});
        for (; !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (int i = 0; i < rs->fieldCount(); ++i)
                values << (rs->field(i).isNull() ? QStringLiteral("(Null)")
                                                 : basTovaro::NullToString(rs->field(i).value()));
            result << values;
        }
        return result;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AlertFixture>();
    }

    void cleanup()
    {
        delete dialog;
        f.reset();
    }

    void newAlertStartsEmptyAndCancelLeavesNoRow()
    {
        open(f->adams);
        QCOMPARE(dialog->windowTitle(), "Create Alert");
        QCOMPARE(child<QLabel>(dialog, "lblRecordID")->text(), QString::number(f->adams));
        QCOMPARE(child<QLabel>(dialog, "lblName")->text(), "Adams,  ");
        QCOMPARE(subject()->text(), "");
        QVERIFY(!expires()->isChecked());
        QVERIFY(!child<QPushButton>(dialog, "cmdOK")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "cmdDelete")->isEnabled());

        subject()->setText("Call first");
        QVERIFY(child<QPushButton>(dialog, "cmdOK")->isEnabled());
        subject()->clear();
        QVERIFY(!child<QPushButton>(dialog, "cmdOK")->isEnabled());

        subject()->setText("Call first");
        click("cmdCancel");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(f->db.count("Alert"), 0);
    }

    // Only what was entered is written; a new alert gets the record and today's date.
    void okStoresTheNewAlert_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("tickExpiry");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("description alone")
            << "" << "Ask for papers." << false
            << QStringList{"Client", "", "(Null)", "Ask for papers.", "3/5/2011", "(Null)"};
        QTest::newRow("blanks count as text")
            << "  " << "" << false << QStringList{"Client", "", "  ", "(Null)", "3/5/2011", "(Null)"};
        QTest::newRow("ticked expiry offers today")
            << "Call first" << "" << true << QStringList{"Client", "", "Call first", "(Null)", "3/5/2011", "3/5/2011"};
    }
    void okStoresTheNewAlert()
    {
        QFETCH(QString, subject);
        QFETCH(QString, description);
        QFETCH(bool, tickExpiry);
        QFETCH(QStringList, stored);
        stored[1] = QString::number(f->adams);
        open(f->adams);
        this->subject()->setText(subject);
        this->description()->setPlainText(description);
        expires()->setChecked(tickExpiry);
        click("cmdOK");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(alerts(f->adams), QList<QStringList>{stored});
        QVERIFY(f->prompts.messages.isEmpty());
    }

    // Enter presses the button that has the keyboard, as Space does: OK stores the alert typed,
    // Cancel drops it. Enter in the subject presses none.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("stored");
        QTest::newRow("OK") << "cmdOK" << 1;
        QTest::newRow("Cancel") << "cmdCancel" << 0;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, stored);
        open(f->adams);
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        subject()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), "Call first");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(f->db.count("Alert"), 0);

        child<QPushButton>(dialog, qPrintable(button))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(f->db.count("Alert"), stored);
        QVERIFY(f->prompts.messages.isEmpty());
    }

    void editingTheAlertWritesWhatChanged()
    {
        f->alert("Client", f->adams, "Call first", QDate(2011, 6, 30), "Ask for papers.");
        open(f->adams);
        QCOMPARE(dialog->windowTitle(), "Edit Alert");
        QCOMPARE(subject()->text(), "Call first");
        QCOMPARE(description()->toPlainText(), "Ask for papers.");
        QCOMPARE(expires()->checkedDate(), QDate(2011, 6, 30));
        QVERIFY(child<QPushButton>(dialog, "cmdDelete")->isEnabled());

        subject()->clear();
        expires()->setChecked(false);
        click("cmdOK");
        QCOMPARE(alerts(f->adams), (QList<QStringList>{{"Client", QString::number(f->adams), "", "Ask for papers.",
                                                       "3/1/2011", "(Null)"}}));

        // A date before today is taken as it is.
        open(f->adams);
        QVERIFY(!expires()->isChecked());
        expires()->setCheckedDate(QDate(2010, 12, 31));
        click("cmdOK");
        QCOMPARE(alerts(f->adams).first().last(), "12/31/2010");
    }

    void subjectTakesAtMost80Characters()
    {
        open(f->adams);
        QTest::keyClicks(subject(), QString(81, QLatin1Char('s')));
        QCOMPARE(subject()->text().size(), 80);
    }

    void deleting_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("rows");
        QTest::newRow("No keeps the dialog") << Prompter::No << false
                                             << QStringList{"Are you sure you want to delete this alert?"} << true << 1;
        QTest::newRow("Yes deletes and closes")
            << Prompter::Yes << false << QStringList{"Are you sure you want to delete this alert?", "Alert deleted."}
            << false << 0;
        QTest::newRow("a failed delete closes too")
            << Prompter::Yes << true
            << QStringList{"Are you sure you want to delete this alert?", "Application Error", "Delete not successful"}
            << false << 1;
    }
    void deleting()
    {
        QFETCH(Prompter::Answer, answer);
        QFETCH(bool, refused);
        QFETCH(QStringList, messages);
        QFETCH(bool, stillOpen);
        QFETCH(int, rows);
        f->alert("Client", f->adams, "Call first");
        if (refused)
            f->db.connection().executeScript(
                "CREATE TRIGGER refuse BEFORE DELETE ON Alert BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        open(f->adams);
        subject()->setText("Edited");
        f->prompts.answers << answer;
        click("cmdDelete");
        QStringList shown;
        for (const FakePrompter::Message& m : f->prompts.messages)
            shown << (m.title == "Application Error" ? m.title : m.text);
        QCOMPARE(shown, messages);
        QCOMPARE(dialog && dialog->isVisible(), stillOpen);
        QCOMPARE(f->db.count("Alert"), rows);
        if (stillOpen)
            QCOMPARE(subject()->text(), "Edited");
        else if (rows == 1)
            QCOMPARE(alerts(f->adams).first().value(2), "Call first");
    }

    void aStoreThatFailsKeepsTheDialogOpen()
    {
        f->db.connection().executeScript(
            "CREATE TRIGGER refuse BEFORE INSERT ON Alert BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        open(f->adams);
        subject()->setText("Call first");
        click("cmdOK");
        QVERIFY(dialog->isVisible());
        QCOMPARE(f->prompts.titles(), QStringList{"Application Error"});
        QVERIFY(f->env.errorLog().contains("frmAlertCreate.Update"));
        QCOMPARE(subject()->text(), "Call first");

        f->db.connection().executeScript("DROP TRIGGER refuse;");
        click("cmdOK");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(alerts(f->adams).size(), 1);
    }

    void eachOpeningReadsItsOwnRecord()
    {
        f->alert("Client", f->adams, "Adams's alert");
        open(f->adams);
        click("cmdCancel");
        delete dialog;
        open(f->brown);
        QCOMPARE(dialog->windowTitle(), "Create Alert");
        QCOMPARE(subject()->text(), "");
        QCOMPARE(child<QLabel>(dialog, "lblName")->text(), "Brown,  ");
    }

    // A person who is gone leaves the name empty, without an error box; the alert can be
    // edited all the same.
    void alertOfARecordThatIsGone()
    {
        f->alert("Client", 999, "Gone");
        open(999);
        QCOMPARE(child<QLabel>(dialog, "lblName")->text(), "");
        QCOMPARE(f->prompts.titles(), QStringList{});
        subject()->setText("Still here");
        click("cmdOK");
        QCOMPARE(alerts(999).first().value(2), "Still here");
    }
};

QTEST_MAIN(TestAlertEditor)
#include "tst_alerteditor.moc"
