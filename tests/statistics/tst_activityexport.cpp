#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "FaultyDisk.h"
#include "OpenedUrls.h"
#include "ReportRun.h"
#include "TempDirOverride.h"
#include "core/ProgramFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// March 2012, every category in its own column: 13 food service types and a payment type, a
// household served twice on one day, a description and a sum of money with commas.
void addFourteenCategories(StatisticsFixture& f)
{
    const qint64 three = f.household(2);
    const qint64 one = f.household(0);
    const qint64 two = f.household(1);
    QHash<QString, qint64> food;
    for (const char* type : {"Turkey", "Pantry", "Emergency", "Bread", "Dairy", "Delivery", "Holiday Basket",
                             "Infant", "Meat", "Produce", "Senior Box", "Snack Pack", "Summer Lunch"})
        food.insert(type, f.foodType(type));
    f.visit(three, "2012-03-01", 3, food["Pantry"]);
    f.visit(three, "2012-03-01", 2, food["Pantry"]);
    f.payment(one, "2012-03-01", 1234.5, f.paymentType("Rent, Deposit"));
    f.visit(one, "2012-03-02", 1, food["Emergency"]);
    f.visit(three, "2012-03-02", 4, food["Turkey"]);
    for (const char* type : {"Bread", "Dairy", "Delivery", "Holiday Basket", "Infant", "Meat", "Produce",
                             "Senior Box", "Snack Pack", "Summer Lunch"})
        f.visit(two, "2012-03-05", 1, food[type]);
}

// February and March 2012, a household served in both months and twice in February.
void addTwoMonths(StatisticsFixture& f)
{
    const qint64 three = f.household(2);
    const qint64 one = f.household(0);
    const qint64 pantry = f.foodType("Pantry");
    const qint64 emergency = f.foodType("Emergency");
    const qint64 rent = f.paymentType("Rent");
    const qint64 utilities = f.paymentType("Utilities");
    f.visit(three, "2012-02-14", 3, pantry);
    f.visit(three, "2012-02-07", 2, pantry);
    f.payment(three, "2012-02-14", 75.25, utilities);
    f.visit(one, "2012-03-09", 1, emergency);
    f.visit(three, "2012-03-20", 4, pantry);
    f.payment(one, "2012-03-09", 1500, rent);
    f.payment(one, "2012-03-30", 0.5, rent);
}

QStringList goldenLines(const QString& name)
{
    QFile file(":/golden/" + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no golden file %s", qPrintable(name));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeLast(); // after the last line end
    return lines;
}

// The file's text after its byte-order mark, split at its CR LF line ends; fails the test when
// the mark or an ending is missing.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"cannot read " + path};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n"))
        return {"not UTF-8 with a byte-order mark and CR LF line ends"};
    QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    lines.removeLast();
    return lines;
}

} // namespace

