#include "PeopleFixture.h"
#include "core/Money.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "engine/ReportPages.h"
#include "rptClientActivity.h"
#include "schema/DatabaseSchema.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>

using namespace report;

namespace {

// 200 clients "Client 000" to "Client 199" besides the fixture's four, each with a visit of
// 1 to 5 bags and a payment of as many dollars as its number in June 2005: about 25 pages of
// client activity, read 32 clients at a time.
struct ManyClients : PeopleFixture {
    static constexpr int count = 200;
    std::vector<qint64> keys;

    ManyClients()
    {
        for (int i = 0; i < count; ++i) {
            keys.push_back(db.insert("INSERT INTO Client (LastName, FirstName) VALUES ('Client', ?)",
                                     {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}));
            db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, NumberOfBags) VALUES (?, '2005-06-10', ?)",
                      {keys.back(), 1 + i % 5});
            db.insert("INSERT INTO Payments (ClientID, PaymentDate, AmountPaid) VALUES (?, '2005-06-11', ?)",
                      {keys.back(), i});
        }
    }

    // Another program on the same file, whose saves do not wait for any lock.
    std::unique_ptr<Connection> anotherProgram() const
    {
        auto other = Connection::open(db.path());
        sqlite3_busy_timeout(other->handle(), 0);
        return other;
    }
};

// Another program that saves once made, and again just before each read of the report begins on
// a connection opened since: every reading of the report meets a save between two of its reads,
// however the machine schedules the threads.
class SavingBeforeEachRead {
public:
    explicit SavingBeforeEachRead(const QString& path)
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
        save();
    }
    ~SavingBeforeEachRead()
    {
        const std::lock_guard lock(s_mutex);
        s_other.reset();
    }
    SavingBeforeEachRead(const SavingBeforeEachRead&) = delete;
    SavingBeforeEachRead& operator=(const SavingBeforeEachRead&) = delete;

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
        try {
            s_other->execute("UPDATE Client SET MiddleInitial = ? WHERE ClientID = 1", {QString::number(++s_saves % 10)});
        } catch (const TovaroError&) {
        }
    }

    static inline std::mutex s_mutex;
    static inline std::unique_ptr<Connection> s_other;
    static inline int s_saves = 0;
};

// What the pages print: the clients' names, and the bags and the amounts paid of their lines,
// of their totals and of the report's totals, with the number of clients listed.
struct Printed {
    QStringList names;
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
        all.names << page.textsOf("txtName");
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
        QCOMPARE(preview.notice(), QStringLiteral("Another program saved to the database while this report was read, "
                                                  "so it was read again from the start."));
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

    // A file that another program keeps changing, however often the report reads it again: once
    // it has read it again three times, the report says so in a box and above its pages, shows
    // nothing of it, and neither prints nor saves it.
    void aFileThatKeepsChangingShowsNothing()
    {
        ManyClients f;
        rptClientActivity report;
        report.setStartDate("6/1/2005");
        report.setEndDate("6/30/2005");
        const QString keepsChanging = QStringLiteral("The database kept changing while this report was read: another "
                                                     "program is saving to it. Nothing of the report is shown; run it "
                                                     "again once the other program is done.");
        report.ExecuteReport();
        ReportPreview& preview = report.Preview();
        {
            SavingBeforeEachRead other(f.db.path());
            QTRY_COMPARE_WITH_TIMEOUT(preview.notice(), keepsChanging, 30000);
        }
        QCOMPARE(preview.pageCount(), 0);
        QCOMPARE(preview.currentPage(), 0);
        QVERIFY(!report.DataSource());
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.prompter.messages[0].text.contains(keepsChanging));
        f.prompter.clear();
        QVERIFY(!preview.saveAsPdf());
        QCOMPARE(f.prompter.boxes(), QStringList{"Save as PDF: " + keepsChanging});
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
};

QTEST_MAIN(TestReportReading)
#include "tst_reportreading.moc"
