// Older files as other tools and offices left them, updated, then used by Tovaro's own windows.
#include "OldDatabase.h"
#include "basSchemora.h"

#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "frmClientDetails.h"
#include "frmFamilyMember.h"
#include "frmFoodService.h"
#include "frmPaymentHistory.h"
#include "engine/ReportLayout.h"
#include "rptClientDetail.h"
#include "ui/records/RecordWindow.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include "FakeMainWindow.h"
#include "FakePrompter.h"
#include "RecordWindowFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSql.h"

#include <QFile>
#include <QTest>

namespace {

// Joins the first column of every row with "|", so one value comes back bare and two payments as
// "25.5|40"; no row gives an empty string. It reads through the program's own connection, so it
// can be used only once OpenConnection has succeeded and until cleanup() closes it.
QString stored(const QString& sql)
{
    return firstColumn(*basDatabase::gadoConnection, sql).join(QLatin1Char('|'));
}

// A window of the program saved as the user saves it: the status bar says whether it stored.
QString save(RecordWindow* window, const FakeMainWindow& main)
{
    window->SaveCurrentRecord();
    return main.status;
}

// What the Client Detail Report prints for `control`, client after client.
QStringList printed(const QString& control)
{
    // The report is run anew at each call, so it prints what the database holds at that moment.
    // The texts are gathered page by page into one flat list, and a page break between two clients
    // does not change the result.
    rptClientDetail report;
    report.ExecuteReport();
    QStringList texts;
    for (const report::Page& page : report.LayOut().pages)
        texts << page.textsOf(control);
    return texts;
}

} // namespace

// One test driven by a table of rows. Each row names an older version, how its file was altered
// and what must be true afterwards; the members below keep the log, the windows and the connection
// of one row from reaching the next.
class TestUpdatedFiles : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

