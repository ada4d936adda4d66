/*
 * Exercises Recordset against real SQLite databases: how fields are described, how values are
 * read, how edits, new rows and deletions reach the file, and which outside SQL is refused. Tests
 * that use a file build it with makeEngineDatabase in a TestEnvironment of their own, act through
 * a recordset, then usually check the outcome with a separate query through firstColumn, so that a
 * value merely held in memory cannot pass for a stored one. Another program is played by a second
 * Connection on the same path, which must write after the recordset has read its rows. Methods
 * ending in _data fill a table that Qt Test feeds row by row to the method of the same name
 * without the suffix.
 */
#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/Recordset.h"
#include "TestSql.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <limits>

namespace {

// Optimistic locking holds nothing in the file between reading a row and updating it. The tests of
// changes made elsewhere depend on this: a second connection can write while the recordset
// returned here is still open.
std::unique_ptr<Recordset> editable(Connection& db, const ProgramSql& sql)
{
    return Recordset::open(db, sql, {}, Recordset::Lock::Optimistic);
}

// Gives the whole content for a before and after comparison. A file that cannot be opened yields
// an empty array, the same result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns a thrown TovaroError into its text, so that refusal and success can be compared as
// strings. An empty result means that the action ran to its end. Exceptions of other types are not
// caught here and end the test.
QString describeError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TovaroError& e) {
        return e.description();
    }
    return QString();
}

} // namespace

