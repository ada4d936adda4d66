#include "PeopleFixture.h"
#include "db/Recordset.h"
#include "ui/records/basTovaroBinding.h"
#include "core/Clock.h"
#include "engine/FixedMeasurer.h"
#include "engine/ReportLayout.h"
#include "rptClientDetail.h"
#include "rptVolunteerDetail.h"

#include <QGuiApplication>
#include <QTest>

using namespace report;

namespace {

// PeopleFixture's four people, with lists and a family for Lee (client 1): a spouse whose
// birthday is the report's date, a child born on 31 December of the year before, and a member
// whose relationship is no entry and who has no birth date. Lee's marital status is a key
// without an entry; Lee was contacted by FEMA, Bo was not. Volunteer Lee is active, of a type.
struct DetailFixture : PeopleFixture {
    DetailFixture()
    {
        db.insert("INSERT INTO EthnicOrigin (EthnicOriginDescription) VALUES ('Hispanic')");
        db.insert("INSERT INTO MaritalStatus (MaritalStatusDescription) VALUES ('Married')");
        db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Spouse'), ('Child')");
        db.insert("UPDATE Client SET EthnicOriginID = 1, MaritalStatusID = 99, FEMAContacted = True, DriversLicenseNumber = 'D123', "
                  "BirthDate = #7/4/1960#, Gender = 'F', WorkPhone = '3025550111' WHERE ClientID = 1");
        const QList<QVariantList> family = {
            {1, "Lee", "Bob", "J", 1, "1960-03-05", "123456789", "DL1"},
            {1, "Lee", "Kim", QVariant(), 2, "2010-12-31", QVariant(), QVariant()},
            {1, QVariant(), "Sam", QVariant(), 99, QVariant(), "987654321", "X9"},
        };
        for (const QVariantList& member : family)
            db.insert("INSERT INTO Family (ClientID, LastName, FirstName, MiddleInitial, RelationshipID, BirthDate, "
                      "SocialSecurityNumber, DriversLicenseNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      member);
        db.insert("UPDATE Volunteer SET Active = True, VolunteerTypeID = 3, BirthDate = #7/4/1960#, NumberInParty = 2 "
                  "WHERE VolunteerID = 1");
    }
};

// The pages' texts of `control`, page by page.
QList<QStringList> byPage(const LaidOutReport& laidOut, const QString& control)
{
    QList<QStringList> pages;
    for (const Page& page : laidOut.pages)
        pages << page.textsOf(control);
    return pages;
}

} // namespace

// The client and volunteer detail reports: a block of every field per person.
class TestDetailReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every client's block ends its page (by last name), one too long for a page going on to
    // the next; the count follows the last block on its page.
    void clientPerPage()
    {
        DetailFixture f;
        f.db.insert("UPDATE Client SET Comments = ? WHERE ClientID = 1", {QString(3000, QLatin1Char('x'))});
        rptClientDetail report;
        report.ExecuteReport();
        const LaidOutReport laidOut = report.LayOut(FixedMeasurer());
        QCOMPARE(byPage(laidOut, "Text2"),
                 (QList<QStringList>{{"Bo Q"}, {"Adams, Di R"}, {"Lee, Ann M"}, {}, {"Ng, Cy "}}));
        QCOMPARE(byPage(laidOut, "Text23"), (QList<QStringList>{{}, {}, {}, {"Lee, Bob J", "Lee, Kim ", "Sam "}, {}}));
        QCOMPARE(byPage(laidOut, "Label24"),
                 (QList<QStringList>{{"Family Members"}, {"Family Members"}, {}, {"Family Members"}, {"Family Members"}}));
        QCOMPARE(laidOut.pages.back().texts("Section5"), (QStringList{"4", " records listed."}));
        QCOMPARE(byPage(laidOut, "lblTitle").first(), QStringList{"Client Detail Report"});
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The client's fields in their formats, the lists' descriptions (empty for a key without
    // an entry), FEMA contact as Yes or No, and the family with ages in completed years on
    // the report's date.
    void clientFields()
    {
        DetailFixture f;
        rptClientDetail report;
        report.setReportType(2);
        report.setClientID("1");
        report.ExecuteReport();
        const LaidOutReport laidOut = report.LayOut(FixedMeasurer());
        QCOMPARE(laidOut.pages.size(), size_t(1));
        const Page& page = laidOut.pages[0];
        const QList<std::pair<const char*, const char*>> fields = {
            {"txtID", "1"}, {"Text2", "Lee, Ann M"}, {"Text5", "12 Main St"}, {"Text3", "Dover"}, {"Text6", "DE"},
            {"Text7", "19901"}, {"txtSSN", "012-34-5678"}, {"txtDLN", "D123"}, {"Text9", "F"}, {"Text10", "4 Jul 1960"},
            {"Text14", "(302) 555-0100"}, {"Text22", "(302) 555-0111"}, {"Text11", "Hispanic"}, {"Text8", ""},
            {"Text17", ""}, {"Text33", "Yes"}, {"Label38", "Searching for relatives/friends:"}};
        for (const auto& [control, text] : fields)
            QVERIFY2(page.textsOf(control) == QStringList{text}, control);
        QCOMPARE(page.textsOf("Text24"), (QStringList{"Spouse", "Child", ""}));
        QCOMPARE(page.textsOf("Text26"), (QStringList{"51", "0", ""}));
        QCOMPARE(page.textsOf("txtFamilySSN"), (QStringList{"123-45-6789", "", "987-65-4321"}));
        QCOMPARE(page.textsOf("txtFamilyDLN"), (QStringList{"DL1", "", "X9"}));
        QCOMPARE(page.texts("Section5"), (QStringList{"1", " records listed."}));

        report.setClientID("2");
        report.ExecuteReport();
        QCOMPARE(report.LayOut(FixedMeasurer()).pages[0].textsOf("Text33"), QStringList{"No"});
    }

    // An age is printed for a birth date on or before the report's day (at any time of it); one
    // after it, such as 2099 typed for 1999, prints none.
    void noAgeForABirthDateAfterTheReportsDay()
    {
        DetailFixture f;
        const QDate today = Clock::today();
        f.db.insert("UPDATE Family SET BirthDate = ? WHERE FirstName = 'Kim'", {today.toString(Qt::ISODate) + " 23:59:00"});
        f.db.insert("UPDATE Family SET BirthDate = ? WHERE FirstName = 'Sam'", {today.addDays(1).toString(Qt::ISODate)});
        f.db.insert("INSERT INTO Family (ClientID, FirstName, BirthDate) VALUES (1, 'Zed', '2099-06-01')");
        rptClientDetail report;
        report.setReportType(2);
        report.setClientID("1");
        report.ExecuteReport();
        const Page page = report.LayOut(FixedMeasurer()).pages[0];
        QCOMPARE(page.textsOf("Text23"), (QStringList{"Lee, Bob J", "Lee, Kim ", "Sam ", "Zed "}));
        QCOMPARE(page.textsOf("Text26"), (QStringList{"51", "0", "", ""}));
    }

    // Hidden, no Social Security or licence number prints, the client's or a family member's,
    // nor their captions; the other fields keep their places. Shown again on the same report.
    void hideSSN()
    {
        DetailFixture f;
        rptClientDetail report;
        report.setReportType(2);
        report.setClientID("1");
        report.setHideSSN(true);
        report.ExecuteReport();
        Page page = report.LayOut(FixedMeasurer()).pages[0];
        for (const char* control : {"lblSSN", "txtSSN", "lblDLN", "txtDLN", "lblFamilySSN", "lblFamilyDLN", "txtFamilySSN",
                                    "txtFamilyDLN"})
            QVERIFY2(!page.find(control), control);
        QCOMPARE(page.find("Text9")->rect.topLeft(), QPoint(1440 + 2736, 1440 + 1650 + 1872));
        QCOMPARE(page.textsOf("Text23").size(), 3);
        report.setHideSSN(false);
        report.ExecuteReport();
        page = report.LayOut(FixedMeasurer()).pages[0];
        QCOMPARE(page.textsOf("lblFamilySSN"), QStringList{"SSN"});
        QCOMPARE(page.textsOf("txtDLN"), QStringList{"D123"});
    }

    // The calling window's rows by last name, or its current record; a key that is no number
    // never reaches the query.
    void recordsToReport_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        const QString dover = "SELECT * FROM %1 WHERE City = 'Dover' ORDER BY FirstName DESC";
        QTest::newRow("clients of the window") << "rptClientDetail" << 1 << "" << dover.arg("Client")
                                               << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("the current client") << "rptClientDetail" << 2 << "3" << "" << QStringList{"Ng, Cy "};
        QTest::newRow("volunteers of the window") << "rptVolunteerDetail" << 1 << "" << dover.arg("Volunteer")
                                                  << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("the current volunteer") << "rptVolunteerDetail" << 2 << "4" << "" << QStringList{"Adams, Di R"};
        QTest::newRow("a key that is no number") << "rptVolunteerDetail" << 2 << "4 OR 1=1" << "" << QStringList{};
    }
    void recordsToReport()
    {
        QFETCH(QString, report);
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        DetailFixture f;
        std::unique_ptr<ReportFrame> frame;
        if (report == "rptClientDetail") {
            auto* clients = new rptClientDetail;
            clients->setReportType(reportType);
            clients->setClientID(id);
            clients->setSQL(sql);
            clients->ExecuteReport();
            frame.reset(clients);
        } else {
            auto* volunteers = new rptVolunteerDetail;
            volunteers->setReportType(reportType);
            volunteers->setVolunteerID(id);
            volunteers->setSQL(sql);
            volunteers->ExecuteReport();
            frame.reset(volunteers);
        }
        QStringList printed;
        for (const QStringList& page : byPage(frame->LayOut(FixedMeasurer()), "Text2"))
            printed << page;
        QCOMPARE(printed, names);
        if (names.isEmpty()) {
            QVERIFY(!frame->DataSource());
            QVERIFY(f.reportedInOrder({report + ".ExecuteReport"}));
        } else {
            QVERIFY(f.prompter.messages.isEmpty());
        }
    }

    // Every volunteer's block starts a page; Yes/No prints Yes or No, the birth date
    // month/day/year, phones by digit position, the type its description.
    void volunteerPerPage()
    {
        DetailFixture f;
        rptVolunteerDetail report;
        report.ExecuteReport();
        const LaidOutReport laidOut = report.LayOut(FixedMeasurer());
        QCOMPARE(byPage(laidOut, "Text2"), (QList<QStringList>{{"Bo Q"}, {"Adams, Di R"}, {"Lee, Ann M"}, {"Ng, Cy "}}));
        QCOMPARE(byPage(laidOut, "Text8"), (QList<QStringList>{{"No"}, {"No"}, {"Yes"}, {"No"}}));
        const Page& lee = laidOut.pages[2];
        QCOMPARE(lee.textsOf("lblTitle"), QStringList{"Volunteer Detail Report"});
        QCOMPARE(lee.textsOf("Text10"), QStringList{"7/4/1960"});
        QCOMPARE(lee.textsOf("Text11"), QStringList{"Food Pantry Worker"});
        QCOMPARE(lee.textsOf("Text14"), QStringList{"(302) 555-0100"});
        QCOMPARE(lee.textsOf("Text22"), QStringList{"(302) 555-0199"});
        QCOMPARE(lee.textsOf("Text4"), QStringList{"2"});
        QCOMPARE(laidOut.pages.back().texts("Section5"), (QStringList{"4", " records listed."}));
    }

    // A Yes/No prints as the windows read it, whatever form an older file or another tool
    // stored it in: the client's "FEMA Contacted?" and the volunteer's "Active?" alike, and the
    // box of the window is ticked for Yes.
    void yesNoAsStored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("-1") << QVariant(-1) << "Yes";
        QTest::newRow("1") << QVariant(1) << "Yes";
        QTest::newRow("True") << QVariant("True") << "Yes";
        QTest::newRow("Yes") << QVariant("Yes") << "Yes";
        QTest::newRow("0") << QVariant(0) << "No";
        QTest::newRow("False") << QVariant("False") << "No";
        QTest::newRow("No") << QVariant("No") << "No";
        QTest::newRow("false, in lower case") << QVariant("false") << "No";
    }
    void yesNoAsStored()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, printed);
        DetailFixture f;
        f.db.insert("UPDATE Client SET FEMAContacted = ? WHERE ClientID = 1", {stored});
        f.db.insert("UPDATE Volunteer SET Active = ? WHERE VolunteerID = 1", {stored});
        rptClientDetail client;
        client.setReportType(2);
        client.setClientID("1");
        client.ExecuteReport();
        QCOMPARE(client.LayOut(FixedMeasurer()).pages.at(0).textsOf("Text33"), QStringList{printed});
        rptVolunteerDetail volunteer;
        volunteer.setReportType(2);
        volunteer.setVolunteerID("1");
        volunteer.ExecuteReport();
        QCOMPARE(volunteer.LayOut(FixedMeasurer()).pages.at(0).textsOf("Text8"), QStringList{printed});
        const auto rs = Recordset::open(f.db.connection(), "SELECT FEMAContacted FROM Client WHERE ClientID = 1");
        QCOMPARE(basTovaro::ShownText(rs->field(QStringLiteral("FEMAContacted")).value(), int(AdoType::Boolean)),
                 printed == QLatin1String("Yes") ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // A list's value that no entry holds prints as the window shows it: a text or a fraction an
    // older file or another tool stored as it stands, a key without its entry as nothing.
    void aListValueNoEntryHoldsPrintsAsTheWindowShowsIt_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("a text") << QVariant("Widowed") << "Widowed";
        QTest::newRow("a fraction") << QVariant(2.5) << "2.5";
        QTest::newRow("a key without its entry") << QVariant(99) << "";
    }
    void aListValueNoEntryHoldsPrintsAsTheWindowShowsIt()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, printed);
        DetailFixture f;
        f.db.setStored("Client", "ClientID", 1, "MaritalStatusID", stored);
        const qint64 bob = firstColumn(f.db.connection(), "SELECT FamilyMemberID FROM Family WHERE FirstName = 'Bob'").value(0).toLongLong();
        f.db.setStored("Family", "FamilyMemberID", bob, "RelationshipID", stored);
        f.db.setStored("Volunteer", "VolunteerID", 1, "VolunteerTypeID", stored);
        rptClientDetail client;
        client.setReportType(2);
        client.setClientID("1");
        client.ExecuteReport();
        const Page page = client.LayOut(FixedMeasurer()).pages.at(0);
        QCOMPARE(page.textsOf("Text8"), QStringList{printed});
        QCOMPARE(page.textsOf("Text24").value(0), printed);
        rptVolunteerDetail volunteer;
        volunteer.setReportType(2);
        volunteer.setVolunteerID("1");
        volunteer.ExecuteReport();
        QCOMPARE(volunteer.LayOut(FixedMeasurer()).pages.at(0).textsOf("Text11"), QStringList{printed});
    }

    // Printed to PDF, a page per client reads as laid out.
    void savedAsPdf()
    {
        DetailFixture f;
        rptClientDetail report;
        report.ExecuteReport();
        const QString text = f.pdfText(report, "clients");
        QCOMPARE(text.count(QLatin1Char('\f')), 4);
        for (const char* expected : {"Client Detail Report", "Lee, Ann M", "012-34-5678", "Hispanic", "FEMA Contacted?",
                                     "Family Members", "Spouse", "987-65-4321", "4 records listed."})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
};

QTEST_MAIN(TestDetailReports)
#include "tst_detailreports.moc"
