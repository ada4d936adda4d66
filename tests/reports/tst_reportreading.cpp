#include "PeopleFixture.h"
#include "PrintingPrompter.h"
#include "TempDirOverride.h"
#include "core/Money.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "engine/ReportPages.h"
#include "rptClientActivity.h"
#include "rptClientList.h"

#include "TestSql.h"
#include "core/Clock.h"
#include "schema/DatabaseSchema.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>
#include <thread>

using namespace report;

namespace {

// 200 clients "Client 000" to "Client 199" besides the fixture's four, each with a visit of
// 1 to 5 bags and a payment of as many dollars as its number in June 2005: about 25 pages of
// client activity, read 32 clients at a time. More clients are numbered on with four digits.
struct ManyClients : PeopleFixture {
    static constexpr int count = 200;
    std::vector<qint64> keys;

    explicit ManyClients(int clients = count)
    {
        const int digits = clients > 1000 ? 4 : 3;
        db.connection().executeScript(TestSql::of(
            QStringLiteral("BEGIN; "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Client (LastName, FirstName) SELECT 'Client', substr('0000' || i, -%2) FROM n; "
                           "INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) "
                           "SELECT ClientID, '2005-06-10', 1 + CAST(FirstName AS INTEGER) % 5 FROM Client "
                           "WHERE LastName = 'Client'; "
                           "INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) "
                           "SELECT ClientID, '2005-06-11', CAST(FirstName AS INTEGER) FROM Client "
                           "WHERE LastName = 'Client'; "
                           "COMMIT;")
                .arg(clients - 1)
                .arg(digits)));
        for (const QString& key : firstColumn(db.connection(), "SELECT ClientID FROM Client WHERE LastName = 'Client' "
                                                               "ORDER BY ClientID"))
            keys.push_back(key.toLongLong());
    }

    // Another program on the same file, whose saves do not wait for any lock.
    std::unique_ptr<Connection> anotherProgram() const
    {
        auto other = Connection::open(db.path());
        sqlite3_busy_timeout(other->handle(), 0);
        return other;
    }
};

// A save of another program that the pages show whole or not at all: every client of the report
// takes the save's letter as middle initial, and a visit moves from one client to another, so
// that the totals stay and the lines change.
void saveGeneration(Connection& other, int generation)
{
    const QString letter(QChar(u'A' + generation % 26));
    Connection::Transaction transaction(other);
    other.execute("UPDATE Client SET MiddleInitial = ? WHERE LastName = 'Client'", {letter});
    other.execute("UPDATE FoodService SET ClientID = (SELECT Max(ClientID) FROM Client) - ClientID + "
                  "(SELECT Min(ClientID) FROM Client WHERE LastName = 'Client') "
                  "WHERE FoodServiceID = (SELECT Min(FoodServiceID) FROM FoodService)");
    transaction.commit();
}

// Another program that saves a generation (saveGeneration) once made, and again just before each
// read of the report begins on a connection opened since, until it has saved `saves` times (all
// of them: -1): every reading of the report meets a save between two of its reads while they
// last, however the machine schedules the threads. Each save moves the steady clock on by
// `clockASave` milliseconds (Clock::moveSteadyOn).
class SavingBeforeEachRead {
public:
    explicit SavingBeforeEachRead(const QString& path, int saves = -1, qint64 clockASave = 0)
    {
        static const bool watching = [] {
            return sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchReadsOf)) == SQLITE_OK;
        }();
        if (!watching)
            qFatal("the report's reads cannot be watched");
        const std::lock_guard lock(s_mutex);
        s_other = Connection::open(path);
        // Never waiting: a save held off by a read under way is no save, and the next goes on.
        sqlite3_busy_timeout(s_other->handle(), 0);
        s_left = saves;
        s_clockASave = clockASave;
        save();
    }
    ~SavingBeforeEachRead()
    {
        const std::lock_guard lock(s_mutex);
        s_other.reset();
    }
    SavingBeforeEachRead(const SavingBeforeEachRead&) = delete;
    SavingBeforeEachRead& operator=(const SavingBeforeEachRead&) = delete;

    // How many saves were made.
    static int saves() { return s_saves; }

