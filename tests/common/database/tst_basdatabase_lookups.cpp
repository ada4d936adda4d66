/*
 * Checks the functions that look up small facts for the forms: the city of a zip code, a person's
 * details, the display options, the organization, the version, list entries and captions. They are
 * given no connection and work on the one that is open, so a test creates a TestDatabase first, or
 * calls the function before that to see what it does without one. The tests also fix which cases
 * are answered quietly with empty or default values and which ones fail with a message in the
 * prompter.
 */
#include "basDatabase.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

using namespace basDatabase;

class TestBasDatabaseLookups : public QObject {
    Q_OBJECT

    QTemporaryDir m_logs;

    // The array is taken by reference so that its size stays part of the type. With all flags
    // false, one that is true after a call must have been set by that call.
    static void clearFlags(bool (&flags)[2][11])
    {
        for (auto& row : flags)
            for (bool& flag : row)
                flag = false;
    }

private Q_SLOTS:
    void initTestCase() { basErrorHandler::SetLogFolder(m_logs.path()); }

    void cityAndStateOfAZipCode()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('46201', 'Indianapolis', 'IN')");
        // The same zip code a second time: the lookup must answer with the row that was entered
        // first.
        db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('46201', 'Second', 'OH')");
        // The doubled quote is SQL's way of writing one, so the stored key is O'Hare 1.
        db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('O''Hare 1', 'Chicago', 'IL')");
        db.insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES ('00000', NULL, 'IL')");
        QString city = "stale", state = "stale";

        QVERIFY(GetCityState("46201", city, state));
        QCOMPARE(city, QStringLiteral("Indianapolis"));
        QCOMPARE(state, QStringLiteral("IN"));

        QVERIFY(GetCityState("O'Hare 1", city, state));
        QCOMPARE(city, QStringLiteral("Chicago"));

        // Placed in the statement's text, this key would make the condition true for every row.
        // Treated as a value it matches none, and an unknown zip code is a success with both
        // results emptied.
        QVERIFY(GetCityState("' OR ''='", city, state));
        QVERIFY(city.isEmpty() && state.isEmpty());

