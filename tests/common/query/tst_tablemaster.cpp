/*
 * Checks the data dictionary clsTableMaster, which the SQL builder asks for types, display names
 * and lists. One test walks through the user tables and holds the answers against one another,
 * another compares them with the columns of a newly made database file, and the rest pin single
 * answers, among them those for unknown or empty names. Just the comparison with the file needs an
 * environment and a database; the others ask the dictionary alone. A new field in a table
 * therefore has to fit the fixed counts here as well as the columns.
 */
#include "db/Field.h"
#include "db/Recordset.h"
#include "query/clsTableMaster.h"

#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QHash>
#include <QSet>
#include <QTest>

class TestTableMaster : public QObject {
    Q_OBJECT

    clsTableMaster tm;

    static QStringList list(std::initializer_list<const char*> items)
    {
        QStringList out;
        for (const char* item : items)
            out << QString::fromLatin1(item);
        return out;
    }

    // The lookup is done while the rows are made, as an argument of this call; lookups() then
    // compares two finished strings.
    static void row(const char* name, const QString& actual, const QString& expected)
    {
        QTest::newRow(name) << actual << expected;
    }

private Q_SLOTS:
    // Every field round-trips through its display name, has a known type code, and a list
    // field has a list with key and description; names are unique within a table.
    void contentIsConsistent()
    {
        const QSet<QString> typeCodes
            = {"Integer", "Text", "List", "Memo", "File", "Date", "Currency", "Boolean"};
        QStringList tables;
        QVERIFY(tm.GetUserTables(QStringLiteral("Field_Name"), tables));
        // The order is compared as well: a primary table is followed by its child tables.
        QCOMPARE(tables,
                 list({"Client", "Family", "FoodService", "Payments", "Income", "Expenses",
                       "Volunteer", "VolunteerService"}));
        int fieldCount = 0;
        for (const QString& table : tables) {
            QStringList names, displayNames;
            QVERIFY(tm.GetTableFields(table, QStringLiteral("Field_Name"), names));
            QVERIFY(tm.GetTableFields(table, QStringLiteral("Display_Name"), displayNames));
            // GetTableFields gives 50 slots for a table whatever the number of its fields, and
            // unused ones are empty texts. They are removed before counting, or they would look
            // like duplicates.
            QCOMPARE(names.size(), 50);
            names.removeAll(QString());
            displayNames.removeAll(QString());
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
            // Compared with the number of field names, so a field without a display name is found
            // as well as a repeated one.
            QCOMPARE(QSet<QString>(displayNames.begin(), displayNames.end()).size(), names.size());
            QCOMPARE(tm.GetPrimaryKeyFieldName(table), names.first());
            QVERIFY(tm.IsPrimaryKey(table, names.first()));
            for (const QString& field : names) {
                const QString type = tm.GetFieldDataType(table, field);
                QVERIFY2(typeCodes.contains(type), qPrintable(table + '.' + field));
                // The way back works because display names are unique within the table.
                QCOMPARE(tm.GetFieldName(table, tm.GetFieldDisplayName(table, field)), field);
                const QString listTable = tm.GetListTableName(table, field);
                QCOMPARE(!listTable.isEmpty(), type == QLatin1String("List"));
                if (!listTable.isEmpty()) {
                    QVERIFY(!tm.GetListKeyName(listTable).isEmpty());
                    // Dropping the last two letters turns PaymentTypeID into PaymentType, and so
                    // the text column is PaymentTypeDescription.
                    QCOMPARE(tm.GetListDescriptionName(listTable),
                             tm.GetListKeyName(listTable).chopped(2) + "Description");
                }
            }
            fieldCount += names.size();
        }
        // Pins the number of fields over the eight tables, so one added or lost is noticed.
        QCOMPARE(fieldCount, 129);
    }

