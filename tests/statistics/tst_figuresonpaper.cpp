/*
 * Lays out reports over one household and one volunteer whose stored values are very wide, and
 * fails when a text is cut, runs into another or is missing from the saved PDF. A test first fills
 * the fixture's database, then has the report built by built() or activityReport(), and takes its
 * pages from LayOut(). The helpers faults() and shownWhole() judge those pages by measuring the
 * placed texts with their own fonts, while missingFromPdf() saves the same report's preview and
 * reads the text back. The order matters: rows must be stored, and dates and report type set,
 * before ExecuteReport() runs.
 */
#include "PdfText.h"
#include "ReportPreview.h"
#include "ReportRun.h"
#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "engine/TextMeasurer.h"
#include "rptClientActivity.h"
#include "rptClientDetail.h"
#include "rptClientList.h"
#include "rptClientListGrouped.h"
#include "rptDemographics.h"
#include "rptFoodService.h"
#include "rptGeographicSummary.h"
#include "rptGroceryLog.h"
#include "rptPaymentHistory.h"
#include "rptVolunteerDetail.h"
#include "rptVolunteerList.h"
#include "rptVolunteerListGrouped.h"
#include "rptVolunteerService.h"

#include <QTest>
#include <functional>

using namespace report;

namespace {

// Month/day/year text, shared by the dated reports in built(). The visit, payment and service that
// addWidest() stores fall inside these dates, so changing one side means changing the other.
const QString start = QStringLiteral("9/1/2024");
const QString end = QStringLiteral("9/30/2024");
// Used both as stored category names and as expected figures in printedWhole_data(), so the two
// cannot drift apart.
const QString foodCategory = QStringLiteral("Holiday Turkey Basket Delivery");
const QString paymentCategory = QStringLiteral("Emergency Utility Shutoff Help");

// One household and one volunteer as wide as a pantry's records come: keys of seven digits,
// long names, a 30-character origin, city and service types, every number and phone; a
// visit of `bags` at 15:00 on the last day of September 2024 and a payment of `money` paid
// and requested.
void addWidest(StatisticsFixture& f, qint64 bags, double money)
{
    const qint64 origin = f.origin(QStringLiteral("Native Hawaiian/Pacific Island"));
    // Keys are column names that the client and the volunteer have in common; each gets a copy
    // with its own columns added. The birth date makes both 74 on the last day of the dates, which
    // is why rptDemographics is expected to show "65+ Years".
    const QVariantMap person{
        {"LastName", "Christopherson-Montgomery"}, {"FirstName", "Alexandria"}, {"MiddleInitial", "Q"},
        {"Address", "12345 North Riverside Parkway"}, {"City", "Rancho Santa Margarita Hills"}, {"State", "CA"},
        {"ZipCode", "92688-1234"}, {"HomePhone", "9999999999"}, {"WorkPhone", "9999999999"},
        {"MobilePhone", "9999999999"}, {"BirthDate", "1950-09-30"},
    };
    QVariantMap client = person;
    // Inserting a map merges its entries into the copy. The key is set here explicitly because the
    // member, visit and payment below refer to 1234567 as a literal.
    client.insert({{"ClientID", 1234567}, {"SocialSecurityNumber", "999999999"}, {"EthnicOriginID", origin},
                   {"Gender", "F"}, {"Fax", "9999999999"}});
    f.client(client);
    // Born 30 September 2010, so exactly 14 on the last day of the dates: this member supplies the
    // "13 - 17 Years" line expected of rptDemographics2.
    f.member(1234567, {{"LastName", "Christopherson-Montgomery"}, {"FirstName", "Maximilian"},
                       {"SocialSecurityNumber", "999999999"}, {"BirthDate", "2010-09-30"}, {"Gender", "M"}});
    // The time of day puts the visit after midnight of the end date, so it is found only if a
    // report takes its last day as a whole day.
    f.visit(1234567, QStringLiteral("2024-09-30 15:00:00"), bags, f.foodType(foodCategory));
    // Paid and requested hold the same value, and this is the client's single payment, so an
    // amount and a total over it read the same and one expected text serves for both.
    f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid, AmountRequested, PaymentsTypeID) "
                "VALUES (1234567, '2024-09-30', ?, ?, ?)",
                {money, money, f.paymentType(paymentCategory)});
    QVariantMap volunteer = person;
    volunteer.insert({{"VolunteerID", 1234567}, {"Active", 1}, {"NumberInParty", 9999},
                      {"EmergencyContactPhone", "9999999999"}});
    // One placeholder per column. QMap returns keys() and values() in the same ascending key
    // order, so each value meets its own column however the map was filled.
    QStringList marks(volunteer.size(), QStringLiteral("?"));
    f.db.insert(QStringLiteral("INSERT INTO Volunteer (%1) VALUES (%2)")
                    .arg(volunteer.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                volunteer.values());
    f.db.insert("INSERT INTO VolunteerService (VolunteerID, StartDate, EndDate, ServiceHours) "
                "VALUES (1234567, '2024-09-01', '2024-09-30', '9999.75')");
}