private:
    // The report reads on connections of its own, read-only, each read in a transaction of its own
    // that takes no lock before its first statement.
    static int watchReadsOf(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        if (sqlite3_db_readonly(db, "main") == 1)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &beforeStatement, nullptr);
        return SQLITE_OK;
    }
    static int beforeStatement(unsigned, void*, void* statement, void*)
    {
        if (qstrcmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "BEGIN") == 0) {
            // Reads run on the report's thread and on the thread of its long reads.
            const std::lock_guard lock(s_mutex);
            if (s_other)
                save();
        }
        return 0;
    }
    static void save()
    {
        if (s_left == 0)
            return;
        try {
            saveGeneration(*s_other, s_saves + 1);
            ++s_saves;
            Clock::moveSteadyOn(s_clockASave);
            if (s_left > 0)
                --s_left;
        } catch (const TovaroError&) {
        }
    }

    static inline std::mutex s_mutex;
    static inline std::unique_ptr<Connection> s_other;
    static inline int s_saves = 0;
    static inline int s_left = 0;
    static inline qint64 s_clockASave = 0;
};

// No private copy of the file can be taken while it lives: the temporary folder is a file, in
// which no folder can be made, whoever the user is.
struct NoRoomForACopy {
    explicit NoRoomForACopy(const TestEnvironment& env) : tempDir(env.path(QStringLiteral("not-a-folder")))
    {
        QFile file(env.path(QStringLiteral("not-a-folder")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("the file in place of the temporary folder cannot be made");
    }
    TempDirOverride tempDir;
};

// The notice of a report read again from a private copy of the file, taken now.
QString readFromACopy()
{
    return QStringLiteral("Another program saved to the database while this report was read, so it was read again from "
                          "the start, from a copy of the database as it stood at %1.")
        .arg(Clock::now().time().toString(QStringLiteral("h:mm:ss AP")));
}

// The words of a report given up as the file kept changing.
const QString keptChanging = QStringLiteral("The database kept changing while this report was read: another program is "
                                            "saving to it. Nothing of the report is shown; wait until the other program "
                                            "is done, then try again.");

// What the pages print: the clients' names, and the bags and the amounts paid of their lines,
// of their totals and of the report's totals, with the number of clients listed.
struct Printed {
    QStringList names;
    QSet<QChar> initials; // the middle initials of the names
    qint64 lineBags = 0;
    qint64 lineCents = 0;
    qint64 clientBags = 0;
    qint64 clientCents = 0;
    QStringList totalBags;
    QStringList totalPaid;
    QStringList listed;
};

qint64 cents(const QString& shown)
{
    return shown.isEmpty() ? 0 : Money::read(shown).cents;
}

Printed printed(const PageSource& pages)
{
    Printed all;
    for (int index = 0; index < pages.pageCount(); ++index) {
        const Page page = pages.page(index);
        for (const QString& name : page.textsOf("txtName")) {
            all.names << name;
            all.initials << name.trimmed().back();
        }
        for (const QString& bags : page.textsOf("txtAmount1"))
            all.lineBags += bags.toLongLong();
        for (const QString& paid : page.textsOf("txtAmount2"))
            all.lineCents += cents(paid);
        for (const QString& bags : page.textsOf("fnGroupBags"))
            all.clientBags += bags.toLongLong();
        for (const QString& paid : page.textsOf("fnGroupPaid"))
            all.clientCents += cents(paid);
        all.totalBags << page.textsOf("fnTotalBags");
        all.totalPaid << page.textsOf("fnTotalPaid");
        all.listed << page.textsOf("Function1");
    }
    return all;
}

void runJune(rptClientActivity& report)
{
    report.setReportType(0);
    report.setStartDate("6/1/2005");
    report.setEndDate("6/30/2005");
    if (!report.ExecuteReport())
        qFatal("the report was not built");
}

} // namespace

// A report reads one state of the file, whatever other programs save while its pages are laid
// out, and a report that cannot be read to its end says so and is not printed.
class TestReportReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Another program deletes households, adds visits and renames clients once the first page
    // is laid out, its saves never waiting: the report is read again from the start and says so;
    // no household that went is printed, none twice, and every total is the sum of its lines and
    // what the file holds.
    void anotherProgramSavesWhileThePagesAreLaidOut()
    {
        ManyClients f;
        rptClientActivity report;
        runJune(report);
        ReportPreview& preview = report.Preview();
        QCOMPARE(preview.pageCount(), 1);
        const QStringList firstPage = preview.pages().page(0).textsOf("txtName");
        QVERIFY(firstPage.contains("Client, 002 "));

        auto other = f.anotherProgram();
        QStringList gone;
        for (const int i : {2, 3, 4, 60, 62, 150}) {
            other->execute("DELETE FROM Client WHERE ClientID = ?", {f.keys[size_t(i)]});
            gone << QStringLiteral("Client, %1 ").arg(i, 3, 10, QLatin1Char('0'));
        }
        for (int i = 0; i < 28; ++i)
            other->execute("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) "
                           "VALUES (?, '2005-06-20', 2)",
                           {f.keys[size_t(5 * i + 1)]});
        other->execute("UPDATE Client SET FirstName = 'Renamed' WHERE ClientID IN (?, ?)",
                       {f.keys[5], f.keys[120]});

        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete() && !preview.notice().isEmpty(), 20000);
        QVERIFY(preview.pages().whole());
        QCOMPARE(preview.notice(), readFromACopy());
        const Printed all = printed(preview.pages());
        for (const QString& name : gone)
            QVERIFY2(!all.names.contains(name), qPrintable(name));
        QCOMPARE(all.names.count("Client, Renamed "), 2);
        QCOMPARE(QSet<QString>(all.names.begin(), all.names.end()).size() + 1, all.names.size()); // the two renamed alike
        const int served = f.db.count("Client", "ClientID IN (SELECT ClientID FROM FoodService) "
                                                "OR ClientID IN (SELECT ClientID FROM Payments)");
        QCOMPARE(all.names.size(), served);
        QCOMPARE(all.listed, QStringList{QString::number(served)});
        const QString bags = firstColumn(f.db.connection(), "SELECT Sum(NumberOfBags) FROM FoodService").value(0);
        QCOMPARE(all.totalBags, QStringList{bags});
        QCOMPARE(all.lineBags, bags.toLongLong());
        QCOMPARE(all.clientBags, bags.toLongLong());
        const qint64 paid = Money::read(firstColumn(f.db.connection(), "SELECT Sum(AmountPaid) FROM Payments").value(0)).cents;
        QCOMPARE(cents(all.totalPaid.value(0)), paid);
        QCOMPARE(all.lineCents, paid);
        QCOMPARE(all.clientCents, paid);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Another program saves a burst of twenty times, or keeps saving, each save just before a read
    // of the report begins: the report waits for a quiet moment, or a while, reads again a copy of
    // the file taken then, and says so. Its pages are whole and of one state: every name of one
    // save, each client once, the totals those of their lines and of the file.
    void whileAnotherProgramKeepsSavingTheReportIsOfOneState_data()
    {
        QTest::addColumn<int>("saves");
        QTest::newRow("a burst of twenty saves") << 20;
        QTest::newRow("saves that never stop") << -1;
    }
    void whileAnotherProgramKeepsSavingTheReportIsOfOneState()
    {
        QFETCH(int, saves);
        ManyClients f;
        rptClientActivity report;
        runJune(report);
        ReportPreview& preview = report.Preview();
        const QString bags = firstColumn(f.db.connection(), "SELECT Sum(NumberOfBags) FROM FoodService").value(0);
        {
            SavingBeforeEachRead other(f.db.path(), saves);
            QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete() && !preview.notice().isEmpty(), 30000);
        }
        QVERIFY(preview.pages().whole());
        QCOMPARE(preview.notice(), readFromACopy());
        const Printed all = printed(preview.pages());
        QCOMPARE(all.initials.size(), 1);
        QCOMPARE(QSet<QString>(all.names.begin(), all.names.end()).size(), ManyClients::count);
        QCOMPARE(all.names.size(), ManyClients::count);
        QCOMPARE(all.listed, QStringList{QString::number(ManyClients::count)});
        QCOMPARE(all.totalBags, QStringList{bags});
        QCOMPARE(all.lineBags, bags.toLongLong());
        QCOMPARE(all.clientBags, bags.toLongLong());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Save as PDF, or a print into a file, of a report of some three hundred pages while another
    // program saves every few hundred milliseconds, each save waiting for the file up to the busy
    // wait: the file written is the whole report, of one state, every save was made, and the page
    // shown stays.
    void aPdfWhileAnotherProgramSavesNowAndThenIsOfOneState_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("Save as PDF") << false;
        QTest::newRow("printed into a file") << true;
    }
    void aPdfWhileAnotherProgramSavesNowAndThenIsOfOneState()
    {
        QFETCH(bool, printed);
        constexpr int clients = 2400;
        ManyClients f(clients);
        rptClientActivity report;
        runJune(report);
        ReportPreview& preview = report.Preview();
        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete(), 30000);
        QVERIFY(preview.pageCount() > 250);
        preview.setCurrentPage(200);

        std::atomic<bool> done = false;
        std::atomic<int> made = 0;
        std::atomic<int> failed = 0;
        std::thread saving([&] {
            auto other = Connection::open(f.db.path());
            for (int generation = 100; !done; ++generation) {
                try {
                    saveGeneration(*other, generation);
                    ++made;
                } catch (const TovaroError&) {
                    ++failed;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
        });
        QString text;
        {
            // The first read of the writing meets a save, whatever the timing of the others.
            SavingBeforeEachRead once(f.db.path(), 1);
            if (printed) {
                PrintingPrompter printing;
                printing.printFiles << f.env.path(QStringLiteral("printed.pdf"));
                preview.print();
                QCOMPARE(printing.messages.size(), 0);
                text = pdfText(f.env.path(QStringLiteral("printed.pdf")));
            } else {
                text = f.pdfText(report, QStringLiteral("activity"));
            }
        }
        done = true;
        saving.join();

        QCOMPARE(failed.load(), 0);
        QVERIFY(made > 0);
        QSet<QString> numbers;
        QSet<QString> initials;
        const QRegularExpression name(QStringLiteral("Client, (\\d{4}) ([A-Z])"));
        for (auto match = name.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            numbers << found.captured(1);
            initials << found.captured(2);
        }
        QCOMPARE(numbers.size(), clients);
        QCOMPARE(initials.size(), 1);
        QVERIFY(text.contains(QStringLiteral("%1 client records listed.").arg(clients)));
        QVERIFY(preview.pages().whole());
        QCOMPARE(preview.notice(), readFromACopy());
        QCOMPARE(preview.currentPage(), 200);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A reading that holds the file longer than other programs' saves wait for (a filter that takes
    // a while) gives way: another program's save made meanwhile is stored within its busy wait,
    // and the report is read again from a private copy of the file taken after it, as it says.
    void aReadingThatHoldsTheFileLongIsReadFromACopy()
    {
        PeopleFixture f;
        // Pairs of thirty thousand numbers for the filter to count: many seconds, until the other
        // program keeps ten.
        f.db.connection().executeScript("CREATE TABLE Numbers (N INTEGER); "
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                                        "INSERT INTO Numbers SELECT i FROM n;");
        rptClientList report;
        report.setReportType(1);
        report.setSQL(QStringLiteral("SELECT * FROM Client WHERE (SELECT Count(*) FROM Numbers AS a, Numbers AS b "
                                     "WHERE (a.N + b.N) % 7 = 3) > 0"));
        std::atomic<bool> saved = false;
        std::thread saving([&] {
            auto other = Connection::open(f.db.path());
            std::this_thread::sleep_for(std::chrono::seconds(1));
            try {
                other->execute("DELETE FROM Numbers WHERE N > 10");
                saved = true;
            } catch (const TovaroError&) {
            }
        });
        report.ExecuteReport();
        saving.join();
        QVERIFY(saved);
        QCOMPARE(report.Preview().notice(),
                 QStringLiteral("This report takes a while to read, so it was read again from the start, from a copy "
                                "of the database as it stood at %1: other programs go on saving to the database "
                                "meanwhile.")
                     .arg(Clock::now().time().toString(QStringLiteral("h:mm:ss AP"))));
        QCOMPARE(report.LayOut().pages.at(0).textsOf(QStringLiteral("Text2")),
                 (QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "}));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Another program saves just before every read of the report, and no copy of the file can be
    // taken (no room for one): the report reads the file itself again and again, and is given up
    // with why before the file has kept changing for a minute and a half on the report's clock,
    // which each save moves on by five seconds. The file is quiet after that: a report that
    // reads on would be built.
    void aFileThatKeepsChangingIsGivenUp()
    {
        ManyClients f;
        const NoRoomForACopy noRoom(f.env);
        rptClientActivity report;
        report.setReportType(0);
        report.setStartDate("6/1/2005");
        report.setEndDate("6/30/2005");
        {
            SavingBeforeEachRead other(f.db.path(), 18, 5000);
            QVERIFY(!report.ExecuteReport());
        }
        QCOMPARE(f.prompter.boxes().size(), 1);
        QVERIFY2(f.prompter.messages[0].text.contains(keptChanging), qPrintable(f.prompter.messages[0].text));
        QVERIFY(!report.DataSource());
    }

    // A report run again in the same window starts afresh: the time its last run spent on a file
    // that kept changing, and the minute since, count for nothing.
    void aReportRunAgainStartsAfresh()
    {
        ManyClients f;
        rptClientActivity report;
        report.setReportType(0);
        report.setStartDate("6/1/2005");
        report.setEndDate("6/30/2005");
        for (int run = 1; run <= 2; ++run) {
            {
                SavingBeforeEachRead other(f.db.path(), 3);
                QVERIFY2(report.ExecuteReport(), qPrintable(f.prompter.texts().join('\n')));
            }
            Clock::moveSteadyOn(60000);
        }
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(report.Preview().notice(), readFromACopy());
    }

    // Once every page has been laid out, the time the file has kept changing starts afresh: pages
    // that break a minute later, as another program saves while they are written into a PDF, are
    // read again, not given up. No copy can be taken, so that they read the file itself.
    void afterAWholeLayoutReadingAgainStartsAfresh()
    {
        ManyClients f;
        const NoRoomForACopy noRoom(f.env);
        rptClientActivity report;
        {
            SavingBeforeEachRead other(f.db.path(), 3);
            runJune(report);
        }
        ReportPreview& preview = report.Preview();
        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete(), 30000);
        QVERIFY(preview.pages().whole());

        Clock::moveSteadyOn(60000);
        QString text;
        {
            SavingBeforeEachRead once(f.db.path(), 1);
            text = f.pdfText(report, QStringLiteral("activity"));
        }
        QVERIFY(preview.pages().whole());
        QVERIFY(text.contains(QStringLiteral("%1 client records listed.").arg(ManyClients::count)));
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(f.env.errorLog().contains(QStringLiteral("no copy of it could be taken")));
    }

    // Another file moved over the open one before a report (a backup restored): the report reads
    // neither file, and the user is told so.
    void aFileMovedOverTheOpenOneIsNamedBeforeAReport()
    {
        ManyClients f;
        const QString restored = f.env.path(QStringLiteral("restored.mdb"));
        DatabaseSchema::createEmptyDatabase(restored);
        QVERIFY(::rename(qPrintable(restored), qPrintable(f.db.path())) == 0);
        rptClientActivity report;
        report.setReportType(0);
        report.setStartDate("6/1/2005");
        report.setEndDate("6/30/2005");
        QVERIFY(!report.ExecuteReport());
        QVERIFY(!report.DataSource());
        QCOMPARE(f.prompter.texts(), QStringList{"The database file was replaced by another program. Open it again to "
                                                 "see its records."});
    }

    // Another program holds the file past the busy wait once the first page is laid out: the
    // pages read stay, marked as not the whole report with the reason, which the error box gives
    // alike; "%P" claims no number of pages, and printing and saving are refused with the reason.
    void aLockPastTheBusyWaitLeavesTheReportIncomplete()
    {
        ManyClients f;
        rptClientActivity report;
        runJune(report);
        ReportPreview& preview = report.Preview();
        auto other = f.anotherProgram();
        other->executeScript("BEGIN EXCLUSIVE");

        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete(), 30000);
        const QString incomplete = QStringLiteral("This report could not be read to its end: The database is in use by "
                                                  "another program; try again. Only the pages read are shown; run it again.");
        QVERIFY(!preview.pages().whole());
        QTRY_COMPARE(preview.notice(), incomplete);
        QVERIFY(preview.pageCount() >= 1 && preview.pageCount() < 20);
        QCOMPARE(f.prompter.boxes().size(), 1);
        QVERIFY2(f.prompter.messages[0].text.contains(incomplete), qPrintable(f.prompter.messages[0].text));
        QVERIFY(f.env.errorLog().contains(QStringLiteral("In module: rptClientActivity.Preview")));
        QCOMPARE(preview.pages().page(0).textsOf("lblPageNumber"), QStringList{"Page 1 of …"});

        f.prompter.clear();
        f.prompter.fileNames << f.env.path(QStringLiteral("activity"));
        QVERIFY(!preview.saveAsPdf());
        preview.print();
        QCOMPARE(f.prompter.boxes(), (QStringList{"Save as PDF: " + incomplete, "Print: " + incomplete}));
        QCOMPARE(f.prompter.fileNames.size(), 1);
        QVERIFY(f.prompter.printDialogPages.isEmpty());
        QVERIFY(!QFileInfo::exists(f.env.path(QStringLiteral("activity.pdf"))));
        other->executeScript("COMMIT");
    }

    // Another program holds the file past the busy wait while a PDF is written: no bar of the
    // writing comes over the error box while it is up, nothing is written, the page count claims
    // no number of pages, and the pages read their rows again once the other program lets go.
    void aLockWhileAPdfIsWrittenIsSaidOverItsProgress()
    {
        ManyClients f;
        rptClientActivity report;
        runJune(report);
        ReportPreview& preview = report.Preview();
        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete(), 30000);
        QStringList barsOverABox;
        f.prompter.whileShown = [&] {
            const auto bars = [] {
                QSet<QWidget*> shown;
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (qobject_cast<QProgressDialog*>(window) && window->isVisible())
                        shown << window;
                return shown;
            };
            const QSet<QWidget*> before = bars();
            // As long as a user takes to read the box.
            QTest::qWait(1000);
            for (QWidget* bar : bars() - before)
                barsOverABox << static_cast<QProgressDialog*>(bar)->labelText();
        };
        auto other = f.anotherProgram();
        other->executeScript("BEGIN EXCLUSIVE");
        f.prompter.fileNames << f.env.path(QStringLiteral("activity"));
        QVERIFY(!preview.saveAsPdf());

        QCOMPARE(barsOverABox, QStringList());
        const QString incomplete = QStringLiteral("This report could not be read to its end: The database is in use by "
                                                  "another program; try again. Only the pages read are shown; run it again.");
        QCOMPARE(f.prompter.titles(), (QStringList{"Application Error", "Save as PDF"}));
        QCOMPARE(f.prompter.messages[1].text, incomplete);
        QVERIFY(!QFileInfo::exists(f.env.path(QStringLiteral("activity.pdf"))));
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 1 of …"));
        QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("lblPageCount"))->text(), QStringLiteral("of …"));
        other->executeScript("COMMIT");
        QVERIFY(!preview.pages().page(0).textsOf("txtName").isEmpty());
    }
};

QTEST_MAIN(TestReportReading)
#include "tst_reportreading.moc"