    // The dictionary describes the tables of the file the program makes: each field is a column
    // of the type and width its type code stands for, and each column is a field, but for the
    // contents of a document beside its name. Lists what differs, table.field by table.field.
    void everyFieldIsAColumnOfANewFile()
    {
        struct Column {
            AdoType type;
            int width; // for Text, the most it may be
        };
        // The other types are given with their exact width; for Text, 255 is the upper limit.
        const QHash<QString, Column> columnOfType = {
            {"Integer", {AdoType::Integer, 4}}, {"List", {AdoType::Integer, 4}},
            {"Text", {AdoType::VarWChar, 255}}, {"File", {AdoType::VarWChar, 255}},
            {"Memo", {AdoType::LongVarWChar, 536870910}}, {"Date", {AdoType::Date, 8}},
            {"Currency", {AdoType::Currency, 8}}, {"Boolean", {AdoType::Boolean, 2}},
        };
        TestEnvironment env;
        TestDatabase db(env);
        QStringList tables, differences;
        QVERIFY(tm.GetUserTables(QStringLiteral("Field_Name"), tables));
        for (const QString& table : tables) {
            QStringList fields;
            QVERIFY(tm.GetTableFields(table, QStringLiteral("Field_Name"), fields));
            fields.removeAll(QString());
            auto rs = Recordset::open(db.connection(), ProgramSql("SELECT * FROM %1").arg(table));
            QStringList columns;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const Field& column = rs->field(i);
                const QString name = table + '.' + column.name();
                columns << column.name();
                if (!fields.contains(column.name())) {
                    // The contents are excused just where the table also has DocumentName as a
                    // field.
                    if (column.name() != QLatin1String("DocumentContents") || !fields.contains("DocumentName"))
                        differences << name + " is no field";
                    continue;
                }
                const QString code = tm.GetFieldDataType(table, column.name());
                const Column expected = columnOfType.value(code);
                // A text column of width 50 passes, while a column of another type must have the
                // width from the table above.
                const bool widthFits = code == QLatin1String("Text") ? column.definedSize() <= expected.width
                                                                     : column.definedSize() == expected.width;
                if (column.type() != int(expected.type) || !widthFits)
                    differences << QStringLiteral("%1: %2 is type %3 of width %4")
                                       .arg(name, code)
                                       .arg(column.type())
                                       .arg(column.definedSize());
            }
            // The other direction: the loop above starts from the columns and cannot see a field
            // that has none.
            for (const QString& field : fields)
                if (!columns.contains(field))
                    differences << table + '.' + field + " is no column";
        }
        // Differences are collected and checked once at the end, so one run names them together.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // An empty answer stands for not found. Case counts here, unlike in the builder's check
        // for tables already joined.
        row("names compare with case", tm.GetFieldDataType("Client", "clientid"), "");
        row("table names with case", tm.GetTableDisplayName("client"), "");
        // The unused slots of a table are empty too, and an empty name must not hit one of them.
        row("empty field name", tm.GetFieldDataType("Family", ""), "");
        row("display name", tm.GetFieldDisplayName("Client", "FEMAEligible"), "Eligible for FEMA?");
        row("field by display name", tm.GetFieldName("Client", "Employment Duration Years"),
            "EmployerDurationYears");
        row("field type", tm.GetFieldDataType("Payments", "AmountPaid"), "Currency");
        row("table by display name", tm.GetTableName("Payment History"), "Payments");
        row("table name is no display name", tm.GetTableName("Payments"), "");
        row("table display name", tm.GetTableDisplayName("FoodService"), "Food Service");
        row("list by field name alone", tm.GetListTableName("Volunteer", "EthnicOriginID"),
            "EthnicOrigin");
        // The list calls its key PaymentTypeID; the field of Payments that refers to it is
        // PaymentsTypeID.
        row("list key is no referring field", tm.GetListTableName("Payments", "PaymentTypeID"), "");
        row("payment list", tm.GetListTableName("Payments", "PaymentsTypeID"), "PaymentTypes");
        row("payment list key", tm.GetListKeyName("PaymentTypes"), "PaymentTypeID");
        row("payment list text", tm.GetListDescriptionName("PaymentTypes"),
            "PaymentTypeDescription");
        row("no list", tm.GetListKeyName("Payments"), "");
        row("primary has no parent key", tm.GetParentKeyFieldName("Client"), "");
        row("primary has no parent", tm.GetParentTableName("Client"), "");
        row("volunteer child key", tm.GetParentKeyFieldName("VolunteerService"), "VolunteerID");
        row("client child key", tm.GetParentKeyFieldName("Expenses"), "ClientID");
        row("parent", tm.GetParentTableName("VolunteerService"), "Volunteer");
        row("unknown table key", tm.GetPrimaryKeyFieldName("Alert"), "");
    }

    void lookups()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void listsOfTables()
    {
        QStringList out = {"stale"};
        QVERIFY(tm.GetChildTables("Client", "Display_Name", out));
        QCOMPARE(out, list({"Family", "Food Service", "Payment History", "Income", "Expenses"}));
        // The selector compares with case: display_name is not Display_Name, so the plain table
        // name VolunteerService comes back instead of Volunteer Service.
        QVERIFY(tm.GetChildTables("Volunteer", "display_name", out));
        QCOMPARE(out, list({"VolunteerService"}));
        out = {"stale"};
        // A table without children gives false, and the list is emptied all the same.
        QVERIFY(!tm.GetChildTables("Family", "Display_Name", out));
        QVERIFY(out.isEmpty());
        out = {"stale"};
        QVERIFY(!tm.GetChildTables("", "Display_Name", out)); // not the primary tables
        QVERIFY(out.isEmpty());
        QVERIFY(tm.GetPrimaryTables("Display_Name", out));
        QCOMPARE(out, list({"Client", "Volunteer"}));
        QVERIFY(tm.GetUserTables("Display_Name", out));
        QCOMPARE(out,
                 list({"Client", "Family", "Food Service", "Payment History", "Income", "Expenses",
                       "Volunteer", "Volunteer Service"}));
        out = {"stale"};
        // No table qualifies, yet the answer is true, so the result alone does not tell that the
        // list has entries.
        QVERIFY(tm.GetTableManagerTables("Display_Name", out));
        QVERIFY(out.isEmpty());
    }

    void listsOfFields()
    {
        QStringList out;
        QVERIFY(tm.GetTableFields("Income", "Field_Name", out));
        QCOMPARE(out.size(), 50);
        QCOMPARE(
            out.mid(0, 6),
            list({"IncomeItemID", "ClientID", "IncomeSourceID", "Amount", "DocumentName", ""}));
        QCOMPARE(out.count(QString()), 45);
        QVERIFY(tm.GetTableFields("Income", "Display_Name", out));
        QCOMPARE(out.mid(0, 5),
                 list({"Income Item ID", "Client ID", "Income Source", "Income Amount",
                       "Document Name"}));
        // An unknown selector gives display names here, while GetChildTables falls back to the
        // table names.
        QVERIFY(tm.GetTableFields("Client", "anything", out));
        QCOMPARE(out.last(), QStringLiteral("Document Name")); // all 50 client slots are used
        QVERIFY(!tm.GetTableFields("Clients", "Field_Name", out));
        QVERIFY(out.isEmpty());

        // Despite the name these are not the key fields: the answer for Client lists LastName and
        // others, but not ClientID.
        QVERIFY(tm.GetIDFields("Payments", out));
        QCOMPARE(out, list({"PaymentDate", "PaymentsTypeID"}));
        QVERIFY(tm.GetIDFields("Client", out));
        QCOMPARE(out,
                 list({"LastName", "FirstName", "MiddleInitial", "SocialSecurityNumber",
                       "DriversLicenseNumber"}));
        // An unknown table gives true and an empty list here, where GetTableFields gives false.
        QVERIFY(tm.GetIDFields("Alert", out));
        QVERIFY(out.isEmpty());
    }

    void keysAndRequired()
    {
        // ClientID leads from Family to its parent Client; it is not Family's own key.
        QVERIFY(!tm.IsPrimaryKey("Family", "ClientID"));
        QVERIFY(!tm.IsPrimaryKey("Family", ""));
        QVERIFY(tm.IsParentKey("Family", "ClientID"));
        QVERIFY(!tm.IsParentKey("Client", "ClientID"));
        // Client has no parent, so its parent key name is empty, and an empty field name must not
        // count as equal to it.
        QVERIFY(!tm.IsParentKey("Client", ""));
        QVERIFY(!tm.IsRequired("Client", "LastName"));
    }
};

QTEST_GUILESS_MAIN(TestTableMaster)
#include "tst_tablemaster.moc"
