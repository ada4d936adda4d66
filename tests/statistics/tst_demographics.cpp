#include "RunsEachWay.h"
#include "StatisticsFixture.h"
#include "rptDemographics.h"

#include <QTest>

using namespace report;

namespace {

const QString age = QStringLiteral("Age Breakdown");
const QString gender = QStringLiteral("Gender Breakdown");
const QString ethnic = QStringLiteral("Ethnic Breakdown");

QStringList lines(const LaidOutReport& laidOut, const QString& heading)
{
    return linesUnder(laidOut, QStringLiteral("Text3"), heading);
}

} // namespace

class TestDemographics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { RunsEachWay::addRows(); }
    void init() { RunsEachWay::takeRuns(); }
    void cleanup() { RunsEachWay::leaveRuns(); }

    // Completed years on the last day of the dates; under one year is the first bracket, no
    // birth date or one after that day is "Unknown".
    void ageBrackets_data()
    {
        QTest::addColumn<QVariant>("birthDate");
        QTest::addColumn<QString>("bracket");
        QTest::addColumn<QString>("lastDay");
        const QDate end = StatisticsFixture::endDate;
        auto row = [&](const char* name, const QVariant& birthDate, const char* bracket,
                       const QString& lastDay = StatisticsFixture::end) {
            QTest::newRow(name) << birthDate << QString::fromLatin1(bracket) << lastDay;
        };
        auto aged = [&](int years) { return QVariant(end.addYears(-years).toString(Qt::ISODate)); };
        row("born on the last day: 0", aged(0), "Birth - 4 Years");
        row("4", aged(4), "Birth - 4 Years");
        row("5", aged(5), "5 - 12 Years");
        row("12", aged(12), "5 - 12 Years");
        row("13", aged(13), "13 - 17 Years");
        row("17", aged(17), "13 - 17 Years");
        row("18", aged(18), "18 - 24 Years");
        row("18 tomorrow: 17", QVariant(end.addYears(-18).addDays(1).toString(Qt::ISODate)), "13 - 17 Years");
        row("24", aged(24), "18 - 24 Years");
        row("25", aged(25), "25 - 44 Years");
        row("44", aged(44), "25 - 44 Years");
        row("45", aged(45), "45 - 64 Years");
        row("64", aged(64), "45 - 64 Years");
        row("65", aged(65), "65+ Years");
        row("born after the last day", QVariant(end.addDays(1).toString(Qt::ISODate)), "Unknown");
        row("no birth date", QVariant(), "Unknown");
        row("born with a time of day", QVariant("1993-03-31 08:30:00"), "18 - 24 Years");
        row("born on 29 February: 18 on 1 March", QVariant("1992-02-29"), "18 - 24 Years", QStringLiteral("3/1/2010"));
        row("born on 29 February: 17 on 28 February", QVariant("1992-02-29"), "13 - 17 Years", QStringLiteral("2/28/2010"));
    }
    void ageBrackets()
    {
        QFETCH(QVariant, birthDate);
        QFETCH(QString, bracket);
        QFETCH(QString, lastDay);
        StatisticsFixture f;
        f.client({{"BirthDate", birthDate}});
        rptDemographics report;
        QCOMPARE(lines(runBreakdown(report, 0, StatisticsFixture::start, lastDay), age),
                 QStringList{bracket + QStringLiteral(" 1")});
    }

    // The brackets print in their order, each only when somebody is in it.
    void agesInBracketOrder()
    {
        StatisticsFixture f;
        for (const char* birthDate : {"1930-01-01", "2009-05-05", "1990-03-31", "2009-01-01", "1930-06-01"})
            f.client({{"BirthDate", birthDate}});
        rptDemographics report;
        QCOMPARE(lines(runBreakdown(report, 0), age), (QStringList{"Birth - 4 Years 2", "18 - 24 Years 1", "65+ Years 2"}));
    }

    // "M" and "F" in either case; any other code, an empty one or none is "Unknown".
    void genderCodes()
    {
        StatisticsFixture f;
        for (const QVariant& code : {QVariant("M"), QVariant("f"), QVariant("m"), QVariant("F"), QVariant("F"),
                                     QVariant("X"), QVariant(""), QVariant()})
            f.client({{"Gender", code}});
        rptDemographics report;
        const LaidOutReport laidOut = runBreakdown(report, 0);
        QCOMPARE(lines(laidOut, gender), (QStringList{"Female 3", "Male 2", "Unknown 3"}));
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"8"});
    }

    // A line per description, alphabetically, equal descriptions as one; "Not Specified" for
    // no origin, an origin not in the list and one without a description.
    void ethnicOriginsAndTheRemainder()
    {
        StatisticsFixture f;
        const qint64 white = f.origin("White");
        const qint64 asian = f.origin("Asian");
        const qint64 alsoAsian = f.origin("ASIAN");
        const qint64 undescribed = f.origin(QVariant());
        for (const QVariant& id : {QVariant(white), QVariant(asian), QVariant(alsoAsian), QVariant(asian),
                                   QVariant(undescribed), QVariant(77), QVariant()})
            f.client({{"EthnicOriginID", id}});
        rptDemographics report;
        QCOMPARE(lines(runBreakdown(report, 0), ethnic), (QStringList{"Asian 3", "White 1", "Not Specified 3"}));
    }

    void nobodyWithAnOrigin()
    {
        StatisticsFixture f;
        f.client();
        f.client();
        rptDemographics report;
        QCOMPARE(lines(runBreakdown(report, 0), ethnic), QStringList{"Not Specified 2"});
    }

    // Nobody to count: the total is 0, the ethnic heading has no line and the other two
    // breakdowns are not printed.
    void emptyDatabase()
    {
        StatisticsFixture f;
        rptDemographics report;
        const LaidOutReport laidOut = runBreakdown(report, 0);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"0"});
        QCOMPARE(breakdownLines(laidOut, "Text3"), (QList<std::pair<QString, QStringList>>{{ethnic, {}}}));
        QCOMPARE(f.prompter.messages.size(), 0);
    }

    // Food service or a payment from the first to the last day, both whole days, counts a
    // client once, however many there are; a day outside the dates counts nobody.
    void servedHouseholdsCountedOnce()
    {
        StatisticsFixture f;
        const qint64 first = f.client({{"Gender", "F"}});
        f.visit(first, "2011-03-01");
        f.visit(first, "2011-03-15");
        f.payment(first, "2011-03-20");
        f.payment(f.client({{"Gender", "M"}}), "2011-03-31 15:00:00");
        f.visit(f.client({{"Gender", "M"}}), "2011-03-31 15:00:00", 0); // a visit without bags still serves
        const qint64 outside = f.client({{"Gender", "F"}});
        f.visit(outside, "2011-02-28 23:59:59");
        f.payment(outside, "2011-04-01");
        f.client({{"Gender", "F"}});
        rptDemographics report;
        const LaidOutReport laidOut = runBreakdown(report, 1);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"3"});
        QCOMPARE(lines(laidOut, gender), (QStringList{"Female 1", "Male 2"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblDates"), QStringList{"For Dates: 01-Mar-11  To  31-Mar-11"});
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServedHeader"), (QStringList{"Clients Served", "Clients Served",
                                                                                  "Clients Served"}));
    }

    // With family members every person counts once with his or her own gender, age and origin:
    // on file also a member whose client is gone; served, the members of a served household,
    // however often it was served.
    void individuals()
    {
        StatisticsFixture f;
        const qint64 origin = f.origin("Hispanic");
        const qint64 served = f.client({{"Gender", "F"}, {"EthnicOriginID", origin}, {"BirthDate", "1970-01-01"}});
        f.member(served, {{"Gender", "M"}, {"BirthDate", "2010-06-01"}});
        f.member(served, {{"Gender", "F"}, {"EthnicOriginID", origin}, {"BirthDate", "2000-06-01"}});
        f.visit(served, "2011-03-02");
        f.visit(served, "2011-03-03");
        f.payment(served, "2011-03-04");
        const qint64 notServed = f.client({{"Gender", "M"}});
        f.member(notServed, {{"Gender", "F"}});
        f.orphanMember({{"Gender", "M"}});

        rptDemographics2 everybody;
        LaidOutReport laidOut = runBreakdown(everybody, 0);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"6"});
        QCOMPARE(lines(laidOut, gender), (QStringList{"Female 3", "Male 3"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblDates"), QStringList{"For All Clients On File"});
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServedHeader").value(0), QStringLiteral("Total Individuals"));
        QCOMPARE(laidOut.pages[0].textsOf("Label1"), QStringList{"Total number of individuals reported:"});

        rptDemographics2 servedOnly;
        laidOut = runBreakdown(servedOnly, 1);
        QCOMPARE(laidOut.pages[0].textsOf("Text1"), QStringList{"3"});
        QCOMPARE(lines(laidOut, ethnic), (QStringList{"Hispanic 2", "Not Specified 1"}));
        QCOMPARE(lines(laidOut, age), (QStringList{"Birth - 4 Years 1", "5 - 12 Years 1", "25 - 44 Years 1"}));
        QCOMPARE(laidOut.pages[0].textsOf("lblClientsServedHeader").value(0), QStringLiteral("Individuals Served"));

        rptDemographics clientsOnly;
        QCOMPARE(runBreakdown(clientsOnly, 1).pages[0].textsOf("Text1"), QStringList{"1"});
    }

    // Any code but 0 counts the households served; dates that are no dates are reported and
    // leave nothing bound.
    void reportTypesAndBadDates()
    {
        StatisticsFixture f;
        f.visit(f.client(), "2011-03-10");
        f.client();
        rptDemographics report;
        QCOMPARE(runBreakdown(report, 2).pages[0].textsOf("Text1"), QStringList{"1"});
        runBreakdown(report, 1, QStringLiteral("3/1/2011"), QStringLiteral("31/3/2011"));
        QVERIFY(!report.DataSource());
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.env.errorLog().contains("rptDemographics.ExecuteReport"));
        QVERIFY(f.env.errorLog().contains("The end date \"31/3/2011\" is not a date."));
    }
};

QTEST_MAIN(TestDemographics)
#include "tst_demographics.moc"
