// Every data window as a clerk meets it: where Tab goes.
#include "RecordWindowFixture.h"
#include "WindowCatalog.h"

#include "ui/RecordWindow.h"
#include "ui/RowEditor.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTabWidget>

namespace {

// The window of that type, shown on its first record or, for a row editor, a new row of
// client or volunteer 1.
QWidget* showWindow(const QString& name)
{
    QWidget* window = WindowCatalog::Get(name);
    if (auto* editor = qobject_cast<RowEditor*>(window)) {
        if (auto* chooser = dynamic_cast<ChoosesTable*>(editor))
            chooser->setTableName(QStringLiteral("Income"));
        editor->Open(QStringLiteral("1"), QString());
    } else {
        ChildWindows::Show(window);
    }
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("%s did not become active", qPrintable(name));
    return window;
}

// The bound fields that Tab visits from the field `start`, in turn, until it comes back.
QStringList tabChain(QWidget* window, const QString& start)
{
    QWidget* first = RecordWindowFixture::control(window, start);
    first->setFocus();
    QStringList visited{start};
    for (int press = 0; press < 100; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == first || (focused && focused->focusProxy() == first))
            break;
        for (QWidget* w = focused; w && w != window; w = w->parentWidget())
            if (const QString field = BoundControls::dataField(w); !field.isEmpty()) {
                if (visited.isEmpty() || visited.last() != field)
                    visited << field;
                break;
            }
    }
    return visited;
}

} // namespace

class TestDataWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tab goes down the left column of a window, then down the right, and only then to the
    // rows that span both; a date box hands Tab on like any other box.
    void tabFollowsTheLayout_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("client details") << "frmClientDetails" << 0
            << QStringList{"LastName", "Address", "City", "State", "ZipCode", "Gender", "BirthDate", "EthnicOriginID",
                           "MaritalStatusID", "ReligiousPreferenceID", "DocumentName", "FirstName", "MiddleInitial",
                           "SocialSecurityNumber", "DriversLicenseNumber", "HomePhone", "MobilePhone", "Fax",
                           "EducationLevelID", "HousingID", "OtherAssistanceID", "ReasonForNeedID", "Comments"};
        QTest::newRow("client details, Employer tab") << "frmClientDetails" << 1
            << QStringList{"LastName", "Address", "City", "State", "ZipCode", "Gender", "BirthDate", "EthnicOriginID",
                           "MaritalStatusID", "ReligiousPreferenceID", "DocumentName", "FirstName", "MiddleInitial",
                           "SocialSecurityNumber", "DriversLicenseNumber", "HomePhone", "MobilePhone", "Fax",
                           "EducationLevelID", "HousingID", "OtherAssistanceID", "ReasonForNeedID", "EmployerName",
                           "EmployerAddress", "EmployerCity", "EmployerDurationYears", "EmployerDurationMonths",
                           "WorkPhone", "EmployerState", "EmployerZip"};
        QTest::newRow("family member") << "frmFamilyMember" << -1
            << QStringList{"LastName", "RelationshipID", "Gender", "BirthDate", "EthnicOriginID", "EducationLevelID",
                           "EmployerName", "FirstName", "MiddleInitial", "SocialSecurityNumber", "DriversLicenseNumber",
                           "MobilePhone", "WorkPhone", "DocumentName", "EmployerDurationYears",
                           "EmployerDurationMonths", "EmployerAddress", "EmployerCity", "EmployerState",
                           "EmployerZip", "Comments"};
        QTest::newRow("food service") << "frmFoodService" << -1
            << QStringList{"FoodServiceDate", "FoodServiceTypeID", "NumberOfBags", "DocumentName", "Comments"};
        QTest::newRow("payment history") << "frmPaymentHistory" << -1
            << QStringList{"PaymentDate", "PaymentsTypeID", "AmountPaid", "AmountRequested", "DocumentName",
                           "Comments"};
        QTest::newRow("income and expenses") << "frmIncomeExpense" << -1
            << QStringList{"IncomeSourceID", "Amount", "DocumentName"};
        QTest::newRow("volunteer details") << "frmVolunteerDetails" << 0
            << QStringList{"LastName", "Address", "City", "State", "ZipCode", "EmailAddress", "BirthDate",
                           "EmergencyContact", "EmergencyContactPhone", "Employer", "FirstName", "MiddleInitial",
                           "HomePhone", "WorkPhone", "MobilePhone", "Fax", "Active", "VolunteerTypeID", "Affiliation",
                           "NumberInParty", "DocumentName", "Comments"};
        QTest::newRow("volunteer service, an empty end date") << "frmVolunteerService" << -1
            << QStringList{"StartDate", "EndDate", "VolunteerServiceTypeID", "ServiceHours", "DocumentName", "Comments"};
    }
    void tabFollowsTheLayout()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QStringList, chain);
        RecordWindowFixture f;
        for (bool& shown : basDatabase::gablnOptions[0])
            shown = true;
        for (bool& shown : basDatabase::gablnOptions[1])
            shown = true;
        f.db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob')");
        f.db.insert("INSERT INTO Volunteer (LastName, FirstName) VALUES ('Cole', 'Dee')");
        QWidget* shown = showWindow(window);
        if (tab >= 0)
            RecordWindowFixture::child<QTabWidget>(shown, "SSTab")->setCurrentIndex(tab);

        QCOMPARE(tabChain(shown, chain.first()), chain);
    }

    // Closing a row editor brings back the window it was opened from, not the window opened
    // before it.
    void closingARowEditorReturnsToItsOwner()
    {
        RecordWindowFixture f;
        f.db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob')");
        f.db.insert("INSERT INTO Volunteer (LastName, FirstName) VALUES ('Cole', 'Dee')");
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1200, 800);
        ChildWindows::SetArea(area);
        main.show();
        ChildWindows::Show(WindowCatalog::Get("frmClientDetails"));
        QWidget* volunteer = WindowCatalog::Get("frmVolunteerDetails");
        ChildWindows::Show(volunteer);
        RecordWindowFixture::click(volunteer, "cmdGridDataAdd_1");
        QWidget* editor = Forms::find("frmVolunteerService");
        QCOMPARE(ChildWindows::Active(), editor);

        ChildWindows::Frame(editor)->close();

        QTRY_COMPARE(ChildWindows::Active(), volunteer);
        basFormControl::UnloadAllForms();
        ChildWindows::SetArea(nullptr);
    }
};

QTEST_MAIN(TestDataWindows)
#include "tst_datawindows.moc"
