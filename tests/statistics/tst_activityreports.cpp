/*
 * Runs the daily and monthly activity reports over a few rows made for each test, and checks the
 * printed texts, the records behind them, the messages shown and the error log. A test fills a
 * StatisticsFixture, builds the report with activityReport and calls ExecuteReport; when that
 * returns true, it lays the report out and reads the page by control name. When it returns false,
 * the checks turn to the message, the log and a DataSource that must be null. The report type is 1
 * for food service, 2 for payments and 3 for both.
 */
#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "ReportRun.h"
#include "db/Connection.h"
#include "engine/ReportLayout.h"
#include "TestSql.h"
#include "UnreadSaid.h"

#include <QTest>

using namespace report;

namespace {

// Two days of March 2012: a household of three served Pantry twice on the 1st; a household of
// one paid "Rent, Deposit" on the 1st and served Emergency on the 2nd.
void addMarch(StatisticsFixture& f)
{
    // The argument is the number of family members besides the client, so 2 makes a household of
    // three and 0 a client alone. The people figures in the tests rest on this.
    const qint64 three = f.household(2);
    const qint64 one = f.household(0);
    // Pantry comes before Emergency here, but the reports are expected to print Emergency first:
    // columns follow the captions, not the keys. monthlyLaidOut relies on this order too, when it
    // gives Pantry's key as a plain 1.
    const qint64 pantry = f.foodType("Pantry");
    const qint64 emergency = f.foodType("Emergency");
    f.visit(three, "2012-03-01", 3, pantry);
    f.visit(three, "2012-03-01", 2, pantry);
    f.payment(one, "2012-03-01", 1234.5, f.paymentType("Rent, Deposit"));
    f.visit(one, "2012-03-02", 1, emergency);
}

// For each column number, both ends included, joins with slashes the texts of the control named by
// prefix and number. A blank control keeps its place, so over two day lines "5/" is 5 on the first
// and nothing on the second, and "/" is nothing on either.
QStringList texts(const Page& page, const char* prefix, int from, int to)
{
    QStringList all;
    for (int column = from; column <= to; ++column)
        all << page.textsOf(QLatin1String(prefix) + QString::number(column)).join(QLatin1Char('/'));
    return all;
}

} // namespace