// The report of that name over the household and volunteer, built as the main window builds it.
std::unique_ptr<ReportFrame> built(const QString& name)
{
    // Takes the owning pointer by value and hands it back, so a report can be made and dated in
    // one expression while keeping its concrete type, whose date setters are called here.
    const auto dated = [](auto report) {
        report->setStartDate(start);
        report->setEndDate(end);
        return report;
    };
    std::unique_ptr<ReportFrame> frame;
    // These two get their dates through activityReport(), so dated() is not applied. A failed
    // build ends the whole run with qFatal, because a report without content would make the later
    // checks meaningless.
    if (name == QLatin1String("rptDailyActivity") || name == QLatin1String("rptMonthlyActivity")) {
        std::unique_ptr<ActivityReport> report = activityReport(name, 3, start, end);
        if (!report->ExecuteReport())
            qFatal("%s was not built", qPrintable(name));
        return report;
    }
    if (name == QLatin1String("rptClientActivity")) {
        auto report = dated(std::make_unique<rptClientActivity>());
        if (!report->ExecuteReport())
            qFatal("rptClientActivity was not built");
        return report;
    }
    // Holds functions, not reports, so that just the requested one is constructed. The lambdas
    // capture dated by reference, which is sound because the map does not outlive this call.
    const std::map<QString, std::function<std::unique_ptr<ReportFrame>()>> makers{
        {"rptClientList", [] { return std::make_unique<rptClientList>(); }},
        {"rptClientListGrouped", [] { return std::make_unique<rptClientListGrouped>(); }},
        {"rptVolunteerList", [] { return std::make_unique<rptVolunteerList>(); }},
        {"rptVolunteerListGrouped", [] { return std::make_unique<rptVolunteerListGrouped>(); }},
        {"rptClientDetail", [] { return std::make_unique<rptClientDetail>(); }},
        {"rptVolunteerDetail", [] { return std::make_unique<rptVolunteerDetail>(); }},
        {"rptFoodService", [&] { return dated(std::make_unique<rptFoodService>()); }},
        {"rptPaymentHistory", [&] { return dated(std::make_unique<rptPaymentHistory>()); }},
        {"rptVolunteerService", [&] { return dated(std::make_unique<rptVolunteerService>()); }},
        {"rptGroceryLog", [&] { return dated(std::make_unique<rptGroceryLog>()); }},
        {"rptGroceryLog2", [&] { return dated(std::make_unique<rptGroceryLog2>()); }},
        {"rptDemographics", [&] { return dated(std::make_unique<rptDemographics>()); }},
        {"rptDemographics2", [&] { return dated(std::make_unique<rptDemographics2>()); }},
        {"rptGeographicSummary", [&] { return dated(std::make_unique<rptGeographicSummary>()); }},
        {"rptGeographicSummary2", [&] { return dated(std::make_unique<rptGeographicSummary2>()); }},
    };
    // A name without an entry makes at() throw std::out_of_range, so a report added to
    // printedWhole_data() needs a maker here or a branch above.
    frame = makers.at(name)();
    // The cast gives null for reports that are not breakdowns, and they are left alone. Type 1
    // counts those served in the dates, so the household enters the breakdown through its visit
    // and payment. It has to be set before ExecuteReport() below.
    if (auto* breakdown = dynamic_cast<BreakdownReport*>(frame.get()))
        breakdown->setReportType(1);
    dynamic_cast<ReportContract::Shown&>(*frame).ExecuteReport();
    return frame;
}

