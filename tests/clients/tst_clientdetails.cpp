// What is particular to the client details window: its tabs, zip codes and delete texts.
#include "ClientFixture.h"
#include "TypeAhead.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>

namespace {

QTabWidget* tabsOf(QWidget* window)
{
    return ClientFixture::child<QTabWidget>(window, "SSTab");
}

// The tabs shown, a marked one as its caption (with its leading blank) and "!".
QStringList shownTabs(QWidget* window)
{
    QStringList shown;
    QTabWidget* tabs = tabsOf(window);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            shown << tabs->tabText(i) + (tabs->tabIcon(i).isNull() ? QString() : QStringLiteral("!"));
    return shown;
}

} // namespace

class TestClientDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A tab is shown by its option; a shown tab is marked when one of its fields holds data,
    // as the controls stand (unsaved edits included); a hidden tab is never marked.
    void tabsShowByOptionAndMarkWhenTheyHoldData_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("tabs");
        const QStringList plain = {"Notes", "Employer", "Family Members", "Food Service", "Payment History",
                                   "Income/Expenses", "Health/Medical", "FEMA", "Former Address", "Landlord", "Vehicle"};
        QTest::newRow("nothing held") << QList<int>{} << QStringList{} << plain;
        QStringList marked = plain;
        marked[0] = " Notes!";
        marked[1] = " Employer!";
        marked[6] = " Health/Medical!";
        marked[8] = " Former Address!";
        marked[9] = " Landlord!";
        marked[10] = " Vehicle!";
        QTest::newRow("one field of each tab")
            << QList<int>{}
            << QStringList{"Comments=Call first", "EmployerDurationMonths=3", "DietaryRequirements=No salt",
                           "RelativesSearchingFor=A cousin", "LandlordState=OH", "VehicleYear=1999"}
            << marked;
        QStringList fema = plain;
        fema[7] = " FEMA!";
        QTest::newRow("FEMA by a check box alone") << QList<int>{} << QStringList{"FEMAContacted=1"} << fema;
        QTest::newRow("work phone marks Employer")
            << QList<int>{} << QStringList{"WorkPhone=3175551234"}
            << QStringList{"Notes", " Employer!", "Family Members", "Food Service", "Payment History", "Income/Expenses",
                           "Health/Medical", "FEMA", "Former Address", "Landlord", "Vehicle"};
        QTest::newRow("hidden tabs are neither shown nor marked")
            << QList<int>{0, 2, 3, 4, 5, 7} << QStringList{"Comments=Call first", "VehicleMake=Ford"}
            << QStringList{"Employer", "Health/Medical", "Former Address", "Landlord", " Vehicle!"};
    }
    void tabsShowByOptionAndMarkWhenTheyHoldData()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, tabs);
        ClientFixture f;
        for (int tab : hidden)
            basDatabase::gablnOptions[0][tab] = false;
        f.client("Adams", "Bob", "1 Elm St");
        auto* window = f.open();
        ClientFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(shownTabs(window), tabs);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // The marks follow each client shown.
    void marksFollowTheClientShown()
    {
        ClientFixture f;
        f.db.insert("INSERT INTO Client (LastName, FirstName, Address, City, State, VehicleMake) "
                    "VALUES ('Adams', 'Bob', '1 Elm St', 'Noblesville', 'IN', 'Ford')");
        f.client("Brown", "Cy", "2 Oak St");
        auto* window = f.open();
        QVERIFY(shownTabs(window).contains(" Vehicle!"));
        ClientFixture::click(window, "cmdNext");
        QVERIFY(shownTabs(window).contains("Vehicle"));
    }

    // The grid tabs are marked when the client has rows of their kinds, whether or not their
    // grids were shown.
    void gridTabsAreMarkedByTheClientsRows()
    {
        ClientFixture f;
        const qint64 adams = f.client("Adams", "Bob", "1 Elm St");
        f.client("Brown", "Cy", "2 Oak St");
        f.db.insert("INSERT INTO Family (ClientID, LastName) VALUES (?, 'Adams')", {adams});
        f.db.insert("INSERT INTO Expenses (ClientID, Amount) VALUES (?, 10)", {adams});
        auto* window = f.open();
        QCOMPARE(shownTabs(window).mid(2, 4),
                 (QStringList{" Family Members!", "Food Service", "Payment History", " Income/Expenses!"}));
        ClientFixture::click(window, "cmdNext");
        QCOMPARE(shownTabs(window).mid(2, 4),
                 (QStringList{"Family Members", "Food Service", "Payment History", "Income/Expenses"}));
    }

    // A zip code on file fills the city and state that go with its list, as an edit; one not on
    // file changes nothing, and a state not in the list leaves none chosen.
    void zipCodeFillsCityAndState_data()
    {
        QTest::addColumn<QString>("zipField");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QStringList>("expected"); // City, State, EmployerCity, EmployerState
        QTest::newRow("client's zip") << "ZipCode" << "45011" << QStringList{"Hamilton", "OH", "", ""};
        QTest::newRow("a code not on file") << "ZipCode" << "4501" << QStringList{"Noblesville", "IN", "", ""};
        QTest::newRow("employer's zip fills the employer's only")
            << "EmployerZip" << "45011" << QStringList{"Noblesville", "IN", "Hamilton", "OH"};
        QTest::newRow("state not in the list") << "ZipCode" << "99999" << QStringList{"Nowhere", "", "", ""};
    }
    void zipCodeFillsCityAndState()
    {
        QFETCH(QString, zipField);
        QFETCH(QString, zip);
        QFETCH(QStringList, expected);
        ClientFixture f;
        f.client("Adams", "Bob", "1 Elm St");
        auto* window = f.open();
        for (int length = 1; length <= zip.size(); ++length)
            ClientFixture::type(window, zipField, zip.left(length));
        QCOMPARE((QStringList{ClientFixture::shown(window, "City"), ClientFixture::shown(window, "State"),
                              ClientFixture::shown(window, "EmployerCity"), ClientFixture::shown(window, "EmployerState")}),
                 expected);
        QVERIFY(window->DataChanged());
    }

    // A click on a tab takes the keyboard to the Last Name box with the cursor after the name
    // and nothing selected: a key typed next is added to the name, it does not replace it.
    void aTabClickLeavesTheLastNameWhole()
    {
        ClientFixture f;
        f.client("Adams", "Bob", "1 Elm St");
        auto* window = ClientFixture::open();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* lastName = ClientFixture::child<QLineEdit>(window, "txtData_1");
        QTabBar* bar = tabsOf(window)->tabBar();
        for (const int tab : {2, 0}) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            QCOMPARE(tabsOf(window)->currentIndex(), tab);
            QCOMPARE(QApplication::focusWidget(), lastName);
            QVERIFY(!lastName->hasSelectedText());
        }
        TypeAhead::type("s");
        QCOMPARE(lastName->text(), QStringLiteral("Adamss"));
    }

    // The labels of the required fields are underlined; every bound control has its label's
    // caption for the messages that name it.
    void requiredLabelsAreUnderlined()
    {
        ClientFixture f;
        auto* window = f.open();
        QStringList underlined;
        for (QWidget* control : BoundControls::collect(window))
            if (QLabel* label = BoundControls::labelOf(window, control); label && label->font().underline())
                underlined << label->text();
        QCOMPARE(underlined, (QStringList{"Last Name", "First Name", "Address", "City", "State", "Social Security No"}));
        QCOMPARE(BoundControls::collect(window).size(), 49);
    }
};

QTEST_MAIN(TestClientDetails)
#include "tst_clientdetails.moc"
