#include "PeopleFixture.h"
#include "engine/ReportLayout.h"
#include "rptClientList.h"

#include <QGuiApplication>
#include <QTest>

using namespace report;

namespace {

// The report's pages laid out, after ExecuteReport with these properties.
LaidOutReport run(rptClientList& report, int reportType, const QString& clientID = {}, const QString& sql = {},
                  bool hideSSN = false)
{
    report.setReportType(reportType);
    report.setClientID(clientID);
    report.setSQL(sql);
    report.setHideSSN(hideSSN);
    report.ExecuteReport();
    return report.LayOut();
}

} // namespace

class TestClientList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Names and addresses with their empty parts, by last name; the numbers in their formats;
    // the count of clients at the end.
    void everyClientByLastName()
    {
        PeopleFixture f;
        rptClientList report;
        const LaidOutReport laidOut = run(report, 0);
        QCOMPARE(laidOut.pages.size(), size_t(1));
        const Page& page = laidOut.pages[0];
        QCOMPARE(page.textsOf(QStringLiteral("Text2")), (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "}));
        QCOMPARE(page.textsOf(QStringLiteral("Text5")),
                 (QStringList{"9 Elm St, Dover DE 19901", "1 Oak Rd, Dover DE 19904", "12 Main St, Dover DE 19901",
                              "Milford DE 19963"}));
        QCOMPARE(page.textsOf(QStringLiteral("txtSSN")), (QStringList{"", "", "012-34-5678", ""}));
        QCOMPARE(page.textsOf(QStringLiteral("Text1")), (QStringList{"", "", "(302) 555-0100", ""}));
        QCOMPARE(page.texts(QStringLiteral("Section5")), (QStringList{"4", " records listed."}));
        QCOMPARE(page.textsOf(QStringLiteral("lblOrganizationName")), QStringList{"Eastside Pantry"});
        QCOMPARE(page.textsOf(QStringLiteral("lblPageNumber")), QStringList{"Page 1 of 1"});
    }

    // An address of three lines prints whole on the client's line, its lines joined by ", "
    // and City, State and ZIP after them, the line growing to hold it.
    void aThreeLineAddressPrintsWhole()
    {
        PeopleFixture f;
        f.db.insert("UPDATE Client SET Address = ? WHERE ClientID = 1", {"Flat 9\r\n12345 North Harbour Boulevard East\nRear"});
        rptClientList report;
        const Page page = run(report, 2, QStringLiteral("1")).pages.at(0);
        QCOMPARE(page.textsOf(QStringLiteral("Text5")),
                 QStringList{"Flat 9, 12345 North Harbour Boulevard East, Rear, Dover DE 19901"});
        QVERIFY(page.find(QStringLiteral("Text5"))->rect.height() >= 2 * 180);
    }

    // The calling window's rows, re-sorted by last name, or its one current record.
    void windowRowsOrCurrentRecord_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("clientID");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("the window's query") << 1 << "" << "SELECT * FROM Client WHERE City = 'Dover' ORDER BY FirstName DESC"
                                            << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("the window's query ending in a comment")
            << 1 << "" << "SELECT * FROM Client WHERE City = 'Dover' -- the town" << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("the current record") << 2 << "3" << "" << QStringList{"Ng, Cy "};
        QTest::newRow("any other code") << 7 << "1" << "" << QStringList{"Lee, Ann M"};
    }
    void windowRowsOrCurrentRecord()
    {
        QFETCH(int, reportType);
        QFETCH(QString, clientID);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        PeopleFixture f;
        rptClientList report;
        const LaidOutReport laidOut = run(report, reportType, clientID, sql);
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("Text2")), names);
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("Function1")), QStringList{QString::number(names.size())});
    }

    // Hidden, the number's caption and column print nothing and the others keep their places;
    // the same report shows them again.
    void hideSSN()
    {
        PeopleFixture f;
        rptClientList report;
        LaidOutReport laidOut = run(report, 0, {}, {}, true);
        const Page& hidden = laidOut.pages[0];
        QVERIFY(!hidden.find(QStringLiteral("lblSSN")));
        QVERIFY(!hidden.find(QStringLiteral("txtSSN")));
        QCOMPARE(hidden.find(QStringLiteral("Text5"))->rect.left(), 1440 + 4752);
        laidOut = run(report, 0);
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("lblSSN")), QStringList{"SSN"});
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("txtSSN")).size(), 4);
    }

    // A query the database refuses is reported by the opening service, then by the report;
    // nothing stays bound, the pointer is back, and the preview shows the page frame alone.
    void failingQueryIsReportedTwice()
    {
        PeopleFixture f;
        rptClientList report;
        run(report, 0);
        run(report, 1, {}, QStringLiteral("SELECT * FROM Nowhere"));
        QCOMPARE(f.prompter.titles(), (QStringList{"Application Error", "Application Error"}));
        const QString log = f.env.errorLog();
        QVERIFY(log.indexOf(QStringLiteral("basDatabase.GetShapedRecordset")) >= 0);
        QVERIFY(log.indexOf(QStringLiteral("basDatabase.GetShapedRecordset")) < log.indexOf(QStringLiteral("rptClientList.ExecuteReport")));
        QVERIFY(!report.DataSource());
        QVERIFY(!QGuiApplication::overrideCursor());
        const LaidOutReport laidOut = report.LayOut();
        QVERIFY(!laidOut.pages[0].find(QStringLiteral("Text2")));
        QVERIFY(laidOut.pages[0].find(QStringLiteral("lblPageNumber")));
    }

    // A key that is not a whole number never reaches the query.
    void keyThatIsNoNumber()
    {
        PeopleFixture f;
        rptClientList report;
        run(report, 2, QStringLiteral("1 OR 1=1"));
        QVERIFY(!report.DataSource());
        QVERIFY(f.env.errorLog().contains(QStringLiteral("rptClientList.ExecuteReport")));
        QVERIFY(!f.env.errorLog().contains(QStringLiteral("basDatabase.GetShapedRecordset")));
    }

    // Saved from the preview as a PDF, the report reads back as it was laid out: saved as soon
    // as the preview shows its first page, it lays out the others first and prints their number.
    void savedAsPdf()
    {
        PeopleFixture f;
        for (int i = 0; i < 120; ++i)
            f.db.insert(QStringLiteral("INSERT INTO Client (LastName, FirstName) VALUES (?, 'Ed')"),
                        {QStringLiteral("Zed%1").arg(i, 3, 10, QLatin1Char('0'))});
        rptClientList report;
        run(report, 0);
        QVERIFY(!report.Preview().layoutComplete());
        const QString text = f.pdfText(report, QStringLiteral("list"));
        QCOMPARE(report.Preview().pageCount(), 3);
        QCOMPARE(f.prompter.fileDialogTitles, QStringList{"Save as PDF"});
        QCOMPARE(text.count(QLatin1Char('\f')), 3);
        for (const char* expected : {"Eastside Pantry", "Client List", "Lee, Ann M", "012-34-5678", "(302) 555-0100",
                                     "Zed119, Ed", "Page 2 of 3", "124 records listed.", "Saturday, March 5, 2011"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
};

QTEST_MAIN(TestClientList)
#include "tst_clientlist.moc"