private Q_SLOTS:
    // The log goes to the folder that init() clears and that m_env.errorLog() is read from.
    void initTestCase() { basErrorHandler::SetLogFolder(m_env.folder()); }

    // A row that expects no changes compares the whole log with an empty string, so lines left by
    // the row before would fail it.
    void init() { QFile::remove(m_env.path("error.log")); }

    // Qt Test calls this after each data row, also when a QVERIFY or QCOMPARE has left the test
    // half way with windows and the database still open. The windows go first, the connection they
    // work on last.
    void cleanup()
    {
        basFormControl::UnloadAllForms();
        // An object given to deleteLater() is destroyed only when this event is delivered. Sending
        // it here ends such windows before the connection is closed below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // These globals outlive a data row; they are put back so that the next one starts with no
        // window open or active.
        basTovaro::gintOpenFormCount = 0;
        basTovaro::gfrmActiveForm = nullptr;
        basDatabase::CloseConnection();
    }

    void aNewHouseholdIsStoredInTheUpdatedFile_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("setup");             // what a user or another tool did to the older file
        QTest::addColumn<QStringList>("redeclarations"); // then, each "Table|from|to" in its definition
        QTest::addColumn<QString>("typed");             // then, values stored in the columns so declared
        QTest::addColumn<QStringList>("logged");        // what error.log says of the changes made
        QTest::addColumn<QString>("check");             // on the file once the household is stored
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("contacted");     // "FEMA Contacted?" in the Client Detail Report
        // Adds one data row per version, named "tag, version". The parameters do not follow the
        // order of the columns: `typed` is the fourth column but the last parameter, so that most
        // calls can leave it out. A call that needs it must also pass `contacted`, as {} if
        // nothing is to be checked in the report.
        auto rows = [](const char* tag, const QStringList& versions, const QString& setup,
                       const QStringList& redeclarations, const QStringList& logged, const QString& check,
                       const QString& expected, const QStringList& contacted = {}, const QString& typed = {}) {
            for (const QString& version : versions)
                QTest::addRow("%s, %s", tag, qPrintable(version))
                    << version << setup << redeclarations << typed << logged << check << expected << contacted;
        };
        rows("a column of the program's that must be filled", {"1.0", "1.5.2"}, "UPDATE Client SET Comments = ''",
             {"Client| Comments TEXT COLLATE NOCASE,| Comments TEXT COLLATE NOCASE NOT NULL,"},
             {"Client.Comments may now be empty, as Tovaro 1.6 declares it."},
             "SELECT [notnull] FROM pragma_table_info('Client') WHERE name = 'Comments'", "0");
        // SQLite compares table names without regard to case and refuses to rename Family straight
        // to family, hence the step through Members. With foreign keys off, a row for client 99
        // can be stored though there is no such client. The empty log list means that neither
        // oddity may be logged, and the orphan must still be there.
        rows("family members in a table named in lower case, some of no household", {"1.0", "1.5.2"},
             "ALTER TABLE Family RENAME TO Members; ALTER TABLE Members RENAME TO family; PRAGMA foreign_keys=OFF;"
             "INSERT INTO family (ClientID, LastName) VALUES (99, 'Orphan')",
             {}, {}, "SELECT LastName FROM Family WHERE ClientID = 99", "Orphan");
        // SQLite adds a NOT NULL column only with a default, so Site gets one first and loses it
        // in the redeclaration. From then on a version row written without Site would be refused;
        // the update has to record 1.6 and keep 'Eastside'.
        rows("a column of the file's own on the version table that must be filled", {"1.1", "1.5.2"},
             "ALTER TABLE Tovaro ADD COLUMN Site TEXT NOT NULL DEFAULT 'Eastside'",
             {"Tovaro|Site TEXT NOT NULL DEFAULT 'Eastside'|Site TEXT NOT NULL"}, {},
             "SELECT VersionNumber || ' ' || Site FROM Tovaro", "1.6 Eastside");
        // One width is above and one below the 11 declared by 1.6, and both must end there. The
        // number checked is the one typed for Dunn further down: its nine digits, without dashes.
        rows("Social Security numbers 255 and 9 wide", {"1.0", "1.5.2"}, {},
             {"Client|SocialSecurityNumber VARCHAR(11)|SocialSecurityNumber VARCHAR(255)",
              "Family|SocialSecurityNumber VARCHAR(11)|SocialSecurityNumber VARCHAR(9)"},
             {"Client.SocialSecurityNumber is now 11 characters wide, as Tovaro 1.6 declares it.",
              "Family.SocialSecurityNumber is now 11 characters wide, as Tovaro 1.6 declares it."},
             "SELECT SocialSecurityNumber FROM Client WHERE LastName = 'Dunn'", "123456789");
        // SQLite lists a table in sqlite_sequence once a row has gone into it under an
        // AUTOINCREMENT key. All three names therefore show that the keys were declared so and
        // that the rows numbered by them were stored.
        rows("keys without AUTOINCREMENT", {"1.0", "1.5.2"}, {},
             {"Client|INTEGER PRIMARY KEY AUTOINCREMENT|INTEGER PRIMARY KEY",
              "Family|INTEGER PRIMARY KEY AUTOINCREMENT|INTEGER PRIMARY KEY",
              "FoodService|INTEGER PRIMARY KEY AUTOINCREMENT|INTEGER PRIMARY KEY"},
             {"Client.ClientID is now an AutoNumber key, which never gives a deleted record's number again, as "
              "Tovaro 1.6 declares it.",
              "Family.FamilyMemberID is now an AutoNumber key", "FoodService.FoodServiceID is now an AutoNumber key"},
             "SELECT name FROM sqlite_sequence WHERE name IN ('Client', 'Family', 'FoodService') ORDER BY name",
             "Client|Family|FoodService");
        // Only a column declared exactly INTEGER PRIMARY KEY is numbered by SQLite. With INT, or
        // with no key at all, a row inserted without a number gets a null, and the household saved
        // below could not be found by its key.
        rows("keys declared INT PRIMARY KEY, which SQLite leaves empty in new rows, or no key", {"1.0", "1.5.2"}, {},
             {"Client|ClientID INTEGER PRIMARY KEY AUTOINCREMENT|ClientID INT PRIMARY KEY",
              "FoodService|FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT|FoodServiceID INT PRIMARY KEY",
              "Family|FamilyMemberID INTEGER PRIMARY KEY AUTOINCREMENT|FamilyMemberID INTEGER"},
             {"Client.ClientID is now an AutoNumber key, which numbers new records, as Tovaro 1.6 declares it.",
              "FoodService.FoodServiceID is now an AutoNumber key, which numbers new records",
              "Family.FamilyMemberID is now an AutoNumber key, which numbers new records"},
             "SELECT COUNT(*) FROM Client WHERE ClientID IS NULL", "0");
        // The 2 is the older file's own service, the 0 the one stored by the test.
        rows("bags declared NUMERIC", {"1.0", "1.5.2"}, {},
             {"FoodService|NumberOfBags INTEGER|NumberOfBags NUMERIC"},
             {"FoodService.NumberOfBags now holds whole numbers (declared INTEGER, where it was NUMERIC), as Tovaro "
              "1.6 declares it."},
             "SELECT group_concat(NumberOfBags, ' ') FROM FoodService", "2 0");
        rows("money declared DOUBLE", {"1.0", "1.5.2"}, {},
             {"Payments|AmountPaid CURRENCY|AmountPaid DOUBLE", "Payments|AmountRequested CURRENCY|AmountRequested DOUBLE",
              "Income|Amount CURRENCY|Amount DOUBLE", "Expenses|Amount CURRENCY|Amount DOUBLE"},
             {"Payments.AmountPaid now holds amounts of money (declared CURRENCY, where it was DOUBLE)",
              "Payments.AmountRequested now holds amounts of money", "Income.Amount now holds amounts of money",
              "Expenses.Amount now holds amounts of money"},
             "SELECT AmountPaid FROM Payments", "25.5|40");
        // DATETIME has numeric affinity in SQLite, which turns text into a number only if it reads
        // as one. '1960-12-31' does not, so typeof must still say text after the change of type.
        rows("dates declared as text, notes as MEMO", {"1.0", "1.5.2"},
             "UPDATE Client SET BirthDate = '1960-12-31' WHERE ClientID = 1",
             {"Client|BirthDate DATETIME|BirthDate VARCHAR(10)", "FoodService| Comments TEXT COLLATE NOCASE| Comments MEMO"},
             {"Client.BirthDate now holds dates (declared DATETIME, where it was VARCHAR(10))",
              "FoodService.Comments now holds text (declared TEXT, where it was MEMO)"},
             "SELECT typeof(BirthDate) || ':' || BirthDate FROM Client WHERE ClientID = 1", "text:1960-12-31");
        // The third client is the household the test adds. Its 'none' shows that the
        // CURRENT_TIMESTAMP default is gone, as it would otherwise have been given a birth date,
        // and its service of 0 bags could not be stored under CHECK (NumberOfBags > 0). The stored
        // 'No' must become the integer 0.
        rows("defaults of the file's own and a CHECK on columns of the program's", {"1.1", "1.5.2"},
             "UPDATE Client SET FEMAContacted = 'No'",
             {"Client|\"FEMAContacted\" BOOLEAN NOT NULL DEFAULT 0|\"FEMAContacted\" BOOLEAN NOT NULL DEFAULT 'No'",
              "Client|BirthDate DATETIME|BirthDate DATETIME DEFAULT CURRENT_TIMESTAMP",
              "FoodService|NumberOfBags INTEGER|NumberOfBags INTEGER CHECK (NumberOfBags > 0)"},
             {"Client.FEMAContacted now has the default 0 in place of the file's own 'No', as Tovaro 1.6 declares it.",
              "Client.BirthDate no longer has the file's own default CURRENT_TIMESTAMP, as Tovaro 1.6 declares it.",
              "FoodService.NumberOfBags is no longer held to the file's own rule CHECK (NumberOfBags > 0), as Tovaro "
              "1.6 declares it."},
             "SELECT ifnull(BirthDate, 'none') || ' ' || typeof(FEMAContacted) || FEMAContacted FROM Client "
             "ORDER BY ClientID",
             "none integer0|none integer0|none integer0", {"No", "No", "No"});
        // Client 1 goes from 'True' and 'False' to 1 and 0, client 2 from 'No' and ' yes' (leading
        // space, lower case) to 0 and 1, and the new household has 0 and 0. In the options 'False'
        // gives 0 and -1 gives 1, hence "01". The inner SELECT is needed because SQLite allows no
        // ORDER BY before UNION ALL.
        rows("Yes/No kept as words, in a column declared BOOLEAN and in one declared as text", {"1.3", "1.5.2"},
             "UPDATE Client SET FEMAContacted = 'True', FEMAEligible = 'False' WHERE ClientID = 1;"
             "UPDATE Client SET FEMAContacted = 'No', FEMAEligible = ' yes' WHERE ClientID = 2;"
             "UPDATE Options SET ShowClientDetailsNotesTab = 'False', ShowClientDetailsFEMATab = -1",
             {"Client|\"FEMAEligible\" BOOLEAN NOT NULL DEFAULT 0|\"FEMAEligible\" VARCHAR(5)"},
             {"Client.FEMAEligible now holds Yes/No values (declared BOOLEAN, where it was VARCHAR(5)), as Tovaro 1.6 "
              "declares it.",
              "Client.FEMAEligible is now always filled, as Tovaro 1.6 declares it.",
              "Client.FEMAEligible now has the default 0, as Tovaro 1.6 declares it."},
             "SELECT * FROM (SELECT typeof(FEMAContacted) || FEMAContacted || typeof(FEMAEligible) || FEMAEligible "
             "FROM Client ORDER BY ClientID) UNION ALL SELECT ShowClientDetailsNotesTab || ShowClientDetailsFEMATab FROM Options",
             "integer1integer0|integer0integer1|integer0integer0|01", {"Yes", "No", "No"});
        // The dates are stored after the columns have become text: in a DATETIME column '03071961'
        // would turn into the number 3071961 and lose its leading zero. Month comes before day, so
        // '04/09/1961' is 1961-04-09, and 2:07 PM becomes 14:07:00. FoodServiceDate stays
        // DATETIME, and its '3/1/2009' must be rewritten too.
        rows("dates as an office typed them", {"1.0", "1.5.2"}, {},
             {"Client|BirthDate DATETIME|BirthDate VARCHAR(10)", "Family|BirthDate DATETIME|BirthDate VARCHAR(10)"},
             {"Client.BirthDate now holds dates (declared DATETIME, where it was VARCHAR(10))"},
             "SELECT BirthDate || '' FROM Client WHERE ClientID < 3 UNION ALL SELECT typeof(BirthDate) || ':' || BirthDate "
             "FROM Family WHERE LastName = 'Ames' UNION ALL SELECT FoodServiceDate || '' FROM FoodService WHERE ClientID = 1",
             "1961-04-09|1985-12-31 14:07:00|text:1961-03-07|2009-03-01", {},
             "UPDATE Client SET BirthDate = '04/09/1961' WHERE ClientID = 1;"
             "UPDATE Client SET BirthDate = '12/31/1985 2:07 PM' WHERE ClientID = 2;"
             "UPDATE Family SET BirthDate = '03071961'; UPDATE FoodService SET FoodServiceDate = '3/1/2009'");
        // SQLite refuses AUTOINCREMENT in a table WITHOUT ROWID, so the key loses it before the
        // last entry adds that option. An empty middle part marks an option of the table instead
        // of a text to replace. The result "1:2|2:0" is the old service under its old key and the
        // new one numbered after it.
        rows("a table without row ids", {"1.0", "1.5.2"}, {},
             {"FoodService|FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT|FoodServiceID INTEGER PRIMARY KEY",
              "FoodService|NumberOfBags INTEGER|NumberOfBags NUMERIC", "FoodService||WITHOUT ROWID"},
             {"Table FoodService is no longer declared WITHOUT ROWID, as Tovaro 1.6 declares it.",
              "FoodService.FoodServiceID is now an AutoNumber key, which numbers new records, as Tovaro 1.6 declares it.",
              "FoodService.NumberOfBags now holds whole numbers"},
             "SELECT FoodServiceID || ':' || NumberOfBags FROM FoodService ORDER BY FoodServiceID", "1:2|2:0");
        // Values that a STRICT table kept as they were given: text in a column of any type.
        const QString strict = QStringLiteral("ALTER TABLE Payments ADD COLUMN Reference ANY;"
                                              "UPDATE Payments SET Reference = '007', AmountRequested = '$30.00'");
        // A STRICT table accepts only a few type names, and DATETIME and CURRENCY are not among
        // them. They are replaced first, and STRICT is added last.
        const QStringList strictPayments{"Payments|PaymentDate DATETIME|PaymentDate TEXT",
                                         "Payments|AmountPaid CURRENCY|AmountPaid REAL",
                                         "Payments|AmountRequested CURRENCY|AmountRequested ANY", "Payments||STRICT"};
        const QStringList strictLogged{"Table Payments is no longer declared STRICT, as Tovaro 1.6 declares it.",
                                       "Payments.AmountPaid now holds amounts of money (declared CURRENCY, where it was REAL)"};
        // Reference must stay the text '007', though a column of type ANY outside a STRICT table
        // would turn it into 7. '$30.00' must become the number 30. The condition on PaymentID
        // leaves out the payment the test adds.
        const QString strictCheck = QStringLiteral("SELECT typeof(Reference) || ':' || Reference || ' ' || "
                                                   "typeof(AmountRequested) || ':' || AmountRequested FROM Payments "
                                                   "WHERE PaymentID = 1");
        rows("a STRICT table", {"1.0"}, {}, strictPayments, strictLogged, strictCheck, "text:007 integer:30", {}, strict);
        // The 1.5.2 table also has DocumentName, whose VARCHAR(255) a STRICT table refuses as
        // well, so it is replaced ahead of the shared entries.
        rows("a STRICT table", {"1.5.2"}, {},
             QStringList{"Payments|\"DocumentName\" VARCHAR(255) COLLATE NOCASE|\"DocumentName\" TEXT"} + strictPayments,
             strictLogged, strictCheck, "text:007 integer:30", {}, strict);
    }

    // What another tool declared otherwise than Tovaro 1.6 is declared as 1.6 declares it, each
    // change listed in error.log, the rows kept, and values of Yes/No and dates written as Tovaro
    // writes them; Tovaro then opens the file and stores a new household with a family member, a
    // food service of no bags and a payment through its own windows, and prints them as stored.
    void aNewHouseholdIsStoredInTheUpdatedFile()
    {
        QFETCH(QString, version);
        QFETCH(QString, setup);
        QFETCH(QStringList, redeclarations);
        QFETCH(QString, typed);
        QFETCH(QStringList, logged);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        QFETCH(QStringList, contacted);
        // Every data row uses the same file name, so the file of the row before is removed first.
        const QString path = m_env.path("office.mdb");
        QFile::remove(path);
        createOldDatabase(path, version);
        if (!setup.isEmpty())
            Connection::open(path)->executeScript(TestSql::of(setup));
        for (const QString& redeclaration : redeclarations) {
            // The parts are the table, the text to find and the text to put in its place. As "|"
            // separates them, none of them can contain one.
            const QStringList parts = redeclaration.split(QLatin1Char('|'));
            redeclareTable(path, parts[0], parts[1], parts[2]);
        }
        if (!typed.isEmpty())
            Connection::open(path)->executeScript(TestSql::of(typed));
        FakePrompter prompter;
        FakeMainWindow main;

        QString message;
        QVERIFY2(basSchemora::UpdateDatabase(path, message), qPrintable(message));
        QCOMPARE(prompter.messages.size(), 0);
        // An entry may be just the beginning of a logged line, and lines that are not listed do
        // not fail the test.
        for (const QString& change : logged)
            QVERIFY2(m_env.errorLog().contains(change), qPrintable(m_env.errorLog()));
        if (logged.isEmpty())
            QCOMPARE(m_env.errorLog(), QString());

        QVERIFY(basDatabase::OpenConnection(path));
        // The texts typed below for the state, the relationship, the kind of service and the kind
        // of payment name these rows, so they are stored before a window is opened.
        basDatabase::gadoConnection->execute("INSERT INTO States (StateID, StateCode) VALUES (14, 'IN')");
        basDatabase::gadoConnection->execute("INSERT INTO Relationships (RelationshipDescription) VALUES ('Daughter')");
        basDatabase::gadoConnection->execute("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries')");
        basDatabase::gadoConnection->execute("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
        // Switches every option on in memory only; the Options table keeps what the update left
        // there, which one data row checks.
        for (bool& shown : basDatabase::gablnOptions[0])
            shown = true;
        auto* client = Forms::get<frmClientDetails>();
        client->AddNewRecord();
        RecordWindowFixture::type(client, {"LastName=Dunn", "FirstName=Dee", "Address=4 Elm St", "City=Noblesville",
                                           "State=IN", "SocialSecurityNumber=123456789"});
        QCOMPARE(save(client, main), QStringLiteral("Record added."));
        // The new key, as the text the other windows are opened with. Without one the test ends
        // here rather than adding records to no household.
        const QString household = stored("SELECT ClientID FROM Client WHERE LastName = 'Dunn'");
        QVERIFY(!household.isEmpty());

        auto* member = Forms::get<frmFamilyMember>();
        member->Open(household, QString());
        RecordWindowFixture::type(member, {"LastName=Dunn", "FirstName=Ann", "RelationshipID=Daughter"});
        QCOMPARE(save(member, main), QStringLiteral("Record added."));
        auto* service = Forms::get<frmFoodService>();
        service->Open(household, QString());
        // Zero bags must be stored as 0, not as an empty field; the query below expects it between
        // the slashes.
        RecordWindowFixture::type(service, {"FoodServiceTypeID=Groceries", "NumberOfBags=0"});
        QCOMPARE(save(service, main), QStringLiteral("Record added."));
        auto* payment = Forms::get<frmPaymentHistory>();
        payment->Open(household, QString());
        RecordWindowFixture::type(payment, {"PaymentsTypeID=Rent", "AmountPaid=40"});
        QCOMPARE(save(payment, main), QStringLiteral("Record added."));

        QCOMPARE(prompter.texts(), QStringList());
        // The inner joins give a row only if all four records carry the same ClientID, and a
        // record stored twice would give a second one, so this single text shows that each was
        // stored once.
        QCOMPARE(stored("SELECT c.LastName || '/' || f.FirstName || '/' || s.NumberOfBags || '/' || p.AmountPaid "
                        "FROM Client c INNER JOIN Family f ON f.ClientID = c.ClientID "
                        "INNER JOIN FoodService s ON s.ClientID = c.ClientID "
                        "INNER JOIN Payments p ON p.ClientID = c.ClientID WHERE c.LastName = 'Dunn'"),
                 QStringLiteral("Dunn/Ann/0/40"));
        // Runs after the household is stored, so the expected values count its rows as well as
        // those of the older file.
        QCOMPARE(stored(check), expected);
        if (!contacted.isEmpty())
            QCOMPARE(printed("Text33"), contacted);
        // SQLite answers with the single row "ok" or with a list of what it found wrong, which the
        // comparison would show. It comes last, to cover the update and all that was stored after
        // it.
        QCOMPARE(stored("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

QTEST_MAIN(TestUpdatedFiles)
#include "tst_updatedfiles.moc"