// Holds no member data, so the test slots share nothing through the object and each can be run
// alone. A new test needs a private slot; if it has a _data companion, the column names and types
// there must match the QFETCH lines exactly, since Qt Test looks them up by name and type at run
// time.
class TestRecordset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The types are written as plain numbers, not as AdoType names, so a changed value in that
    // enum fails here even though code using the names would still agree with itself.
    void fieldsDescribeTheirColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("definedSize");
        QTest::addColumn<bool>("acceptsNull");
        QTest::newRow("AutoNumber") << "ClientID" << 3 << 4 << false;
        QTest::newRow("Text(50)") << "LastName" << 202 << 50 << true;
        QTest::newRow("Text(11)") << "SocialSecurityNumber" << 202 << 11 << true;
        QTest::newRow("Date/Time") << "BirthDate" << 7 << 8 << true;
        QTest::newRow("Yes/No") << "Active" << 11 << 2 << false;
        QTest::newRow("Memo") << "Notes" << 203 << 536870910 << true;
        QTest::newRow("Currency") << "Balance" << 6 << 8 << true;
        QTest::newRow("Number") << "NumberOfBags" << 3 << 4 << true;
        QTest::newRow("OLE Object") << "DocumentContents" << 205 << 1073741823 << true;
    }
    // The database is opened without any Client rows, so all of this must come from the
    // declaration of the columns and not from stored values.
    void fieldsDescribeTheirColumns()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, definedSize);
        QFETCH(bool, acceptsNull);
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        // The inner SELECT puts a subquery between the result and the table. Table and column must
        // still be traced back to Client through it.
        auto rs = Recordset::open(*db, "SELECT * FROM (SELECT * FROM Client) ORDER BY LastName");
        // Looking a field up ignores case, while name() must give back the spelling of the table:
        // asking for LASTNAME finds LastName.
        const Field& field = rs->field(name.toUpper());
        QCOMPARE(field.name(), name);
        QCOMPARE(field.type(), type);
        QCOMPARE(field.definedSize(), definedSize);
        // Nullability is read from the size of the attributes value: a column that refuses Null,
        // such as Active, has to stay below 32, and one that accepts it has to reach 32 or more.
        QCOMPARE(field.attributes() >= 32, acceptsNull);
        QCOMPARE(field.table(), QStringLiteral("Client"));
        QCOMPARE(field.column(), name);
    }

    // A size in brackets counts only for text: VARCHAR(50) gives 50, but int(11) stays at 4 and
    // double(10,2) at 8. Text without a size gets 255. Case and a blank before the bracket make no
    // difference. MEMO and NUMERIC contain none of the words by which SQLite recognises text, so
    // such columns get numeric affinity; they are expected to read as plain text of 255 and not as
    // a memo.
    void spellingsOfOneTypeReadAlike_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("definedSize");
        const int memo = 536870910;
        const struct {
            const char* declared;
            AdoType type;
            int size;
        } rows[] = {
            {"VARCHAR(50)", AdoType::VarWChar, 50}, {"text(50)", AdoType::VarWChar, 50},
            {"NVARCHAR (20)", AdoType::VarWChar, 20}, {"varchar", AdoType::VarWChar, 255},
            {"LONGTEXT", AdoType::LongVarWChar, memo}, {"LONG", AdoType::Integer, 4},
            {"int(11)", AdoType::Integer, 4}, {"BIGINT", AdoType::Integer, 4},
            {"BIT", AdoType::Boolean, 2}, {"YesNo", AdoType::Boolean, 2},
            {"MONEY", AdoType::Currency, 8}, {"TIMESTAMP", AdoType::Date, 8},
            {"LONGBINARY", AdoType::LongVarBinary, 1073741823}, {"double(10,2)", AdoType::Double, 8},
            // SQLite would store "007" as the number 7: not text as the program keeps it.
            {"MEMO", AdoType::VarWChar, 255}, {"NUMERIC", AdoType::VarWChar, 255},
        };
        for (const auto& row : rows)
            QTest::newRow(row.declared) << row.declared << int(row.type) << row.size;
    }

    // Another tool's names for the types of the database conventions read as those types.
    void spellingsOfOneTypeReadAlike()
    {
        QFETCH(QString, declared);
        QFETCH(int, type);
        QFETCH(int, definedSize);
        // Only the declaration matters here, so a database in memory is enough and no
        // TestEnvironment is needed.
        auto db = Connection::create(QStringLiteral(":memory:"));
        // SQL put together at run time goes through TestSql::of, whereas the literals in other
        // tests are handed to executeScript directly. The table stays empty, so the type cannot be
        // guessed from a value.
        db->executeScript(TestSql::of(QStringLiteral("CREATE TABLE Spelled (ID INTEGER PRIMARY KEY, Value %1)").arg(declared)));
        auto rs = Recordset::open(*db, "SELECT Value FROM Spelled");
        QCOMPARE(rs->field(0).type(), type);
        QCOMPARE(rs->field(0).definedSize(), definedSize);
    }

    // A computed column has no declaration to go by. Max(BirthDate) is still recognised as a date,
    // but Sum(Balance), here 2.5 + 1, becomes a Double although Balance itself is Currency. A
    // computed field also reports no table, unlike the plain columns above.
    void expressionsAreTypedByTheirValues()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName, BirthDate, Balance) VALUES ('Lee', '1960-12-31', 2.5), ('Ng', '1970-01-02', 1);"));
        auto rs = Recordset::open(*db,
            "SELECT Max(BirthDate) AS Latest, Count(*) AS N, Sum(Balance) AS Total, Client.LastName & 'x' AS X FROM Client");
        QCOMPARE(rs->field(QStringLiteral("Latest")).type(), int(AdoType::Date));
        QCOMPARE(rs->value(QStringLiteral("Latest")), QVariant(QDateTime(QDate(1970, 1, 2), QTime(0, 0))));
        QCOMPARE(rs->field(QStringLiteral("N")).type(), int(AdoType::Integer));
        QCOMPARE(rs->field(QStringLiteral("Total")).type(), int(AdoType::Double));
        QCOMPARE(rs->field(QStringLiteral("X")).type(), int(AdoType::VarWChar));
        QVERIFY(rs->field(QStringLiteral("X")).table().isEmpty());
        QVERIFY_THROWS_EXCEPTION(TovaroError, rs->field(QStringLiteral("Nope")));
    }

    // Writes digits by both routes, through the fields of a new row and through bound parameters
    // of execute, and into both a short text column and the memo. If any of these took the text
    // for a number, 02134 would come back as 2134.
    void textKeepsLeadingZeros()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        auto rs = editable(*db, "SELECT * FROM Client");
        rs->addNew();
        rs->field(QStringLiteral("ZipCode")).setValue(QStringLiteral("02134"));
        rs->field(QStringLiteral("SocialSecurityNumber")).setValue(QStringLiteral("000000000"));
        rs->field(QStringLiteral("Notes")).setValue(QStringLiteral("007"));
        // QString("") is empty but not null in Qt, whereas QString() is null. The check on
        // LastName further down needs the first kind.
        rs->field(QStringLiteral("LastName")).setValue(QString(""));
        rs->update();
        db->execute("INSERT INTO Client (ZipCode, Notes) VALUES (?, ?)",
                    {QStringLiteral("007"), QStringLiteral("02134")});
        auto back = Recordset::open(*db, "SELECT ZipCode, SocialSecurityNumber, Notes, LastName FROM Client "
                                         "ORDER BY ClientID");
        QCOMPARE(back->value(QStringLiteral("ZipCode")), QVariant(QStringLiteral("02134")));
        QCOMPARE(back->value(QStringLiteral("SocialSecurityNumber")), QVariant(QStringLiteral("000000000")));
        QCOMPARE(back->value(QStringLiteral("Notes")), QVariant(QStringLiteral("007")));
        QVERIFY(!back->field(QStringLiteral("LastName")).isNull()); // "" stays distinct from Null
        back->moveNext();
        QCOMPARE(back->value(QStringLiteral("ZipCode")), QVariant(QStringLiteral("007")));
        QCOMPARE(back->value(QStringLiteral("Notes")), QVariant(QStringLiteral("02134")));
        QVERIFY(back->field(QStringLiteral("LastName")).isNull());
        // Comparing inside the database shows the stored form and not only the form read back: the
        // text literal finds row 2, the one written by execute, only if its zeros are in the file.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ClientID FROM Client WHERE ZipCode = '007'")), QStringList{"2"});
    }

    // Stores one date in each form a caller may pass and checks the text in the file, the
    // comparison with a date literal and the value read back. Rows get the keys 1 to 4 in the
    // order of the list, which the later checks rely on.
    void datesYesNoAndCurrencyRoundTrip()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        // The text form is read with the month first, so 2/1/2000 is the first of February and
        // must be stored as 2000-02-01.
        const QList<QVariant> dates = {QDate(2000, 1, 2), QDateTime(QDate(1999, 12, 31), QTime(23, 5, 0)),
                                       QStringLiteral("2/1/2000"), QDate(1999, 2, 1)};
        auto rs = editable(*db, "SELECT * FROM Client");
        for (const QVariant& date : dates) {
            rs->addNew();
            rs->field(QStringLiteral("BirthDate")).setValue(date);
            // True only for the entries that are plain QDate values, the first and the last. This
            // gives the query on Active below something to tell apart.
            rs->field(QStringLiteral("Active")).setValue(date.typeId() == QMetaType::QDate);
            rs->field(QStringLiteral("Balance")).setValue(12.345678);
            rs->update();
        }
        // An impossible date is refused as soon as it is set, so it never becomes a pending value
        // that would fail later in update.
        QVERIFY_THROWS_EXCEPTION(TovaroError, rs->field(QStringLiteral("BirthDate")).setValue(QStringLiteral("13/45/2011")));
        // The brackets make stray blanks or a midnight time visible: a date without a time is
        // stored as the date alone. Year, month and day in this order also let the text sort by
        // time.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT '[' & BirthDate & ']' FROM Client ORDER BY BirthDate")),
                 (QStringList{"[1999-02-01]", "[1999-12-31 23:05:00]", "[2000-01-02]", "[2000-02-01]"}));
        // Row 2 is later than midnight of 12/31/1999 by its time of 23:05, and row 3 is later too,
        // but both are inactive. Row 4 is active but lies in February 1999. That leaves row 1, so
        // both conditions have to work.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ClientID FROM Client WHERE BirthDate > #12/31/1999# "
                                                 "AND Active = True ORDER BY ClientID")),
                 QStringList{"1"});
        auto back = Recordset::open(*db, "SELECT BirthDate, Active, Balance FROM Client ORDER BY ClientID");
        // Although only the date is stored, reading gives a QDateTime at midnight, never a QDate.
        QCOMPARE(back->value(QStringLiteral("BirthDate")), QVariant(QDateTime(QDate(2000, 1, 2), QTime(0, 0))));
        QCOMPARE(back->value(QStringLiteral("Active")), QVariant(true));
        // Currency keeps four decimals: the 12.345678 set above comes back rounded to 12.3457.
        QCOMPARE(back->value(QStringLiteral("Balance")), QVariant(12.3457));
        back->moveNext();
        QCOMPARE(back->value(QStringLiteral("BirthDate")), QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 5, 0))));
        QCOMPARE(back->value(QStringLiteral("Active")), QVariant(false));
    }

    // Follows a new row from addNew to its stored state. The key is Null while the row is pending
    // and is read back, together with column defaults, when update has stored it; the new row then
    // stays the current one.
    void newRowsGetNewKeysNeverReused()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        auto rs = editable(*db, "SELECT * FROM Client ORDER BY LastName");
        for (const char* name : {"Lee", "Ng"}) {
            rs->addNew();
            QCOMPARE(rs->editMode(), Recordset::EditMode::Add);
            QVERIFY(rs->field(QStringLiteral("ClientID")).isNull());
            rs->field(QStringLiteral("LastName")).setValue(QString::fromUtf8(name));
            rs->update();
        }
        QCOMPARE(rs->value(QStringLiteral("ClientID")), QVariant(2LL));
        QCOMPARE(rs->value(QStringLiteral("Active")), QVariant(false)); // the default, read back
        QCOMPARE(rs->absolutePosition(), 2);
        rs->deleteCurrent();
        // After a deletion the current position no longer has a row to read, so value throws until
        // the recordset is moved or a new row is begun.
        QVERIFY_THROWS_EXCEPTION(TovaroError, rs->value(QStringLiteral("LastName")));
        rs->addNew();
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Ot"));
        rs->update();
        // Key 2 belonged to the highest row and was just deleted. A plain integer key in SQLite
        // would be given as the highest present plus one, here 2 again; the expected 3 shows that
        // a used key is not handed out a second time.
        QCOMPARE(rs->value(QStringLiteral("ClientID")), QVariant(3LL));
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ClientID FROM Client ORDER BY ClientID")), (QStringList{"1", "3"}));
        rs->moveFirst();
        QVERIFY(!rs->find(QStringLiteral("ClientID"), QStringLiteral("2")));
        // The failed find has run past the last row, and find searches forward only, so the
        // position must be set back before the next search.
        rs->moveFirst();
        QVERIFY(rs->find(QStringLiteral("ClientID"), QStringLiteral("3")));
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Ot")));
        // The key of a stored row cannot be edited; setting it throws at once and does not wait
        // for update.
        QVERIFY_THROWS_EXCEPTION(TovaroError, rs->field(QStringLiteral("ClientID")).setValue(9));
    }

    void editsStoreOnlyChangesAndSurviveRefusal()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName, FirstName) VALUES ('Lee', 'Ann');"));
        auto rs = editable(*db, "SELECT ClientID, LastName, FirstName, Active FROM Client");
        // Changes a field behind the back of the open recordset, which still holds Ann. The update
        // below must write LastName alone; writing all fields would bring Ann back and the result
        // would be Li Ann instead of Li Bo.
        db->execute("UPDATE Client SET FirstName = 'Bo'");
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Li"));
        QCOMPARE(rs->editMode(), Recordset::EditMode::InProgress);
        rs->update();
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName & ' ' & FirstName FROM Client")), QStringList{"Li Bo"});

        rs->field(QStringLiteral("Active")).setValue(QVariant()); // NOT NULL: the database refuses
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Lo"));
        // Setting the field to Null was accepted; only the database refuses it, and its wording
        // must reach the caller. The second change in the same edit must be held back with it.
        QVERIFY(describeError([&] { rs->update(); }).contains(QStringLiteral("NOT NULL")));
        // A refused update must not lose what the user typed: the edit is still pending and shows
        // Lo. Cancelling returns to Li, the value of the last successful update, not to Lee, which
        // was read at the open.
        QCOMPARE(rs->editMode(), Recordset::EditMode::InProgress);
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Lo")));
        rs->cancelUpdate();
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Li")));
    }

    // A changed field is written only while the file holds the value read: when another
    // program changed it since, nothing is stored and the edit stays pending, until the user
    // chooses to overwrite. Fields changed only elsewhere are left as the other program wrote.
    // A record window saves the same field of one row after another: each save writes its own
    // row with its own values, whatever the row held before (Null, empty, text), also after a
    // save that another program's change refused.
    void savesOfOneFieldRowAfterRowWriteEachRow()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('A'), (NULL), (''), ('D'), ('E');"));
        auto rs = editable(*db, "SELECT ClientID, LastName FROM Client ORDER BY ClientID");
        // Runs after the recordset has read its rows, so it still holds D for row 4 while the file
        // now has d. The two differ only in case, which must be enough for a refusal.
        Connection::open(db->path())->executeScript("UPDATE Client SET LastName = 'd' WHERE ClientID = 4");
        QStringList saved;
        for (int row = 1; row <= 5; ++row) {
            rs->setAbsolutePosition(row);
            rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("N%1").arg(row));
            if (row == 4) {
                QVERIFY(!describeError([&] { rs->update(); }).isEmpty());
                // The refused edit is dropped before moving on. Row 5 must then be saved with its
                // own key and value, with nothing left over from row 4.
                rs->cancelUpdate();
                saved << QStringLiteral("d");
                continue;
            }
            rs->update();
            saved << QStringLiteral("N%1").arg(row);
        }
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName FROM Client ORDER BY ClientID")), saved);
        // Checks what the recordset holds against what the file holds. They differ at row 4 alone:
        // cancelling brings back the D that was read and does not fetch the d written elsewhere.
        for (int row = 1; row <= 5; ++row) {
            rs->setAbsolutePosition(row);
            QCOMPARE(rs->value(QStringLiteral("LastName")).toString(), row == 4 ? QStringLiteral("D") : saved[row - 1]);
        }
    }

    // Each row gives a script for the other program, a field and its new value, whether the first
    // update is refused, and the file's content at the end. Putting a value back, as in Lee to Ng
    // to Lee, is no conflict, because values are compared and not the number of writes. A change
    // of case is one. The stored text leaves out Notes and DocumentContents, which are checked
    // separately.
    void aFieldChangedElsewhereIsNotOverwrittenUnasked_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored"); // LastName, FirstName, Balance, BirthDate, Active
        const QString none;
        QTest::newRow("the same field") << "UPDATE Client SET LastName = 'Ng'" << "LastName" << QVariant("Li") << true
                                        << "Li Ann 12.5 1960-12-31 1";
        QTest::newRow("the same field, only its case") << "UPDATE Client SET LastName = 'LEE'" << "LastName"
                                                       << QVariant("Li") << true << "Li Ann 12.5 1960-12-31 1";
        QTest::newRow("another field") << "UPDATE Client SET FirstName = 'Bo'" << "LastName" << QVariant("Li") << false
                                       << "Li Bo 12.5 1960-12-31 1";
        QTest::newRow("to the value it had") << "UPDATE Client SET LastName = 'Ng'; UPDATE Client SET LastName = 'Lee'"
                                             << "LastName" << QVariant("Li") << false << "Li Ann 12.5 1960-12-31 1";
        QTest::newRow("from nothing to a value") << "UPDATE Client SET Notes = 'x'" << "Notes" << QVariant("y") << true
                                                 << "Lee Ann 12.5 1960-12-31 1";
        QTest::newRow("a document replaced") << "UPDATE Client SET DocumentContents = X'0102'" << "DocumentContents"
                                             << QVariant(QByteArray("abc")) << true << "Lee Ann 12.5 1960-12-31 1";
        QTest::newRow("money as this recordset wrote it") << none << "Balance" << QVariant(7.25) << false
                                                          << "Lee Ann 7.25 1960-12-31 1";
        QTest::newRow("a date as this recordset wrote it") << none << "BirthDate" << QVariant(QDate(1961, 1, 2))
                                                           << false << "Lee Ann 12.5 1961-01-02 1";
        QTest::newRow("a flag as this recordset wrote it") << none << "Active" << QVariant(false) << false
                                                           << "Lee Ann 12.5 1960-12-31 0";
    }
    // First lets the recordset write its own values, then lets the other program change the file,
    // then saves. A refused save must leave the file alone and is repeated with overwrite, so both
    // kinds of row end at the text in stored.
    void aFieldChangedElsewhereIsNotOverwrittenUnasked()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName, FirstName, Balance, BirthDate, Active, DocumentContents) "
            "VALUES ('Lee', 'Ann', 12.5, '1960-12-31', 1, X'01');"));
        auto rs = editable(*db, "SELECT * FROM Client");
        // What this recordset wrote itself is what it read, whatever the type.
        for (const char* name : {"Balance", "BirthDate", "Active"})
            rs->field(QLatin1String(name)).setValue(rs->value(QLatin1String(name)));
        // Sets a new starting point: the values just written, in the form this recordset gives
        // them, are what the next update compares with the file. If 12.5 or the date were
        // remembered differently from how it was stored, the rows without another program would be
        // refused.
        rs->update();
        if (!elsewhere.isEmpty())
            Connection::open(db->path())->executeScript(TestSql::of(elsewhere));
        const QString read = QStringLiteral("SELECT LastName & ' ' & FirstName & ' ' & Balance & ' ' & BirthDate & ' ' "
                                            "& Active FROM Client");
        // Taken after the other program's change, so that the refused update is compared with what
        // that program wrote and not with the values read at the open.
        const QStringList before = firstColumn(*db, read);

        rs->field(field).setValue(value);
        if (refused) {
            try {
                rs->update();
                // QFAIL records the failure and returns from the test method; it does not throw,
                // so the catch below never sees it.
                QFAIL("stored over the other program's value");
            } catch (const TovaroError& e) {
                QCOMPARE(e.number(), TovaroErrorNumber::ChangedElsewhere);
                QCOMPARE(e.description(), QStringLiteral("This record was changed by another program since you opened it."));
            }
            QCOMPARE(firstColumn(*db, read), before);
            QCOMPARE(rs->editMode(), Recordset::EditMode::InProgress);
            // Stores the same pending edit without the comparison. In the first data row the file
            // goes from Ng to Li, while Ann and the other fields stay as they were.
            rs->overwrite();
        } else {
            rs->update();
        }
        QCOMPARE(rs->editMode(), Recordset::EditMode::None);
        QCOMPARE(firstColumn(*db, read), QStringList{stored});
        // These two columns are not part of the text compared above, so they are read back through
        // a new recordset.
        if (field == "DocumentContents" || field == "Notes")
            QCOMPARE(Recordset::open(*db, ProgramSql("SELECT %1 FROM Client").arg(field))->field(0).value(), value);
    }

    // What an older version stored is compared in its stored meaning: changing it is no
    // conflict while nobody else changed it, and still one when another program did. The rows
    // without a key are found the same way.
    void storedFormsOfOlderVersionsAreNoChange_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");    // SQLite literal
        QTest::addColumn<QString>("elsewhere"); // what another program then stores; empty: nothing
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("after");     // the column's value read back as text
        const QString none;
        QTest::newRow("Yes stored as -1, set to No") << "Active" << "-1" << none << QVariant(false) << "0";
        QTest::newRow("Yes stored as -1, set to Yes") << "Active" << "-1" << none << QVariant(true) << "1";
        QTest::newRow("Yes stored as 2") << "Active" << "2" << none << QVariant(false) << "0";
        QTest::newRow("Yes stored as -1, made No elsewhere") << "Active" << "-1" << "0" << QVariant(true) << "conflict";
        QTest::newRow("No made Yes elsewhere") << "Active" << "0" << "-1" << QVariant(true) << "conflict";
        QTest::newRow("a document holding text") << "DocumentContents" << "'scan'" << none
                                                 << QVariant(QByteArray("new")) << "new";
        QTest::newRow("a document holding empty text") << "DocumentContents" << "''" << none
                                                       << QVariant(QByteArray("new")) << "new";
        QTest::newRow("a document's text changed elsewhere") << "DocumentContents" << "'scan'" << "'scam'"
                                                             << QVariant(QByteArray("new")) << "conflict";
        // Going from bytes to text counts as a change of the document, so here the kind of the
        // stored value matters and not only its content.
        QTest::newRow("a document's bytes made text elsewhere") << "DocumentContents" << "X'7363616E'" << "'scan'"
                                                                << QVariant(QByteArray("new")) << "conflict";
        // Bytes that are not valid UTF-8 cannot survive the way into a QString and back. A
        // comparison made with the decoded text would therefore differ from the file and report a
        // conflict that nobody caused.
        QTest::newRow("text that is no UTF-8") << "Notes" << "CAST(X'41FF42' AS TEXT)" << none << QVariant("AB") << "AB";
        QTest::newRow("a number in a text column") << "ZipCode" << "1105" << none << QVariant("01105") << "01105";
        QTest::newRow("a negative amount") << "Balance" << "-25" << none << QVariant(5.0) << "5";
        QTest::newRow("an amount of three decimals") << "Balance" << "12.345" << none << QVariant(5.0) << "5";
    }
    void storedFormsOfOlderVersionsAreNoChange()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, elsewhere);
        QFETCH(QVariant, value);
        QFETCH(QString, after);
        // The first query includes ClientID, so the row is found by its key. The second leaves it
        // out, so the row has to be found by its values, and the old stored forms must match there
        // as well.
        for (const ProgramSql& query : std::initializer_list<ProgramSql>{"SELECT * FROM Client", "SELECT LastName, Active, Notes, ZipCode, Balance, "
                                                                         "DocumentContents FROM Client"}) {
            // Built anew for each query, because the first pass has already replaced the old
            // stored form that the second one needs.
            TestEnvironment env;
            auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName, %1) VALUES ('Lee', %2);")
                                                  .arg(column, stored));
            auto rs = editable(*db, query);
            if (!elsewhere.isEmpty())
                Connection::open(db->path())->executeScript(TestSql::of(
                    QStringLiteral("UPDATE Client SET %1 = %2").arg(column, elsewhere)));
            rs->field(column).setValue(value);
            const QString read = QStringLiteral("SELECT CAST(%1 AS TEXT) FROM Client").arg(column);
            if (after == "conflict") {
                const QStringList before = firstColumn(*db, read);
                QVERIFY(!describeError([&] { rs->update(); }).isEmpty());
                QCOMPARE(firstColumn(*db, read), before);
                // Goes on to the second query and does not return, so that the conflict is also
                // seen without the key.
                continue;
            }
            rs->update();
            QCOMPARE(firstColumn(*db, read), QStringList{after});
            // Guards against a save that adds a second row instead of changing the one it was
            // meant for.
            QCOMPARE(firstColumn(*db, QStringLiteral("SELECT count(*) FROM Client")), QStringList{"1"});
        }
    }

    // Every value a file may hold reads back as it was stored: right after the open, through the
    // grid's reading of a row, and once another field of its row has been saved, which writes the
    // row again. The rows keep each value in as few bytes as it needs, so the edges of each size
    // are among the cases.
    void storedValuesReadAsStored_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // SQLite literal
        QTest::addColumn<QVariant>("value");
        const QByteArray longText(70000, 'w');
        QTest::newRow("Null") << "NumberOfBags" << "NULL" << QVariant();
        QTest::newRow("zero") << "NumberOfBags" << "0" << QVariant(0LL);
        QTest::newRow("largest of a byte") << "NumberOfBags" << "127" << QVariant(127LL);
        QTest::newRow("smallest of a byte") << "NumberOfBags" << "-128" << QVariant(-128LL);
        QTest::newRow("one beyond a byte") << "NumberOfBags" << "128" << QVariant(128LL);
        QTest::newRow("one below a byte") << "NumberOfBags" << "-129" << QVariant(-129LL);
        QTest::newRow("beyond 32 bits") << "NumberOfBags" << "4294967296" << QVariant(4294967296LL);
        QTest::newRow("largest whole number") << "NumberOfBags" << "9223372036854775807"
                                              << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest whole number") << "NumberOfBags" << "-9223372036854775808"
                                               << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("a fraction in a number column") << "NumberOfBags" << "2.5" << QVariant(2.5);
        QTest::newRow("text in a number column") << "NumberOfBags" << "'two'" << QVariant(QStringLiteral("two"));
        QTest::newRow("Yes stored as -1") << "Active" << "-1" << QVariant(true);
        QTest::newRow("Yes stored as 1") << "Active" << "1" << QVariant(true);
        QTest::newRow("No") << "Active" << "0" << QVariant(false);
        QTest::newRow("money stored whole") << "Balance" << "-25" << QVariant(-25.0);
        QTest::newRow("money of four decimals") << "Balance" << "12.3456" << QVariant(12.3456);
        QTest::newRow("a date") << "BirthDate" << "'1961-01-02'" << QVariant(QDateTime(QDate(1961, 1, 2), QTime(0, 0)));
        QTest::newRow("a date and time") << "BirthDate" << "'1999-12-31 23:05:00'"
                                         << QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 5)));
        QTest::newRow("empty text") << "Notes" << "''" << QVariant(QString(""));
        QTest::newRow("accented text") << "Notes" << "'José Peña'" << QVariant(QStringLiteral("José Peña"));
        QTest::newRow("text of 255 bytes") << "Notes" << QStringLiteral("'%1'").arg(QString(255, 'x'))
                                           << QVariant(QString(255, 'x'));
        QTest::newRow("text of 256 bytes") << "Notes" << QStringLiteral("'%1'").arg(QString(256, 'x'))
                                           << QVariant(QString(256, 'x'));
        QTest::newRow("a long text") << "Notes" << QStringLiteral("'%1'").arg(QString::fromLatin1(longText))
                                     << QVariant(QString::fromLatin1(longText));
        QTest::newRow("an empty document") << "DocumentContents" << "X''" << QVariant(QByteArray(""));
        // Two hexadecimal digits make one byte, so 510 digits give the 255 bytes expected. The
        // next row is one byte longer and passes the limit of a length held in a single byte.
        QTest::newRow("a document of 255 bytes") << "DocumentContents" << QStringLiteral("X'%1'").arg(QString(510, 'A'))
                                                 << QVariant(QByteArray(255, char(0xAA)));
        QTest::newRow("a document of 256 bytes") << "DocumentContents" << QStringLiteral("X'%1'").arg(QString(512, 'A'))
                                                 << QVariant(QByteArray(256, char(0xAA)));
    }
    void storedValuesReadAsStored()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QVariant, value);
        // With its key the documents are read when asked for; without it they are held.
        for (const ProgramSql& query : std::initializer_list<ProgramSql>{
                 "SELECT * FROM Client", "SELECT LastName, NumberOfBags, Active, Balance, BirthDate, Notes, "
                                         "DocumentContents FROM Client"}) {
            TestEnvironment env;
            auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName, %1) VALUES ('Lee', %2);")
                                                  .arg(column, stored));
            auto rs = editable(*db, query);
            int index = 0;
            // valueOfRow takes a column number, and this differs between the two queries, so it is
            // looked up by name. The column has to be among those of the query, since the loop has
            // no other end.
            while (rs->field(index).name() != column)
                ++index;
            // The first pass reads what came from the file at the open, the second the row as it
            // was rebuilt after LastName was saved. The column under test is not touched by that
            // save and must not change by it.
            for (const bool saved : {false, true}) {
                if (saved) {
                    rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Ng"));
                    rs->update();
                }
                const QVariant now = rs->field(column).value();
                // Compared on its own because two QVariants of different numeric types can be
                // equal: a double 127 would pass for the whole number 127 in the next check.
                QCOMPARE(now.typeId(), value.typeId());
                QCOMPARE(now, value);
                QCOMPARE(now.isNull(), value.isNull());
                // Rows count from 0 here, unlike absolutePosition, which starts at 1.
                QCOMPARE(rs->valueOfRow(0, index), value);
            }
            QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Ng")));
        }
    }

    // A record another program deleted is not found, and no other program's change is claimed.
    void aRecordDeletedElsewhereIsNotFound()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        auto rs = editable(*db, "SELECT * FROM Client");
        // Leaves the recordset with a row that is gone from the file. The update then finds
        // nothing under its key, which must give the message for a missing row and not the one for
        // a change by another program.
        Connection::open(db->path())->executeScript("DELETE FROM Client");
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Li"));
        QCOMPARE(describeError([&] { rs->update(); }),
                 QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
    }

    // A row stored for a record another program deleted is refused in words that name the
    // record's table, whether added or moved to it; a row of a record on file is stored.
    void aRowOfARecordNoLongerOnFileIsRefusedInWords_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("client");
        QTest::addColumn<QString>("error");
        const QString gone = QStringLiteral("This row belongs to a Client record that is no longer on file (another program may "
                                            "have deleted it), so it could not be saved.");
        QTest::newRow("added, of a deleted client") << true << 2 << gone;
        QTest::newRow("moved to a deleted client") << false << 2 << gone;
        QTest::newRow("added, of a client on file") << true << 1 << QString();
        QTest::newRow("moved to a client on file") << false << 1 << QString();
    }
    // Tries to point a Family row at client 1, on file, or at client 2, deleted after the open.
    // The refusal must reach the caller in plain words and leave the Family table as it was.
    void aRowOfARecordNoLongerOnFileIsRefusedInWords()
    {
        QFETCH(bool, adding);
        QFETCH(int, client);
        QFETCH(QString, error);
        TestEnvironment env;
        // The Family row starts with client 3, so that setting it to 1 or 2 is a real change in
        // both cases. No Family row refers to client 2, whose deletion therefore touches nothing
        // else.
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee'), ('Ng'), ('Bo');"
                                                         "INSERT INTO Family (ClientID, FirstName) VALUES (3, 'Ann');"));
        auto rs = editable(*db, "SELECT * FROM Family");
        Connection::open(db->path())->executeScript("DELETE FROM Client WHERE ClientID = 2");
        if (adding) {
            rs->addNew();
            rs->field(QStringLiteral("FirstName")).setValue(QStringLiteral("Cy"));
        }
        rs->field(QStringLiteral("ClientID")).setValue(client);
        QCOMPARE(describeError([&] { rs->update(); }), error);
        // Ordered by the key of Family, so an added row comes last: 3Ann and 1Cy after adding for
        // client 1, 1Ann alone after moving the row there, and an unchanged 3Ann after either
        // refusal.
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ClientID & FirstName FROM Family ORDER BY FamilyMemberID")),
                 error.isEmpty() ? (adding ? QStringList{"3Ann", "1Cy"} : QStringList{"1Ann"}) : QStringList{"3Ann"});
    }

    // Without the key among its columns a row is found by the values it shows; when those
    // fit more than one row, writing would hit whichever came first.
    void rowsWithoutTheirKeyAreWrittenOnlyWhenTheyAreUnique()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName, FirstName) VALUES ('Lee', 'Ann'), ('Lee', 'Bo'), ('Ng', 'Cy');"));
        // The query finds a single row, but the recordset knows only Lee, which two rows of the
        // table share. The condition on FirstName is no help when writing, so both the update and
        // the deletion must be refused.
        auto rs = editable(*db, "SELECT LastName FROM Client WHERE FirstName = 'Bo'");
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Li"));
        QVERIFY(!describeError([&] { rs->update(); }).isEmpty());
        QCOMPARE(rs->editMode(), Recordset::EditMode::InProgress);
        rs->cancelUpdate();
        QVERIFY(!describeError([&] { rs->deleteCurrent(); }).isEmpty());
        // A refused deletion must leave the row in the recordset too, or the window would show it
        // as gone while it is still on file.
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName & FirstName FROM Client ORDER BY ClientID")),
                 (QStringList{"LeeAnn", "LeeBo", "NgCy"}));

        // With FirstName among the columns, Lee and Bo together fit one row only, so the same
        // change now goes through. Below, Ng is unique by itself, and LastName alone is enough to
        // delete it.
        rs = editable(*db, "SELECT LastName, FirstName FROM Client WHERE FirstName = 'Bo'");
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Li"));
        rs->update();
        rs = editable(*db, "SELECT LastName FROM Client WHERE FirstName = 'Cy'");
        rs->deleteCurrent();
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName & FirstName FROM Client ORDER BY ClientID")),
                 (QStringList{"LeeAnn", "LiBo"}));
    }

    // Closing with an edit pending neither saves nor throws. Afterwards isOpen can still be asked,
    // while eof throws.
    void closingDiscardsPendingChanges()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        auto rs = editable(*db, "SELECT * FROM Client");
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("Changed"));
        rs->close();
        QVERIFY(!rs->isOpen());
        QVERIFY_THROWS_EXCEPTION(TovaroError, rs->eof());
        rs = editable(*db, "SELECT * FROM Client");
        rs->addNew();
        rs->field(QStringLiteral("LastName")).setValue(QStringLiteral("New"));
        // The pending new row already counts, one stored and one new, although the file has only
        // Lee, as the last check shows.
        QCOMPARE(rs->recordCount(), 2);
        rs->close();
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT LastName FROM Client")), QStringList{"Lee"});
    }

    // Cancelling a new row goes back to the row that was current before addNew, here B at position
    // 2, and not to the first or last row.
    void cancelledNewRowReturnsToThePreviousRow()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('A'), ('B');"));
        auto rs = editable(*db, "SELECT * FROM Client");
        int moves = 0;
        rs->setMoveCompleteHandler([&] { ++moves; });
        rs->moveNext();
        rs->addNew();
        QCOMPARE(rs->absolutePosition(), 3);
        rs->cancelUpdate();
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("B")));
        QCOMPARE(rs->recordCount(), 2);
        // One call each for moveNext, addNew and cancelUpdate. The handler was set after the open,
        // so the first positioning is not counted.
        QCOMPARE(moves, 3);
    }

    // The keys 5, 7 and 9 differ from the positions 1, 2 and 3, so that mixing up the two shows.
    // Stepping off either end gives the special positions for BOF and EOF instead of an error.
    void movesFindsAndPositions()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (ClientID, LastName) VALUES (5, 'smith'), (7, 'Adams'), (9, 'Baker');"));
        auto rs = Recordset::open(*db, "SELECT * FROM Client");
        QCOMPARE(rs->recordCount(), 3);
        QCOMPARE(rs->absolutePosition(), 1);
        rs->movePrevious();
        QVERIFY(rs->bof());
        QCOMPARE(rs->absolutePosition(), int(Recordset::PositionBof));
        rs->moveLast();
        rs->moveNext();
        QVERIFY(rs->eof());
        QCOMPARE(rs->absolutePosition(), int(Recordset::PositionEof));
        rs->moveFirst();
        QVERIFY(rs->find(QStringLiteral("ClientID"), QStringLiteral("7")));
        QCOMPARE(rs->absolutePosition(), 2);
        QVERIFY(rs->find(QStringLiteral("LastName"), QStringLiteral("BAKER")));
        // The search starts at Baker in the last row, so the 5 in the first row is out of reach. A
        // failed find leaves the recordset at EOF, and it must be positioned again before a value
        // can be read.
        QVERIFY(!rs->find(QStringLiteral("ClientID"), 5)); // searches forward only
        QVERIFY(rs->eof());
        rs->setAbsolutePosition(1);
        QCOMPARE(rs->value(QStringLiteral("ClientID")), QVariant(5LL));

        // Sorting reorders the rows but stays on the same record: smith moves from position 1 to
        // 3, after Adams and Baker.
        rs->setSort(QStringLiteral("LastName"));
        QCOMPARE(rs->absolutePosition(), 3); // still on smith
        rs->moveFirst();
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Adams")));
        // The column may carry its table name and a direction. The order is now smith, Baker,
        // Adams, so key 7 is found at position 3.
        rs->setSort(QStringLiteral("Client.LastName DESC"));
        rs->moveFirst();
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("smith")));
        QVERIFY(rs->find(QStringLiteral("ClientID"), 7));
        QCOMPARE(rs->absolutePosition(), 3);
        rs->moveFirst();

        rs->moveNext();
        // The clone takes over the sort order and the current row, but moves on its own from then
        // on: stepping it forward leaves the source on Baker.
        auto copy = rs->clone();
        QCOMPARE(copy->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Baker")));
        QCOMPARE(copy->absolutePosition(), 2);
        QVERIFY_THROWS_EXCEPTION(TovaroError, copy->field(QStringLiteral("LastName")).setValue(QStringLiteral("x")));
        copy->moveNext();
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("Baker")));
    }

    // Tells number from text comparison. In a number column, 3 with blanks around it and 12.50 are
    // read as numbers and match 3 and 12.5. In ZipCode the sought value decides: the number 46201
    // finds the digits, while the text 046201 finds nothing. Null matches nothing, not even the
    // Null in row 3, but empty text finds the empty text in row 2.
    void findComparesNumbersAsNumbersAndTextWithoutCase_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("sought");
        QTest::addColumn<int>("position"); // 0: not found
        // The column is declared as QVariant, and Qt Test wants exactly that type streamed into
        // it. The parameter converts plain numbers, texts and dates on the way in.
        auto row = [](const char* name, const char* field, const QVariant& sought, int position) {
            QTest::newRow(name) << QString::fromLatin1(field) << sought << position;
        };
        row("key typed as text", "ClientID", QStringLiteral(" 3 "), 3);
        row("key as a number", "ClientID", 2, 2);
        row("text in another case", "LastName", QStringLiteral("o'BRIEN"), 2);
        row("letters beyond A to Z in another case", "LastName", QStringLiteral("élan"), 3);
        row("part of a text", "LastName", QStringLiteral("Bri"), 0);
        row("number sought among digits held as text", "ZipCode", 46201, 1);
        row("digits held as text compare as text", "ZipCode", QStringLiteral("046201"), 0);
        row("amount written otherwise", "Balance", QStringLiteral("12.50"), 2);
        row("date", "BirthDate", QDate(1960, 12, 31), 1);
        row("truth value", "Active", true, 3);
        row("Null is never found", "ZipCode", QVariant(), 0);
        row("empty text finds an empty text", "ZipCode", QString(""), 2);
    }
    // Find reads the rows as they are stored, from the first row on.
    void findComparesNumbersAsNumbersAndTextWithoutCase()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, sought);
        QFETCH(int, position);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (ClientID, LastName, ZipCode, Balance, BirthDate, Active) VALUES "
            "(1, 'Adams', '46201', 3, '1960-12-31', 0), (2, 'O''Brien', '', 12.5, NULL, 0), "
            "(3, 'ÉLAN', NULL, NULL, '1970-01-02', 1);"));
        auto rs = Recordset::open(*db, "SELECT * FROM Client ORDER BY ClientID");
        QCOMPARE(rs->find(field, sought), position > 0);
        // Positions start at 1, so 0 in the data can stand for not found, which has to leave the
        // recordset at EOF. The current row is part of the search, as the matches at position 1
        // show.
        QCOMPARE(rs->absolutePosition(), position > 0 ? position : int(Recordset::PositionEof));
    }

    // A recordset that reads its first rows only: the rest is read slice by slice, or at once
    // when anything else is asked of it.
    void firstRowsAreReadFirst()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO Client (ClientID, LastName) SELECT i, 'n' || i FROM n;"));
        // Descending, so row 0 has key 1000 and the row at index i has 1000 - i. The last row of
        // the first slice is therefore n followed by 1000 - first + 1; with 100 rows read it would
        // be n901.
        const OutsideSql sql("SELECT ClientID, LastName FROM Client ORDER BY ClientID DESC");
        auto rs = Recordset::openOutside(*db, OutsideSql(sql), Recordset::Fetch::FirstRows);
        QVERIFY(rs->isFetching());
        const int first = rs->fetchedRows();
        // The size of the first slice is left open; it only has to be more than nothing and less
        // than the whole.
        QVERIFY(first > 0 && first < 1000);
        QCOMPARE(rs->fieldCount(), 2);
        QCOMPARE(rs->field(1).name(), QStringLiteral("LastName"));
        QCOMPARE(rs->valueOfRow(first - 1, 1), QVariant(QStringLiteral("n%1").arg(1000 - first + 1)));
        // Asking for fields and for rows already read must not trigger the rest of the reading.
        QVERIFY(rs->isFetching());
        // Even with 0 as its argument a call brings at least one more row, so repeated calls come
        // to an end. Once all rows are read it returns false.
        QVERIFY(rs->fetchMore(0));
        QVERIFY(rs->fetchedRows() > first);
        // The count cannot be known from a part, so asking for it reads everything that is left
        // and ends the fetching.
        QCOMPARE(rs->recordCount(), 1000);
        QVERIFY(!rs->isFetching());
        QVERIFY(!rs->fetchMore(0));
        QCOMPARE(rs->value(QStringLiteral("ClientID")), QVariant(1000LL));
        rs->moveLast();
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QStringLiteral("n1")));

        auto all = Recordset::openOutside(*db, OutsideSql(sql));
        QVERIFY(!all->isFetching());
        QCOMPARE(all->fetchedRows(), 1000);
        // Rows are numbered from 0, so 999 is the last valid index and 1000 must throw.
        QVERIFY_THROWS_EXCEPTION(TovaroError, all->valueOfRow(1000, 0));
    }

    // Text is taken from the file as it is kept: a file that keeps it in UTF-16 reads the same.
    void textOfAFileInUtf16ReadsTheSame()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("utf16.mdb"));
        // The connection returned is not kept, so it is gone before the header is changed directly
        // in the file below.
        Connection::create(path);
        {
            // An empty file takes its text encoding from the header (big-endian at offset 56;
            // 2 is UTF-16le) when its first table is made.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(56));
            // The length is given because the text contains NUL bytes and would otherwise be taken
            // as empty. The file object goes out of scope right after this, which writes and
            // closes the file before it is opened as a database.
            file.write(QByteArray("\0\0\0\2", 4));
        }
        auto db = Connection::open(path);
        // Makes sure that the changed header took effect. Without this the checks below would also
        // pass on an ordinary UTF-8 file and show nothing.
        QVERIFY(!db->textIsUtf8());
        db->executeScript("CREATE TABLE Client (ClientID INTEGER PRIMARY KEY, LastName TEXT);"
                          "INSERT INTO Client VALUES (1, '\u00c9lan'), (2, NULL), (3, '');");
        const QStringList names = firstColumn(*db, QStringLiteral("SELECT LastName FROM Client ORDER BY ClientID"));
        QCOMPARE(names, (QStringList{QStringLiteral("\u00c9lan"), "", ""}));
        // The list above shows both Null and empty text as an empty string. Reading row 3 through
        // a recordset tells whether the empty text is still a text.
        auto rs = Recordset::open(*db, "SELECT LastName FROM Client WHERE ClientID = 3");
        QCOMPARE(rs->value(QStringLiteral("LastName")), QVariant(QString("")));
    }

    // With no rows, BOF and EOF are both true at once. Neither a search nor moveFirst may change
    // that or throw, so callers can use them without first asking for the count.
    void findOnAnEmptyRecordsetDoesNotMove()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        auto rs = Recordset::open(*db, "SELECT * FROM Client");
        QVERIFY(rs->bof() && rs->eof());
        QCOMPARE(rs->recordCount(), 0);
        QVERIFY(!rs->find(QStringLiteral("ClientID"), QStringLiteral("1")));
        QVERIFY(rs->bof() && rs->eof());
        rs->moveFirst();
        QVERIFY(rs->eof());
    }

    void documentsRoundTripInChunks_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one chunk") << 8192;
        QTest::newRow("chunk and one byte") << 8193;
    }
    void documentsRoundTripInChunks()
    {
        QFETCH(int, size);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        QByteArray bytes(size, Qt::Uninitialized);
        // The pattern repeats every 251 bytes, which does not divide 8192. The byte at 8192 is
        // 116, while the one at 0 is 0, so a second chunk that was lost, repeated or put in the
        // wrong place would show.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 % 251);
        {
            auto rs = editable(*db, "SELECT * FROM Client");
            Field& document = rs->field(QStringLiteral("DocumentContents"));
            // The first chunk after a save starts the document over, and later ones are added
            // until the next update. For size 8193 the 8192 bytes below replace this text and the
            // last byte is appended. For size 0 an empty chunk must leave an empty document, not
            // Null and not this old text.
            document.appendChunk(QByteArray("old contents replaced by the first chunk"));
            rs->update();
            document.appendChunk(bytes.left(8192));
            if (size > 8192)
                document.appendChunk(bytes.mid(8192));
            rs->update();
        }
        auto rs = Recordset::open(*db, "SELECT * FROM Client");
        Field& document = rs->field(QStringLiteral("DocumentContents"));
        QVERIFY(!document.isNull());
        QCOMPARE(document.actualSize(), qint64(size));
        QByteArray read = document.getChunk(8192);
        // Each call goes on where the one before stopped. The second asks for 1 byte at size 8193
        // and for 0 at the other sizes, where the first call has already taken everything.
        read += document.getChunk(size % 8192);
        QCOMPARE(read, bytes);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT length(DocumentContents) FROM Client")),
                 QStringList{QString::number(size)});
    }

    // Looking at the first word or at whether rows come back would not be enough: one case is an
    // INSERT that returns rows, another starts with WITH and then deletes, and several are true
    // SELECTs that call a refused function.
    void outsideSqlRunsOnlyAsOneSelect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "DELETE * FROM Client";
        QTest::newRow("drop") << "DROP TABLE Client";
        QTest::newRow("attach") << "ATTACH DATABASE 'other.mdb' AS other";
        QTest::newRow("two statements") << "SELECT * FROM Client; DELETE FROM Client";
        QTest::newRow("select then drop") << "SELECT 1;DROP TABLE Family";
        QTest::newRow("pragma") << "PRAGMA foreign_keys=OFF";
        QTest::newRow("insert returning") << "INSERT INTO Client (LastName) VALUES ('x') RETURNING ClientID";
        QTest::newRow("with delete") << "WITH x AS (SELECT 1) DELETE FROM Client";
        QTest::newRow("begin") << "BEGIN";
        QTest::newRow("load extension") << "SELECT load_extension('libsqlite3_nothing')";
        // Joined from parts, because a plain literal would end at the NUL and the second statement
        // would never reach the check.
        QTest::newRow("statement after a NUL") << QStringLiteral("SELECT * FROM Client") + QChar(0)
                + QStringLiteral("; DELETE FROM Client");
        // The two-argument form makes a later statement jump to the address given.
        QTest::newRow("tokenizer from an address") << "SELECT fts3_tokenizer('simple', X'0100000000000000')";
        QTest::newRow("tokenizer address read") << "SELECT hex(fts3_tokenizer('simple')) AS a";
        QTest::newRow("refused function in a condition")
            << "SELECT * FROM Client WHERE fts3_tokenizer('simple') IS NOT NULL";
        QTest::newRow("blob of a chosen size") << "SELECT zeroblob(1000000000) AS b";
        QTest::newRow("pragma function") << "SELECT * FROM pragma_table_info('Client')";
        QTest::newRow("copy of the file") << "VACUUM INTO 'copy.mdb'";
        QTest::newRow("statistics") << "ANALYZE";
        QTest::newRow("temporary table") << "CREATE TEMP TABLE Copy AS SELECT * FROM Client";
    }
    void outsideSqlRunsOnlyAsOneSelect()
    {
        QFETCH(QString, sql);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "INSERT INTO Client (LastName) VALUES ('Lee'); INSERT INTO Family (ClientID) VALUES (1);"));
        // Taken after the database is filled and before the refused statement. Comparing the bytes
        // and the list of files shows that a refusal writes nothing, neither to the database nor
        // as a new file beside it.
        const QByteArray before = fileBytes(db->path());
        const QStringList files = QDir(env.folder()).entryList(QDir::Files);
        QVERIFY(!describeError([&] { Recordset::openOutside(*db, OutsideSql(sql)); }).isEmpty());
        QCOMPARE(fileBytes(db->path()), before);
        QCOMPARE(QDir(env.folder()).entryList(QDir::Files), files);
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Client")), QStringList{"1"});
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT Count(*) FROM Family")), QStringList{"1"});
        // The guard must still let an ordinary SELECT through on the same connection, here one
        // with a subquery and no blank after IN.
        QCOMPARE(Recordset::openOutside(*db, OutsideSql(
                     "SELECT * FROM Client WHERE ClientID IN(SELECT Family.ClientID FROM Family WHERE (Family.ClientID = 1))"))
                     ->recordCount(),
                 1);
    }

    // Every pragma function is refused by name, also one that the connection has already
    // used for the program's own reading.
    void pragmaFunctionsAreRefusedOnceUsed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("function");
        QTest::newRow("columns of a table") << "SELECT * FROM pragma_table_info('Client')" << "pragma_table_info";
        QTest::newRow("counted") << "SELECT Count(*) FROM pragma_table_info('Client')" << "pragma_table_info";
        QTest::newRow("in capitals and brackets") << "SELECT name FROM [PRAGMA_TABLE_XINFO]('Family')" << "PRAGMA_TABLE_XINFO";
        QTest::newRow("in a condition")
            << "SELECT * FROM Client WHERE EXISTS (SELECT 1 FROM pragma_function_list)" << "pragma_function_list";
        QTest::newRow("files of the connection") << "SELECT file FROM main.pragma_database_list" << "pragma_database_list";
    }
    void pragmaFunctionsAreRefusedOnceUsed()
    {
        QFETCH(QString, sql);
        QFETCH(QString, function);
        TestEnvironment env;
        // One Client row is needed by the case that selects from Client, which would otherwise
        // count no rows in the check below.
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        // Runs the statement as the program's own first. This proves that it is valid and works on
        // this connection, so the refusal below can only come from its being handed in from
        // outside.
        QVERIFY(Recordset::open(*db, TestSql::of(sql))->recordCount() > 0);
        // The message repeats the function's name as it was written, so the row in capitals
        // expects capitals as well.
        QCOMPARE(describeError([&] { Recordset::openOutside(*db, OutsideSql(sql)); }),
                 QStringLiteral("The function %1 cannot be used here.").arg(function));
    }

    // Comments are blanks wherever they stand, also before the SELECT that the guard looks for.
    void outsideSqlMayCarryComments_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("first");
        QTest::newRow("block comment first") << "/* who */ SELECT LastName FROM Client" << "Lee";
        QTest::newRow("line comment first") << "-- who\nSELECT LastName FROM Client" << "Lee";
        // The comment ends at the line break, and the closing bracket follows on the next line. If
        // the break were lost when comments are blanked, the bracket and the rest of the statement
        // would go with it.
        QTest::newRow("line comment in a call") << "SELECT Len(LastName -- the name\n) AS n FROM Client" << "3";
        // What follows the semicolon is only a comment and must not count as a second statement.
        QTest::newRow("comment after the statement") << "SELECT LastName FROM Client; -- done" << "Lee";
    }
    void outsideSqlMayCarryComments()
    {
        QFETCH(QString, sql);
        QFETCH(QString, first);
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral("INSERT INTO Client (LastName) VALUES ('Lee');"));
        auto rs = Recordset::openOutside(*db, OutsideSql(sql));
        QCOMPARE(rs->field(0).value().toString(), first);
    }

    // The text of the database must reach the user unchanged. The second part also checks the
    // error number, by which callers tell a database error from others such as ChangedElsewhere.
    void databaseErrorsCarrySqlitesMessage()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env);
        QVERIFY(describeError([&] { Recordset::open(*db, "SELECT Nope FROM Client"); })
                    .contains(QStringLiteral("no such column: Nope")));
        try {
            Recordset::open(*db, "SELECT * FROM Clients");
            QFAIL("opened");
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), TovaroErrorNumber::Database);
            QCOMPARE(e.description(), QStringLiteral("no such table: Clients"));
        }
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The include after it brings
// in the code moc generates for the class, which is necessary because the class is declared in a
// source file, and it has to follow the class definition.
QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
