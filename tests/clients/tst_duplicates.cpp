// The duplicate check of a save: the searches, the chooser and what the client window does
// with the user's choice.
#include "ClientFixture.h"

#include "ChooserScript.h"
#include "TypeAhead.h"

#include <QMdiArea>
#include <QScopeGuard>
#include "basTovaroDuplicates.h"

namespace {

// Adams (1) with his daughter Amy, Brown (2), Cole (3) without a Social Security number.
struct Households {
    qint64 amy = 0;
    explicit Households(ClientFixture& f)
    {
        f.client("Adams", "Bob", "1 Elm St", "111111111", "d-100");
        f.client("Brown", "Cy", "7 O'Hara Ln", "222222222", "o'neil-7");
        f.client("Cole", "Dee", "3 Ash St", "000000000");
        amy = f.db.insert("INSERT INTO Family (ClientID, LastName, FirstName, SocialSecurityNumber) "
                          "VALUES (1, 'Adams', 'Amy', '111111111')");
    }
};

} // namespace

class TestDuplicates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Who the identity search lists: clients and family members with the number, letter case
    // aside, never the record being saved; an empty number is not searched.
    void identitySearchCases_data()
    {
        QTest::addColumn<QString>("clientID");
        QTest::addColumn<bool>("familyMember"); // Amy is the one being saved
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("a client and a family member")
            << "" << false << "SocialSecurityNumber" << "111111111" << QStringList{"1 Adams Amy", "2 Adams Bob"};
        QTest::newRow("the client saved is left out, its family member is not")
            << "1" << false << "SocialSecurityNumber" << "111111111" << QStringList{"1 Adams Amy"};
        QTest::newRow("the family member saved is left out, its client is not")
            << "" << true << "SocialSecurityNumber" << "111111111" << QStringList{"1 Adams Bob"};
        QTest::newRow("licence in other letter case") << "" << false << "DriversLicenseNumber" << "D-100"
                                                      << QStringList{"1 Adams Bob"};
        QTest::newRow("apostrophe") << "3" << false << "DriversLicenseNumber" << "O'Neil-7"
                                    << QStringList{"1 Brown Cy"};
        QTest::newRow("empty number") << "" << false << "SocialSecurityNumber" << "" << QStringList{};
        QTest::newRow("nobody has it") << "" << false << "SocialSecurityNumber" << "999999999" << QStringList{};
    }
    void identitySearchCases()
    {
        QFETCH(QString, clientID);
        QFETCH(bool, familyMember);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, listed);
        ClientFixture f;
        Households homes(f);
        ChooserScript script({"Cancel"});
        QString key = "unchanged";

        const bool stop = basTovaro::DuplicateField(clientID, familyMember ? QString::number(homes.amy) : QString(),
                                                    field, value, key);

        QCOMPARE(stop, !listed.isEmpty());
        QCOMPARE(script.shown.size(), listed.isEmpty() ? 0 : 1);
        if (!listed.isEmpty())
            QCOMPARE(script.shown[0].rows, listed);
        QCOMPARE(key, listed.isEmpty() ? QStringLiteral("unchanged") : QString());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The chooser's answers: Accept lets the save go on; Cancel and the close box stop it; Go To
    // stops it with the chosen row's client. Go To waits until a row is chosen.
    void chooserAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("key");
        QTest::newRow("Accept") << "Accept" << false << "";
        QTest::newRow("Cancel") << "Cancel" << true << "";
        QTest::newRow("close box") << "Close" << true << "";
        QTest::newRow("Go To the second row") << "GoTo 2" << true << "2";
    }
    void chooserAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, stop);
        QFETCH(QString, key);
        ClientFixture f;
        f.client("Adams", "Bob", "1 Elm St", "123456789");
        f.client("Brown", "Cy", "2 Oak St", "123456789");
        ChooserScript script({action});
        QString chosen;

        QCOMPARE(basTovaro::DuplicateField("", "", "SocialSecurityNumber", "123456789", chosen), stop);

        QCOMPARE(chosen, key);
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].caption, QStringLiteral("Duplicate Social Security Number"));
        QCOMPARE(script.shown[0].instructions.section('\n', 0, 0),
                 QStringLiteral("Select an entry from the list and click 'Go To Selected Client' to abort the current "
                                "record and go to that client."));
        QCOMPARE(script.shown[0].rows, (QStringList{"1 Adams Bob", "2 Brown Cy"}));
        QVERIFY(!script.shown[0].goToEnabled);
    }

    // A client's save looks for the address first; after an Accept there, for the Social
    // Security number, or the licence number when the number is 000000000.
    void clientChecksInTurn_data()
    {
        QTest::addColumn<QStringList>("entry"); // address, city, state, SSN, licence
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("stop");
        const QString address = "Duplicate Address";
        const QString ssn = "Duplicate Social Security Number";
        const QString licence = "Duplicate Driver's License Number";
        QTest::newRow("address, then the number")
            << QStringList{"1 Elm St", "Noblesville", "IN", "222222222", ""} << QStringList{"Accept", "Cancel"}
            << QStringList{address, ssn} << true;
        QTest::newRow("Cancel at the address ends the checks")
            << QStringList{"1 Elm St", "Noblesville", "IN", "222222222", ""} << QStringList{"Cancel", "Accept"}
            << QStringList{address} << true;
        QTest::newRow("address in capitals")
            << QStringList{"1 ELM ST", "noblesville", "in", "", ""} << QStringList{"Accept"} << QStringList{address}
            << false;
        QTest::newRow("address with an apostrophe")
            << QStringList{"7 O'Hara Ln", "Noblesville", "IN", "", ""} << QStringList{"Accept"}
            << QStringList{address} << false;
        QTest::newRow("address with another line break")
            << QStringList{"1 Elm\nSt", "Noblesville", "IN", "", ""} << QStringList{} << QStringList{} << false;
        QTest::newRow("000000000 is searched by licence")
            << QStringList{"9 Fir St", "Noblesville", "IN", "000000000", "O'NEIL-7"} << QStringList{"Accept"}
            << QStringList{licence} << false;
        QTest::newRow("000000000 without a licence")
            << QStringList{"9 Fir St", "Noblesville", "IN", "000000000", ""} << QStringList{} << QStringList{} << false;
        QTest::newRow("an empty number is not searched, nor the licence")
            << QStringList{"9 Fir St", "Noblesville", "IN", "", "d-100"} << QStringList{} << QStringList{} << false;
    }
    void clientChecksInTurn()
    {
        QFETCH(QStringList, entry);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, captions);
        QFETCH(bool, stop);
        ClientFixture f;
        Households homes(f);
        ChooserScript script(actions);
        QString key = "stale";

        const bool stopped = basTovaro::CheckClientForDuplicates({"", entry[0], entry[1], entry[2], entry[3], entry[4]},
                                                                 "frmClientDetails", key);

        QCOMPARE(stopped, stop);
        QStringList seen;
        for (const ChooserScript::Shown& shown : script.shown)
            seen << shown.caption;
        QCOMPARE(seen, captions);
        QCOMPARE(key, QString());
    }

    // What the client window does with the choice in its save: Accept saves, Cancel keeps the
    // edits unsaved, Go To drops them and shows the chosen client.
    void clientWindowFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("clients");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("Accept") << "Accept" << 4 << "Client ID: 4     Record 4 of 4" << false << "Dunn";
        QTest::newRow("Cancel") << "Cancel" << 3 << "Client ID:      Record 4 of 4" << true << "Dunn";
        QTest::newRow("Go To") << "GoTo 1" << 3 << "Client ID: 2     Record 2 of 3" << false << "Brown";
    }
    void clientWindowFollowsTheChoice()
    {
        QFETCH(QString, action);
        QFETCH(int, clients);
        QFETCH(QString, line);
        QFETCH(bool, changed);
        QFETCH(QString, lastName);
        ClientFixture f;
        Households homes(f);
        auto* window = f.open("ADD");
        ClientFixture::type(window, QStringList{"LastName=Dunn", "FirstName=Eve", "Address=9 Fir St",
                                                "City=Noblesville", "State=IN", "SocialSecurityNumber=222222222"});
        ChooserScript script({action});

        window->SaveCurrentRecord();

        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(f.db.count("Client"), clients);
        QCOMPARE(ClientFixture::status(window), line);
        QCOMPARE(window->DataChanged(), changed);
        QCOMPARE(ClientFixture::shown(window, "LastName"), lastName);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // After Go To, and after a tab click that follows it, the keyboard is in Last Name with the
    // cursor after the name and nothing selected: the key typed next is added to the name.
    void goToLeavesTheLastNameWhole_data()
    {
        QTest::addColumn<bool>("tabClicked");
        QTest::newRow("after Go To") << false;
        QTest::newRow("after Go To and a tab click") << true;
    }
    void goToLeavesTheLastNameWhole()
    {
        QFETCH(bool, tabClicked);
        ClientFixture f;
        Households homes(f);
        QMdiArea area;
        area.resize(1000, 700);
        ChildWindows::SetArea(&area);
        const auto unset = qScopeGuard([] { ChildWindows::SetArea(nullptr); });
        area.show();
        auto* window = f.open("ADD");
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        ClientFixture::type(window, QStringList{"LastName=Dunn", "SocialSecurityNumber=222222222"});
        ClientFixture::child(window, "mskData_12")->setFocus(Qt::MouseFocusReason);
        ChooserScript script({"GoTo 1"});
        window->SaveCurrentRecord();
        QCOMPARE(script.shown.size(), 1);
        // The main window comes back to the front once the chooser has closed.
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        if (tabClicked) {
            QTabBar* bar = ClientFixture::child<QTabWidget>(window, "SSTab")->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        }

        TypeAhead::type("s");

        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Browns"));
    }

    // A client saved again is never its own duplicate: neither its address nor its numbers list
    // it, and the save goes through without a chooser.
    void aClientIsNotItsOwnDuplicate()
    {
        ClientFixture f;
        Households homes(f);
        auto* window = f.open("2");
        ClientFixture::type(window, "FirstName", "Cyrus");
        ChooserScript script({"Cancel", "Cancel"});

        window->SaveCurrentRecord();

        QCOMPARE(script.shown.size(), 0);
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(firstColumn(f.db.connection(), "SELECT FirstName FROM Client WHERE ClientID = 2"),
                 QStringList{"Cyrus"});
    }

    // Go To a client that the window's filter leaves out shows that client, the filter dropped
    // (the chooser lists every client on file); the typed values are dropped, nothing unsaved
    // stays on the screen.
    void goToAClientOutsideTheFilter()
    {
        ClientFixture f;
        Households homes(f);
        auto* window = f.open();
        window->setSQL("SELECT * FROM Client WHERE LastName <> 'Brown'");
        window->ExecuteSQL();
        ClientFixture::type(window, "SocialSecurityNumber", "222222222");
        ChooserScript script({"GoTo 1"});

        window->SaveCurrentRecord();

        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Client ID: 2     Record 2 of 3"));
        QCOMPARE(ClientFixture::shown(window, "LastName"), QStringLiteral("Brown"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Client Details"));
        QVERIFY(!window->DataChanged());
        QVERIFY(!f.main.buttons.value("Save"));
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(firstColumn(f.db.connection(), "SELECT SocialSecurityNumber FROM Client WHERE ClientID = 1"),
                 QStringList{"111111111"});
    }
};

QTEST_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
