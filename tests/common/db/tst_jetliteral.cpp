/*
 * Checks that a value a user typed becomes exactly one Jet SQL literal, or is refused with an
 * error. The expected spelling is compared first; the text and date tests then place the literal
 * in a count over a fresh database, so the engine's reading of it is checked as well as its form.
 * In those two tests the row to be found is stored through a bound parameter, never through the
 * literal under test, so a wrong literal cannot agree with itself.
 */
#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/JetLiteral.h"
#include "db/Recordset.h"

#include <QTest>

class TestJetLiteral : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A text becomes one literal of exactly that text, whatever it holds: compared in a
    // statement it finds its own row and no other, and a text that no statement may hold is
    // refused before anything runs.
    void textIsOneLiteral_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "Lee" << "'Lee'";
        QTest::newRow("a quote") << "O'Brien" << "'O''Brien'";
        // Two quotes are doubled to four, and the enclosing pair makes six.
        QTest::newRow("quotes alone") << "''" << "''''''";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("a condition after a quote") << "x' OR '1'='1" << "'x'' OR ''1''=''1'";
        QTest::newRow("a statement after a quote") << "x'; DELETE FROM Client; --" << "'x''; DELETE FROM Client; --'";
        QTest::newRow("a comment") << "x /* y" << "'x /* y'";
        QTest::newRow("double quotes") << "say \"hi\"" << "'say \"hi\"'";
        QTest::newRow("a Jet date") << "#1/2/2000#" << "'#1/2/2000#'";
        QTest::newRow("Jet's joining") << "A & B" << "'A & B'";
        QTest::newRow("a bracketed name") << "[Client]" << "'[Client]'";
        // The text holds the same %1 marker that the counting statement fills, and it has to
        // arrive there as plain text.
        QTest::newRow("a pattern") << "50% %1" << "'50% %1'";
        QTest::newRow("a line break") << "a\r\nb" << "'a\r\nb'";
        // The NUL is put in with arg, because a plain C string would end at it and the row would
        // test only "a".
        QTest::newRow("a NUL") << QStringLiteral("a%1b").arg(QChar(0)) << QStringLiteral("'a%1b'").arg(QChar(0));
    }
    void textIsOneLiteral()
    {
        QFETCH(QString, value);
        QFETCH(QString, literal);
        const ProgramSql quoted = JetLiteral::text(value);
        QCOMPARE(quoted.text(), literal);
        TestEnvironment env;
        // The second row makes a widened condition visible: if "x' OR '1'='1" escaped its quotes,
        // the count below would be 2 instead of 1.
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('other');"));
        db->execute("INSERT INTO Client (LastName) VALUES (?)", {value});
        const ProgramSql count = ProgramSql("SELECT Count(*) AS N FROM Client WHERE LastName = %1").arg(quoted);
        // The literal itself is still built and compared above; it is opening the statement that
        // must throw.
        if (value.contains(QChar(0))) {
            QVERIFY_THROWS_EXCEPTION(TovaroError, Recordset::open(*db, count));
            return;
        }
        QCOMPARE(Recordset::open(*db, count)->value(QStringLiteral("N")).toInt(), 1);
        // Both rows must still be there, which would fail if the DELETE held in one of the values
        // had run.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Client")), QStringList{"2"});
    }

    // A value typed for a field becomes the literal of the field's type, whatever the user's
    // locale, or is refused with a message naming the field when it is no value of that type.
    void forField_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("literal"); // empty: refused
        auto row = [](const char* tag, const char* type, const QString& value, const char* literal) {
            QTest::newRow(tag) << type << value << literal;
        };
        row("a whole number", "Integer", "12", "12");
        // Blanks and the plus sign are accepted but not written.
        row("a sign and blanks", "Integer", " +7 ", "7");
        row("a list's key", "List", "-3", "-3");
        row("a condition in a number", "Integer", "1 OR 1=1", "");
        row("a statement in a number", "Integer", "1; DELETE FROM Client", "");
        row("a decimal for a whole number", "Integer", "1.5", "");
        // Twenty digits exceed even a 64-bit integer, so the value has to be refused rather than
        // wrapped or cut.
        row("too large", "Integer", "99999999999999999999", "");
        row("money as typed", "Currency", "$1,000", "1000");
        // A fraction is filled up to two decimals, while whole amounts such as 1000 and -5 are
        // written without any.
        row("cents", "Currency", "12.5", "12.50");
        row("below zero", "Currency", "-5", "-5");
        row("an exponent", "Currency", "1e9", "");
        // A third decimal is refused, not rounded, so no amount changes unnoticed.
        row("a third decimal", "Currency", "12.345", "");
        row("a date", "Date", "3/7/1961", "#03/07/1961#");
        row("a date and time type", "Date/Time", "12/31/1960", "#12/31/1960#");
        // There is no month 31, and the value is not reread as day first.
        row("a date in another order", "Date", "31/12/1960", "");
        row("a statement in a date", "Date", "1/1/2000# OR 1=1 OR #1/1/2000", "");
        row("yes", "Boolean", "True", "True");
        row("a number for no", "Boolean", "0", "False");
        row("no truth value", "Boolean", "maybe", "");
        row("text", "Text", "O'Brien", "'O''Brien'");
        row("a memo", "Memo", "a' OR 'b", "'a'' OR ''b'");
        // The value would suit several types, so only the unknown type can cause the refusal.
        row("no such type", "Picture", "1", "");
    }
    void forField()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, literal);
        if (literal.isEmpty()) {
            try {
                JetLiteral::forField(type, value, QStringLiteral("Client.Notes"));
                // Reached only if no error was thrown.
                QFAIL("taken");
            } catch (const TovaroError& e) {
                QVERIFY2(e.description().contains(QLatin1String("Client.Notes")), qPrintable(e.description()));
            }
            return;
        }
        QCOMPARE(JetLiteral::forField(type, value, QStringLiteral("Client.Notes")).text(), literal);
    }

    // A date is written month first with four-digit years, and compares as the stored date.
    void date_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("literal");
        QTest::newRow("one digit month and day") << QDate(2011, 1, 2) << "#01/02/2011#";
        QTest::newRow("the end of a year") << QDate(1960, 12, 31) << "#12/31/1960#";
        // The year is padded to four digits, so 100 is written 0100.
        QTest::newRow("an early year") << QDate(100, 3, 4) << "#03/04/0100#";
    }
    void date()
    {
        QFETCH(QDate, date);
        QFETCH(QString, literal);
        QCOMPARE(JetLiteral::date(date).text(), literal);
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        // The bound date and the literal take different ways into the database, and the count is 1
        // only if both end in the same stored form.
        db->execute("INSERT INTO Client (LastName, BirthDate) VALUES ('Lee', ?)", {date});
        QCOMPARE(Recordset::open(*db, ProgramSql("SELECT Count(*) AS N FROM Client WHERE BirthDate = %1")
                                          .arg(JetLiteral::date(date)))
                     ->value(QStringLiteral("N"))
                     .toInt(),
                 1);
    }
};

// Runs without a window system. The class is declared in this source file, so its moc output has
// to be included after it.
QTEST_GUILESS_MAIN(TestJetLiteral)
#include "tst_jetliteral.moc"
