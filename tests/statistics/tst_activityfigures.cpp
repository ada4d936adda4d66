#include "OpenedUrls.h"
#include "ReportRun.h"
#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "TempDirOverride.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The expected figures, and the variable that has the test write them again (README.md).
const QString expectedFile = QStringLiteral(TOVARO_ACTIVITY_FIGURES);
const char* const writeExpected = "TOVARO_WRITE_EXPECTED";

// Values as files of earlier versions and other programs hold them, from December 2011 to April
// 2012: dates with a time of day (also after a "T" with a fraction of a second), Null, real and
// negative bags and bags that are no number, negative amounts and amounts with four decimals,
// amounts stored as text (one that is no amount, one empty), rows without a client or a type, a
// type missing from its list, a household whose key is beyond the keys counted in plain arrays,
// a day February lacks, a date without the form of one, and a client's key stored as text.
void addOlderValues(StatisticsFixture& f)
{
    const qint64 three = f.household(2);
    const qint64 one = f.household(0);
    f.db.insert("INSERT INTO Client (ClientID, LastName) VALUES (20000000, 'Far')");
    const qint64 far = 20000000;
    f.member(far);
    const qint64 pantry = f.foodType("Pantry");
    const qint64 emergency = f.foodType("Emergency");
    const qint64 rent = f.paymentType("Rent");
    const qint64 utilities = f.paymentType("Utilities");
    const qint64 missingFood = 99;
    const qint64 missingPayment = 77;

    f.visit(one, "2011-12-31", 1, pantry);
    f.visit(three, "2012-02-29", 6, pantry);
    f.visit(three, "2012-03-01", 3, pantry);
    f.visit(three, "2012-03-01 14:07:09", 2, pantry);
    f.visit(one, "2012-03-01T09:30:00.000", 1, emergency);
    f.visit(far, "2012-03-02", QVariant(), pantry);
    f.visit(far, "2012-03-02", 2.5, emergency);
    f.visit(three, "2012-03-05", -2, pantry);
    f.visit(one, "2012-03-05", 3.7);
    f.visit(0, "2012-03-05", 5, pantry);
    f.visit(three, "2012-03-06", "two", pantry);
    f.visit(one, "2012-03-31 23:59:59", 1, missingFood);
    f.visit(far, "2012-04-01", 2, emergency);

    f.payment(three, "2012-02-15", 75.25, missingPayment);
    f.payment(three, "2012-03-01", 1234.5, rent);
    f.payment(one, "2012-03-01 10:00:00", "$1,234.50", utilities);
    f.payment(far, "2012-03-02", "1,000", rent);
    f.payment(three, "2012-03-05", -25, utilities);
    f.payment(one, "2012-03-05", 12.3456, rent);
    f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid, PaymentsTypeID) VALUES (NULL, '2012-03-05', 40, ?)",
                {rent});
    f.payment(one, "2012-03-06", "abc", rent);
    f.payment(far, "2012-03-31", 10);
    f.payment(one, "2012-04-02", -0.005, rent);

    f.visit(one, "2012-02-30", 4, pantry);
    f.visit(three, "12-03-07", 8, pantry);
    f.db.setStored(QStringLiteral("Payments"), QStringLiteral("PaymentID"), f.payment(one, "2012-03-07", 20, rent),
                   QStringLiteral("ClientID"), "0x15");
    f.payment(three, "2012-03-07", "", rent);
}

struct Range {
    const char* report;
    int reportType;
    const char* start;
    const char* end;
};

const Range ranges[] = {
    {"rptDailyActivity", 3, "3/1/2012", "3/31/2012"},
    {"rptDailyActivity", 1, "2/28/2012", "3/2/2012"},
    {"rptDailyActivity", 2, "3/5/2012", "3/5/2012"},
    {"rptMonthlyActivity", 3, "1/1/2012", "4/30/2012"},
    {"rptMonthlyActivity", 3, "1/1/1900", "12/31/9999"},
};

QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// Every text the report prints, page by page and control by control, then its export file and
// the notices its run wrote to the error log.
QStringList figures(const Range& range)
{
    QStringList lines{QStringLiteral("== %1, services %2, %3 to %4").arg(QLatin1String(range.report)).arg(range.reportType)
                          .arg(QLatin1String(range.start), QLatin1String(range.end))};
    {
        StatisticsFixture f;
        addOlderValues(f);
        auto run = activityReport(QLatin1String(range.report), range.reportType, QLatin1String(range.start),
                                  QLatin1String(range.end));
        if (!run->ExecuteReport())
            return lines << QStringLiteral("not run: ") + f.prompter.texts().join(QLatin1Char('|'));
        const report::LaidOutReport laidOut = run->LayOut();
        for (size_t page = 0; page < laidOut.pages.size(); ++page) {
            lines << QStringLiteral("page %1").arg(page + 1);
            for (const report::PlacedItem& item : laidOut.pages[page].items)
                if (!item.text.isEmpty())
                    lines << QStringLiteral("  %1.%2: %3")
                                 .arg(item.section, item.control,
                                      QString(item.text).replace(QLatin1Char('\r'), QLatin1String("\\r"))
                                          .replace(QLatin1Char('\n'), QLatin1String("\\n")));
        }
        run.reset(); // the report notes in the error log what it could not read when it ends
        for (const QString& logged : f.env.errorLog().split(QStringLiteral("\r\n")))
            if (logged.contains(QLatin1String("left out")))
                lines << QStringLiteral("log: ") + logged;
    }
    StatisticsFixture f;
    const TempDirOverride tmp(f.env.folder());
    OpenedUrls desktop;
    addOlderValues(f);
    const auto run = activityReport(QLatin1String(range.report), range.reportType, QLatin1String(range.start),
                                    QLatin1String(range.end), true);
    run->ExecuteReport();
    lines << QStringLiteral("export");
    for (const QUrl& url : desktop.urls)
        for (const QString& line : fileLines(url.toLocalFile()))
            lines << QStringLiteral("  ") + line;
    return lines;
}

} // namespace

// Every figure of the daily and monthly activity reports and of their export file, over a few
// ranges of older files' values, against the expected file: a change to any figure, meant or
// not, shows here line by line.
class TestActivityFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { RunsEachWay::addRows(); }
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    void everyFigureAsExpected()
    {
        QStringList lines;
        for (const Range& range : ranges)
            lines << figures(range);
        if (qEnvironmentVariableIsSet(writeExpected)) {
            QFile file(expectedFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            QSKIP(qPrintable(QStringLiteral("wrote ") + expectedFile));
        }
        QFile file(expectedFile);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(expectedFile));
        QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        expected.removeLast();
        for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
            QVERIFY2(lines[i] == expected[i],
                     qPrintable(QStringLiteral("line %1:\n   %2\nnot %3").arg(i + 1).arg(lines[i], expected[i])));
        QCOMPARE(lines.size(), expected.size());
    }
};

QTEST_MAIN(TestActivityFigures)
#include "tst_activityfigures.moc"
