/*
 * Calls the routines that the update steps are built from directly, on a file of version 1.0.
 * openOldFile sets up the connection and the catalog in the globals of basSchemora, where the
 * routines expect them, and cleanup closes the connection again. The tests cover the type words,
 * changes the file already has, which must succeed quietly, and failures, which must return false
 * and be logged without a message to the user.
 */
#include "OldDatabase.h"
#include "basADOX.h"
#include "basSchemora.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"

#include "FakePrompter.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <functional>

using namespace basSchemora;

class TestSchemaRoutines : public QObject {
    Q_OBJECT

    TestEnvironment m_env;

    // A version-1.0 file open for an update, as the steps find it.
    void openOldFile()
    {
        // Built anew at each call, so changes made by one test do not reach the next.
        const QString path = m_env.path("routines.mdb");
        QFile::remove(path);
        createOldDatabase(path, "1.0");
        QVERIFY(OpenConnection(path));
        // Made after the connection is open, as it takes a reference to it.
        gadoCatalog = std::make_unique<SchemaEditor>(*gadoConnection);
    }

    // Gives the names in the order of the table's columns, which the tests rely on. A table that
    // does not exist gives an empty list.
    QStringList columns(const QString& table)
    {
        return firstColumn(*gadoConnection, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    }

private Q_SLOTS:
    void initTestCase() { basErrorHandler::SetLogFolder(m_env.folder()); }
    // Runs before each test and each data row, so the log holds entries of the current one alone.
    void init() { QFile::remove(m_env.path("error.log")); }
    // Runs after a failed test too, so the connection is closed before the next test removes the
    // file.
    void cleanup() { CloseConnection(); }

    // Type 0 marks a word that has to be refused. The words are matched by case: "Text" is known,
    // "text" is not.
    void typeWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("type");
        QTest::newRow("Text") << "Text" << 202;
        QTest::newRow("Memo") << "Memo" << 203;
        QTest::newRow("Number") << "Number" << 3;
        QTest::newRow("Date/Time") << "Date/Time" << 7;
        QTest::newRow("Yes/No") << "Yes/No" << 11;
        QTest::newRow("Currency") << "Currency" << 6;
        QTest::newRow("OLE Object") << "OLE Object" << 205;
        QTest::newRow("lower case is no type word") << "text" << 0;
        QTest::newRow("Integer is no type word") << "Integer" << 0;
    }

    void typeWords()
    {
        QFETCH(QString, word);
        QFETCH(int, type);
        if (type) {
            QCOMPARE(basADOX::ConvertTypeToInteger(word), type);
            return;
        }
        // Without an exception the next line reaches QFAIL, so a word that is wrongly accepted
        // fails the test.
        try {
            basADOX::ConvertTypeToInteger(word);
            QFAIL("no error");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), -2147220991);
            QCOMPARE(e.description(), "Unidentified data type '" + word + "' in procedure ConvertTypeToInteger.");
        }
    }

    // What a file already has is not made again and is no failure: an earlier run may have
    // committed part of the update.
    void changesTheFileHasAreNotMadeAgain()
    {
        FakePrompter prompts;
        openOldFile();
        QVERIFY(basADOX::UpdateTable("Client", {{"Pets", "Number"}, {"LastName", "Text"}, {"Vegan", "Yes/No"}}));
        // LastName, asked for between the two new columns, already exists and must not be added:
        // the table ends with Pets and Vegan, in the order given.
        QCOMPARE(columns("Client").mid(columns("Client").size() - 2), QStringList({"Pets", "Vegan"}));
        QVERIFY(CreateLookupList("Housing", "Housing", {"Shelter"}));
        // Housing already holds "Shelter", so PopulateTable has to succeed without adding
        // "Apartment", as the next check shows.
        QVERIFY(PopulateTable("Housing", {{{"HousingDescription", "Apartment"}}}));
        QCOMPARE(firstColumn(*gadoConnection, "SELECT HousingDescription FROM Housing"), QStringList{"Shelter"});
        QVERIFY(basADOX::UpdateFieldNames("Housing", {{"HousingDescription", "Description"}}));
        // The old name is gone by now; finding the new one in its place has to count as done.
        QVERIFY(basADOX::UpdateFieldNames("Housing", {{"HousingDescription", "Description"}}));
        QCOMPARE(columns("Housing"), QStringList({"HousingID", "Description"}));
        QVERIFY(basADOX::CreateRelationship("Client", "ClientID", "Family", "ClientID"));
        // Options has no row 1 at 1.0: there is nothing to set.
        QVERIFY(basADOX::CreateTable("Options", {{"OptionsID", "Number"}, {"ShowNotesTab", "Yes/No"}}));
        QVERIFY(PopulateRecord("Options", "OptionsID", "1", {{"ShowNotesTab", "True"}}));
        // Returning true is not enough: a routine that logged an error on the way would show up
        // here.
        QCOMPARE(m_env.errorLog(), QString());
        QCOMPARE(prompts.messages.size(), 0);
    }

    // The number is the place in the array of routines in the test below, so both have to keep the
    // same order.
    void aRoutineThatFailsLogsAndFailsItsStep_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<QString>("label");
        QTest::newRow("columns for a missing table") << 0 << "basADOX.UpdateTable";
        QTest::newRow("an unknown type word") << 1 << "basADOX.CreateTable";
        QTest::newRow("renaming a missing column") << 2 << "basADOX.UpdateFieldNames";
        QTest::newRow("retyping a missing column") << 3 << "basADOX.UpdateFieldTypes";
        QTest::newRow("widening a missing table") << 4 << "basSchemora.ModifyFieldSize";
        QTest::newRow("a relationship to no key") << 5 << "basADOX.CreateRelationship";
        QTest::newRow("a value its field refuses") << 6 << "basSchemora.PopulateTable";
    }

    // Logged without a message, and false, so the step is rolled back.
    void aRoutineThatFailsLogsAndFailsItsStep()
    {
        QFETCH(int, routine);
        QFETCH(QString, label);
        FakePrompter prompts;
        openOldFile();
        // Wrapped in functions so that only the chosen one runs, once the file is open. Most fail
        // on a name the file lacks: row 4, for example, asks for "Clients" where the table is
        // Client. Row 6 puts the text "many" into a number field.
        const std::function<bool()> routines[] = {
            [] { return basADOX::UpdateTable("Pantry", {{"Shelf", "Text"}}); },
            [] { return basADOX::CreateTable("Pantry", {{"PantryID", "Number"}, {"Shelf", "Integer"}}); },
            [] { return basADOX::UpdateFieldNames("Client", {{"Surname", "FamilyName"}}); },
            [] { return basADOX::UpdateFieldTypes("Client", {{"PostCode", "Text"}}); },
            [] { return ModifyFieldSize("Clients", "MiddleInitial", "Text", "255"); },
            [] { return basADOX::CreateRelationship("Client", "LastName", "Family", "LastName"); },
            [] { return PopulateTable("FoodServiceTypes", {{{"FoodServiceTypeID", "many"}}}); },
        };
        QVERIFY(!routines[routine]());
        // The label names the module and the routine, so the failure has to be logged under the
        // routine called and not a helper. The whole log is printed if it is not found.
        QVERIFY2(m_env.errorLog().contains("In module: " + label), qPrintable(m_env.errorLog()));
        // The user must not be prompted by a routine; reporting is left to its caller.
        QCOMPARE(prompts.messages.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSchemaRoutines)
#include "tst_schemaroutines.moc"