// The part of its box a placed text takes on the page.
QRect inkOf(const PlacedItem& item, const TextMeasurer& measurer)
{
    // Width is that of the text on a single line, capped at the box, so a text that wraps counts
    // as filling the box's width. Height is measured with the text wrapped to the box and capped
    // likewise, so nothing outside the box counts as ink.
    const int width = std::min(measurer.textWidth(item.text, item.font, false), item.rect.width());
    const int height = std::min(measurer.textHeight(item.text, item.font, item.rect.width()), item.rect.height());
    // In a box starting at 100 and 200 wide, a text 50 wide starts at 100 when left aligned, at
    // 250 when right aligned and at 175 when centred.
    const int left = item.alignment == Alignment::Left    ? item.rect.left()
        : item.alignment == Alignment::Right              ? item.rect.left() + item.rect.width() - width
                                                          : item.rect.left() + (item.rect.width() - width) / 2;
    return {left, item.rect.top(), width, height};
}

// Other kinds of control, and texts that are empty, take no part in the checks of faults().
bool printsText(const PlacedItem& item)
{
    return !item.text.isEmpty()
        && (item.kind == ControlKind::Label || item.kind == ControlKind::TextBox || item.kind == ControlKind::Function);
}

// What is wrong with the pages as printed: a figure wider than its box, a word of other text
// wider than its box, two texts that run into each other. Empty when nothing is.
QStringList faults(const LaidOutReport& laidOut)
{
    const FontMetricsMeasurer measurer;
    QStringList found;
    for (size_t number = 0; number < laidOut.pages.size(); ++number) {
        const std::vector<PlacedItem>& items = laidOut.pages[number].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const PlacedItem& item = items[i];
            if (!printsText(item))
                continue;
            // The last argument chooses what is measured: the whole text for a one-line item, the
            // widest word for one that may wrap, since a wrapped text is cut sideways only when a
            // single word does not fit. Too many lines for the box's height are not noticed here;
            // shownWhole() checks that for the expected figures.
            if (measurer.textWidth(item.text, item.font, !item.oneLine) > item.rect.width())
                found << QStringLiteral("page %1: %2 \"%3\" is cut").arg(number + 1).arg(item.control, item.text);
            // Starting at i + 1 compares each pair once and never an item with itself. Ink that
            // merely touches passes: a text covering pixels 0 to 9 does not intersect one that
            // starts at 10.
            for (size_t j = i + 1; j < items.size(); ++j) {
                const PlacedItem& other = items[j];
                if (printsText(other) && inkOf(item, measurer).intersects(inkOf(other, measurer)))
                    found << QStringLiteral("page %1: %2 \"%3\" runs into %4 \"%5\"")
                                 .arg(number + 1).arg(item.control, item.text, other.control, other.text);
            }
        }
    }
    return found;
}

// True when some item prints `text` whole: on one line within its box, or in as many lines
// as its box holds.
bool shownWhole(const LaidOutReport& laidOut, const QString& text)
{
    const FontMetricsMeasurer measurer;
    for (const Page& page : laidOut.pages)
        for (const PlacedItem& item : page.items)
            if (item.text == text
                && (item.oneLine ? measurer.textWidth(text, item.font, false) <= item.rect.width()
                                 : measurer.textHeight(text, item.font, item.rect.width()) <= item.rect.height()))
                return true;
    return false;
}

