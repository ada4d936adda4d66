/*
 * Creates one empty database file and checks its tables, columns, relationships and starting rows
 * against lists written out here. initTestCase() makes the file and opens the connection that the
 * later tests read through, so Qt's order of running it first is needed. expectedTables() drives
 * three of the tests: the columns of each table, the full set of tables, and the search for
 * foreign keys. expectedColumn() turns its short kind codes into the type, width and nullability
 * that a Recordset field reports.
 */
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/DatabaseSchema.h"

#include "TestEnvironment.h"

#include <QFileInfo>
#include <QTest>

namespace {

// One column as a table lists it: its name and a kind code.
// K AutoNumber key, I Number key given by the file, N Number, T<n> Text of width n, M Memo,
// D Date/Time, B Yes/No, C Currency, R number with decimals, O OLE Object.
struct ExpectedTable {
    const char* name;
    std::vector<const char*> columns; // "Name Kind"
};

// The order of the columns counts, since they are compared by position; the order of the tables
// does not, since both tests that gather over all tables sort first. The list is built at the
// first call and lives until the program ends, so references into it stay valid.
const std::vector<ExpectedTable>& expectedTables()
{
    static const std::vector<ExpectedTable> tables = {
        {"Client",
         {"ClientID K", "LastName T255", "FirstName T255", "MiddleInitial T255",
          "SocialSecurityNumber T11", "DriversLicenseNumber T255", "BirthDate D", "Gender T255",
          "EthnicOriginID N", "MaritalStatusID N", "Address M", "City T255", "State T255",
          "ZipCode T20", "HomePhone T255", "WorkPhone T255", "MobilePhone T255", "Fax T255",
          "EducationLevelID N", "HousingID N", "Comments M", "EmployerName T255",
          "EmployerAddress M", "EmployerCity T255", "EmployerState T255", "EmployerZip T20",
          "EmployerDurationYears N", "EmployerDurationMonths N",
          // added by the update steps, in their order
          "OtherAssistanceID N", "ReligiousPreferenceID N", "MedicalProblems M",
          "DietaryRequirements M", "FEMAContacted B", "FEMAComments M", "FormerAddress M",
          "RelativesSearchingFor M", "FEMAEligible B", "LandlordName T255", "LandlordAddress M",
          "LandlordCity T255", "LandlordState T255", "LandlordZipCode T20", "LandlordPhone T255",
          "LandlordFax T255", "LandlordEmail T255", "VehicleMake T255", "VehicleModel T255",
          "VehicleYear T255", "DocumentName T255", "DocumentContents O", "ReasonForNeedID N"}},
        {"Family",
         {"FamilyMemberID K", "ClientID N", "LastName T255", "FirstName T255",
          "MiddleInitial T255", "RelationshipID N", "SocialSecurityNumber T11",
          "DriversLicenseNumber T255", "BirthDate D", "Gender T255", "EthnicOriginID N",
          "WorkPhone T255", "MobilePhone T255", "EducationLevelID N", "EmployerName T255",
          "EmployerAddress M", "EmployerCity T255", "EmployerState T255", "EmployerZip T20",
          "EmployerDurationYears N", "EmployerDurationMonths N", "Comments M",
          "DocumentName T255", "DocumentContents O"}},
        {"FoodService",
         {"FoodServiceID K", "ClientID N", "FoodServiceDate D", "FoodServiceTypeID N",
          "NumberOfBags N", "Comments M", "DocumentName T255", "DocumentContents O"}},
        {"Payments",
         {"PaymentID K", "ClientID N", "PaymentDate D", "PaymentsTypeID N", "AmountPaid C",
          "AmountRequested C", "Comments M", "DocumentName T255", "DocumentContents O"}},
        {"Income",
         {"IncomeItemID K", "ClientID N", "IncomeSourceID N", "Amount C", "DocumentName T255",
          "DocumentContents O"}},
        {"Expenses",
         {"ExpenseItemID K", "ClientID N", "ExpenseCategoryID N", "Amount C",
          "DocumentName T255", "DocumentContents O"}},
        {"Volunteer",
         {"VolunteerID K", "LastName T255", "FirstName T255", "MiddleInitial T255", "Address M",
          "City T255", "State T255", "ZipCode T20", "HomePhone T255", "WorkPhone T255",
          "MobilePhone T255", "Fax T255", "EMailAddress T255", "EmergencyContact T255",
          "EmergencyContactPhone T255", "Affiliation T255", "NumberInParty N", "Comments M",
          "DocumentName T255", "DocumentContents O", "Active B", "VolunteerTypeID N",
          "Employer T255", "BirthDate D"}},
        {"VolunteerService",
         {"VolunteerServiceID K", "VolunteerID N", "StartDate D", "EndDate D",
          "VolunteerServiceTypeID N", "Comments M", "ServiceHours T255", "DocumentName T255",
          "DocumentContents O"}},
        {"EthnicOrigin", {"EthnicOriginID K", "EthnicOriginDescription T255"}},
        {"MaritalStatus", {"MaritalStatusID K", "MaritalStatusDescription T255"}},
        {"EducationLevel", {"EducationLevelID K", "EducationLevelDescription T255"}},
        {"Housing", {"HousingID K", "HousingDescription T255"}},
        {"ReligiousPreference", {"ReligiousPreferenceID K", "ReligiousPreferenceDescription T255"}},
        {"OtherAssistance", {"OtherAssistanceID K", "OtherAssistanceDescription T255"}},
        {"ReasonForNeed", {"ReasonForNeedID K", "ReasonForNeedDescription T255"}},
        {"Relationships", {"RelationshipID K", "RelationshipDescription T255"}},
        {"FoodServiceTypes", {"FoodServiceTypeID K", "FoodServiceTypeDescription T255"}},
        {"PaymentTypes", {"PaymentTypeID K", "PaymentTypeDescription T255"}},
        {"IncomeSources", {"IncomeSourceID K", "IncomeSourceDescription T255"}},
        {"ExpenseCategories", {"ExpenseCategoryID K", "ExpenseCategoryDescription T255"}},
        {"VolunteerTypes", {"VolunteerTypeID K", "VolunteerTypeDescription T255"}},
        {"VolunteerServiceTypes",
         {"VolunteerServiceTypeID K", "VolunteerServiceTypeDescription T255"}},
        {"ZipCode", {"ZipCodeID K", "ZipCode T20", "City T255", "State T255"}},
        {"States", {"StateID I", "StateCode T255"}},
        {"Gender", {"GenderID I", "GenderCode T255"}},
        {"Options",
         {"OptionsID K", "ShowClientDetailsNotesTab B", "ShowClientDetailsEmployerTab B",
          "ShowClientDetailsFamilyMembersTab B", "ShowClientDetailsFoodServiceTab B",
          "ShowClientDetailsPaymentHistoryTab B", "ShowClientDetailsIncomeExpensesTab B",
          "ShowClientDetailsHealthMedicalTab B", "ShowClientDetailsFEMATab B",
          "ShowClientDetailsFormerAddressTab B", "ShowVolunteerDetailsNotesTab B",
          "ShowVolunteerDetailsServiceDatesTab B", "ShowClientDetailsLandlordTab B",
          "ShowClientDetailsVehicleTab B"}},
        {"Organization",
         {"OrganizationID K", "OrganizationName T255", "OrganizationAddress T255",
          "OrganizationCity T255", "OrganizationState T255", "OrganizationZip T20",
          "OrganizationPhone T255", "OrganizationLogo T255"}},
        {"Tovaro", {"ID K", "VersionNumber T255", "DateLastUpdated D"}},
        {"LabelDetails",
         {"ID K", "Description T255", "Default B", "TopMargin R", "SideMargin R",
          "VerticalPitch R", "HorizontalPitch R", "Height R", "Width R", "NumberAcross N",
          "NumberDown N"}},
        {"Alert",
         {"AlertID K", "TableName T255", "RecordID T255", "Subject T255", "Description M",
          "CreatedOn D", "ExpiresOn D"}},
        {"AlertRule",
         {"RuleID K", "Subject T255", "Description M", "Table T255", "Active B", "CreatedOn D",
          "ExpiresOn D", "SQL M"}},
        {"AlertRuleEntry",
         {"EntryID K", "RuleID N", "Operator T255", "TableName T255", "FieldName T255",
          "Condition T255", "Value1 T255", "Value2 T255"}},
    };
    return tables;
}

struct ExpectedColumn {
    // An AdoType as a plain number, to compare directly with what Field::type() returns.
    int type;
    int width;     // 0 where the type has no width to check
    bool nullable;
};

// The first letter picks the type and whatever follows it is read only for T. "T255" gives
// VarWChar, width 255, nullable; "D" gives Date, width 0, nullable. The code must not be empty,
// because at(0) needs a character.
ExpectedColumn expectedColumn(const QString& kind)
{
    switch (kind.at(0).toLatin1()) {
    case 'K':
    case 'I': return {int(AdoType::Integer), 0, false};
    case 'N': return {int(AdoType::Integer), 0, true};
    case 'T': return {int(AdoType::VarWChar), kind.mid(1).toInt(), true};
    case 'M': return {int(AdoType::LongVarWChar), 0, true};
    case 'D': return {int(AdoType::Date), 0, true};
    // Besides the keys, Yes/No is the one kind expected not to be nullable.
    case 'B': return {int(AdoType::Boolean), 0, false};
    case 'C': return {int(AdoType::Currency), 0, true};
    case 'R': return {int(AdoType::Double), 0, true};
    case 'O': return {int(AdoType::LongVarBinary), 0, true};
    }
    // Reached for a letter that no case handles, which means a slip in the table above. qFatal
    // ends the program, so no value has to be returned.
    qFatal("unknown column kind");
}

// Collects one field of every row as text, in the order of the query. It starts with moveFirst(),
// so it does not matter where the recordset stood, and an empty recordset gives an empty list. The
// reference to the unique_ptr leaves ownership with the caller and also lets a recordset opened
// within the call be passed.
QStringList column(const std::unique_ptr<Recordset>& rs, const QString& name)
{
    QStringList values;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        values << rs->value(name).toString();
    return values;
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

    TestEnvironment m_env;
    // Declared after m_env, so it is also destroyed before it, while the environment that gave the
    // file its path still exists.
    std::unique_ptr<Connection> m_connection;

private Q_SLOTS:
    void initTestCase()
    {
        DatabaseSchema::createEmptyDatabase(m_env.path(QStringLiteral("empty.mdb")));
        m_connection = Connection::open(m_env.path(QStringLiteral("empty.mdb")));
    }

    void everyTableHasItsColumnsInOrder_data()
    {
        // Each row carries only an index into expectedTables(), and its tag is the table's name,
        // so a failure is reported under the table it concerns.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(expectedTables().size()); ++i)
            QTest::newRow(expectedTables()[i].name) << i;
    }

    void everyTableHasItsColumnsInOrder()
    {
        QFETCH(int, index);
        const ExpectedTable& table = expectedTables()[index];
        // SELECT * returns the columns in the order they were declared, which is what makes the
        // comparison by position below meaningful. The brackets quote the table name, and no row
        // is needed, since only the fields' descriptions are read.
        auto rs = Recordset::open(*m_connection,
                                  ProgramSql("SELECT * FROM [%1]").arg(table.name));
        // Has to come before the loop: on a different count QCOMPARE leaves the function, so i
        // cannot run past the end of table.columns.
        QCOMPARE(rs->fieldCount(), int(table.columns.size()));
        for (int i = 0; i < rs->fieldCount(); ++i) {
            // "SocialSecurityNumber T11" splits into the name and "T11". This relies on no column
            // name in the list holding a space.
            const QStringList listed = QString::fromLatin1(table.columns[i]).split(u' ');
            const ExpectedColumn expected = expectedColumn(listed[1]);
            Field& field = rs->field(i);
            const QString where = QStringLiteral("%1.%2").arg(table.name, listed[0]);
            QVERIFY2(field.name() == listed[0], qPrintable(where + " is " + field.name()));
            QVERIFY2(field.type() == expected.type, qPrintable(where));
            // Only T codes carry a width; for the other kinds it is 0 and the size is not
            // compared.
            if (expected.width)
                QVERIFY2(field.definedSize() == expected.width, qPrintable(where));
            // attributes() is a set of bits, so the one for nullability is masked out and turned
            // into a bool before it is compared.
            const bool nullable = field.attributes() & AdoAttribute::IsNullable;
            QVERIFY2(nullable == expected.nullable, qPrintable(where));
        }
    }

    // Equal lists mean that no table is missing either, not only that none is extra. Names that
    // begin with sqlite are left out because SQLite keeps tables of its own, such as
    // sqlite_sequence for AUTOINCREMENT keys.
    void theFileHoldsNoOtherTable()
    {
        auto rs = Recordset::open(*m_connection,
                                  "SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite%'");
        QStringList expected;
        for (const ExpectedTable& table : expectedTables())
            expected << QString::fromLatin1(table.name);
        QStringList found = column(rs, QStringLiteral("name"));
        // sqlite_master follows the order of creation and expectedTables() an order of its own, so
        // both are sorted before they are compared.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

    // Asks every table for its foreign keys, so a relationship on a table that is not among the
    // expected children fails the test too. Columns such as EthnicOriginID or HousingID in Client
    // hold keys of other tables but are expected to have no relationship.
    void relationshipsCascadeFromTheirParents()
    {
        // child table, child column, parent table, parent column
        const QList<QStringList> expected = {
            {"AlertRuleEntry", "RuleID", "AlertRule", "RuleID"},
            {"Expenses", "ClientID", "Client", "ClientID"},
            {"Family", "ClientID", "Client", "ClientID"},
            {"FoodService", "ClientID", "Client", "ClientID"},
            {"Income", "ClientID", "Client", "ClientID"},
            {"Payments", "ClientID", "Client", "ClientID"},
            {"VolunteerService", "VolunteerID", "Volunteer", "VolunteerID"},
            {"VolunteerService", "VolunteerServiceTypeID", "VolunteerServiceTypes",
             "VolunteerServiceTypeID"},
        };
        QList<QStringList> found;
        for (const ExpectedTable& table : expectedTables()) {
            auto rs = Recordset::open(
                *m_connection,
                ProgramSql("SELECT * FROM pragma_foreign_key_list('%1')").arg(table.name));
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                found << QStringList{table.name, rs->value("from").toString(),
                                     rs->value("table").toString(), rs->value("to").toString()};
                QCOMPARE(rs->value("on_delete").toString(), QStringLiteral("CASCADE"));
                QCOMPARE(rs->value("on_update").toString(), QStringLiteral("CASCADE"));
            }
        }
        std::sort(found.begin(), found.end());
        QCOMPARE(found, expected);
    }

    void aNewFileHoldsTheVersionOptionsAndReferenceRows()
    {
        auto version = Recordset::open(*m_connection, "SELECT * FROM Tovaro");
        QCOMPARE(version->recordCount(), 1);
        QCOMPARE(version->value("VersionNumber").toString(), QStringLiteral("1.6"));
        QCOMPARE(version->value("DateLastUpdated").toDate(), QDate(2011, 3, 5));

        auto options = Recordset::open(*m_connection, "SELECT * FROM Options");
        QCOMPARE(options->recordCount(), 1);
        QCOMPARE(options->value("OptionsID").toInt(), 1);
        // Starts at 1 to pass over OptionsID, the key. Every other field of Options is a Yes/No
        // and must be on in a new file.
        for (int i = 1; i < options->fieldCount(); ++i)
            QVERIFY2(options->field(i).value().toBool(), qPrintable(options->field(i).name()));

        // Builds the names of the key and the text column from item, which is given apart from the
        // table because some tables have a plural name: list("VolunteerTypes", "VolunteerType")
        // reads VolunteerTypes ordered by VolunteerTypeID and returns VolunteerTypeDescription.
        auto list = [this](const QString& table, const QString& item) {
            return column(Recordset::open(*m_connection,
                                          ProgramSql("SELECT * FROM %1 ORDER BY %2ID").arg(table, item)),
                          item + QStringLiteral("Description"));
        };
        // The texts are compared letter for letter and in key order, so their spelling here must
        // be the one the new file stores.
        QCOMPARE(list("ReligiousPreference", "ReligiousPreference"),
                 QStringList({"Christian", "Muslim", "Hindu", "Buddist", "Athiest", "No preference"}));
        QCOMPARE(list("OtherAssistance", "OtherAssistance"), QStringList{"Food Stamps"});
        QCOMPARE(list("ReasonForNeed", "ReasonForNeed"),
                 QStringList({"Low Income", "Unemployed", "Disabled", "Single Parent",
                              "Illness/Accident", "Retired/Fixed Income", "Other"}));
        QCOMPARE(list("VolunteerTypes", "VolunteerType"),
                 QStringList({"Office Worker", "Thrift Store Worker", "Food Pantry Worker",
                              "Special Event", "Christmas Volunteer"}));
        // This table and the next exist in a new file but start without rows.
        QCOMPARE(list("VolunteerServiceTypes", "VolunteerServiceType"), QStringList());
        QCOMPARE(list("EthnicOrigin", "EthnicOrigin"), QStringList());

        QCOMPARE(column(Recordset::open(*m_connection, "SELECT * FROM Gender ORDER BY GenderID"),
                        "GenderCode"),
                 QStringList({"M", "F"}));
        const QStringList states =
            column(Recordset::open(*m_connection, "SELECT * FROM States ORDER BY StateID"), "StateCode");
        // The fifty states and DC.
        QCOMPARE(states.size(), 51);
        QVERIFY(states.contains("DC"));
        // The codes were read in StateID order, so finding them equal to their sorted copy shows
        // that the ids run in the alphabetical order of the codes.
        QStringList sorted = states;
        sorted.sort();
        QCOMPARE(states, sorted);
    }

    // Uses the file made by initTestCase() again, which is still open through m_connection. The
    // call must throw, and the size is taken before and after it to show that the refusal left the
    // file's length as it was.
    void anExistingFileIsNeverOverwritten()
    {
        const QString path = m_env.path(QStringLiteral("empty.mdb"));
        const qint64 size = QFileInfo(path).size();
        QVERIFY_THROWS_EXCEPTION(TovaroError, DatabaseSchema::createEmptyDatabase(path));
        QCOMPARE(QFileInfo(path).size(), size);
    }

    void cleanupTestCase() { m_connection.reset(); }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
