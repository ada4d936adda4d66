#include "CancelledReads.h"
#include "HistoryFixture.h"
#include "engine/FixedMeasurer.h"
#include "engine/ReportLayout.h"
#include "UnreadSaid.h"
#include "rptClientActivity.h"
#include "rptFoodService.h"
#include "rptPaymentHistory.h"
#include "rptVolunteerService.h"

#include "db/Connection.h"

#include <QApplication>
#include <QTest>

using namespace report;

namespace {

const QString june = QStringLiteral("For Dates: 01-Jun-05  To  30-Jun-05");

// Sets the records and dates the main window hands a history report, runs it and lays it out.
template <typename Report>
Page run(Report& report, const QString& start, const QString& end, int reportType = 0, const QString& id = {},
         const QString& sql = {})
{
    report.setReportType(reportType);
    report.setSQL(sql);
    report.setStartDate(start);
    report.setEndDate(end);
    if constexpr (std::is_same_v<Report, rptVolunteerService>)
        report.setVolunteerID(id);
    else
        report.setClientID(id);
    report.ExecuteReport();
    const LaidOutReport laidOut = report.LayOut(FixedMeasurer());
    if (laidOut.pages.size() != 1)
        qFatal("%s laid out %zu pages", qPrintable(report.Name()), laidOut.pages.size());
    return laidOut.pages[0];
}

// Runs the report named for June 2005 on every client, lays it out and hands its first page.
std::unique_ptr<ReportFrame> runInJune(const QString& report, Page& page)
{
    if (report == QLatin1String("rptFoodService")) {
        auto history = std::make_unique<rptFoodService>();
        page = run(*history, "6/1/2005", "6/30/2005");
        return history;
    }
    if (report == QLatin1String("rptPaymentHistory")) {
        auto history = std::make_unique<rptPaymentHistory>();
        page = run(*history, "6/1/2005", "6/30/2005");
        return history;
    }
    auto activity = std::make_unique<rptClientActivity>();
    activity->setStartDate("6/1/2005");
    activity->setEndDate("6/30/2005");
    if (!activity->ExecuteReport())
        qFatal("rptClientActivity did not run");
    page = activity->LayOut(FixedMeasurer()).pages.at(0);
    return activity;
}

} // namespace

