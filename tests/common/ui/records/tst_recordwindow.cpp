// The record-window mechanism, shown on the client details window.
#include "ClientFixture.h"
#include "TypeAhead.h"
#include "TestSql.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/records/basTovaroAlerts.h"

#include <QApplication>
#include <QFile>

namespace {

// What a date entry that is no date is told, after its caption.
const QString NotADate = QStringLiteral(" is not a valid date. Type the date as month/day/year, for example 3/7/1961.");

// Every client as "Last/First/Birth date", in key order.
QStringList clients(TestDatabase& db)
{
    return firstColumn(db.connection(), "SELECT LastName & '/' & FirstName & '/' & BirthDate FROM Client ORDER BY ClientID");
}

// The boxes shown, as "title: text".
QStringList boxes(const FakePrompter& prompter)
{
    QStringList shown;
    for (const FakePrompter::Message& message : prompter.messages)
        shown << message.title + QStringLiteral(": ") + message.text;
    return shown;
}

// Two clients, Adams (1) and Brown (2), at different addresses.
void twoClients(ClientFixture& f)
{
    f.client("Adams", "Bob", "1 Elm St");
    f.client("Brown", "Cy", "2 Oak St");
}

} // namespace

class TestRecordWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window opens on the first client by last name, on a new client, or on the key asked
    // for; a key it cannot find is said so, and the window shows its first client.
    void opensOnTheRecordAskedFor_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("first client") << "" << "Client ID: 2     Record 1 of 3" << "Adams" << QStringList{};
        QTest::newRow("a key") << "3" << "Client ID: 3     Record 3 of 3" << "Cole" << QStringList{};
        QTest::newRow("a new client") << "ADD" << "Client ID:      Record 4 of 4" << "" << QStringList{};
        QTest::newRow("a key not on file") << "42" << "Client ID: 2     Record 1 of 3" << "Adams"
                                           << QStringList{"Application Error: Error retrieving record."};
    }
    void opensOnTheRecordAskedFor()
    {
        QFETCH(QString, preset);
        QFETCH(QString, line);
        QFETCH(QString, lastName);
        QFETCH(QStringList, messages);
        ClientFixture f;
        f.client("Brown", "Cy", "2 Oak St");
        f.client("Adams", "Bob", "1 Elm St");
        f.client("Cole", "Dee", "3 Ash St");

        QWidget* window = f.open(preset);

        QCOMPARE(ClientFixture::status(window), line);
        QCOMPARE(ClientFixture::shown(window, "LastName"), lastName);
        QCOMPARE(boxes(f.prompter), messages);
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Client Details"));
    }

    void emptyTableOpensOnANewClient()
    {
        ClientFixture f;
        QWidget* window = f.open();
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID:      Record 1 of 1"));
        QCOMPARE(ClientFixture::shown(window, "LastName"), QString());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // What a save does with the entries: all are checked before anything is written, only
    // changed values are written, and the status bar reports the outcome.
    void saveCases_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("edits"); // "Field=text", typed in this order
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("written"); // the columns an UPDATE set
        QTest::addColumn<QString>("line");
        const QStringList unchanged{"Adams/Bob/", "Brown/Cy/"};

        QTest::newRow("required field empty")
            << "" << QStringList{"FirstName=Robert", "LastName="}
            << QStringList{"Required Field Empty: Last Name is required."} << "" << unchanged << QStringList{}
            << "Client ID: 1     Record 1 of 2";
        QTest::newRow("invalid date after a valid change")
            << "" << QStringList{"FirstName=Robert", "BirthDate=13452011"}
            << QStringList{QStringLiteral("Data Entry Error: Birth Date") + NotADate} << "" << unchanged << QStringList{}
            << "Client ID: 1     Record 1 of 2";
        QTest::newRow("short Social Security number")
            << "" << QStringList{"SocialSecurityNumber=12345"}
            << QStringList{"Data Entry Error: Social Security No must be 9 characters."} << "" << unchanged
            << QStringList{} << "Client ID: 1     Record 1 of 2";
        QTest::newRow("value typed as it was is not written again")
            << "" << QStringList{"LastName=Adams", "FirstName=Robert"} << QStringList{} << "Record updated."
            << QStringList{"Adams/Robert/", "Brown/Cy/"} << QStringList{"FirstName"} << "Client ID: 1     Record 1 of 2";
        QTest::newRow("date updated")
            << "" << QStringList{"BirthDate=03051961"} << QStringList{} << "Record updated."
            << QStringList{"Adams/Bob/1961-03-05", "Brown/Cy/"} << QStringList{"BirthDate"}
            << "Client ID: 1     Record 1 of 2";
        QTest::newRow("new client added with its key")
            << "ADD"
            << QStringList{"LastName=Cole", "FirstName=Dee", "Address=3 Ash St", "City=Noblesville", "State=IN",
                           "SocialSecurityNumber=000000000"}
            << QStringList{} << "Record added." << QStringList{"Adams/Bob/", "Brown/Cy/", "Cole/Dee/"}
            << QStringList{} << "Client ID: 3     Record 3 of 3";
        QTest::newRow("new client without a first name")
            << "ADD" << QStringList{"LastName=Cole", "Address=3 Ash St", "City=Noblesville", "State=IN"}
            << QStringList{"Required Field Empty: First Name is required."} << "" << unchanged << QStringList{}
            << "Client ID:      Record 3 of 3";
    }
    void saveCases()
    {
        QFETCH(QString, preset);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, written);
        QFETCH(QString, line);
        ClientFixture f;
        twoClients(f);
        f.db.connection().executeScript(
            "CREATE TABLE Written (Name TEXT);"
            "CREATE TRIGGER w1 AFTER UPDATE OF LastName ON Client BEGIN INSERT INTO Written VALUES ('LastName'); END;"
            "CREATE TRIGGER w2 AFTER UPDATE OF FirstName ON Client BEGIN INSERT INTO Written VALUES ('FirstName'); END;"
            "CREATE TRIGGER w3 AFTER UPDATE OF BirthDate ON Client BEGIN INSERT INTO Written VALUES ('BirthDate'); END;");
        auto* window = f.open(preset);
        ClientFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), messages);
        QCOMPARE(f.main.status, status);
        QCOMPARE(clients(f.db), stored);
        QCOMPARE(firstColumn(f.db.connection(), "SELECT Name FROM Written"), written);
        QCOMPARE(ClientFixture::status(window), line);
        QCOMPARE(window->DataChanged(), status.isEmpty());
        QCOMPARE(f.main.buttons["Save"], status.isEmpty());
    }

    // A row the database refuses is not half written: the entries stay on the screen, still
    // to be saved, and a later save writes them all, once the rule is lifted or with the refused
    // entry corrected (not the refused one again).
    void refusedRowLeavesNothingWritten_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("correction"); // empty: the rule is lifted
        QTest::addColumn<QStringList>("afterFix");
        QTest::newRow("stored client") << "" << "BEFORE UPDATE" << "" << QStringList{"Abbot/Refused/", "Brown/Cy/"};
        QTest::newRow("new client") << "ADD" << "BEFORE INSERT" << ""
                                    << QStringList{"Adams/Bob/", "Brown/Cy/", "Abbot/Refused/"};
        QTest::newRow("stored client corrected") << "" << "BEFORE UPDATE" << "FirstName=Fixed"
                                                 << QStringList{"Abbot/Fixed/", "Brown/Cy/"};
        QTest::newRow("new client corrected") << "ADD" << "BEFORE INSERT" << "FirstName=Fixed"
                                              << QStringList{"Adams/Bob/", "Brown/Cy/", "Abbot/Fixed/"};
    }
    void refusedRowLeavesNothingWritten()
    {
        QFETCH(QString, preset);
        QFETCH(QString, trigger);
        QFETCH(QString, correction);
        QFETCH(QStringList, afterFix);
        ClientFixture f;
        twoClients(f);
        f.db.connection().executeScript(TestSql::of(QStringLiteral(
            "CREATE TRIGGER refuse %1 ON Client WHEN NEW.FirstName = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused by a rule'); END;").arg(trigger)));
        auto* window = f.open(preset);
        const QStringList edits = {"LastName=Abbot", "FirstName=Refused", "Address=9 Fir St", "City=Noblesville",
                                   "State=IN", "SocialSecurityNumber=000000000"};
        ClientFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.prompter.texts()[0].contains("frmClientDetails.UpdateRecord"));
        QCOMPARE(clients(f.db), (QStringList{"Adams/Bob/", "Brown/Cy/"}));
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Abbot"));
        QVERIFY(window->DataChanged());
        QVERIFY(f.main.status.isEmpty());

        if (correction.isEmpty())
            f.db.connection().executeScript("DROP TRIGGER refuse");
        else
            ClientFixture::type(window, {correction});
        window->SaveCurrentRecord();
        QCOMPARE(clients(f.db), afterFix);
        QVERIFY(!window->DataChanged());
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
    }

    // Another program changed the client since the window read it: a field it changed too is
    // written only when the user says so; No shows the client as it is now, Cancel keeps the
    // entries on the screen; a field only the window changed is saved without asking.
    void aClientChangedByAnotherProgram_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QList<Prompter::Answer>>("answers");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("changed");
        QTest::newRow("yes saves over it") << "FirstName=Robert" << QList<Prompter::Answer>{Prompter::Yes}
                                           << "Record updated." << QStringList{"Adamson/Robert/"} << "Robert" << false;
        QTest::newRow("no shows it as it is") << "FirstName=Robert" << QList<Prompter::Answer>{Prompter::No} << ""
                                              << QStringList{"Adamson/Rob/"} << "Rob" << false;
        QTest::newRow("cancel keeps the entries") << "FirstName=Robert" << QList<Prompter::Answer>{Prompter::Cancel}
                                                  << "" << QStringList{"Adamson/Rob/"} << "Robert" << true;
        QTest::newRow("another field is saved unasked") << "BirthDate=03051961" << QList<Prompter::Answer>{}
                                                        << "Record updated." << QStringList{"Adamson/Rob/1961-03-05"}
                                                        << "Bob" << false;
    }
    void aClientChangedByAnotherProgram()
    {
        QFETCH(QString, edit);
        QFETCH(QList<Prompter::Answer>, answers);
        QFETCH(QString, status);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        QFETCH(bool, changed);
        ClientFixture f;
        f.client("Adams", "Bob", "1 Elm St");
        auto* window = f.open();
        Connection::open(f.db.path())->executeScript("UPDATE Client SET LastName = 'Adamson', FirstName = 'Rob'");
        ClientFixture::type(window, {edit});
        f.prompter.answers << answers;

        window->SaveCurrentRecord();

        if (answers.isEmpty()) {
            QVERIFY(f.prompter.messages.isEmpty());
        } else {
            QCOMPARE(boxes(f.prompter), QStringList{
                "Record Changed: This record was changed by another program since you opened it.\r\n\r\n"
                "Do you want to save your changes over it? Click No to show the record as it is now, without "
                "your changes, or Cancel to keep your changes on the screen."});
            QCOMPARE(f.prompter.messages[0].icon, Prompter::Warning);
            QCOMPARE(f.prompter.messages[0].buttons, Prompter::YesNoCancel);
        }
        QCOMPARE(f.main.status, status);
        QCOMPARE(clients(f.db), stored);
        QCOMPARE(ClientFixture::shown(window, "FirstName"), shown);
        QCOMPARE(window->DataChanged(), changed);
        QCOMPARE(f.main.buttons["Save"], changed);
    }

    // A client as an older version stored it (Yes as -1, a document held as text) saves the
    // user's changes without asking whether another program changed it.
    void valuesAnOlderVersionStoredSaveUnasked_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("stored"); // FEMAEligible/FEMAContacted/LastName/DocumentContents
        QTest::newRow("a Yes made No") << QStringList{"FEMAEligible=0"} << "0/-1/Adams/scan";
        QTest::newRow("a Yes kept, another field changed") << QStringList{"LastName=Adamson"} << "-1/-1/Adamson/scan";
        QTest::newRow("both Yes made No") << QStringList{"FEMAEligible=0", "FEMAContacted=0"} << "0/0/Adams/scan";
        QTest::newRow("the document's name erased") << QStringList{"DocumentName="} << "-1/-1/Adams/";
    }
    void valuesAnOlderVersionStoredSaveUnasked()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, stored);
        for (const char* document : {"'scan'", "''"}) {
            ClientFixture f;
            const qint64 adams = f.client("Adams", "Bob", "1 Elm St");
            f.db.connection().executeScript(TestSql::of(QStringLiteral("UPDATE Client SET FEMAEligible = -1, FEMAContacted = -1, "
                                                           "DocumentName = 'a.txt', DocumentContents = %1")
                                                .arg(QLatin1String(document))));
            auto* window = f.open(QString::number(adams));
            QCOMPARE(ClientFixture::shown(window, "FEMAEligible"), QStringLiteral("1"));
            ClientFixture::type(window, edits);

            window->SaveCurrentRecord();

            QCOMPARE(boxes(f.prompter), QStringList{});
            QCOMPARE(f.main.status, QStringLiteral("Record updated."));
            QString expected = stored;
            if (QLatin1String(document) == "''")
                expected.replace(QStringLiteral("scan"), QString());
            QCOMPARE(firstColumn(f.db.connection(), "SELECT FEMAEligible & '/' & FEMAContacted & '/' & LastName & '/' & "
                                                    "DocumentContents FROM Client"),
                     QStringList{expected});
        }
    }

    // A list shows a stored value its table does not hold (a zip code not on file, also in a
    // column another tool declared of whole numbers; a state or a marital status no longer
    // listed; a text or a fraction another tool stored in the column of whole numbers) and a
    // save keeps it as stored unless the user types or picks another. Opening it says nothing.
    void aListKeepsAStoredValueItDoesNotHold_data()
    {
        QTest::addColumn<bool>("wholeNumberZip");
        QTest::addColumn<QVariant>("maritalStatus"); // as stored
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("stored"); // ZipCode/City/State/MaritalStatusID
        QTest::newRow("zip of whole numbers, City changed")
            << true << QVariant(99) << QStringList{"City=Carmel"} << "46112/Carmel/XX/99";
        QTest::newRow("zip of whole numbers typed")
            << true << QVariant(99) << QStringList{"ZipCode=46113"} << "46113/Noblesville/XX/99";
        QTest::newRow("zip not on file, City changed")
            << false << QVariant(99) << QStringList{"City=Carmel"} << "46112/Carmel/XX/99";
        QTest::newRow("another state chosen") << false << QVariant(99) << QStringList{"State=OH"} << "46112/Noblesville/OH/99";
        QTest::newRow("another marital status chosen")
            << true << QVariant(99) << QStringList{"MaritalStatusID=Married"} << "46112/Noblesville/XX/2";
        QTest::newRow("a marital status stored as text, City changed")
            << false << QVariant("Widowed") << QStringList{"City=Carmel"} << "46112/Carmel/XX/Widowed";
        QTest::newRow("a marital status stored as a fraction, City changed")
            << false << QVariant(2.5) << QStringList{"City=Carmel"} << "46112/Carmel/XX/2.5";
        QTest::newRow("a marital status stored as text, another chosen")
            << false << QVariant("Widowed") << QStringList{"MaritalStatusID=Single"} << "46112/Noblesville/XX/1";
    }
    void aListKeepsAStoredValueItDoesNotHold()
    {
        QFETCH(bool, wholeNumberZip);
        QFETCH(QVariant, maritalStatus);
        QFETCH(QStringList, edits);
        QFETCH(QString, stored);
        ClientFixture f;
        f.db.insert("INSERT INTO MaritalStatus (MaritalStatusDescription) VALUES ('Single'), ('Married')");
        const qint64 adams = f.client("Adams", "Bob", "1 Elm St");
        f.db.connection().execute("UPDATE Client SET ZipCode = '46112', State = 'XX', MaritalStatusID = ?",
                                  {maritalStatus});
        if (wholeNumberZip) {
            f.db.connection().executeScript(
                "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, "
                "'ZipCode VARCHAR(20) COLLATE NOCASE', 'ZipCode INTEGER') WHERE name = 'Client'; "
                "PRAGMA writable_schema=OFF;");
            basDatabase::CloseConnection();
            basDatabase::gadoConnection = Connection::open(f.db.path());
            // As another tool that declares it so stores it: a number, its index made again.
            basDatabase::gadoConnection->executeScript("REINDEX; UPDATE Client SET ZipCode = ZipCode;");
            QCOMPARE(firstColumn(*basDatabase::gadoConnection, "SELECT typeof(ZipCode) FROM Client"),
                     QStringList{"integer"});
        }
        auto* window = f.open(QString::number(adams));
        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE((QStringList{ClientFixture::shown(window, "ZipCode"), ClientFixture::shown(window, "State"),
                              ClientFixture::shown(window, "MaritalStatusID")}),
                 (QStringList{"46112", "XX", maritalStatus.toString()}));
        ClientFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(firstColumn(f.db.connection(),
                             "SELECT ZipCode & '/' & City & '/' & State & '/' & MaritalStatusID FROM Client"),
                 QStringList{stored});

        // The save wrote the row as the file stores it; the next save of the ZIP is no conflict.
        ClientFixture::type(window, QStringList{"ZipCode=46118"});
        window->SaveCurrentRecord();
        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE(firstColumn(f.db.connection(), "SELECT ZipCode FROM Client"), QStringList{"46118"});
    }

    // A value another tool stored that a masked box cannot show as it is (2.5 years shows "25",
    // "n/a" nothing, a fourth digit is cut) stays as stored when another field is saved; what
    // the user types over it is stored.
    void aMaskedBoxKeepsAStoredValueItCannotShow_data()
    {
        QTest::addColumn<QVariant>("years"); // EmployerDurationYears as stored
        QTest::addColumn<QString>("phone");  // HomePhone as stored
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("stored"); // City/EmployerDurationYears/EmployerDurationMonths/HomePhone
        QTest::newRow("a fraction and text, City changed")
            << QVariant(2.5) << "413-555-0199 x12" << QStringList{"City=Carmel"} << "Carmel/2.5/6 mo/413-555-0199 x12";
        QTest::newRow("text and a telephone with its punctuation, City changed")
            << QVariant("n/a") << "(413) 555-0199" << QStringList{"City=Carmel"} << "Carmel/n/a/6 mo/(413) 555-0199";
        QTest::newRow("the years typed over")
            << QVariant(2.5) << "413-555-0199 x12" << QStringList{"EmployerDurationYears=3"}
            << "Noblesville/3/6 mo/413-555-0199 x12";
        QTest::newRow("the telephone typed over")
            << QVariant(2.5) << "413-555-0199 x12" << QStringList{"HomePhone=3175550100"}
            << "Noblesville/2.5/6 mo/3175550100";
    }
    void aMaskedBoxKeepsAStoredValueItCannotShow()
    {
        QFETCH(QVariant, years);
        QFETCH(QString, phone);
        QFETCH(QStringList, edits);
        QFETCH(QString, stored);
        ClientFixture f;
        f.client("Adams", "Bob", "1 Elm St");
        f.db.connection().execute("UPDATE Client SET EmployerDurationYears = ?, EmployerDurationMonths = '6 mo', "
                                  "HomePhone = ?",
                                  {years, phone});
        auto* window = f.open();
        ClientFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(firstColumn(f.db.connection(), "SELECT City & '/' & EmployerDurationYears & '/' & "
                                                "EmployerDurationMonths & '/' & HomePhone FROM Client"),
                 QStringList{stored});
    }

    // A client that another program deleted while it is shown: the save of an edit says so once
    // and the window shows the client that followed it, as after a delete here, the edit dropped;
    // moving on asks nothing more.
    void aClientDeletedByAnotherProgram()
    {
        ClientFixture f;
        twoClients(f);
        f.client("Cole", "Dee", "3 Ash St");
        auto* window = f.open("2");
        Connection::open(f.db.path())->executeScript("DELETE FROM Client WHERE LastName = 'Brown'");
        ClientFixture::type(window, "FirstName", "Robert");

        ClientFixture::click(window, "cmdNext");

        QCOMPARE(boxes(f.prompter), QStringList{"Record Deleted: This record was deleted by another program since you "
                                                "opened it, so your changes to it were dropped.\r\n\r\nThe window "
                                                "now shows the records left."});
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Cole"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 2 of 2"));
        QVERIFY(!window->DataChanged());
        QVERIFY(!f.main.buttons["Save"]);
        f.prompter.clear();
        ClientFixture::click(window, "cmdPrevious");
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Adams"));
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(clients(f.db), (QStringList{"Adams/Bob/", "Cole/Dee/"}));
    }

    // A text far longer than its box (200 million characters of Comments, 40,000 of a driver's
    // licence number in a one-line box) opens at once, by Next and by the key, shown by its start
    // with a note and read-only; a save of another field leaves it whole, and the next client's
    // boxes take typing again.
    void aLongTextOpensAndSavesWhole()
    {
        ClientFixture f;
        twoClients(f);
        f.client("Cole", "Dee", "3 Ash St");
        f.db.connection().executeScript(
            "UPDATE Client SET Comments = printf('%.*c', 200000000, 'x'), "
            "DriversLicenseNumber = printf('%.*c', 40000, '7') WHERE LastName = 'Brown'");
        auto* window = f.open();
        auto* notes = ClientFixture::child<QPlainTextEdit>(window, "txtData_19");
        auto* licence = ClientFixture::child<QLineEdit>(window, "txtData_13");
        const QString note = QStringLiteral(" [This text is too long to be shown whole or changed here; only its "
                                            "start is shown. It is kept as it is.]");

        ClientFixture::click(window, "cmdNext");
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Brown"));
        QVERIFY(notes->toPlainText().endsWith(note));
        QVERIFY(notes->toPlainText().startsWith(QString(1000, QLatin1Char('x'))));
        QVERIFY(notes->toPlainText().size() <= 32 * 1024 + note.size() + 1);
        QVERIFY(notes->isReadOnly());
        QVERIFY(licence->text().startsWith(QStringLiteral("7777")) && licence->text().endsWith(note));
        QVERIFY(licence->isReadOnly());

        ClientFixture::type(window, "FirstName", "Cyrus");
        window->SaveCurrentRecord();
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(firstColumn(f.db.connection(),
                             "SELECT FirstName & ' ' & length(Comments) & ' ' & (Comments = printf('%.*c', 200000000, 'x')) "
                             "& ' ' & (DriversLicenseNumber = printf('%.*c', 40000, '7')) FROM Client WHERE ClientID = 2"),
                 QStringList{"Cyrus 200000000 1 1"});
        ClientFixture::click(window, "cmdNext");
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Cole"));
        QVERIFY(!notes->isReadOnly() && !licence->isReadOnly());
        QCOMPARE(notes->toPlainText(), QString());
        window->ViewRecord("2");
        QVERIFY(notes->isReadOnly());
    }

    // Leaving a changed record saves it without asking; a save that stops keeps the window on
    // the record. Page Down and Page Up move as Next and Previous, with Ctrl alone as Last and
    // First, and beep at the ends.
    void movingSavesFirstAndStaysOnAFailedSave()
    {
        ClientFixture f;
        twoClients(f);
        f.client("Cole", "Dee", "3 Ash St");
        auto* window = f.open();

        ClientFixture::type(window, "FirstName", "Robert");
        ClientFixture::click(window, "cmdNext");
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 2 of 3"));
        QCOMPARE(clients(f.db)[0], QStringLiteral("Adams/Robert/"));

        ClientFixture::type(window, "LastName", "");
        ClientFixture::press(window, Qt::Key_PageDown);
        QCOMPARE(f.prompter.titles(), QStringList{"Required Field Empty"});
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 2 of 3"));
        QVERIFY(window->DataChanged());

        ClientFixture::type(window, "LastName", "Brown");
        ClientFixture::press(window, Qt::Key_PageDown);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 3 of 3"));
        QVERIFY(!window->DataChanged());

        ClientFixture::press(window, Qt::Key_PageDown);
        QCOMPARE(f.prompter.beeps, 1);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 3 of 3"));
        ClientFixture::press(window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 1     Record 1 of 3"));
        ClientFixture::press(window, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 2 of 3"));
        ClientFixture::press(window, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 3 of 3"));
        QCOMPARE(f.prompter.beeps, 1);
        QCOMPARE(f.db.count("Client"), 3);
    }

    // A new record nobody typed into is dropped by a move; with no client on file the window
    // stays on a new one, ready to take the first.
    void untouchedNewRecordIsDropped()
    {
        ClientFixture f;
        twoClients(f);
        auto* window = f.open();
        ClientFixture::click(window, "cmdAdd");
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID:      Record 3 of 3"));
        QVERIFY(!f.main.buttons["Delete"]);
        ClientFixture::click(window, "cmdAdd"); // nothing to do on an untouched new record
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID:      Record 3 of 3"));
        QVERIFY(!ClientFixture::child(window, "cmdNext")->isEnabled());

        ClientFixture::press(window, Qt::Key_PageDown);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 2 of 2"));
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Brown"));
        QVERIFY(f.main.buttons["Delete"]);
        QCOMPARE(f.db.count("Client"), 2);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void noClientOnFileKeepsANewRecord()
    {
        ClientFixture f;
        auto* window = f.open();
        ClientFixture::press(window, Qt::Key_PageDown);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID:      Record 1 of 1"));
        ClientFixture::type(window, QStringList{"LastName=Cole", "FirstName=Dee", "Address=3 Ash St",
                                                "City=Noblesville", "State=IN", "SocialSecurityNumber=000000000"});
        ClientFixture::press(window, Qt::Key_PageUp);
        QCOMPARE(f.main.status, QStringLiteral("Record added."));
        QCOMPARE(clients(f.db), QStringList{"Cole/Dee/"});
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 1     Record 1 of 1"));
        QCOMPARE(f.prompter.beeps, 1);
    }

    // Closing with unsaved edits asks "Save Record?": Cancel stays with the edits, No closes
    // without them, Yes saves and closes, unless the save stops.
    void closePromptAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("Cancel") << int(Prompter::Cancel) << "Zed" << true << "Adams" << QStringList{"Save Record?"};
        QTest::newRow("No") << int(Prompter::No) << "Zed" << false << "Adams" << QStringList{"Save Record?"};
        QTest::newRow("Yes") << int(Prompter::Yes) << "Zed" << false << "Zed" << QStringList{"Save Record?"};
        QTest::newRow("Yes with a required field empty")
            << int(Prompter::Yes) << "" << true << "Adams" << QStringList{"Save Record?", "Required Field Empty"};
    }
    void closePromptAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, lastName);
        QFETCH(bool, stillOpen);
        QFETCH(QString, stored);
        QFETCH(QStringList, titles);
        ClientFixture f;
        twoClients(f);
        auto* window = f.open();
        ClientFixture::type(window, "LastName", lastName);
        f.prompter.answers << Prompter::Answer(answer);

        ClientFixture::press(window, Qt::Key_Escape);

        QCOMPARE(f.prompter.titles(), titles);
        QCOMPARE(f.prompter.messages[0].text, QStringLiteral("Current record has changed. Do you want to save it?"));
        QCOMPARE(f.prompter.messages[0].buttons, Prompter::YesNoCancel);
        QCOMPARE(Forms::find("frmClientDetails") != nullptr, stillOpen);
        QCOMPARE(firstColumn(f.db.connection(), "SELECT LastName FROM Client WHERE ClientID = 1"), QStringList{stored});
        if (stillOpen)
            QCOMPARE(ClientFixture::shown(window, "LastName"), lastName);
        QCOMPARE(basTovaro::gintOpenFormCount, stillOpen ? 1 : 0);
    }

    // Filling the controls is never an edit: not at opening, not on a move, not with a zip code
    // that would fill the city.
    void displayNeverMarksTheRecordChanged()
    {
        ClientFixture f;
        const qint64 first = f.db.insert(
            "INSERT INTO Client (LastName, FirstName, Address, City, State, ZipCode, Gender, BirthDate, "
            "SocialSecurityNumber, HomePhone, FEMAEligible, EmployerZip, EmployerDurationYears, Comments) "
            "VALUES ('Adams', 'Bob', '1 Elm St', 'Carmel', 'IN', '46060', 'M', #3/5/1961#, '012345678', "
            "'3175551234', True, '45011', 4, 'Note')");
        twoClients(f);
        auto* window = f.open();
        QCOMPARE(ClientFixture::shown(window, "City"), QStringLiteral("Carmel"));
        QCOMPARE(ClientFixture::shown(window, "SocialSecurityNumber"), QStringLiteral("012-34-5678"));
        QCOMPARE(ClientFixture::shown(window, "BirthDate"), QStringLiteral("03/05/1961"));
        QCOMPARE(ClientFixture::shown(window, "EmployerCity"), QString());
        for (int move = 0; move < 3; ++move) {
            QVERIFY(!window->DataChanged());
            QVERIFY(!f.main.buttons["Save"]);
            ClientFixture::click(window, move == 2 ? "cmdFirst" : "cmdNext");
        }
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: %1     Record 1 of 3").arg(first));
        QVERIFY(!window->DataChanged());
        QVERIFY(f.prompter.messages.isEmpty());
        ClientFixture::type(window, "Comments", "Changed");
        QVERIFY(window->DataChanged());
        QVERIFY(f.main.buttons["Save"]);
    }

    // A saved client's alerts show whenever it is shown; a new one has none, and asks for none
    // (those of the client before go). Those of the client a window opens on wait until the
    // window is on the screen, and are not shown once the window has left that client.
    void shownClientsAskForTheirAlerts()
    {
        ClientFixture f;
        twoClients(f);
        QStringList asked;
        basTovaro::setAlertDisplay([&](const QString& table, const QString& key) { asked << table + ' ' + key; });
        auto* window = f.open();
        QVERIFY(asked.isEmpty());
        QCoreApplication::processEvents();
        ClientFixture::click(window, "cmdNext");
        ClientFixture::click(window, "cmdAdd");
        QCOMPARE(asked, (QStringList{"Client 1", "Client 2", "Client "}));

        asked.clear();
        basFormControl::UnloadAllForms();
        window = f.open();
        ClientFixture::click(window, "cmdNext");
        QCoreApplication::processEvents();
        basTovaro::setAlertDisplay({});
        QCOMPARE(asked, QStringList{"Client 2"});
    }

    // A filter shows only its clients, in its order; one that finds none leaves a new client
    // and says so; an empty query brings every client back.
    void filterReplacesTheClientsShown()
    {
        ClientFixture f;
        twoClients(f);
        f.client("Cole", "Dee", "3 Ash St");
        auto* window = f.open();

        window->setSQL("SELECT * FROM Client WHERE LastName <> 'Brown' ORDER BY LastName DESC");
        QCOMPARE(window->windowTitle(), QStringLiteral("Client Details (Filter Applied)"));
        window->ExecuteSQL();
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 1 of 2"));
        window->setSQL("SELECT * FROM Client WHERE LastName = 'Nobody'");
        window->ExecuteSQL();
        QCOMPARE(boxes(f.prompter),
                 QStringList{"No Client Records Found: No client records were found that matched the specified criteria."});
        QCOMPARE(f.prompter.messages[0].icon, Prompter::Warning);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID:      Record 1 of 1"));
        QCOMPARE(ClientFixture::shown(window, "LastName"), QString());
        QCOMPARE(window->windowTitle(), QStringLiteral("Client Details (Filter Applied)"));

        window->setSQL("");
        window->ExecuteSQL();
        QCOMPARE(window->windowTitle(), QStringLiteral("Client Details"));
        QCOMPARE(window->SQL(), QStringLiteral("SELECT * FROM Client ORDER BY LastName"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 1     Record 1 of 3"));
        QCOMPARE(f.db.count("Client"), 3);
    }

    // A filter's SQL runs only as one statement that reads; a refused one, or a save the user
    // cancels, keeps the clients and the query they came from.
    void filterThatCannotRunKeepsTheClients_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("a statement that writes") << "DELETE FROM Client" << false << QStringList{"Application Error"};
        QTest::newRow("no client key") << "SELECT LastName FROM Client" << false << QStringList{"Application Error"};
        QTest::newRow("unsaved edits, Cancel") << "SELECT * FROM Client WHERE LastName = 'Brown'" << true
                                              << QStringList{"Save Record?"};
    }
    void filterThatCannotRunKeepsTheClients()
    {
        QFETCH(QString, sql);
        QFETCH(bool, edited);
        QFETCH(QStringList, titles);
        ClientFixture f;
        twoClients(f);
        auto* window = f.open();
        if (edited)
            ClientFixture::type(window, "FirstName", "Robert");
        f.prompter.answers << Prompter::Cancel;

        window->setSQL(sql);
        window->ExecuteSQL();

        QCOMPARE(f.prompter.titles(), titles);
        QCOMPARE(window->SQL(), QStringLiteral("SELECT * FROM Client ORDER BY LastName"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Client Details"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 1     Record 1 of 2"));
        QCOMPARE(window->DataChanged(), edited);
        QCOMPARE(f.db.count("Client"), 2);
    }

    // Going to a key: a client of the window's query is shown after the save prompt; one outside
    // it is said so and the window stays on its client and its edits.
    void viewRecordGoesToAClientOfTheQuery()
    {
        ClientFixture f;
        twoClients(f);
        f.client("Cole", "Dee", "3 Ash St");
        auto* window = f.open();
        window->ViewRecord("3");
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 3     Record 3 of 3"));
        QVERIFY(f.main.buttons["Delete"]);

        window->setSQL("SELECT * FROM Client WHERE ClientID < 3");
        window->ExecuteSQL();
        ClientFixture::type(window, "FirstName", "Robert");
        window->ViewRecord("3");
        QCOMPARE(boxes(f.prompter), QStringList{"Application Error: Error retrieving record."});
        QCOMPARE(ClientFixture::shown(window, "FirstName"), QStringLiteral("Robert"));
        QVERIFY(window->DataChanged());

        f.prompter.clear();
        f.prompter.answers << Prompter::No;
        window->ViewRecord("2");
        QCOMPARE(f.prompter.titles(), QStringList{"Save Record?"});
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 2 of 2"));
        QVERIFY(!window->DataChanged());
        QCOMPARE(clients(f.db)[0], QStringLiteral("Adams/Bob/"));
    }

    // Delete asks, deletes the client with its family and services, reports it and shows the
    // client before it, the last, or a new one when none is left; a new client never saved has
    // nothing to delete.
    void deleteRemovesTheClientAndShowsAnother()
    {
        ClientFixture f;
        twoClients(f);
        f.db.insert("INSERT INTO Family (ClientID, LastName) VALUES (2, 'Brown')");
        auto* window = f.open("2");
        ClientFixture::type(window, "MiddleInitial", "Q");

        f.prompter.answers << Prompter::No;
        window->DeleteCurrentRecord();
        QCOMPARE(f.db.count("Client"), 2);

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();
        QCOMPARE(f.prompter.texts()[1], QStringLiteral("This will delete client 'Brown, Cy Q' and all supporting data "
                                                       "from the database. \r\nAre you sure you want to do this?"));
        QCOMPARE(f.prompter.messages[1].title, QStringLiteral("Delete Client?"));
        QCOMPARE(f.prompter.messages[1].buttons, Prompter::YesNo);
        QCOMPARE(f.prompter.messages[2].text, QStringLiteral("Client 'Brown, Cy Q' deleted."));
        QCOMPARE(f.prompter.messages[2].title, QStringLiteral("Delete Client"));
        QCOMPARE(f.main.status, QStringLiteral("Record deleted."));
        QCOMPARE(f.db.count("Family"), 0);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 1     Record 1 of 1"));
        QVERIFY(!window->DataChanged());

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID:      Record 1 of 1"));
        QVERIFY(!f.main.buttons["Delete"]);

        f.prompter.clear();
        window->DeleteCurrentRecord();
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // After a delete the window shows the client that followed the deleted one in the window's
    // order, or the one before it when it was the last, already under the box that says it is
    // deleted.
    void deleteShowsTheClientThatFollowed_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("the first") << "Adams" << "Client ID: 3     Record 1 of 2" << "Brown";
        QTest::newRow("one in the middle") << "Brown" << "Client ID: 1     Record 2 of 2" << "Cole";
        QTest::newRow("the last") << "Cole" << "Client ID: 3     Record 2 of 2" << "Brown";
    }
    void deleteShowsTheClientThatFollowed()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, line);
        QFETCH(QString, lastName);
        ClientFixture f;
        f.client("Cole", "Dee", "3 Ash St");
        f.client("Adams", "Bob", "1 Elm St");
        f.client("Brown", "Cy", "2 Oak St");
        auto* window = f.open();
        while (ClientFixture::shown(window, "LastName") != deleted)
            ClientFixture::press(window, Qt::Key_PageDown);

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        QStringList shownUnderTheBoxes;
        f.prompter.whileShown = [&] { shownUnderTheBoxes << ClientFixture::shown(window, "LastName"); };
        window->DeleteCurrentRecord();

        QCOMPARE(ClientFixture::status(window), line);
        QCOMPARE(ClientFixture::shown(window, "LastName"), lastName);
        QCOMPARE(f.db.count("Client"), 2);
        // "Client '...' deleted." stands over the client that followed.
        QCOMPARE(f.prompter.titles(), (QStringList{"Delete Client?", "Delete Client"}));
        QCOMPARE(shownUnderTheBoxes, (QStringList{deleted, lastName}));
    }

    // A picked file is stored at the next save; erasing its name removes it. The name box takes
    // no typing.
    void documentIsStoredAtTheSave()
    {
        ClientFixture f;
        twoClients(f);
        QFile file(f.env.path("letter.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("dear client");
        file.close();
        auto* window = f.open();
        auto* name = ClientFixture::child<QLineEdit>(window, "txtData_49");
        QVERIFY(!ClientFixture::child(window, "cmdViewDocument")->isEnabled());

        f.prompter.fileNames << file.fileName();
        ClientFixture::click(window, "cmdGetDocument");
        QCOMPARE(name->text(), QStringLiteral("letter.txt"));
        QVERIFY(window->DataChanged());
        window->SaveCurrentRecord();
        auto stored = Recordset::open(f.db.connection(), "SELECT DocumentName, DocumentContents FROM Client WHERE ClientID = 1");
        QCOMPARE(stored->value("DocumentName").toString(), QStringLiteral("letter.txt"));
        QCOMPARE(stored->value("DocumentContents").toByteArray(), QByteArray("dear client"));
        QVERIFY(ClientFixture::child(window, "cmdViewDocument")->isEnabled());

        QTest::keyClicks(name, "abc");
        QCOMPARE(name->text(), QStringLiteral("letter.txt"));
        // Tab still leaves the box, or the keyboard is caught in it.
        name->activateWindow();
        name->setFocus();
        QVERIFY(QTest::qWaitFor([name] { return name->hasFocus(); }));
        QTest::keyClick(name, Qt::Key_Tab);
        QVERIFY(!name->hasFocus());
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), QString());
        window->SaveCurrentRecord();
        QCOMPARE(f.db.count("Client", "DocumentName = '' AND DocumentContents IS NULL"), 1);
    }

    // Print Labels reads the window's records: those of its query, standing on the shown client;
    // on a new client, on none.
    void recordsetHoldsTheQueryStandingOnTheShownClient()
    {
        ClientFixture f;
        twoClients(f);
        f.client("Cole", "Dee", "3 Ash St");
        auto* window = f.open();
        window->setSQL("SELECT * FROM Client WHERE ClientID > 1");
        window->ExecuteSQL();
        ClientFixture::click(window, "cmdNext");
        Recordset* records = window->Recordset();
        QCOMPARE(records->recordCount(), 2);
        QCOMPARE(records->value("LastName").toString(), QStringLiteral("Cole"));
        ClientFixture::click(window, "cmdAdd");
        QVERIFY(window->Recordset()->eof());
    }

    // The window opens with its stored size; at the top left corner when no other data window
    // is open, at its stored place beside others.
    void opensAtTheTopLeftCornerUnlessOthersAreOpen_data()
    {
        QTest::addColumn<int>("othersOpen");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("alone") << 0 << QPoint(0, 0);
        QTest::newRow("beside another") << 1 << QPoint(100, 100);
    }
    void opensAtTheTopLeftCornerUnlessOthersAreOpen()
    {
        QFETCH(int, othersOpen);
        QFETCH(QPoint, position);
        ClientFixture f;
        storeSetting("frmClientDetails", "1500,1500,12000,7500");
        basTovaro::gintOpenFormCount = othersOpen;
        auto* window = f.open();
        QCOMPARE(window->pos(), position);
        QCOMPARE(window->size(), QSize(800, 500));
    }

    // A birth date typed key by key in any form the dates are read in, with or without
    // separators, month first or year first, is stored as read and shown as mm/dd/yyyy; a text
    // that is no date is refused with the form to type, and a date before 1900 with the range.
    void aBirthDateTypedInAnyForm_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored"); // empty: Null
        QTest::addColumn<QString>("refusal");
        const QString range = QStringLiteral(" must be a date from 01/01/1900 to 12/31/9999.");
        QTest::newRow("slashes") << "3/7/1961" << "1961-03-07" << "";
        QTest::newRow("slashes, two digits each") << "03/07/1961" << "1961-03-07" << "";
        QTest::newRow("digits only") << "03071961" << "1961-03-07" << "";
        QTest::newRow("dashes") << "3-7-1961" << "1961-03-07" << "";
        QTest::newRow("year first") << "1961-03-07" << "1961-03-07" << "";
        QTest::newRow("year first, one digit each") << "1961-3-7" << "1961-03-07" << "";
        QTest::newRow("emptied") << "Delete" << "" << "";
        QTest::newRow("two-digit year") << "3/7/61" << "" << NotADate;
        QTest::newRow("no such day") << "02/30/1961" << "" << NotADate;
        QTest::newRow("year first with slashes") << "1961/03/07" << "" << NotADate;
        QTest::newRow("before 1900") << "12/31/1899" << "" << range;
        QTest::newRow("year 100") << "01/01/0100" << "" << range;
    }
    void aBirthDateTypedInAnyForm()
    {
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        ClientFixture f;
        const qint64 adams = f.client("Adams", "Bob", "1 Elm St");
        f.db.connection().execute("UPDATE Client SET BirthDate = '1950-06-01'");
        auto* window = f.open(QString::number(adams));
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* box = qobject_cast<QLineEdit*>(ClientFixture::control(window, "BirthDate"));
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);

        TypeAhead::type(keys + " Tab", 80, {});
        window->SaveCurrentRecord();

        // Between brackets, so that the text is not read back as a date.
        const QString birthDate = firstColumn(f.db.connection(), "SELECT '[' & BirthDate & ']' FROM Client").value(0);
        if (refusal.isEmpty()) {
            QCOMPARE(boxes(f.prompter), QStringList{});
            QCOMPARE(birthDate, QLatin1Char('[') + stored + QLatin1Char(']'));
            QCOMPARE(box->text(), QDate::fromString(stored, Qt::ISODate).toString("MM/dd/yyyy"));
        } else {
            QCOMPARE(boxes(f.prompter), QStringList{QStringLiteral("Data Entry Error: Birth Date") + refusal});
            QCOMPARE(birthDate, QStringLiteral("[1950-06-01]"));
            QVERIFY(box->hasFocus());
        }
    }

    // A date stored before the boxes' range began is shown, and kept as stored by a save of
    // another field.
    void aDateStoredBeforeTheRangeIsKept()
    {
        ClientFixture f;
        const qint64 adams = f.client("Adams", "Bob", "1 Elm St");
        f.db.connection().execute("UPDATE Client SET BirthDate = '1850-02-03'");
        auto* window = f.open(QString::number(adams));
        QCOMPARE(ClientFixture::shown(window, "BirthDate"), QStringLiteral("02/03/1850"));
        ClientFixture::type(window, "City", "Carmel");

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE(firstColumn(f.db.connection(), "SELECT BirthDate & ' ' & City FROM Client"),
                 QStringList{"1850-02-03 Carmel"});
    }

    // Leaving a box with an entry its column refuses says so and keeps the focus in the box;
    // an empty box is not checked until the save.
    void leavingABoxChecksItsEntry()
    {
        ClientFixture f;
        twoClients(f);
        auto* window = f.open();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* birthDate = ClientFixture::child(window, "mskData_10");
        QWidget* next = ClientFixture::child(window, "cboData_11");

        birthDate->setFocus();
        ClientFixture::type(window, "BirthDate", "13452011");
        next->setFocus(Qt::TabFocusReason);
        QCOMPARE(boxes(f.prompter), QStringList{QStringLiteral("Data Entry Error: Birth Date") + NotADate});
        QVERIFY(birthDate->hasFocus());

        f.prompter.clear();
        ClientFixture::type(window, "BirthDate", "");
        ClientFixture::type(window, "LastName", "");
        ClientFixture::child(window, "txtData_1")->setFocus();
        next->setFocus(Qt::TabFocusReason);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(next->hasFocus());
    }

    // A stored value that the column's rules now refuse (an older version's short Social
    // Security number) is the user's entry only once changed: passing through its box and
    // saving another field check nothing and keep it as stored.
    void aStoredValueIsCheckedOnlyOnceChanged_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("saved"); // FirstName/field afterwards
        QTest::newRow("a short number, passed") << "SocialSecurityNumber" << "12345678" << "" << ""
                                                << "Robert/12345678";
        QTest::newRow("a short number, changed") << "SocialSecurityNumber" << "12345678" << "1234567"
                                                 << "Social Security No must be 9 characters." << "Bob/12345678";
    }
    void aStoredValueIsCheckedOnlyOnceChanged()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, saved);
        ClientFixture f;
        const qint64 adams = f.client("Adams", "Bob", "1 Elm St");
        f.db.connection().execute(TestSql::of(QStringLiteral("UPDATE Client SET %1 = ?").arg(field)), {stored});
        auto* window = f.open(QString::number(adams));
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* box = ClientFixture::control(window, field);
        box->setFocus(Qt::TabFocusReason);
        if (!typed.isEmpty())
            ClientFixture::type(window, field, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        const QStringList refused = refusal.isEmpty() ? QStringList{} : QStringList{"Data Entry Error: " + refusal};
        QCOMPARE(boxes(f.prompter), refused);
        QCOMPARE(box->hasFocus(), !refusal.isEmpty());

        f.prompter.clear();
        ClientFixture::type(window, "FirstName", "Robert");
        window->SaveCurrentRecord();
        QCOMPARE(boxes(f.prompter), refused);
        QCOMPARE(firstColumn(f.db.connection(), QStringLiteral("SELECT FirstName & '/' & %1 FROM Client").arg(field)),
                 QStringList{saved});
    }

    // Activation sets the record toolbar for a details editor; the last data window to close
    // switches it off.
    void activationAndClosingSetTheToolbar()
    {
        ClientFixture f;
        twoClients(f);
        auto* window = f.open();
        window->Form_Activate();
        QCOMPARE(f.main.enabledButtons(), (QStringList{"Open", "New", "Delete", "Filter", "Create Alert"}));
        QVERIFY(f.main.searchBar);
        QCOMPARE(basTovaro::gfrmActiveForm.data(), window);
        ClientFixture::type(window, "FirstName", "Robert");
        ClientFixture::click(window, "cmdAdd");
        window->Form_Activate();
        QCOMPARE(f.main.enabledButtons(), (QStringList{"Open", "New", "Filter", "Create Alert"}));

        window->close();
        QCOMPARE(f.main.enabledButtons(), QStringList{"Open"});
        QVERIFY(!f.main.searchBar);
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
        QVERIFY(!basTovaro::gfrmActiveForm);
    }

    // The count follows the file when the window is activated: clients added elsewhere (quick
    // entry, another program) count, the client shown and its edits stay.
    void activationCountsClientsAddedElsewhere_data()
    {
        QTest::addColumn<bool>("byAnotherProgram");
        QTest::newRow("in this program, as quick entry adds them") << false;
        QTest::newRow("by another program") << true;
    }
    void activationCountsClientsAddedElsewhere()
    {
        QFETCH(bool, byAnotherProgram);
        ClientFixture f;
        twoClients(f);
        auto* window = f.open("2");
        ClientFixture::type(window, "FirstName", "Robert");
        if (byAnotherProgram) {
            Connection::open(f.db.path())->executeScript(
                "INSERT INTO Client (LastName, FirstName, Address) VALUES ('Abbot', 'Al', '3 Ash St'), "
                "('Cole', 'Dee', '4 Fir St')");
        } else {
            f.client("Abbot", "Al", "3 Ash St");
            f.client("Cole", "Dee", "4 Fir St");
        }

        window->Form_Activate();

        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 3 of 4"));
        QCOMPARE(ClientFixture::shown(window, "FirstName"), QStringLiteral("Robert"));
        QVERIFY(window->DataChanged());
        ClientFixture::click(window, "cmdNext");
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Cole"));
        QCOMPARE(clients(f.db)[1], QStringLiteral("Brown/Robert/"));
    }
};

QTEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
