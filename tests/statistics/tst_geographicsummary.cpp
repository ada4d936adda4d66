#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "UnreadSaid.h"
#include "rptGeographicSummary.h"

#include <QTest>

using namespace report;

namespace {

QStringList lines(const LaidOutReport& laidOut, const QString& heading)
{
    return linesUnder(laidOut, QStringLiteral("Text2"), heading);
}

} // namespace

class TestGeographicSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { RunsEachWay::addRows(); }
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    // Every value found, ascending, letter case aside; an empty text is a line of its own,
    // a missing value goes to "Not Specified"; ZIP codes with and without a suffix stay apart.
    void citiesAndZipCodes()
    {
        StatisticsFixture f;
        const QList<QVariantList> places = {
            {"Dover", "19901"}, {"DOVER", "19901-1234"}, {"Milford", "19963"}, {"", "19901"},
            {QVariant(), QVariant()}, {"dover", ""},
        };
        for (const QVariantList& place : places)
            f.client({{"City", place[0]}, {"ZipCode", place[1]}});
        rptGeographicSummary report;
        const LaidOutReport laidOut = runBreakdown(report, 0);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"6"});
        QCOMPARE(lines(laidOut, "Breakdown of Clients By City"),
                 (QStringList{" 1", "Dover 3", "Milford 1", "Not Specified 1"}));
        QCOMPARE(lines(laidOut, "Breakdown of Clients By Zip Code"),
                 (QStringList{" 1", "19901 2", "19901-1234 1", "19963 1", "Not Specified 1"}));
        QCOMPARE(laidOut.pages[0].textsOf("Text3"), (QStringList{"City", "Zip Code"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServedHeader"), (QStringList{"Total Clients", "Total Clients"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblDates"), QStringList{"For All Clients On File"});
    }

    // Family members live where their client lives; one whose client is gone has neither a
    // city nor a ZIP code. Served, the households of the dates count once each, one paid at
    // 15:00 on the last day among them.
    void individuals()
    {
        StatisticsFixture f;
        const qint64 served = f.client({{"City", "Dover"}, {"ZipCode", "19901"}});
        f.member(served);
        f.member(served);
        f.visit(served, "2011-03-31");
        f.visit(served, "2011-03-01");
        f.payment(served, "2011-03-02");
        f.member(f.client({{"City", "Milford"}, {"ZipCode", "19963"}}));
        f.orphanMember();
        f.payment(f.client({{"City", "Lewes"}, {"ZipCode", "19958"}}), "2011-03-31 15:00:00");

        rptGeographicSummary2 everybody;
        LaidOutReport laidOut = runBreakdown(everybody, 0);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"7"});
        QCOMPARE(lines(laidOut, "Breakdown of Individuals By City"),
                 (QStringList{"Dover 3", "Lewes 1", "Milford 2", "Not Specified 1"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServed"), QStringList{"Total number of individuals reported:"});

        rptGeographicSummary2 servedOnly;
        laidOut = runBreakdown(servedOnly, 1);
        QCOMPARE(lines(laidOut, "Breakdown of Individuals By Zip Code"), (QStringList{"19901 3", "19958 1"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServedHeader").value(0), QStringLiteral("Individuals Served"));
        QCOMPARE(laidOut.pages[0].textsOf("lblDates"), QStringList{"For Dates: 01-Mar-11  To  31-Mar-11"});
    }

    // Served in the dates, a household is served by a row of them that can be read: a row whose
    // date or client cannot be read serves nobody, and is named; an empty text is no value.
    void servedByRowsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("odd");
        QTest::addColumn<QString>("named"); // "%1" the row's key
        QTest::newRow("a day the month lacks") << "FoodService" << "FoodServiceDate" << QVariant("2011-03-32")
                                               << "FoodService %1 FoodServiceDate \"2011-03-32\"";
        QTest::newRow("a date without the form of one") << "Payments" << "PaymentDate" << QVariant("11-03-02")
                                                        << "Payments %1 PaymentDate \"11-03-02\"";
        QTest::newRow("a client's key of text") << "Payments" << "ClientID" << QVariant("0x15")
                                                << "Payments %1 ClientID \"0x15\"";
    }
    void servedByRowsThatCannotBeRead()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, odd);
        QFETCH(QString, named);
        StatisticsFixture f;
        f.visit(f.client({{"City", "Dover"}}), "2011-03-01");
        const qint64 milford = f.client({{"City", "Milford"}});
        const bool food = table == QLatin1String("FoodService");
        const qint64 key = food ? f.visit(milford, "2011-03-02") : f.payment(milford, "2011-03-02");
        f.db.setStored(table, food ? QStringLiteral("FoodServiceID") : QStringLiteral("PaymentID"), key, column, odd);
        auto report = std::make_unique<rptGeographicSummary>();
        const LaidOutReport laidOut = runBreakdown(*report, 1);
        QCOMPARE(lines(laidOut, "Breakdown of Clients By City"), QStringList{"Dover 1"});
        QCOMPARE(UnreadSaid::of(report, f.env).summary(), UnreadSaid::ofOneRow(named, key));
    }

    // Nobody served: the total is 0, the city breakdown prints its captions alone and the ZIP
    // code breakdown is not printed.
    void nobodyServed()
    {
        StatisticsFixture f;
        f.visit(f.client({{"City", "Dover"}}), "2011-04-01");
        rptGeographicSummary report;
        const LaidOutReport laidOut = runBreakdown(report, 1);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"0"});
        QCOMPARE(breakdownLines(laidOut, "Text2"),
                 (QList<std::pair<QString, QStringList>>{{"Breakdown of Clients By City", {}}}));
        QCOMPARE(laidOut.pages[0].textsOf("Text3"), QStringList{"City"});
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServedHeader"), QStringList{"Clients Served"});
    }
};

QTEST_MAIN(TestGeographicSummary)
#include "tst_geographicsummary.moc"