        // The call before left both texts empty, so they are filled again to show that the next
        // one clears them.
        city = state = "stale";
        // A row whose city is Null makes the lookup fail without a message, and its state 'IL' is
        // not handed out either.
        QVERIFY(!GetCityState("00000", city, state));
        QVERIFY(city.isEmpty() && state.isEmpty());
        QVERIFY(prompts.messages.isEmpty());
    }

    void clientAndVolunteerInfo()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        const qint64 client = db.insert(
            "INSERT INTO Client (LastName, FirstName, MiddleInitial, SocialSecurityNumber, DriversLicenseNumber) "
            "VALUES ('Garcia', 'Rosa', 'M', '012345678', 'D-1234')");
        const qint64 bare = db.insert("INSERT INTO Client (LastName) VALUES ('Lee')");
        const qint64 volunteer = db.insert(
            "INSERT INTO Volunteer (LastName, FirstName, MiddleInitial) VALUES ('Ng', 'Anh', NULL)");
        QStringList info;

        QVERIFY(GetClientInfo(QString::number(client), info));
        // The three entries are the name, the number with dashes after its third and fifth digits,
        // and the license. The list is replaced by each call, not added to.
        QCOMPARE(info, QStringList({"Garcia, Rosa M", "012-34-5678", "D-1234"}));
        QVERIFY(GetClientInfo(QString::number(bare), info));
        // Null parts become empty but the punctuation between them stays, so a last name alone is
        // followed by a comma and two blanks.
        QCOMPARE(info, QStringList({"Lee,  ", "", ""}));
        QVERIFY(GetVolunteerInfo(QString::number(volunteer), info));
        QCOMPARE(info, QStringList({"Ng, Anh ", "", ""}));
        QVERIFY(prompts.messages.isEmpty());
    }

    void infoOfAMissingOrMalformedKeyFails_data()
    {
        QTest::addColumn<bool>("volunteer");
        QTest::addColumn<QString>("key");
        QTest::newRow("no such client") << false << "99";
        // Run as SQL this condition would find a client; as a key it is no number and has to fail.
        QTest::newRow("client key with SQL") << false << "1 OR 1=1";
        QTest::newRow("no such volunteer") << true << "99";
        QTest::newRow("volunteer key not a number") << true << "abc";
    }

    void infoOfAMissingOrMalformedKeyFails()
    {
        QFETCH(bool, volunteer);
        QFETCH(QString, key);
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO Client (LastName) VALUES ('Lee')");
        db.insert("INSERT INTO Volunteer (LastName) VALUES ('Ng')");
        QStringList info;

        QVERIFY(!(volunteer ? GetVolunteerInfo(key, info) : GetClientInfo(key, info)));
        // Both a missing record and a malformed key are reported, once, under the name of the
        // function that was called.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.contains(volunteer ? "basDatabase.GetVolunteerInfo"
                                                            : "basDatabase.GetClientInfo"));
    }

    void optionsComeFromTheFirstRowAndDefaultToShown()
    {
        bool flags[2][11];
        clearFlags(flags);
        QVERIFY(GetDatabaseOptions(flags)); // no database open
        // Without a database the tabs default to shown. The first row uses all 11 flags and the
        // second only two, so flags[1][2] keeps the false it was given.
        QVERIFY(flags[0][0] && flags[0][10] && flags[1][0] && flags[1][1]);
        QVERIFY(!flags[1][2]);

        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.connection().execute("UPDATE Options SET ShowClientDetailsLandlordTab = False, "
                                "ShowVolunteerDetailsServiceDatesTab = False");
        clearFlags(flags);
        QVERIFY(GetDatabaseOptions(flags));
        // The client tab switched off above is flag 9 of the first row, the volunteer tab flag 1
        // of the second; the loop proves that no other client flag changed.
        QVERIFY(!flags[0][9]);
        QVERIFY(!flags[1][1]);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(flags[0][i], i != 9);
        QVERIFY(flags[1][0]);

        db.connection().execute("DELETE FROM Options");
        // The flags are not cleared here: the two that were just read as false must turn true once
        // the options row is gone.
        QVERIFY(GetDatabaseOptions(flags));
        QVERIFY(flags[0][9] && flags[1][1]);
        QVERIFY(prompts.messages.isEmpty());
    }

    void organizationNameAndAddress()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        QStringList org = {"stale"};
        QVERIFY(GetOrganizationNameAddress(org));
        // Without an organization row the list holds seven empty texts, and the old content is
        // gone.
        QCOMPARE(org, QStringList(7));

        db.insert("INSERT INTO Organization (OrganizationName, OrganizationAddress, OrganizationCity, "
                  "OrganizationZip, OrganizationLogo) VALUES ('Eastside Pantry', '1 Main St', 'Avon', '46123', "
                  "'/srv/logo.png')");
        QVERIFY(GetOrganizationNameAddress(org));
        // The places are fixed: the fourth and sixth columns were not filled, and their entries
        // stay in the list as empty texts.
        QCOMPARE(org, QStringList({"Eastside Pantry", "1 Main St", "Avon", "", "46123", "", "/srv/logo.png"}));
        QVERIFY(prompts.messages.isEmpty());
    }

    void versionIsEmptyWithoutTheVersionTable()
    {
        FakePrompter prompts;
        // This call comes before the TestDatabase is made, because that opens a connection.
        QCOMPARE(GetDatabaseVersion(), QString()); // no database open

        TestEnvironment env;
        TestDatabase db(env);
        QCOMPARE(GetDatabaseVersion(), QStringLiteral("1.6"));
        db.connection().executeScript("DROP TABLE Tovaro");
        // A missing version table is an answer here and not an error, so no message may appear.
        QCOMPARE(GetDatabaseVersion(), QString());
        QVERIFY(prompts.messages.isEmpty());
    }

    void descriptionOfALookupListEntry()
    {
        TestEnvironment env;
        FakePrompter prompts;
        TestDatabase db(env);
        db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
        const qint64 utilities = db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Utilities')");

        QCOMPARE(GetListEntryDescription("Payments", "PaymentsTypeID", QString::number(utilities)),
                 QStringLiteral("Utilities"));
        // The test adds no such entry; it comes with the list that a new database already
        // contains.
        QCOMPARE(GetListEntryDescription("Client", "ReligiousPreferenceID", "4"), QStringLiteral("Buddist"));
        QCOMPARE(GetListEntryDescription("Client", "HousingID", "1"), QString());
        // Checked before the next two calls, so that the messages counted at the end can only be
        // theirs.
        QVERIFY(prompts.messages.isEmpty());

        // A key that is no number and a column that has no list behind it give an empty text too,
        // but each reports a message.
        QCOMPARE(GetListEntryDescription("Payments", "PaymentsTypeID", "1 OR 1=1"), QString());
        QCOMPARE(GetListEntryDescription("Client", "LastName", "1"), QString());
        QCOMPARE(prompts.messages.size(), 2);
    }

    void captionsOfTheDuplicateCheckFields()
    {
        QCOMPARE(GetFieldCaption("Address"), QStringLiteral("Address"));
        QCOMPARE(GetFieldCaption("SocialSecurityNumber"), QStringLiteral("Social Security Number"));
        QCOMPARE(GetFieldCaption("DriversLicenseNumber"), QStringLiteral("Driver's License Number"));
        // Names are matched with their case, and a field without a caption gives an empty text.
        QCOMPARE(GetFieldCaption("address"), QString());
        QCOMPARE(GetFieldCaption("LastName"), QString());
    }
};

QTEST_GUILESS_MAIN(TestBasDatabaseLookups)
#include "tst_basdatabase_lookups.moc"
