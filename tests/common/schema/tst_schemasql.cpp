#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "schema/SchemaSql.h"

#include <QTest>

class TestSchemaSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A definition the file stores is made again only as the one CREATE statement it is: a
    // trigger's body goes with it, anything after it or in place of it is refused.
    void aDefinitionIsOneCreateStatement_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a view") << "CREATE VIEW Named AS SELECT LastName FROM Client" << true;
        QTest::newRow("with its semicolon") << "CREATE VIEW Named AS SELECT LastName FROM Client;" << true;
        QTest::newRow("a trigger with a body") << "CREATE TRIGGER Kept AFTER INSERT ON Client BEGIN "
                                                  "UPDATE Client SET FirstName = 'x'; DELETE FROM Family; END"
                                               << true;
        QTest::newRow("a semicolon in a text") << "CREATE VIEW Named AS SELECT 'a; DROP TABLE Client' AS T" << true;
        QTest::newRow("a second statement") << "CREATE VIEW Named AS SELECT 1; DROP TABLE Client" << false;
        QTest::newRow("a second statement after a trigger")
            << "CREATE TRIGGER Kept AFTER INSERT ON Client BEGIN SELECT 1; END; DROP TABLE Client" << false;
        QTest::newRow("a trigger left open") << "CREATE TRIGGER Kept AFTER INSERT ON Client BEGIN SELECT 1;" << false;
        QTest::newRow("no CREATE") << "DROP TABLE Client" << false;
        QTest::newRow("empty") << "" << false;
    }
    void aDefinitionIsOneCreateStatement()
    {
        QFETCH(QString, definition);
        QFETCH(bool, taken);
        TestEnvironment env;
        TestDatabase db(env);
        if (!taken) {
            QVERIFY_THROWS_EXCEPTION(TovaroError, SchemaSql::definition(definition));
            return;
        }
        db.connection().executeScript(SchemaSql::definition(definition));
        QCOMPARE(db.count(QStringLiteral("sqlite_schema"), QStringLiteral("name IN ('Named', 'Kept')")), 1);
        QCOMPARE(db.count(QStringLiteral("sqlite_schema"), QStringLiteral("name = 'Client'")), 1);
    }

    // A name is quoted whatever it holds, so that it names one thing.
    void aNameIsQuoted()
    {
        QCOMPARE(SchemaSql::name(QStringLiteral("Table")).text(), QStringLiteral("\"Table\""));
        QCOMPARE(SchemaSql::name(QStringLiteral("a\" ; DROP TABLE Client; --")).text(),
                 QStringLiteral("\"a\"\" ; DROP TABLE Client; --\""));
    }

    // Only the program's own scripts are read, from its resources.
    void aScriptIsTheProgramsOwn()
    {
        QVERIFY(SchemaSql::script(QStringLiteral(":/schema/schema-1.6.sql")).text().contains(QLatin1String("CREATE TABLE")));
        QVERIFY_THROWS_EXCEPTION(TovaroError, SchemaSql::script(QStringLiteral("/etc/hostname")));
        QVERIFY_THROWS_EXCEPTION(TovaroError, SchemaSql::script(QStringLiteral(":/schema/none.sql")));
    }
};

QTEST_GUILESS_MAIN(TestSchemaSql)
#include "tst_schemasql.moc"