// The two activity reports built, laid out and refused, through the members the main window sets.
class TestActivityReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows added in initTestCase_data are global to the class: Qt Test runs each test function
    // once per global row, and a function with data of its own once per pair of rows.
    void initTestCase_data() { RunsEachWay::addRows(); }
    // Called before each run of a test function, with cleanup after it even when a check has
    // failed, so each takeRuns is matched by a leaveRuns.
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    // Nothing of the chosen services in the dates: the report's message, no data, false.
    void noRecords_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("title");
        // Type 3 asks for both services, so only the dates shut the payment out: it is of 1 March
        // and the range starts on the 3rd. The monthly case is the reverse, with the payment
        // inside the dates but type 1 asking for food service alone.
        QTest::newRow("daily, no service in the dates") << "rptDailyActivity" << 3 << "3/3/2012" << "Daily Activity Report";
        QTest::newRow("monthly, food service asked, payments given")
            << "rptMonthlyActivity" << 1 << "3/1/2012" << "Monthly Activity Report";
    }
    void noRecords()
    {
        QFETCH(QString, report);
        QFETCH(int, reportType);
        QFETCH(QString, startDate);
        QFETCH(QString, title);
        StatisticsFixture f;
        f.payment(f.household(0), "2012-03-01", 25, f.paymentType("Rent"));
        const auto run = activityReport(report, reportType, startDate, "3/31/2012");
        QVERIFY(!run->ExecuteReport());
        // Comparing the whole list also proves that exactly one message came up, and QCOMPARE
        // leaves the function on failure, so messages[0] exists when it is read.
        QCOMPARE(f.prompter.texts(), QStringList{"No records were found matching the specified criteria."});
        QCOMPARE(f.prompter.titles(), QStringList{title});
        QCOMPARE(f.prompter.messages[0].buttons, Prompter::OkOnly);
        QVERIFY(!run->DataSource());
        // Finding nothing is an ordinary outcome and leaves no trace in the log, unlike the
        // failures in failingStep.
        QCOMPARE(f.env.errorLog(), QString());
    }

    // One line group per day on a landscape page: the dates, the captions of the categories in
    // order, bags and money per column, families and people, the day's totals, and the range's
    // totals at the end.
    void dailyLaidOut()
    {
        StatisticsFixture f;
        addMarch(f);
        const auto run = activityReport("rptDailyActivity", 3, "3/1/2012", "3/31/2012");
        QVERIFY(run->ExecuteReport());
        const LaidOutReport laidOut = run->LayOut();
        QCOMPARE(laidOut.orientation, Orientation::Landscape);
        QCOMPARE(laidOut.paper, QSize(15840, 12240));
        QCOMPARE(laidOut.pages.size(), size_t(1));
        const Page& page = laidOut.pages[0];
        QCOMPARE(run->windowTitle(), QStringLiteral("Tovaro - Daily Activity Report By Category"));
        QCOMPARE(page.textsOf("lblOrganizationName"), QStringList{"Eastside Pantry"});
        QCOMPARE(page.textsOf("lblTitle"), QStringList{"Daily Activity Report by Category"});
        QCOMPARE(page.textsOf("lblDates"), QStringList{"For Dates: 01-Mar-12  To  31-Mar-12"});
        QCOMPARE(page.textsOf("lblDate"), QStringList{"Date"});
        // Three categories are in use; the fourth column is read as well, to show that an unused
        // one stays blank.
        QCOMPARE(texts(page, "lblCategory", 1, 4), (QStringList{"Emergency", "Pantry", "Rent, Deposit", ""}));

        QCOMPARE(page.textsOf("Text4"), (QStringList{"01 Mar 12", "02 Mar 12"}));
        // Pantry adds up its two visits of 1 March, 3 + 2 = 5 bags, on one line.
        QCOMPARE(texts(page, "txtCategory", 1, 4), (QStringList{"/1", "5/", "$1,234.50/", "/"}));
        // A household counts once per category and day: two Pantry visits by the household of
        // three give 1 family and 3 people, not 2 and 6.
        QCOMPARE(texts(page, "txtClients", 1, 4), (QStringList{"/1", "1/", "1/", "/"}));
        QCOMPARE(texts(page, "txtPeople", 1, 4), (QStringList{"/1", "3/", "1/", "/"}));
        QCOMPARE(page.textsOf("lblTotalFoodServceLabel"), QStringList(2, "Total Food Service:"));
        QCOMPARE(page.textsOf("txtTotalFoodServce"), (QStringList{"5", "1"}));
        // A day without payments prints $0.00 as its total, though its category cells stay blank.
        QCOMPARE(page.textsOf("txtTotalPayments"), (QStringList{"$1,234.50", "$0.00"}));
        // On the 1st both households came, making 2 families and 3 + 1 = 4 people; on the 2nd only
        // the client living alone.
        QCOMPARE(page.textsOf("txtTotalFamilies"), (QStringList{"2", "1"}));
        QCOMPARE(page.textsOf("txtTotalPeopleLabel"), (QStringList{"4", "1"}));

        QCOMPARE(texts(page, "lblGrandTotal", 1, 4), (QStringList{"1", "5", "$1,234.50", ""}));
        QCOMPARE(texts(page, "lblGrandTotalClients", 1, 4), (QStringList{"1", "1", "1", ""}));
        QCOMPARE(texts(page, "lblGrandTotalPeople", 1, 4), (QStringList{"1", "3", "1", ""}));
        QCOMPARE(page.textsOf("lblGrandTotalFoodService"), QStringList{"6"});
        QCOMPARE(page.textsOf("lblGrandTotalPayments"), QStringList{"$1,234.50"});
        // The client living alone came on both days but counts once over the range. The end
        // therefore shows 2 families and 4 people, not the sums of the day lines, 2 + 1 = 3 and 4
        // + 1 = 5.
        QCOMPARE(page.textsOf("lblGrandTotalClientsAll"), QStringList{"2"});
        QCOMPARE(page.textsOf("lblGrandTotalPeopleAll"), QStringList{"4"});
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // One line group per month, dated by its first service and shown as the month.
    void monthlyLaidOut()
    {
        StatisticsFixture f;
        addMarch(f);
        // A third household, of one person, takes 7 bags of type 1, which is Pantry's key.
        f.visit(f.household(0), "2012-04-20", 7, 1);
        const auto run = activityReport("rptMonthlyActivity", 3, "3/1/2012", "4/30/2012");
        QVERIFY(run->ExecuteReport());
        // The page is copied out, so the checks do not depend on how long the layout lives.
        const Page page = run->LayOut().pages[0];
        QCOMPARE(run->windowTitle(), QStringLiteral("Tovaro - Monthly Activity Report By Category"));
        QCOMPARE(page.textsOf("lblTitle"), QStringList{"Monthly Activity Report by Category"});
        QCOMPARE(page.textsOf("lblDate"), QStringList{"Month"});
        QCOMPARE(page.textsOf("Text4"), (QStringList{"March-12", "April-12"}));
        // The records keep the full date of the month's first service and only the printed text
        // shortens it: April's group holds the 20th and prints "April-12".
        QCOMPARE(run->DataSource()->value(0, "Date").toDate(), QDate(2012, 3, 1));
        QCOMPARE(run->DataSource()->value(1, "Date").toDate(), QDate(2012, 4, 20));
        QCOMPARE(texts(page, "txtCategory", 1, 3), (QStringList{"1/", "5/7", "$1,234.50/"}));
        // In March the client living alone is served on two days and still counts once, so the
        // month has 2 families and 3 + 1 = 4 people.
        QCOMPARE(page.textsOf("txtTotalFamilies"), (QStringList{"2", "1"}));
        QCOMPARE(page.textsOf("txtTotalPeopleLabel"), (QStringList{"4", "1"}));
        // Pantry served the household of three in March and the new one in April, hence 2 clients
        // over the range.
        QCOMPARE(texts(page, "lblGrandTotalClients", 1, 3), (QStringList{"1", "2", "1"}));
        QCOMPARE(page.textsOf("lblGrandTotalClientsAll"), QStringList{"3"});
        // Three different households, 3 + 1 + 1 = 5 people.
        QCOMPARE(page.textsOf("lblGrandTotalPeopleAll"), QStringList{"5"});
    }

    // Categories without a description (rows without a type, a type gone from its list) are
    // told apart by their captions.
    void categoriesWithoutDescription()
    {
        StatisticsFixture f;
        const qint64 client = f.household(0);
        // With the type argument left out, this visit and the payment below are rows without a
        // type.
        f.visit(client, "2012-03-01", 1);
        f.payment(client, "2012-03-01", 5);
        // SQLite refuses a row whose foreign key finds no parent while enforcement is on, and no
        // type has the key 77. Enforcement is off for this one row only.
        f.db.connection().executeScript("PRAGMA foreign_keys=OFF");
        f.visit(client, "2012-03-01", 2, 77);
        f.db.connection().executeScript("PRAGMA foreign_keys=ON");
        f.visit(client, "2012-03-01", 3, f.foodType("Pantry"));
        const auto run = activityReport("rptDailyActivity", 3, "3/1/2012", "3/31/2012");
        QVERIFY(run->ExecuteReport());
        // The captions made for nameless categories sort among the real ones by their text, which
        // puts Pantry between the food and the payment ones. The blank fifth column shows that the
        // four rows made four categories and no more.
        QCOMPARE(texts(run->LayOut().pages[0], "lblCategory", 1, 5),
                 (QStringList{"Food (no type)", "Food (type 77)", "Pantry", "Payment (no type)", ""}));
    }

    // Food service alone or payments alone: the title says so, and the totals of the other
    // service have neither caption nor figure.
    void oneService_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QStringList>("shown");
        // Captions and figures of one service, both on the day lines and at the end. Each list is
        // `blank` in one case and `shown` in the other, so the same controls are checked both
        // ways.
        const QStringList payments{"lblTotalPaymentsLabel", "txtTotalPayments", "lblGrandTotalPaymentsLabel",
                                   "lblGrandTotalPayments"};
        const QStringList food{"lblTotalFoodServceLabel", "txtTotalFoodServce", "lblGrandTotalFoodServiceLabel",
                               "lblGrandTotalFoodService"};
        for (const char* report : {"rptDailyActivity", "rptMonthlyActivity"}) {
            const QString word = QString(report) == "rptDailyActivity" ? "Daily" : "Monthly";
            QTest::addRow("%s, food service only", report)
                << report << 1 << word + " Activity Report by Category (Food Service Only)"
                << QStringList{"Emergency", "Pantry", ""} << payments << food;
            QTest::addRow("%s, payments only", report)
                << report << 2 << word + " Activity Report by Category (Payment History Only)"
                << QStringList{"Rent, Deposit", "", ""} << food << payments;
        }
    }
    void oneService()
    {
        QFETCH(QString, report);
        QFETCH(int, reportType);
        QFETCH(QString, title);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, blank);
        QFETCH(QStringList, shown);
        StatisticsFixture f;
        addMarch(f);
        const auto run = activityReport(report, reportType, "3/1/2012", "3/31/2012");
        QVERIFY(run->ExecuteReport());
        const Page page = run->LayOut().pages[0];
        QCOMPARE(page.textsOf("lblTitle"), QStringList{title});
        QCOMPARE(texts(page, "lblCategory", 1, 3), categories);
        // The texts of all the control's lines are joined, so a figure on a single day is enough
        // to fail.
        for (const QString& control : blank)
            QVERIFY2(page.textsOf(control).join("").isEmpty(), qPrintable(control));
        // One line with text is enough here, since a control may repeat per day.
        for (const QString& control : shown)
            QVERIFY2(!page.textsOf(control).join("").isEmpty(), qPrintable(control));
    }

    // 13 categories fill the page; a 14th folds into the 13th column, captioned "Other", after a
    // notice that the user can turn off.
    void fourteenCategories_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("categories");
        QTest::addColumn<bool>("noticeOff");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("column13");
        const QString text =
            "The selected date range contains more categories than can fit on the report.\r\n\r\n"
            "Values for categories that exceed the maximum number available will be combined\r\n"
            "into the 'Other' category. Alternatively, you can select to export the report data\r\n"
            "to a comma-separated text file which can then be imported into a spreadsheet\r\n"
            "application such as Microsoft Excel. This will show all categories found in\r\n"
            "the date range selected. To do this, check the 'Export report data to Excel'\r\n"
            "box on the 'Select Report Criteria' dialog.";
        QTest::newRow("13: no notice, no Other") << "rptDailyActivity" << 13 << false << "" << "T13";
        // The expected notice is its title and text joined by a bar, as the watcher records it; an
        // empty string means that no notice may appear.
        QTest::newRow("14, daily: the notice, then Other")
            << "rptDailyActivity" << 14 << false << "Daily Activity Report by Category|" + text << "Other";
        QTest::newRow("14, monthly: the notice, then Other")
            << "rptMonthlyActivity" << 14 << false << "Monthly Activity Report by Category|" + text << "Other";
        QTest::newRow("14, the notice turned off") << "rptMonthlyActivity" << 14 << true << "" << "Other";
    }
    void fourteenCategories()
    {
        QFETCH(QString, report);
        QFETCH(int, categories);
        QFETCH(bool, noticeOff);
        QFETCH(QString, notice);
        QFETCH(QString, column13);
        StatisticsFixture f;
        const qint64 client = f.household(1);
        // Each type gets as many bags as its number, so a column's figure tells which types went
        // into it. The names are padded to two digits because captions sort as text: unpadded, T10
        // would come before T2.
        for (int type = 1; type <= categories; ++type)
            f.visit(client, "2012-03-01", type, f.foodType(QStringLiteral("T%1").arg(type, 2, 10, QLatin1Char('0'))));
        // Stored before the report is built, so the setting is in place whenever the report reads
        // it.
        if (noticeOff)
            storeSetting("ShowActivityReportDialog", "False");
        const auto run = activityReport(report, 3, "3/1/2012", "3/31/2012");
        // The notice comes up inside ExecuteReport, so the watcher must exist before that call.
        NoticeWatcher watcher;
        QVERIFY(run->ExecuteReport());
        QCOMPARE(watcher.shown, notice.isEmpty() ? QStringList() : QStringList{notice});
        const Page page = run->LayOut().pages[0];
        QCOMPARE(page.textsOf("lblCategory12"), QStringList{"T12"});
        QCOMPARE(page.textsOf("lblCategory13"), QStringList{column13});
        // With 14 categories the last column holds T13 and T14 together, 13 + 14 = 27 bags; with
        // 13 it holds T13 alone.
        const QString other = categories == 14 ? "27" : "13";
        QCOMPARE(page.textsOf("txtCategory13"), QStringList{other});
        // Folding merges households too: the one client took both T13 and T14 and still counts as
        // 1 family of 2 people.
        QCOMPARE(page.textsOf("txtClients13"), QStringList{"1"});
        QCOMPARE(page.textsOf("txtPeople13"), QStringList{"2"});
        QCOMPARE(page.textsOf("lblGrandTotal13"), QStringList{other});
        // Only the page folds: the records keep a field for the fourteenth category, and have none
        // when there are 13.
        QCOMPARE(run->DataSource()->fieldIndex(QStringLiteral("Category14Total")) >= 0, categories == 14);
    }

    // Amounts and counts of bags count as the one reader of each reads them, in the daily and the
    // monthly report alike (a count of 2.5 counts 2). A row with a value that cannot be read is
    // left out of every figure, the report runs, and it names the row in the bar above its pages
    // and on a line at its end, and once in error.log; an empty text is no value, and not named.
    void valuesThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("column"); // of the last row, set to `odd`
        QTest::addColumn<QVariant>("odd");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("named"); // "%1" the last row's key; empty: nothing named
        for (const char* report : {"rptDailyActivity", "rptMonthlyActivity"}) {
            const auto row = [&](const char* name, int reportType, const char* column, const QVariant& odd,
                                 const char* total, const char* named) {
                QTest::addRow("%s, %s", report, name) << report << reportType << column << odd << total << named;
            };
            // Each total is what remains without the last row: 12.50 + 1,234.50 + 1,000 =
            // $2,247.00, or 3 + 2 = 5 bags. Had the last row counted with its first value, 7 or 4,
            // the totals would be $2,254.00 or 9.
            row("an amount that is no amount", 2, "AmountPaid", "abc", "$2,247.00", "Payments %1 AmountPaid \"abc\"");
            row("an amount of an empty text", 2, "AmountPaid", "", "$2,247.00", "");
            row("bags that are no number", 1, "NumberOfBags", "two", "5", "FoodService %1 NumberOfBags \"two\"");
            row("bags of an empty text", 1, "NumberOfBags", "", "5", "");
            row("a day the month lacks", 1, "FoodServiceDate", "2012-02-30", "5", "FoodService %1 FoodServiceDate \"2012-02-30\"");
            row("a month the year lacks", 1, "FoodServiceDate", "2012-13-01", "5", "FoodService %1 FoodServiceDate \"2012-13-01\"");
            row("an hour the day lacks", 1, "FoodServiceDate", "2012-03-01T25:00", "5",
                "FoodService %1 FoodServiceDate \"2012-03-01T25:00\"");
            row("a date without the form of one", 1, "FoodServiceDate", "24-01-01", "5", "FoodService %1 FoodServiceDate \"24-01-01\"");
            row("a client's key of text", 2, "ClientID", "0x15", "$2,247.00", "Payments %1 ClientID \"0x15\"");
        }
    }
    void valuesThatCannotBeRead()
    {
        QFETCH(QString, report);
        QFETCH(int, reportType);
        QFETCH(QString, column);
        QFETCH(QVariant, odd);
        QFETCH(QString, total);
        QFETCH(QString, named);
        StatisticsFixture f;
        const qint64 client = f.household(1);
        const bool money = reportType == 2;
        // Numbers and texts with a dollar sign or a thousands comma are mixed, as they must add up
        // together.
        const QVariantList stored = money ? QVariantList{12.5, "$1,234.50", "1,000", 7} : QVariantList{3, 2.5, 4};
        qint64 last = 0;
        // Ends with `last` as the key of the final row, the one altered next; the rows before it
        // stay readable.
        for (const QVariant& value : stored)
            last = money ? f.payment(client, "2012-03-01", value) : f.visit(client, "2012-03-01", value);
        // The row is first stored with good values and then altered in one column, so nothing but
        // `odd` can account for its being left out.
        f.db.setStored(money ? "Payments" : "FoodService", money ? "PaymentID" : "FoodServiceID", last, column, odd);
        // The range is the whole year, so "2012-02-30" would fall between its ends and cannot drop
        // out merely for lying outside them.
        auto run = activityReport(report, reportType, "1/1/2012", "12/31/2012");
        QVERIFY(run->ExecuteReport());
        const Page page = run->LayOut().pages[0];
        QCOMPARE(page.textsOf("txtCategory1"), QStringList{total});
        QCOMPARE(page.textsOf(money ? "lblGrandTotalPayments" : "lblGrandTotalFoodService"), QStringList{total});
        // The readable rows are all of one household of two, so they count 2 people however many
        // they are.
        QCOMPARE(page.textsOf("txtPeople1"), QStringList{"2"});
        QVERIFY(f.prompter.messages.isEmpty());
        // ofOneRow gets the last row's key for the "%1" in `named`; an empty `named` expects that
        // no row is mentioned.
        QCOMPARE(UnreadSaid::of(run, f.env).summary(), UnreadSaid::ofOneRow(named, last));
    }

    // The report's steps read one state of the file: another program that saves between them
    // (while the notice of too many categories is up, after the service rows were read and
    // before the households are) has the report read again from the start, so that the services
    // and the households it counts are of the same state.
    void anotherProgramSavesBetweenTheSteps()
    {
        StatisticsFixture f;
        const qint64 client = f.household(1);
        // Fourteen types are one more than the page has columns, which brings up the notice, and
        // the notice is the pause in which the other connection writes.
        for (int type = 1; type <= 14; ++type)
            f.visit(client, "2012-03-01", 1, f.foodType(QStringLiteral("T%1").arg(type, 2, 10, QLatin1Char('0'))));
        auto other = Connection::open(f.db.path());
        NoticeWatcher watcher;
        watcher.whileShown = [&] {
            // The notice comes up again when the report is read anew. Writing only during the
            // first one leaves the second reading undisturbed and the rows below added once.
            if (watcher.shown.size() > 1)
                return;
            // The household grows from 2 people to 3, and a new client living alone takes one bag
            // of the first type. lastInsertKey is read straight after the Client row goes in, so
            // it is that client's key.
            other->execute("INSERT INTO Family (ClientID) VALUES (?)", {client});
            other->execute("INSERT INTO Client (LastName) VALUES ('Ode')");
            other->execute("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags, "
                           "FoodServiceTypeID) VALUES (?, '2012-03-01', 1, 1)",
                           {other->lastInsertKey()});
        };
        const auto run = activityReport("rptDailyActivity", 3, "3/1/2012", "3/31/2012");
        QVERIFY(run->ExecuteReport());
        const Page page = run->LayOut().pages[0];
        // Figures of the state after the save: 2 clients, 3 + 1 = 4 people, and 1 + 1 = 2 bags of
        // the first type. Services read before the save joined with households read after it would
        // give 1 client and 3 people.
        QCOMPARE(page.textsOf("lblGrandTotalClientsAll"), QStringList{"2"});
        QCOMPARE(page.textsOf("lblGrandTotalPeopleAll"), QStringList{"4"});
        QCOMPARE(page.textsOf("lblGrandTotal1"), QStringList{"2"});
        // The second notice shows that the report did start again from the reading of the
        // services.
        QCOMPARE(watcher.shown.size(), 2);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A step that fails is reported under the report's name and the step's, and nothing is shown.
    void failingStep_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("dropTable");
        QTest::addColumn<QString>("procedure");
        // No table is dropped in this case; the impossible start date alone makes the step fail.
        QTest::newRow("a date that is none") << "rptDailyActivity" << "3/32/2012" << "" << "rptDailyActivity.GetCLientData";
        QTest::newRow("a service table gone") << "rptMonthlyActivity" << "3/1/2012" << "Payments"
                                              << "rptMonthlyActivity.GetCLientData";
        // Each dropped table is needed by a different step, so the procedure named in the log
        // tells how far the report got.
        QTest::newRow("a type list gone") << "rptMonthlyActivity" << "3/1/2012" << "PaymentTypes"
                                          << "rptMonthlyActivity.GetServiceTypes";
        QTest::newRow("the family table gone") << "rptDailyActivity" << "3/1/2012" << "Family"
                                               << "rptDailyActivity.GetFamilyMembersCount";
    }
    void failingStep()
    {
        QFETCH(QString, report);
        QFETCH(QString, startDate);
        QFETCH(QString, dropTable);
        QFETCH(QString, procedure);
        StatisticsFixture f;
        addMarch(f);
        // With foreign keys enforced, SQLite deletes a table's rows before dropping it, and fails
        // if other rows still refer to them, as addMarch's payment does to its type.
        if (!dropTable.isEmpty())
            f.db.connection().executeScript(TestSql::of("PRAGMA foreign_keys=OFF; DROP TABLE " + dropTable + ";"));
        // Type 3 takes in both services, so the payment tables are needed whichever one is gone.
        const auto run = activityReport(report, 3, startDate, "3/31/2012");
        QVERIFY(!run->ExecuteReport());
        // Exactly one message: the steps after the failed one must not add their own.
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY2(f.env.errorLog().contains("In module: " + procedure), qPrintable(f.env.errorLog()));
        QVERIFY(!run->DataSource());
    }
};

// Supplies main, which runs the class. The moc output is included below because a class with
// Q_OBJECT defined in a source file needs its generated code in the same translation unit.
QTEST_MAIN(TestActivityReports)
#include "tst_activityreports.moc"
