#include "EngineFixture.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "core/TovaroError.h"
#include "db/Keyset.h"
#include "db/Recordset.h"

#include <QTest>

namespace {

// Lee (1), Adams (2), Brown (3): the name order differs from the key order.
const QString ThreeClients = QStringLiteral(
    "INSERT INTO Client (LastName, FirstName) VALUES ('Lee', 'Ann');"
    "INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob');"
    "INSERT INTO Client (LastName, FirstName) VALUES ('Brown', 'Cy');");

QString lastName(Keyset& records)
{
    return records.current().value(QStringLiteral("LastName")).toString();
}

} // namespace

class TestKeyset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The records come in the query's order, each read by its key as it becomes current; the
    // ends are reached as a recordset reaches them.
    void movesThroughTheQueryInItsOrder()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"", {}, {"LastName"}});
        int moves = 0;
        records->setMoveCompleteHandler([&] { ++moves; });

        QCOMPARE(records->recordCount(), 3);
        QCOMPARE(records->absolutePosition(), 1);
        QCOMPARE(lastName(*records), QStringLiteral("Adams"));
        records->moveNext();
        QCOMPARE(lastName(*records), QStringLiteral("Brown"));
        records->moveLast();
        QCOMPARE(records->absolutePosition(), 3);
        records->moveNext();
        QVERIFY(records->eof());
        QCOMPARE(records->absolutePosition(), int(Recordset::PositionEof));
        QVERIFY_THROWS_EXCEPTION(TovaroError, records->current());
        records->moveFirst();
        records->movePrevious();
        QVERIFY(records->bof());
        QCOMPARE(moves, 5);

        QVERIFY(records->find(1));
        QCOMPARE(lastName(*records), QStringLiteral("Lee"));
        // A key the query does not hold leaves it where it stood.
        QVERIFY(!records->find(42));
        QCOMPARE(lastName(*records), QStringLiteral("Lee"));
        QVERIFY(records->contains(3) && !records->contains(42));
    }

    // Records of one last name come in the order of the name index that serves the query: by
    // first name, Null first, then by key, whatever the case of their letters; Next and Previous
    // walk that order and every position is counted in it.
    void walksEqualNamesInTheOrderOfTheNameIndex()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, QStringLiteral(
            "CREATE INDEX ClientName ON Client (LastName, FirstName);"
            "INSERT INTO Client (LastName, FirstName) VALUES ('Lee', 'Ann');"
            "INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Zoe');"
            "INSERT INTO Client (LastName, FirstName) VALUES ('Adams', NULL);"
            "INSERT INTO Client (LastName, FirstName) VALUES ('Adams', 'Bob');"
            "INSERT INTO Client (LastName, FirstName) VALUES ('adams', 'bob');"
            "INSERT INTO Client (LastName, FirstName) VALUES ('Brown', 'Cy');"
            "INSERT INTO Client (LastName, FirstName) VALUES (NULL, 'Al');"));
        const QList<qint64> order = {7, 3, 4, 5, 2, 6, 1};
        auto records = Keyset::open(*db, "Client", "ClientID", {"", {}, {"LastName"}});
        QCOMPARE(records->recordCount(), 7);

        QList<qint64> forward;
        for (records->moveFirst(); !records->eof(); records->moveNext()) {
            forward << records->current().value(QStringLiteral("ClientID")).toLongLong();
            QCOMPARE(records->absolutePosition(), forward.size());
        }
        QCOMPARE(forward, order);
        QList<qint64> backward;
        for (records->moveLast(); !records->bof(); records->movePrevious())
            backward.prepend(records->current().value(QStringLiteral("ClientID")).toLongLong());
        QCOMPARE(backward, order);
        for (int i = 0; i < order.size(); ++i) {
            QVERIFY(records->find(order[i]));
            QCOMPARE(records->absolutePosition(), i + 1);
        }
    }

    // A record stored with values that order it elsewhere keeps its place while it is current:
    // its position stays, and the moves go on from where it stood; then, or once the records are
    // read again, it stands at its new place.
    void storedRecordKeepsItsPlaceWhileCurrent()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"", {}, {"LastName"}});
        records->moveLast();
        records->current().field(QStringLiteral("LastName")).setValue(QStringLiteral("Abbot"));
        records->update();
        QCOMPARE(records->absolutePosition(), 3);
        QCOMPARE(records->recordCount(), 3);

        records->movePrevious();
        QCOMPARE(lastName(*records), QStringLiteral("Brown"));
        QCOMPARE(records->absolutePosition(), 3);
        records->moveFirst();
        QCOMPARE(lastName(*records), QStringLiteral("Abbot"));
        QCOMPARE(records->recordCount(), 3);

        // Read again, the records start from the first the file orders, the kept one among them.
        records->moveLast();
        records->current().field(QStringLiteral("LastName")).setValue(QStringLiteral("Aaron"));
        records->update();
        QCOMPARE(records->absolutePosition(), 3);
        records->requery();
        QCOMPARE(lastName(*records), QStringLiteral("Aaron"));
        QCOMPARE(records->absolutePosition(), 1);
        records->moveNext();
        QCOMPARE(lastName(*records), QStringLiteral("Abbot"));
        QCOMPARE(records->absolutePosition(), 2);
    }

    // The count and the position follow records added and deleted elsewhere as soon as the file
    // shows them.
    void countsFollowTheFile()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"", {}, {"LastName"}});
        records->moveNext();
        QCOMPARE(records->absolutePosition(), 2);
        db->execute("INSERT INTO Client (LastName) VALUES ('Abbot')");
        QCOMPARE(records->absolutePosition(), 3);
        QCOMPARE(records->recordCount(), 4);
        db->execute("DELETE FROM Client WHERE LastName = 'Lee'");
        QCOMPARE(records->recordCount(), 3);
        records->moveNext();
        QVERIFY(records->eof());
    }

    // A new record stands after the last; stored, it takes its place there with its key; dropped,
    // the record before it is current again, and a move starts from that one.
    void newRecordTakesItsKeyAtTheEnd()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"", {}, {"LastName"}});
        records->moveNext();

        records->addNew();
        QVERIFY(records->adding());
        QCOMPARE(records->recordCount(), 4);
        QCOMPARE(records->absolutePosition(), 4);
        records->cancelUpdate();
        QCOMPARE(lastName(*records), QStringLiteral("Brown"));

        records->addNew();
        records->moveNext();
        QCOMPARE(lastName(*records), QStringLiteral("Lee"));
        QCOMPARE(firstColumn(*db, "SELECT Count(*) FROM Client"), QStringList{"3"});

        records->addNew();
        records->current().field(QStringLiteral("LastName")).setValue(QStringLiteral("Zeno"));
        records->update();
        QVERIFY(!records->adding());
        QCOMPARE(records->absolutePosition(), 4);
        QCOMPARE(records->current().value(QStringLiteral("ClientID")).toLongLong(), 4);
        QVERIFY(records->contains(4));
        QCOMPARE(firstColumn(*db, "SELECT LastName FROM Client WHERE ClientID = 4"), QStringList{"Zeno"});
    }

    // The current record writes back by its key; a requery reads the keys again.
    void editsWriteBackAndRequeryReadsTheKeysAgain()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"LastName <> ?", {"Lee"}, {"LastName"}});
        QCOMPARE(records->recordCount(), 2);
        records->current().field(QStringLiteral("FirstName")).setValue(QStringLiteral("Robert"));
        records->update();
        QCOMPARE(firstColumn(*db, "SELECT FirstName FROM Client WHERE ClientID = 2"), QStringList{"Robert"});

        db->execute("INSERT INTO Client (LastName) VALUES ('Abbot')");
        records->moveLast();
        records->requery();
        QCOMPARE(records->recordCount(), 3);
        QCOMPARE(lastName(*records), QStringLiteral("Abbot"));
    }

    // A record another window deleted since the keys were read is passed over.
    void recordDeletedElsewhereIsPassedOver()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"", {}, {"LastName"}});
        db->execute("DELETE FROM Client WHERE ClientID = 3");
        records->moveNext();
        QCOMPARE(lastName(*records), QStringLiteral("Lee"));
        QCOMPARE(records->recordCount(), 2);
        QCOMPARE(records->absolutePosition(), 2);
    }

    // A refresh takes in records added and deleted elsewhere, standing on the same record with
    // its pending edit, or on the new record being added; the current record keeps its place
    // when it no longer meets the query. No move is announced.
    void refreshTakesInRecordsChangedElsewhere()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::open(*db, "Client", "ClientID", {"LastName <> 'Zed'", {}, {"LastName"}});
        int moves = 0;
        records->setMoveCompleteHandler([&] { ++moves; });
        records->moveNext();
        records->current().field(QStringLiteral("FirstName")).setValue(QStringLiteral("Cyrus"));

        db->execute("INSERT INTO Client (LastName) VALUES ('Abbot')");
        db->execute("DELETE FROM Client WHERE LastName = 'Lee'");
        records->refresh();
        QCOMPARE(records->recordCount(), 3);
        QCOMPARE(records->absolutePosition(), 3);
        QCOMPARE(records->current().value(QStringLiteral("FirstName")).toString(), QStringLiteral("Cyrus"));
        QCOMPARE(moves, 1);

        records->addNew();
        db->execute("UPDATE Client SET LastName = 'Zed' WHERE LastName = 'Brown'");
        records->refresh();
        QVERIFY(records->adding());
        QCOMPARE(records->recordCount(), 4);
        records->cancelUpdate();
        QCOMPARE(records->absolutePosition(), 3);
        QCOMPARE(lastName(*records), QStringLiteral("Zed"));
        records->moveFirst();
        QCOMPARE(lastName(*records), QStringLiteral("Abbot"));
    }

    // SQL from outside the program gives the keys of its ClientID column in its order; what the
    // guard refuses, and a query without the key, throw and change nothing.
    void outsideSqlGivesTheKeysOfItsKeyColumn()
    {
        TestEnvironment env;
        auto db = makeEngineDatabase(env, ThreeClients);
        auto records = Keyset::openOutside(*db, "Client", "ClientID",
                                           OutsideSql("SELECT * FROM Client WHERE LastName <> 'Adams' ORDER BY FirstName DESC"));
        QCOMPARE(records->recordCount(), 2);
        QCOMPARE(lastName(*records), QStringLiteral("Brown"));
        records->current().field(QStringLiteral("FirstName")).setValue(QStringLiteral("Cyrus"));
        records->update();
        records->requery();
        QCOMPARE(lastName(*records), QStringLiteral("Brown"));

        QVERIFY_THROWS_EXCEPTION(TovaroError, Keyset::openOutside(*db, "Client", "ClientID", OutsideSql("DELETE FROM Client")));
        try {
            Keyset::openOutside(*db, "Client", "ClientID", OutsideSql("SELECT LastName FROM Client"));
            QFAIL("opened without keys");
        } catch (const TovaroError& e) {
            QCOMPARE(e.description(), QStringLiteral("The query has no ClientID column, so its records cannot be shown here."));
        }
        QCOMPARE(firstColumn(*db, "SELECT Count(*) FROM Client"), QStringList{"3"});
    }
};

QTEST_GUILESS_MAIN(TestKeyset)
#include "tst_keyset.moc"