// The food service, payment history and volunteer service reports on a fixture whose rows
// each show a case.
class TestHistoryReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each client with bags counted in the range, by last name, its rows by date with their
    // type (empty where not set), and its total; 0 bags counts, a row without bags does not.
    void foodServiceInJune()
    {
        HistoryFixture f;
        rptFoodService report;
        const Page page = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("lblTitle"), QStringList{"Food Service History Report By Client"});
        QCOMPARE(page.textsOf("lblDates"), QStringList{june});
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Lee, Ann M"}));
        QCOMPARE(page.textsOf("txtAddress"), (QStringList{"9 Elm St, Dover DE 19901", "12 Main St, Dover DE 19901"}));
        QCOMPARE(page.textsOf("txtDate"), (QStringList{"10 Jun 05", "03 Jun 05", "20 Jun 05"}));
        QCOMPARE(page.textsOf("txtType"), (QStringList{"Holiday Basket", "", "Groceries"}));
        QCOMPARE(page.textsOf("txtBags"), (QStringList{"0", "2", "3"}));
        QCOMPARE(page.textsOf("txtComments"), (QStringList{"", "", "Second visit"}));
        QCOMPARE(page.textsOf("lblBags"), (QStringList{"Bags", "Bags"}));
        QCOMPARE(page.texts("Section7"), (QStringList{"Total: ", "0", "Total: ", "5"}));
        QCOMPARE(page.texts("Section5"), (QStringList{"2", " client records listed.", "Total Bags: ", "5"}));
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // An empty start date is every date: the header says so, and the range read back is the
    // widest; rows without bags print nothing.
    void foodServiceAllDates()
    {
        HistoryFixture f;
        rptFoodService report;
        const Page page = run(report, "", "");
        QCOMPARE(page.textsOf("lblDates"), QStringList{"All Dates"});
        QCOMPARE(report.StartDate(), QStringLiteral("1/1/1900"));
        QCOMPARE(report.EndDate(), QStringLiteral("12/31/9999"));
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "}));
        QCOMPARE(page.textsOf("fnGroupBags"), (QStringList{"0", "1", "5", "4"}));
        QCOMPARE(page.textsOf("txtBags").mid(4), (QStringList{"4", ""}));
        QCOMPARE(page.textsOf("fnTotalBags"), QStringList{"10"});
    }

    // A client stays with an amount paid in the range, even $0.00; one with only requests does
    // not. Both amounts sum apart, in the money format, under two-line captions at the end.
    void paymentHistoryInJune()
    {
        HistoryFixture f;
        rptPaymentHistory report;
        const Page page = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("lblTitle"), QStringList{"Payment History Report By Client"});
        QCOMPARE(page.textsOf("lblDates"), QStringList{june});
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Lee, Ann M"}));
        QCOMPARE(page.textsOf("txtDate"), (QStringList{"07 Jun 05", "05 Jun 05", "25 Jun 05"}));
        QCOMPARE(page.textsOf("txtType"), (QStringList{"Utilities", "Rent", "Utilities"}));
        QCOMPARE(page.textsOf("txtAmtPaid"), (QStringList{"$0.00", "$1,234.50", ""}));
        QCOMPARE(page.textsOf("txtAmtReq"), (QStringList{"$50.00", "$1,500.00", "$80.00"}));
        QCOMPARE(page.texts("Section7"), (QStringList{"Total: ", "$0.00", "$50.00", "Total: ", "$1,234.50", "$1,580.00"}));
        QCOMPARE(page.texts("Section5"), (QStringList{"2", " client records listed.", "Total Amt Paid", "Total Amt Req",
                                                      "$1,234.50", "$1,630.00"}));
        QVERIFY(page.find("lblTotalAmtPaid")->rect.height() >= 2 * 200);
    }

    // Amounts stored as text count as the amounts they read as, and the totals are the sums of
    // what the lines show; one that reads as none shows as stored and is left out.
    void paymentsStoredAsText()
    {
        HistoryFixture f;
        f.addAmountsStoredAsText();
        rptPaymentHistory report;
        const Page page = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"}));
        QCOMPARE(page.textsOf("txtAmtPaid").mid(1, 4), (QStringList{"$12.50", "$1,234.50", "$1,000.00", "abc"}));
        QCOMPARE(page.textsOf("fnGroupPaid"), (QStringList{"$0.00", "$2,247.00", "$1,234.50"}));
        QCOMPARE(page.textsOf("fnTotalPaid"), QStringList{"$3,481.50"});
        QCOMPARE(page.textsOf("fnTotalRequested"), QStringList{"$1,634.00"});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Bags are counted as the activity reports count them, a real to the nearest whole number,
    // halves to the even one, and each line prints what its total counts.
    void bagsStoredAsText()
    {
        HistoryFixture f;
        f.addBagsStoredAsText();
        rptFoodService report;
        const Page page = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"}));
        QCOMPARE(page.textsOf("txtBags").mid(1, 3), (QStringList{"2", "2", "two"}));
        QCOMPARE(page.textsOf("fnGroupBags"), (QStringList{"0", "4", "5"}));
        QCOMPARE(page.textsOf("fnTotalBags"), QStringList{"9"});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A row of the food service or the payments with a value that cannot be read, in the three
    // reports that list them: the report runs; a row whose date or client cannot be read is not
    // listed, a count or an amount that cannot be read shows as stored on its line, and neither
    // adds to a total; a count of 4.5 prints and counts 4; the row is named in the bar above the
    // pages, on a line at the end and once in error.log. An empty text is no value, not named.
    void rowsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("odd");
        QTest::addColumn<QString>("line");  // the odd row's text in its column; null: not listed
        QTest::addColumn<QString>("total"); // the report's total of that column
        QTest::addColumn<QString>("named"); // "%1" the row's key; empty: nothing named
        const auto row = [](const char* report, const char* name, const char* table, const char* column,
                            const QVariant& odd, const char* line, const char* total, const char* named) {
            QTest::addRow("%s, %s", report, name) << report << table << column << odd << line << total << named;
        };
        for (const char* report : {"rptFoodService", "rptClientActivity"}) {
            row(report, "bags that are no number", "FoodService", "NumberOfBags", "two", "two", "8",
                "FoodService %1 NumberOfBags \"two\"");
            row(report, "bags of an empty text", "FoodService", "NumberOfBags", "", "", "8", "");
            row(report, "bags of 4.5, halves to the even number", "FoodService", "NumberOfBags", 4.5, "4", "12", "");
            row(report, "a day the month lacks", "FoodService", "FoodServiceDate", "2005-06-31", nullptr, "8",
                "FoodService %1 FoodServiceDate \"2005-06-31\"");
            row(report, "a date without the form of one", "FoodService", "FoodServiceDate", "05-06-12", nullptr, "8",
                "FoodService %1 FoodServiceDate \"05-06-12\"");
            row(report, "a client's key of text", "FoodService", "ClientID", "0x15", nullptr, "8",
                "FoodService %1 ClientID \"0x15\"");
        }
        for (const char* report : {"rptPaymentHistory", "rptClientActivity"}) {
            row(report, "an amount that is no amount", "Payments", "AmountPaid", "abc", "abc", "$1,237.50",
                "Payments %1 AmountPaid \"abc\"");
            row(report, "an amount of an empty text", "Payments", "AmountPaid", "", "", "$1,237.50", "");
            row(report, "an hour the day lacks", "Payments", "PaymentDate", "2005-06-12T25:00", nullptr, "$1,237.50",
                "Payments %1 PaymentDate \"2005-06-12T25:00\"");
        }
    }
    void rowsThatCannotBeRead()
    {
        QFETCH(QString, report);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, odd);
        QFETCH(QString, line);
        QFETCH(QString, total);
        QFETCH(QString, named);
        HistoryFixture f;
        const bool food = table == QLatin1String("FoodService");
        const QString insert = food ? QStringLiteral("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (4, '2005-06-12', ?)")
                                    : QStringLiteral("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) VALUES (4, '2005-06-12', ?)");
        f.db.insert(insert, {3});
        const qint64 key = f.db.insert(insert, {6});
        f.db.setStored(table, food ? QStringLiteral("FoodServiceID") : QStringLiteral("PaymentID"), key, column, odd);
        // The column's texts on the lines, and its total, as the report prints them.
        const QString detail = report == QLatin1String("rptClientActivity") ? (food ? "txtAmount1" : "txtAmount2")
                                                                            : (food ? "txtBags" : "txtAmtPaid");
        const QString sum = report == QLatin1String("rptClientActivity") ? (food ? "fnTotalBags" : "fnTotalPaid")
                                                                         : (food ? "fnTotalBags" : "fnTotalPaid");
        Page page;
        std::unique_ptr<ReportFrame> frame = runInJune(report, page);
        QCOMPARE(page.textsOf(sum), QStringList{total});
        const QStringList lines = page.textsOf(detail);
        // The row listed shows its value; one not listed would show its 6 bags or $6.00.
        QVERIFY(lines.contains(QStringLiteral("3")) || lines.contains(QStringLiteral("$3.00")));
        if (line.isNull())
            QVERIFY2(!lines.contains(QStringLiteral("6")) && !lines.contains(QStringLiteral("$6.00")), qPrintable(lines.join(QLatin1Char('|'))));
        else
            QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(UnreadSaid::of(frame, f.env).summary(), UnreadSaid::ofOneRow(named, key));
    }

    // A client's key that is no number is named only on a row of the report's dates: one of May
    // or July is none of June's business.
    void aKeyOfTextIsNamedOnlyInTheDates_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("table");
        for (const char* report : {"rptFoodService", "rptClientActivity"})
            QTest::addRow("%s, food service", report) << report << "FoodService";
        for (const char* report : {"rptPaymentHistory", "rptClientActivity"})
            QTest::addRow("%s, payments", report) << report << "Payments";
    }
    void aKeyOfTextIsNamedOnlyInTheDates()
    {
        QFETCH(QString, report);
        QFETCH(QString, table);
        HistoryFixture f;
        const bool food = table == QLatin1String("FoodService");
        const QString insert = food ? QStringLiteral("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (4, ?, 3)")
                                    : QStringLiteral("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) VALUES (4, ?, 3)");
        const QString key = food ? QStringLiteral("FoodServiceID") : QStringLiteral("PaymentID");
        const qint64 inJune = f.db.insert(insert, {"2005-06-12"});
        f.db.setStored(table, key, inJune, QStringLiteral("ClientID"), "0x15");
        f.db.setStored(table, key, f.db.insert(insert, {"2005-05-31"}), QStringLiteral("ClientID"), "0x16");
        f.db.setStored(table, key, f.db.insert(insert, {"2005-07-01"}), QStringLiteral("ClientID"), QByteArray("\x01", 1));
        Page page;
        std::unique_ptr<ReportFrame> frame = runInJune(report, page);
        QCOMPARE(UnreadSaid::of(frame, f.env).summary(), UnreadSaid::ofOneRow(table + QStringLiteral(" %1 ClientID \"0x15\""), inJune));
    }

    // A service's type that no entry holds prints as the window's grid shows it: a text stored by
    // an older file or another tool as it stands.
    void aTypeNoEntryHoldsPrintsAsStored()
    {
        HistoryFixture f;
        f.db.connection().executeScript("PRAGMA foreign_keys=OFF;"
                                        "UPDATE FoodService SET FoodServiceTypeID = 'Pantry' WHERE FoodServiceDate = '2005-06-20';"
                                        "UPDATE Payments SET PaymentsTypeID = 'Rent help' WHERE PaymentDate = '2005-06-25';"
                                        "UPDATE VolunteerService SET VolunteerServiceTypeID = 'Kitchen' WHERE ServiceHours = 8;"
                                        "PRAGMA foreign_keys=ON;");
        Page page;
        std::unique_ptr<ReportFrame> food = runInJune("rptFoodService", page);
        QCOMPARE(page.textsOf("txtType").value(2), "Pantry");
        std::unique_ptr<ReportFrame> payments = runInJune("rptPaymentHistory", page);
        QCOMPARE(page.textsOf("txtType").value(2), "Rent help");
        std::unique_ptr<ReportFrame> activity = runInJune("rptClientActivity", page);
        const QStringList described = page.textsOf("txtServiceDescription");
        QVERIFY2(described.contains("Pantry") && described.contains("Rent help"), qPrintable(described.join('|')));
        rptVolunteerService service;
        QCOMPARE(run(service, "6/1/2005", "6/30/2005").textsOf("txtType"), (QStringList{"Kitchen", "Pantry", "Pantry"}));
    }

    // An address of three lines prints whole in the client's band of each report of client
    // histories, its lines joined by ", " and City, State and ZIP after them.
    void aThreeLineAddressPrintsWhole_data()
    {
        QTest::addColumn<QString>("report");
        for (const char* report : {"rptFoodService", "rptPaymentHistory", "rptClientActivity"})
            QTest::newRow(report) << report;
    }
    void aThreeLineAddressPrintsWhole()
    {
        QFETCH(QString, report);
        HistoryFixture f;
        f.db.insert("UPDATE Client SET Address = ? WHERE ClientID = 1", {"Flat 9\r\n12345 North Harbour Boulevard East\r\nRear"});
        LaidOutReport laidOut;
        if (report == QLatin1String("rptFoodService")) {
            rptFoodService history;
            run(history, "6/1/2005", "6/30/2005", 2, "1");
            laidOut = history.LayOut();
        } else if (report == QLatin1String("rptPaymentHistory")) {
            rptPaymentHistory history;
            run(history, "6/1/2005", "6/30/2005", 2, "1");
            laidOut = history.LayOut();
        } else {
            rptClientActivity activity;
            activity.setReportType(2);
            activity.setClientID("1");
            activity.setStartDate("6/1/2005");
            activity.setEndDate("6/30/2005");
            QVERIFY(activity.ExecuteReport());
            laidOut = activity.LayOut();
        }
        const Page& page = laidOut.pages.at(0);
        QCOMPARE(page.textsOf("txtAddress"), QStringList{"Flat 9, 12345 North Harbour Boulevard East, Rear, Dover DE 19901"});
        QVERIFY(page.find("txtAddress")->rect.height() >= 2 * 180);
    }

    // Service entries overlapping the range are listed: spanning it, ending on its first day,
    // begun before it and still going (its end prints nothing); entries wholly before or after
    // it are not.
    void volunteerServiceOverlapsTheRange()
    {
        HistoryFixture f;
        rptVolunteerService report;
        const Page page = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("lblTitle"), QStringList{"Volunteer Service Report"});
        QCOMPARE(page.textsOf("lblVolunteerName"), QStringList{"Volunteer Name"});
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Lee, Ann M", "Ng, Cy "}));
        QCOMPARE(page.textsOf("txtStartDate"), (QStringList{"01 May 05", "01 Jan 05", "01 Mar 05"}));
        QCOMPARE(page.textsOf("txtEndDate"), (QStringList{"01 Jun 05", "31 Dec 05", ""}));
        QCOMPARE(page.textsOf("txtType"), (QStringList{"Driver", "Pantry", "Pantry"}));
        QCOMPARE(page.textsOf("txtHours"), (QStringList{"8", "40", "12"}));
        QVERIFY(page.texts("Section7").isEmpty());
        QCOMPARE(page.texts("Section5"), (QStringList{"3", "records listed."}));
        QVERIFY(!page.find("txtSSN"));

        const Page allDates = run(report, "", "");
        QCOMPARE(allDates.textsOf("lblDates"), QStringList{"All Dates"});
        QCOMPARE(allDates.textsOf("txtName"), (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "}));
        QCOMPARE(allDates.textsOf("Function1"), QStringList{"4"});
    }

    // A date stored as an empty text, as older files and other programs leave none, is none, as a
    // Null is: an entry without an end is still going, one without a start is not listed, and
    // neither is named as a value that could not be read.
    void anEmptyDateIsNone_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("ends");
        QTest::newRow("no end") << "UPDATE VolunteerService SET EndDate = '' WHERE VolunteerID = 3"
                                << QStringList{"Bo Q", "Lee, Ann M", "Ng, Cy "} << QStringList{"01 Jun 05", "31 Dec 05", ""};
        QTest::newRow("no start") << "UPDATE VolunteerService SET StartDate = '' WHERE VolunteerID = 2"
                                  << QStringList{"Lee, Ann M", "Ng, Cy "} << QStringList{"31 Dec 05", ""};
        QTest::newRow("no start, Null") << "UPDATE VolunteerService SET StartDate = Null WHERE VolunteerID = 2"
                                        << QStringList{"Lee, Ann M", "Ng, Cy "} << QStringList{"31 Dec 05", ""};
    }
    void anEmptyDateIsNone()
    {
        QFETCH(QString, update);
        QFETCH(QStringList, names);
        QFETCH(QStringList, ends);
        HistoryFixture f;
        f.db.insert(update);
        auto report = std::make_unique<rptVolunteerService>();
        const Page page = run(*report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("txtName"), names);
        QCOMPARE(page.textsOf("txtEndDate"), ends);
        QCOMPARE(UnreadSaid::of(report, f.env).summary(), UnreadSaid::ofOneRow({}, 0));
    }

    // A row stored at 15:00 on the last day of the range belongs to it: Adams, with nothing
    // else in June, is listed by each report; a row on the next day at midnight is not.
    void lastDayIsWhole()
    {
        HistoryFixture f;
        f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES "
                    "(4, '2005-06-30 15:00:00', 6), (4, '2005-07-01 00:00:00', 9)");
        f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) VALUES (4, '2005-06-30 15:00:00', 7)");
        f.db.insert("INSERT INTO VolunteerService (VolunteerID, StartDate, ServiceHours) VALUES (4, '2005-06-30 15:00:00', '2')");
        const QStringList names{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        rptFoodService food;
        const Page foodPage = run(food, "6/1/2005", "6/30/2005");
        QCOMPARE(foodPage.textsOf("txtName"), names);
        QCOMPARE(foodPage.textsOf("fnTotalBags"), QStringList{"11"});
        rptPaymentHistory payments;
        const Page paymentsPage = run(payments, "6/1/2005", "6/30/2005");
        QCOMPARE(paymentsPage.textsOf("txtName"), names);
        QCOMPARE(paymentsPage.texts("Section5").value(4), QStringLiteral("$1,241.50"));
        rptVolunteerService service;
        QCOMPARE(run(service, "6/1/2005", "6/30/2005").textsOf("txtName"), names + QStringList{"Ng, Cy "});
    }

    // The calling window's rows re-sorted by last name, or its current record (any code but 0
    // and 1); a current record without history in the range leaves the report empty.
    void recordsToReport_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        const QString dover = "SELECT * FROM %1 WHERE City = 'Dover' ORDER BY FirstName DESC";
        QTest::newRow("food service, the window's rows") << "rptFoodService" << "" << 1 << "" << dover.arg("Client")
                                                         << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("food service, the window's rows ending in a comment")
            << "rptFoodService" << "" << 1 << "" << dover.arg("Client") + " -- the town" << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("food service, the current client") << "rptFoodService" << "6/1/2005" << 2 << "1" << ""
                                                          << QStringList{"Lee, Ann M"};
        QTest::newRow("food service, code 3 as 2") << "rptFoodService" << "6/1/2005" << 3 << "2" << "" << QStringList{"Bo Q"};
        QTest::newRow("food service, no history in the range") << "rptFoodService" << "6/1/2005" << 2 << "4" << ""
                                                               << QStringList{};
        QTest::newRow("payments, the current client") << "rptPaymentHistory" << "6/1/2005" << 2 << "1" << ""
                                                      << QStringList{"Lee, Ann M"};
        QTest::newRow("volunteers, the window's rows") << "rptVolunteerService" << "6/1/2005" << 1 << ""
                                                       << dover.arg("Volunteer") << QStringList{"Bo Q", "Lee, Ann M"};
        QTest::newRow("volunteers, the current volunteer") << "rptVolunteerService" << "" << 2 << "4" << ""
                                                           << QStringList{"Adams, Di R"};
    }
    void recordsToReport()
    {
        QFETCH(QString, report);
        QFETCH(QString, start);
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        HistoryFixture f;
        const QString end = start.isEmpty() ? QString() : QStringLiteral("6/30/2005");
        Page page;
        if (report == "rptFoodService") {
            rptFoodService food;
            page = run(food, start, end, reportType, id, sql);
        } else if (report == "rptPaymentHistory") {
            rptPaymentHistory payments;
            page = run(payments, start, end, reportType, id, sql);
        } else {
            rptVolunteerService service;
            page = run(service, start, end, reportType, id, sql);
        }
        QCOMPARE(page.textsOf("txtName"), names);
        QCOMPARE(page.textsOf("Function1"), QStringList{QString::number(names.size())});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Hidden, the Social Security number leaves its caption and values out, and the other
    // columns keep their places; shown again, it prints by digit position.
    void hideSSN()
    {
        HistoryFixture f;
        rptPaymentHistory report;
        report.setHideSSN(true);
        Page page = run(report, "6/1/2005", "6/30/2005");
        QVERIFY(!page.find("lblSSN"));
        QVERIFY(!page.find("txtSSN"));
        QCOMPARE(page.find("txtAddress")->rect.left(), 1440 + 3600);
        report.setHideSSN(false);
        page = run(report, "6/1/2005", "6/30/2005");
        QCOMPARE(page.textsOf("lblSSN"), QStringList{"SSN"});
        QCOMPARE(page.textsOf("txtSSN"), (QStringList{"", "012-34-5678"}));
    }

    // A key or date that does not parse never reaches the query and is reported by the report;
    // a query the database refuses is reported by the opening service first. Nothing is bound.
    void failures_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("current record without a key") << 2 << "" << "" << "6/1/2005"
                                                       << QStringList{"rptFoodService.ExecuteReport"};
        QTest::newRow("a date that is no date") << 0 << "" << "" << "6/31/2005" << QStringList{"rptFoodService.ExecuteReport"};
        QTest::newRow("refused query") << 1 << "" << "SELECT * FROM Nowhere" << "6/1/2005"
                                       << QStringList{"basDatabase.GetShapedRecordset", "rptFoodService.ExecuteReport"};
        QTest::newRow("a window's query that writes") << 1 << "" << "DELETE FROM Client" << "6/1/2005"
                                                      << QStringList{"basDatabase.GetShapedRecordset", "rptFoodService.ExecuteReport"};
    }
    void failures()
    {
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QString, start);
        QFETCH(QStringList, logged);
        HistoryFixture f;
        rptFoodService report;
        report.setReportType(reportType);
        report.setClientID(id);
        report.setSQL(sql);
        report.setStartDate(start);
        report.setEndDate("6/30/2005");
        report.ExecuteReport();
        QVERIFY(!report.DataSource());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(f.reportedInOrder(logged));
        QCOMPARE(f.db.count("Client"), 4);
    }

    // The window's query inside a report is the user's SQL, which may only read, but the report
    // is the program's own: no clock stops it, however long the query reads.
    void noClockStopsAReport()
    {
        HistoryFixture f;
        OutsideSqlLimits limits = f.db.connection().outsideSqlLimits();
        limits.milliseconds = 1;
        f.db.connection().setOutsideSqlLimits(limits);
        rptFoodService report;
        const Page page = run(report, "", "", 1, "",
                              "SELECT * FROM Client WHERE ClientID IN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                              "SELECT i + 1 FROM n WHERE i < 300000) SELECT i FROM n)");
        QCOMPARE(page.textsOf("txtName"), (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "}));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A read that goes on shows a bar with Cancel after a moment, over windows that go on
    // painting; Cancel stops it, and the report ends with nothing bound, nothing reported and
    // no preview.
    void aLongReadIsCancelled()
    {
        HistoryFixture f;
        CancelledReads cancel;
        rptFoodService report;
        report.setReportType(1);
        report.setSQL("SELECT * FROM Client WHERE ClientID IN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                      "SELECT i + 1 FROM n WHERE i < 20000000) SELECT i FROM n WHERE i < 0)");
        report.ExecuteReport();
        QVERIFY(endedByCancel(report, cancel, f.prompter));
    }

    // Printed to PDF, the report reads as laid out.
    void savedAsPdf()
    {
        HistoryFixture f;
        rptFoodService report;
        report.setStartDate("6/1/2005");
        report.setEndDate("6/30/2005");
        report.ExecuteReport();
        const QString text = f.pdfText(report, "food");
        for (const char* expected : {"Food Service History Report By Client", "01-Jun-05", "30-Jun-05", "Client Name",
                                     "Lee, Ann M", "012-34-5678", "03 Jun 05", "Holiday Basket", "Second visit",
                                     "client records listed.", "Total Bags:"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
};

QTEST_MAIN(TestHistoryReports)
#include "tst_historyreports.moc"