// The words of `texts` that the report's preview, saved as a PDF, does not print; a caption may
// wrap at its spaces, so its words are read one by one.
QStringList missingFromPdf(StatisticsFixture& f, ReportFrame& frame, const QStringList& texts)
{
    const QString path = f.env.path(frame.Name());
    // The file name is queued before saving because the prompter answers the request for one. It
    // has no extension: the saved file is read back with ".pdf" added.
    f.prompter.fileNames << path;
    if (!frame.Preview().saveAsPdf())
        return {QStringLiteral("(no PDF)")};
    const QString pdf = pdfText(path + QStringLiteral(".pdf"));
    QStringList missing;
    for (const QString& text : texts)
        for (const QString& word : text.split(QLatin1Char(' ')))
            if (!pdf.contains(word))
                missing << word;
    return missing;
}

} // namespace

// Every report kind with the widest figures a pantry meets, and with the probe's: each figure
// prints whole, on the laid-out pages and in a PDF, and no text runs into another.
class TestFiguresOnPaper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows added here are global data: Qt Test repeats the test functions for each of them, on top
    // of their own rows, with init() and cleanup() around every pass.
    void initTestCase_data() { RunsEachWay::addRows(); }
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    void printedWhole_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<qint64>("bags");
        QTest::addColumn<double>("money");
        QTest::addColumn<QStringList>("figures");
        // Figures are complete item texts as the report formats them, because shownWhole()
        // compares for equality. "%bags" and "%money" stand for the values of the row and are
        // filled in below.
        const QList<std::pair<const char*, QStringList>> reports = {
            {"rptDailyActivity", {"%bags", "%money", "30 Sep 24", foodCategory, paymentCategory}},
            {"rptMonthlyActivity", {"%bags", "%money", "September-24"}},
            {"rptClientActivity", {"1234567", "%bags", "%money", "999-99-9999", "30 Sep 24", foodCategory, paymentCategory}},
            {"rptFoodService", {"1234567", "%bags", "999-99-9999", foodCategory}},
            {"rptPaymentHistory", {"1234567", "%money", paymentCategory}},
            {"rptVolunteerService", {"1234567", "01 Sep 24", "30 Sep 24", "9999.75"}},
            {"rptClientList", {"1234567", "999-99-9999", "(999) 999-9999"}},
            {"rptClientListGrouped", {"1234567", "999-99-9999", "(999) 999-9999", "92688-1234"}},
            {"rptVolunteerList", {"1234567", "(999) 999-9999"}},
            {"rptVolunteerListGrouped", {"1234567", "(999) 999-9999", "92688-1234"}},
            {"rptClientDetail", {"1234567", "999-99-9999", "(999) 999-9999", "30 Sep 1950", "92688-1234"}},
            {"rptVolunteerDetail", {"1234567", "(999) 999-9999", "9/30/1950", "9999", "Yes"}},
            {"rptDemographics", {"Native Hawaiian/Pacific Island", "65+ Years"}},
            {"rptDemographics2", {"Native Hawaiian/Pacific Island", "13 - 17 Years"}},
            {"rptGeographicSummary", {"Rancho Santa Margarita Hills", "92688-1234"}},
            {"rptGeographicSummary2", {"Rancho Santa Margarita Hills", "92688-1234"}},
            {"rptGroceryLog", {"%bags", "30 Sep 24"}},
            {"rptGroceryLog2", {"%bags", "30 Sep 24"}},
        };
        // Bags are expected as plain digits, 9999999, but money with its sign and separators, so
        // the money text is spelled out beside the number.
        const QList<std::tuple<const char*, qint64, double, const char*>> values = {
            {"widest", 9999999, 9999999.99, "$9,999,999.99"},
            {"probe", 1234567, 1234567.89, "$1,234,567.89"},
        };
        for (const auto& [name, figures] : reports) {
            for (const auto& [kind, bags, money, moneyText] : values) {
                // Works on a copy, so the placeholders survive for the second set of values. For
                // rptGroceryLog the widest row expects "9999999" and "30 Sep 24".
                QStringList expected = figures;
                expected.replaceInStrings(QStringLiteral("%bags"), QString::number(bags));
                expected.replaceInStrings(QStringLiteral("%money"), QLatin1String(moneyText));
                QTest::addRow("%s, %s", name, kind) << QString::fromLatin1(name) << bags << money << expected;
            }
        }
    }
    void printedWhole()
    {
        QFETCH(QString, report);
        QFETCH(qint64, bags);
        QFETCH(double, money);
        QFETCH(QStringList, figures);
        StatisticsFixture f;
        addWidest(f, bags, money);
        const std::unique_ptr<ReportFrame> frame = built(report);
        const LaidOutReport laidOut = frame->LayOut();
        const QStringList found = faults(laidOut);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        for (const QString& figure : figures)
            QVERIFY2(shownWhole(laidOut, figure), qPrintable(figure));

        QCOMPARE(missingFromPdf(f, *frame, figures), QStringList());
        // Comes last so that it covers building, layout and saving: none of them may have put up a
        // message.
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Bags and money folded into the "Other" column print whole, in the day's line and in the
    // totals, beside a full row of category columns.
    void foldedOtherColumn()
    {
        StatisticsFixture f;
        const qint64 client = f.household(1);
        // Numbers are padded to two digits so that text order agrees with number order; unpadded,
        // "Type 10" would sort before "Type 2". Types 01 to 12 have 999 bags each, and the
        // thirteenth has 10.
        for (int type = 1; type <= 13; ++type)
            f.visit(client, "2012-03-01", type == 13 ? 10 : 999, f.foodType(QStringLiteral("Type %1").arg(type, 2, 10, QLatin1Char('0'))));
        f.payment(client, "2012-03-01", 1025, f.paymentType(QStringLiteral("Rent")));
        const auto report = activityReport("rptDailyActivity", 3, "3/1/2012", "3/31/2012");
        NoticeWatcher watcher;
        QVERIFY(report->ExecuteReport());
        const LaidOutReport laidOut = report->LayOut();
        const QStringList found = faults(laidOut);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // The thirteenth column takes what has no column of its own: the 10 bags of Type 13 and
        // the 1025 paid for Rent. With one day of data, the day's line and the grand total read
        // the same.
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("txtCategory13")), QStringList{"10 / $1,025.00"});
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("lblGrandTotal13")), QStringList{"10 / $1,025.00"});
        QVERIFY(shownWhole(laidOut, QStringLiteral("10 / $1,025.00")));
        QCOMPARE(missingFromPdf(f, *report, {QStringLiteral("10 / $1,025.00")}), QStringList());
    }

    // A category's caption whose word is too long for its column, beside captions that leave it
    // no room, prints the word whole in a smaller font, on the page and in the PDF.
    void longCaptionWordsPrintWhole()
    {
        StatisticsFixture f;
        const qint64 client = f.household(1);
        // Incremented before use, so the four payments are 101 to 104 and no two captions share an
        // amount.
        int amount = 100;
        for (const char* type : {"Rent", "Transportation", "Transportation Assistance", "Utilities"})
            f.payment(client, "2012-03-01", ++amount, f.paymentType(QString::fromLatin1(type)));
        const auto report = activityReport("rptMonthlyActivity", 3, "3/1/2012", "3/31/2012");
        QVERIFY(report->ExecuteReport());
        const LaidOutReport laidOut = report->LayOut();
        const QStringList found = faults(laidOut);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        const PlacedItem* caption = laidOut.pages[0].find(QStringLiteral("lblCategory2"));
        QCOMPARE(caption->text, QStringLiteral("Transportation"));
        // Both bounds matter: below 8.25 shows that the caption was shrunk, and 6 is the smallest
        // size accepted as readable.
        QVERIFY2(caption->font.pointSize >= 6 && caption->font.pointSize < 8.25, qPrintable(QString::number(caption->font.pointSize)));
        QVERIFY(shownWhole(laidOut, QStringLiteral("Transportation")));

        const QString path = f.env.path(report->Name());
        f.prompter.fileNames << path;
        QVERIFY(report->Preview().saveAsPdf());
        // Once for the caption "Transportation" and once inside "Transportation Assistance". A
        // word broken across two lines would lower the count.
        QCOMPARE(pdfText(path + QStringLiteral(".pdf")).count(QStringLiteral("Transportation")), 2);
    }

    // The page header prints the organisation's whole address, every line of it, and the
    // title and the rest of the header below it, on portrait and landscape paper.
    void wholeAddressInTheHeader_data()
    {
        // The control that holds the title is named differently from report to report, so each row
        // gives its name.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::newRow("portrait list") << "rptClientList" << "lblTitle1";
        QTest::newRow("portrait grocery log") << "rptGroceryLog" << "lblTitle";
        QTest::newRow("landscape activity") << "rptDailyActivity" << "lblTitle";
    }
    void wholeAddressInTheHeader()
    {
        QFETCH(QString, report);
        QFETCH(QString, title);
        StatisticsFixture f;
        // char(13, 10) is SQLite's carriage return and line feed. The stored address has three
        // lines; city, state and ZIP code form a fourth and the phone a fifth, which gives the
        // five lines expected below.
        f.db.insert("UPDATE Organization SET OrganizationName = 'Saint Vincent de Paul Society of Greater Springfield', "
                    "OrganizationAddress = 'Community Outreach Center' || char(13, 10) || 'Suite 400' || char(13, 10) "
                    "|| '12345 North Riverside Parkway', OrganizationCity = 'Rancho Santa Margarita', "
                    "OrganizationState = 'CA', OrganizationZip = '92688-1234', OrganizationPhone = '(949) 555-0100'");
        // Small amounts will do, since the header is what is under test; the rows give the reports
        // something to print.
        addWidest(f, 1, 1);
        const std::unique_ptr<ReportFrame> frame = built(report);
        const LaidOutReport laidOut = frame->LayOut();
        const QStringList lines{"Community Outreach Center", "Suite 400", "12345 North Riverside Parkway",
                                "Rancho Santa Margarita, CA 92688-1234", "(949) 555-0100"};
        const QString name = QStringLiteral("Saint Vincent de Paul Society of Greater Springfield");
        for (const Page& page : laidOut.pages) {
            const PlacedItem* address = page.find(QStringLiteral("lblOrganizationAddress"));
            QVERIFY(address);
            QCOMPARE(address->text.split(QStringLiteral("\r\n")), lines);
            QVERIFY(shownWhole(laidOut, address->text));
            QVERIFY(shownWhole(laidOut, name));
            // Top plus height is the first position below a box: an address at 100 that is 80 high
            // lets the title start at 180 or lower. The organisation's name is held to the same
            // rule.
            QVERIFY(page.find(title)->rect.top() >= address->rect.top() + address->rect.height());
            QVERIFY(page.find(title)->rect.top()
                    >= page.find(QStringLiteral("lblOrganizationName"))->rect.top()
                        + page.find(QStringLiteral("lblOrganizationName"))->rect.height());
        }
        const QStringList found = faults(laidOut);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

        QCOMPARE(missingFromPdf(f, *frame, lines), QStringList());
    }
};

// Supplies main() with an application object and runs the private slots. The class is declared in
// a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestFiguresOnPaper)
#include "tst_figuresonpaper.moc"