// The activity export file: the rows of the report written for a spreadsheet and opened with
// the desktop's program for it, instead of the preview.
class TestActivityExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { RunsEachWay::addRows(); }
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    // The file's lines as the golden files hold them: every category in its own column, commas
    // taken out of captions and cells, totals as plain numbers.
    void goldenFiles_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("golden");
        QTest::newRow("daily, 14 categories") << "rptDailyActivity" << 3 << "3/1/2012" << "3/31/2012" << "daily.csv";
        QTest::newRow("monthly, 4 categories in 13 columns")
            << "rptMonthlyActivity" << 3 << "2/1/2012" << "3/31/2012" << "monthly.csv";
        QTest::newRow("monthly, payments only") << "rptMonthlyActivity" << 2 << "2/1/2012" << "3/31/2012"
                                                << "monthly-payments.csv";
    }
    void goldenFiles()
    {
        QFETCH(QString, report);
        QFETCH(int, reportType);
        QFETCH(QString, startDate);
        QFETCH(QString, endDate);
        QFETCH(QString, golden);
        StatisticsFixture f;
        const TempDirOverride tmp(f.env.folder());
        OpenedUrls desktop;
        NoticeWatcher notices;
        if (report == "rptDailyActivity")
            addFourteenCategories(f);
        else
            addTwoMonths(f);
        const auto run = activityReport(report, reportType, startDate, endDate, true);
        QVERIFY(run->ExecuteReport());
        QVERIFY(!run->DataSource());
        QCOMPARE(notices.shown, QStringList());
        QCOMPARE(desktop.urls.size(), 1);
        const QFileInfo file(desktop.urls[0].toLocalFile());
        QCOMPARE(file.absolutePath(), QFileInfo(f.env.folder()).canonicalFilePath());
        QVERIFY(file.fileName().startsWith(programFileName().left(3)));
        QCOMPARE(file.suffix(), QStringLiteral("csv"));
        const QStringList lines = fileLines(file.filePath());
        const QStringList expected = goldenLines(golden);
        for (int i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QVERIFY2(lines[i] == expected[i], qPrintable(QStringLiteral("line %1:\n   %2\nnot %3").arg(i + 1).arg(lines[i], expected[i])));
        QCOMPARE(lines.size(), expected.size());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Each export writes a file of its own and opens it.
    void twoExportsTwoFiles()
    {
        StatisticsFixture f;
        const TempDirOverride tmp(f.env.folder());
        OpenedUrls desktop;
        addTwoMonths(f);
        for (int i = 0; i < 2; ++i)
            QVERIFY(activityReport("rptDailyActivity", 3, "2/1/2012", "3/31/2012", true)->ExecuteReport());
        QCOMPARE(desktop.urls.size(), 2);
        QVERIFY(desktop.urls[0] != desktop.urls[1]);
        for (const QUrl& url : desktop.urls)
            QCOMPARE(fileLines(url.toLocalFile()).first(), QStringLiteral("Daily Activity Report by Category"));
    }

    // When the desktop cannot open the file (no program for it), the user is told where it was
    // written.
    void aFileTheDesktopCannotOpenIsNamed()
    {
        StatisticsFixture f;
        const TempDirOverride tmp(f.env.folder());
        addTwoMonths(f);

        QVERIFY(activityReport("rptDailyActivity", 3, "2/1/2012", "3/31/2012", true)->ExecuteReport());

        const QStringList written = QDir(f.env.folder()).entryList({"*.csv"}, QDir::Files);
        QCOMPARE(written.size(), 1);
        QCOMPARE(f.prompter.texts(),
                 QStringList{QStringLiteral("The report data was written to %1; open it with your spreadsheet program.")
                                 .arg(QDir::toNativeSeparators(QDir(f.env.folder()).filePath(written[0])))});
        QCOMPARE(f.prompter.messages[0].icon, Prompter::Information);
    }

    // A file that cannot be made, or not written whole, is reported under the export with its
    // cause and opens nothing, and no file is left; the report still counts as run, as no
    // preview follows an export.
    void unwritableFile_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a folder that is gone") << true << "";
        QTest::newRow("a disk that fills at the last write") << false << "could not be written: The disk is full.";
    }
    void unwritableFile()
    {
        QFETCH(bool, folderGone);
        QFETCH(QString, cause);
        StatisticsFixture f;
        const TempDirOverride tmp(folderGone ? f.env.path("gone") : f.env.folder());
        OpenedUrls desktop;
        addTwoMonths(f);
        const FaultyDisk disk(FaultyDisk::Fills, folderGone ? 1 << 20 : 500);
        QVERIFY(activityReport("rptMonthlyActivity", 3, "2/1/2012", "3/31/2012", true)->ExecuteReport());
        QVERIFY(desktop.urls.isEmpty());
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.env.errorLog().contains("In module: rptMonthlyActivity.ExportData"));
        QVERIFY(f.env.errorLog().contains(cause));
        QCOMPARE(QDir(f.env.folder()).entryList({"*.csv"}, QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestActivityExport)
#include "tst_activityexport.moc"
