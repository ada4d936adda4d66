#include "HistoryFixture.h"
#include "engine/FixedMeasurer.h"
#include "engine/ReportLayout.h"
#include "rptClientActivity.h"

#include <QGuiApplication>
#include <QTest>

using namespace report;

namespace {

// The fixture, with a payment for Adams in June (whose food service is in July only).
struct ActivityFixture : HistoryFixture {
    ActivityFixture()
    {
        db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, AmountRequested) "
                  "VALUES (4, '2005-06-12', 1, 25, 25)");
    }
};

struct Run {
    bool built = false;
    LaidOutReport laidOut;
    const Page& page() const { return laidOut.pages.at(0); }
};

Run run(rptClientActivity& report, const QString& start, const QString& end, int reportType = 0, const QString& id = {},
        const QString& sql = {}, bool hideSSN = false)
{
    report.setClientID(id);
    report.setSQL(sql);
    report.setReportType(reportType);
    report.setStartDate(start);
    report.setEndDate(end);
    report.setHideSSN(hideSSN);
    Run result;
    result.built = report.ExecuteReport();
    result.laidOut = report.LayOut(FixedMeasurer());
    return result;
}

} // namespace

// The client activity report: food service and payments merged per client.
class TestClientActivity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each client with food service or a payment in the range, by full name (not by key), its
    // rows merged by date: bags on the food rows, amounts on the payments, an empty description
    // where the type is not set; totals per client and for the report, each sum apart.
    void mergedByDate()
    {
        ActivityFixture f;
        rptClientActivity report;
        const Run june = run(report, "6/1/2005", "6/30/2005");
        QVERIFY(june.built);
        QCOMPARE(june.laidOut.pages.size(), size_t(1));
        const Page& page = june.page();
        QCOMPARE(page.textsOf("lblTitle"), QStringList{"Client Activity Report"});
        QCOMPARE(page.textsOf("lblDates"), QStringList{"For Dates: 01-Jun-05  To  30-Jun-05"});
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Adams, Di R", "Bo Q", "Lee, Ann M", "Ng, Cy "}));
        QCOMPARE(page.textsOf("txtServiceDate"), (QStringList{"12 Jun 05", "07 Jun 05", "10 Jun 05", "03 Jun 05", "05 Jun 05",
                                                               "20 Jun 05", "25 Jun 05", "09 Jun 05", "15 Jun 05"}));
        QCOMPARE(page.textsOf("txtServiceType"), (QStringList{"Payment", "Payment", "Food", "Food", "Payment", "Food", "Payment",
                                                               "Payment", "Food"}));
        QCOMPARE(page.textsOf("txtServiceDescription"),
                 (QStringList{"Rent", "Utilities", "Holiday Basket", "", "Rent", "Groceries", "Utilities", "Rent", "Groceries"}));
        QCOMPARE(page.textsOf("txtAmount1"), (QStringList{"", "", "0", "2", "", "3", "", "", ""}));
        QCOMPARE(page.textsOf("txtAmount2"), (QStringList{"$25.00", "$0.00", "", "", "$1,234.50", "", "", "", ""}));
        QCOMPARE(page.textsOf("txtAmount3"), (QStringList{"$25.00", "$50.00", "", "", "$1,500.00", "", "$80.00", "$200.00", ""}));
        QCOMPARE(page.textsOf("txtServiceComments").at(5), QStringLiteral("Second visit"));
        QCOMPARE(page.textsOf("lblGroupTotals"), QStringList(4, "Total: "));
        QCOMPARE(page.textsOf("fnGroupBags"), (QStringList{"", "0", "5", ""}));
        QCOMPARE(page.textsOf("fnGroupPaid"), (QStringList{"$25.00", "$0.00", "$1,234.50", ""}));
        QCOMPARE(page.textsOf("fnGroupRequested"), (QStringList{"$25.00", "$50.00", "$1,580.00", "$200.00"}));
        QCOMPARE(page.texts("Section5"), (QStringList{"4", " client records listed.", "5", "$1,259.50", "$1,855.00", "Grand Totals: "}));
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Amounts stored as text count as the amounts they read as, as in every report: the
    // client's and the report's totals are the sums of what the lines show; one that reads as
    // none shows as stored and is left out.
    void paymentsStoredAsText()
    {
        ActivityFixture f;
        f.addAmountsStoredAsText();
        rptClientActivity report;
        const Run june = run(report, "6/1/2005", "6/30/2005");
        QVERIFY(june.built);
        QCOMPARE(june.page().textsOf("txtAmount2").mid(0, 5),
                 (QStringList{"$25.00", "$12.50", "$1,234.50", "$1,000.00", "abc"}));
        QCOMPARE(june.page().textsOf("fnGroupPaid"), (QStringList{"$2,272.00", "$0.00", "$1,234.50", ""}));
        QCOMPARE(june.page().textsOf("fnTotalPaid"), QStringList{"$3,506.50"});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A food service and a payment of the same day: the food service first.
    void sameDayFoodFirst()
    {
        ActivityFixture f;
        f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) VALUES (2, '2005-06-10', 9)");
        rptClientActivity report;
        const Run june = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(june.page().textsOf("txtServiceDate").mid(1, 3), (QStringList{"07 Jun 05", "10 Jun 05", "10 Jun 05"}));
        QCOMPARE(june.page().textsOf("txtServiceType").mid(1, 3), (QStringList{"Payment", "Food", "Payment"}));
    }

    // A food service stored at 15:00 on the last day of the range is in it, merged by its day.
    void lastDayIsWhole()
    {
        ActivityFixture f;
        f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (4, '2005-06-30 15:00:00', 6)");
        rptClientActivity report;
        const Run june = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(june.page().textsOf("txtServiceDate").mid(0, 2), (QStringList{"12 Jun 05", "30 Jun 05"}));
        QCOMPARE(june.page().textsOf("fnGroupBags").value(0), QStringLiteral("6"));
        QCOMPARE(june.page().textsOf("fnTotalBags"), QStringList{"11"});
    }

    // Which clients: all dates (the header says so and the range reads back widest), none in
    // a range without activity (still built), the window's rows (an empty query restricts
    // nothing), the current client.
    void whichClients_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("rows");
        const QStringList everyone{"Adams, Di R", "Bo Q", "Lee, Ann M", "Ng, Cy "};
        QTest::newRow("all dates") << "" << "" << 0 << "" << "" << everyone << 11;
        QTest::newRow("no activity in the range") << "1/1/2000" << "1/31/2000" << 0 << "" << "" << QStringList{} << 0;
        QTest::newRow("the window's rows") << "6/1/2005" << "6/30/2005" << 1 << ""
                                           << "SELECT * FROM Client WHERE City = 'Dover' ORDER BY ClientID"
                                           << QStringList{"Adams, Di R", "Bo Q", "Lee, Ann M"} << 7;
        QTest::newRow("the window's rows, no query") << "6/1/2005" << "6/30/2005" << 1 << "" << "" << everyone << 9;
        QTest::newRow("the current client") << "6/1/2005" << "6/30/2005" << 2 << "3" << "" << QStringList{"Ng, Cy "} << 2;
        QTest::newRow("the current client, no activity") << "7/2/2005" << "7/31/2005" << 2 << "1" << "" << QStringList{} << 0;
    }
    void whichClients()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        QFETCH(int, rows);
        ActivityFixture f;
        rptClientActivity report;
        const Run result = run(report, start, end, reportType, id, sql);
        QVERIFY(result.built);
        QCOMPARE(result.page().textsOf("txtName"), names);
        QCOMPARE(result.page().textsOf("txtServiceDate").size(), rows);
        QCOMPARE(result.page().textsOf("Function1"), QStringList{QString::number(names.size())});
        if (start.isEmpty()) {
            QCOMPARE(result.page().textsOf("lblDates"), QStringList{"All Dates"});
            QCOMPARE(report.StartDate(), QStringLiteral("1/1/1900"));
            QCOMPARE(report.EndDate(), QStringLiteral("12/31/9999"));
        }
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Hidden, the number's caption and values are left out; shown, they print by digit position.
    void hideSSN()
    {
        ActivityFixture f;
        rptClientActivity report;
        Run result = run(report, "6/1/2005", "6/30/2005", 0, {}, {}, true);
        QVERIFY(!result.page().find("lblSSN"));
        QVERIFY(!result.page().find("txtSSN"));
        result = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(result.page().textsOf("txtSSN"), (QStringList{"", "", "012-34-5678", ""}));
    }

    // A failure answers false after it was reported: a key that is no number never reaches the
    // query; a query the database refuses is reported by the opening service, then by the merge.
    void failures_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("current client without a key") << 2 << "" << "" << "6/1/2005"
                                                      << QStringList{"rptClientActivity.GetClientData"};
        QTest::newRow("a date that is no date") << 0 << "" << "" << "2/30/2005" << QStringList{"rptClientActivity.ExecuteReport"};
        QTest::newRow("refused query") << 1 << "" << "SELECT * FROM Nowhere" << "6/1/2005"
                                       << QStringList{"basDatabase.GetShapedRecordset", "rptClientActivity.PopulateRecordset"};
    }
    void failures()
    {
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QString, start);
        QFETCH(QStringList, logged);
        ActivityFixture f;
        rptClientActivity report;
        QVERIFY(!run(report, start, "6/30/2005", reportType, id, sql).built);
        QVERIFY(!report.DataSource());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(f.reportedInOrder(logged));
    }
};

QTEST_MAIN(TestClientActivity)
#include "tst_clientactivity.moc"
