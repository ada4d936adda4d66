// Older files as other tools and offices left them, updated, then used by Tovaro's own windows.
#include "OldDatabase.h"
#include "basSchemora.h"

#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "frmClientDetails.h"
#include "frmFamilyMember.h"
#include "frmFoodService.h"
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

} // namespace

class TestUpdatedFiles : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

private Q_SLOTS:
    void initTestCase() { basErrorHandler::SetLogFolder(m_env.folder()); }

    void init() { QFile::remove(m_env.path("error.log")); }

    void cleanup()
    {
        basFormControl::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basTovaro::gintOpenFormCount = 0;
        basTovaro::gfrmActiveForm = nullptr;
        basDatabase::CloseConnection();
    }

    void aNewHouseholdIsStoredInTheUpdatedFile_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("setup");             // what a user or another tool did to the older file
        QTest::addColumn<QStringList>("redeclarations"); // then, each "Table|from|to" in its definition
        QTest::addColumn<QStringList>("logged");        // what error.log says of the changes made
        QTest::addColumn<QString>("check");             // on the file once the household is stored
        QTest::addColumn<QString>("expected");
        auto rows = [](const char* tag, const QStringList& versions, const QString& setup,
                       const QStringList& redeclarations, const QStringList& logged, const QString& check,
                       const QString& expected) {
            for (const QString& version : versions)
                QTest::addRow("%s, %s", tag, qPrintable(version))
                    << version << setup << redeclarations << logged << check << expected;
        };
        rows("a column of the program's that must be filled", {"1.0", "1.5.2"}, "UPDATE Client SET Comments = ''",
             {"Client| Comments TEXT COLLATE NOCASE,| Comments TEXT COLLATE NOCASE NOT NULL,"},
             {"Client.Comments may now be empty, as Tovaro 1.6 declares it."},
             "SELECT [notnull] FROM pragma_table_info('Client') WHERE name = 'Comments'", "0");
        rows("family members in a table named in lower case, some of no household", {"1.0", "1.5.2"},
             "ALTER TABLE Family RENAME TO Members; ALTER TABLE Members RENAME TO family; PRAGMA foreign_keys=OFF;"
             "INSERT INTO family (ClientID, LastName) VALUES (99, 'Orphan')",
             {}, {}, "SELECT LastName FROM Family WHERE ClientID = 99", "Orphan");
        rows("a column of the file's own on the version table that must be filled", {"1.1", "1.5.2"},
             "ALTER TABLE Tovaro ADD COLUMN Site TEXT NOT NULL DEFAULT 'Eastside'",
             {"Tovaro|Site TEXT NOT NULL DEFAULT 'Eastside'|Site TEXT NOT NULL"}, {},
             "SELECT VersionNumber || ' ' || Site FROM Tovaro", "1.6 Eastside");
        rows("Social Security numbers 255 and 9 wide", {"1.0", "1.5.2"}, {},
             {"Client|SocialSecurityNumber VARCHAR(11)|SocialSecurityNumber VARCHAR(255)",
              "Family|SocialSecurityNumber VARCHAR(11)|SocialSecurityNumber VARCHAR(9)"},
             {"Client.SocialSecurityNumber is now 11 characters wide, as Tovaro 1.6 declares it.",
              "Family.SocialSecurityNumber is now 11 characters wide, as Tovaro 1.6 declares it."},
             "SELECT SocialSecurityNumber FROM Client WHERE LastName = 'Dunn'", "123456789");
        rows("keys without AUTOINCREMENT", {"1.0", "1.5.2"}, {},
             {"Client|INTEGER PRIMARY KEY AUTOINCREMENT|INTEGER PRIMARY KEY",
              "Family|INTEGER PRIMARY KEY AUTOINCREMENT|INTEGER PRIMARY KEY",
              "FoodService|INTEGER PRIMARY KEY AUTOINCREMENT|INTEGER PRIMARY KEY"},
             {"Client.ClientID is now an AutoNumber key, which never gives a deleted record's number again, as "
              "Tovaro 1.6 declares it.",
              "Family.FamilyMemberID is now an AutoNumber key", "FoodService.FoodServiceID is now an AutoNumber key"},
             "SELECT name FROM sqlite_sequence WHERE name IN ('Client', 'Family', 'FoodService') ORDER BY name",
             "Client|Family|FoodService");
        rows("keys declared INT PRIMARY KEY, which SQLite leaves empty in new rows, or no key", {"1.0", "1.5.2"}, {},
             {"Client|ClientID INTEGER PRIMARY KEY AUTOINCREMENT|ClientID INT PRIMARY KEY",
              "FoodService|FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT|FoodServiceID INT PRIMARY KEY",
              "Family|FamilyMemberID INTEGER PRIMARY KEY AUTOINCREMENT|FamilyMemberID INTEGER"},
             {"Client.ClientID is now an AutoNumber key, which numbers new records, as Tovaro 1.6 declares it.",
              "FoodService.FoodServiceID is now an AutoNumber key, which numbers new records",
              "Family.FamilyMemberID is now an AutoNumber key, which numbers new records"},
             "SELECT COUNT(*) FROM Client WHERE ClientID IS NULL", "0");
        rows("bags declared NUMERIC", {"1.0", "1.5.2"}, {},
             {"FoodService|NumberOfBags INTEGER|NumberOfBags NUMERIC"},
             {"FoodService.NumberOfBags now holds whole numbers (declared INTEGER, where it was NUMERIC), as Tovaro "
              "1.6 declares it."},
             "SELECT group_concat(NumberOfBags, ' ') FROM FoodService", "2 3");
        rows("money declared DOUBLE", {"1.0", "1.5.2"}, {},
             {"Payments|AmountPaid CURRENCY|AmountPaid DOUBLE", "Payments|AmountRequested CURRENCY|AmountRequested DOUBLE",
              "Income|Amount CURRENCY|Amount DOUBLE", "Expenses|Amount CURRENCY|Amount DOUBLE"},
             {"Payments.AmountPaid now holds amounts of money (declared CURRENCY, where it was DOUBLE)",
              "Payments.AmountRequested now holds amounts of money", "Income.Amount now holds amounts of money",
              "Expenses.Amount now holds amounts of money"},
             "SELECT AmountPaid FROM Payments", "25.5");
        rows("dates declared as text, notes as MEMO", {"1.0", "1.5.2"},
             "UPDATE Client SET BirthDate = '1960-12-31' WHERE ClientID = 1",
             {"Client|BirthDate DATETIME|BirthDate VARCHAR(10)", "FoodService| Comments TEXT COLLATE NOCASE| Comments MEMO"},
             {"Client.BirthDate now holds dates (declared DATETIME, where it was VARCHAR(10))",
              "FoodService.Comments now holds text (declared TEXT, where it was MEMO)"},
             "SELECT typeof(BirthDate) || ':' || BirthDate FROM Client WHERE ClientID = 1", "text:1960-12-31");
    }

    // What another tool declared otherwise than Tovaro 1.6 in a way that Tovaro would fail on is
    // declared as 1.6 declares it, each change listed in error.log, the rows kept; Tovaro then
    // opens the file and stores a new household with a family member and a food service through
    // its own windows.
    void aNewHouseholdIsStoredInTheUpdatedFile()
    {
        QFETCH(QString, version);
        QFETCH(QString, setup);
        QFETCH(QStringList, redeclarations);
        QFETCH(QStringList, logged);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        const QString path = m_env.path("office.mdb");
        QFile::remove(path);
        createOldDatabase(path, version);
        if (!setup.isEmpty())
            Connection::open(path)->executeScript(TestSql::of(setup));
        for (const QString& redeclaration : redeclarations) {
            const QStringList parts = redeclaration.split(QLatin1Char('|'));
            redeclareTable(path, parts[0], parts[1], parts[2]);
        }
        FakePrompter prompter;
        FakeMainWindow main;

        QString message;
        QVERIFY2(basSchemora::UpdateDatabase(path, message), qPrintable(message));
        QCOMPARE(prompter.messages.size(), 0);
        for (const QString& change : logged)
            QVERIFY2(m_env.errorLog().contains(change), qPrintable(m_env.errorLog()));
        if (logged.isEmpty())
            QCOMPARE(m_env.errorLog(), QString());

        QVERIFY(basDatabase::OpenConnection(path));
        basDatabase::gadoConnection->execute("INSERT INTO States (StateID, StateCode) VALUES (14, 'IN')");
        basDatabase::gadoConnection->execute("INSERT INTO Relationships (RelationshipDescription) VALUES ('Daughter')");
        basDatabase::gadoConnection->execute("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries')");
        for (bool& shown : basDatabase::gablnOptions[0])
            shown = true;
        auto* client = Forms::get<frmClientDetails>();
        client->AddNewRecord();
        RecordWindowFixture::type(client, {"LastName=Dunn", "FirstName=Dee", "Address=4 Elm St", "City=Noblesville",
                                           "State=IN", "SocialSecurityNumber=123456789"});
        QCOMPARE(save(client, main), QStringLiteral("Record added."));
        const QString household = stored("SELECT ClientID FROM Client WHERE LastName = 'Dunn'");
        QVERIFY(!household.isEmpty());

        auto* member = Forms::get<frmFamilyMember>();
        member->Open(household, QString());
        RecordWindowFixture::type(member, {"LastName=Dunn", "FirstName=Ann", "RelationshipID=Daughter"});
        QCOMPARE(save(member, main), QStringLiteral("Record added."));
        auto* service = Forms::get<frmFoodService>();
        service->Open(household, QString());
        RecordWindowFixture::type(service, {"FoodServiceTypeID=Groceries", "NumberOfBags=3"});
        QCOMPARE(save(service, main), QStringLiteral("Record added."));

        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(stored("SELECT c.LastName || '/' || f.FirstName || '/' || s.NumberOfBags FROM Client c "
                        "INNER JOIN Family f ON f.ClientID = c.ClientID INNER JOIN FoodService s ON s.ClientID = c.ClientID "
                        "WHERE c.LastName = 'Dunn'"),
                 QStringLiteral("Dunn/Ann/3"));
        QCOMPARE(stored(check), expected);
        QCOMPARE(stored("PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

QTEST_MAIN(TestUpdatedFiles)
#include "tst_updatedfiles.moc"
