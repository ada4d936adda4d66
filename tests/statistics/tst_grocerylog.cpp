#include "CancelledReads.h"
#include "PdfText.h"
#include "ReportPreview.h"
#include "StatisticsFixture.h"
#include "UnreadSaid.h"
#include "rptGroceryLog.h"

#include <QTest>

using namespace report;

namespace {

LaidOutReport run(GroceryLogReport& report, const QString& start = StatisticsFixture::start,
                  const QString& end = StatisticsFixture::end)
{
    report.setStartDate(start);
    report.setEndDate(end);
    report.ExecuteReport();
    return report.LayOut();
}

// The texts of the controls on the report's last page, joined by "|": the summary.
QString summary(const LaidOutReport& laidOut)
{
    QStringList texts;
    for (const char* name : {"lblTotalClients", "lblTotalClients2", "lblTotalAdults", "lblTotalAdults60",
                             "lblTotalChildren", "lblTotalNoBirthDate"})
        texts << laidOut.pages.back().textsOf(QLatin1String(name)).join(QLatin1Char(','));
    return texts.join(QLatin1Char('|'));
}

// "Grand Totals:" and the sums under the four number columns, as printed.
QStringList grandTotals(const LaidOutReport& laidOut)
{
    QStringList texts;
    for (const char* name : {"Label9", "Function8", "Function7", "Function6", "Function3"})
        texts << laidOut.pages.back().textsOf(QLatin1String(name)).join(QLatin1Char(','));
    return texts;
}

QStringList all(const LaidOutReport& laidOut, const char* control)
{
    QStringList texts;
    for (const Page& page : laidOut.pages)
        texts << page.textsOf(QLatin1String(control));
    return texts;
}

} // namespace

class TestGroceryLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A line for each visit with bags, by day from the first to the last day (a visit at 15:00
    // on the last day among them) and by name within the day: the bags in the column of the
    // client's age on the last day and in the total, with the day's and the dates' sums; a
    // visit without a client has a blank for a name and no age. The summary counts visits by
    // bracket and the clients with a visit.
    void visitsByDayAndBracket()
    {
        StatisticsFixture f;
        const qint64 adult = f.client({{"LastName", "Adams"}, {"FirstName", "Al"}, {"BirthDate", "1971-03-31"}});
        const qint64 senior = f.client({{"LastName", "Sims"}, {"FirstName", "Sue"}, {"MiddleInitial", "B"},
                                        {"BirthDate", "1951-03-31"}});
        const qint64 child = f.client({{"FirstName", "Cy"}, {"BirthDate", "1993-04-01"}});
        const qint64 unborn = f.client({{"LastName", "Ng"}, {"BirthDate", "2011-06-01"}});
        const qint64 undated = f.client({{"LastName", "Ode"}});
        f.visit(adult, "2011-03-01", 2);
        f.visit(adult, "2011-03-31", 3);
        f.visit(senior, "2011-03-15", 4);
        f.visit(child, "2011-03-15", 1);
        f.visit(unborn, "2011-03-15", 6);
        f.visit(undated, "2011-03-15", 2);
        f.visit(0, "2011-03-15", 5);
        f.visit(adult, "2011-03-15", 0);
        f.visit(adult, "2011-03-15", QVariant());
        f.visit(adult, "2011-02-28", 7);
        f.visit(adult, "2011-04-01", 7);
        f.visit(senior, "2011-03-31 15:00:00", 1);
        f.visit(adult, "2011-04-01 00:00:00", 7);

        rptGroceryLog report;
        const LaidOutReport laidOut = run(report);
        QCOMPARE(all(laidOut, "Text1"), (QStringList{"01 Mar 11", "15 Mar 11", "31 Mar 11"}));
        QCOMPARE(all(laidOut, "Text2"),
                 (QStringList{"Adams, Al ", " ", "Cy ", "Ng,  ", "Ode,  ", "Sims, Sue B", "Adams, Al ", "Sims, Sue B"}));
        QCOMPARE(all(laidOut, "Text4"), (QStringList{"2", "0", "0", "0", "0", "0", "3", "0"}));
        QCOMPARE(all(laidOut, "Text5"), (QStringList{"0", "0", "0", "0", "0", "4", "0", "1"}));
        QCOMPARE(all(laidOut, "Text7"), (QStringList{"0", "0", "1", "6", "0", "0", "0", "0"}));
        QCOMPARE(all(laidOut, "Text6"), (QStringList{"2", "5", "1", "6", "2", "4", "3", "1"}));
        QCOMPARE(all(laidOut, "Text3"), (QStringList{"01 Mar 11", "15 Mar 11", "31 Mar 11"}));
        QCOMPARE(all(laidOut, "Function2"), (QStringList{"2", "18", "4"}));
        QCOMPARE(all(laidOut, "Function5"), (QStringList{"2", "0", "3"}));
        QCOMPARE(all(laidOut, "Function8"), QStringList{"5"});
        QCOMPARE(all(laidOut, "Function7"), QStringList{"5"});
        QCOMPARE(all(laidOut, "Function6"), QStringList{"7"});
        QCOMPARE(all(laidOut, "Function3"), QStringList{"24"});
        QCOMPARE(summary(laidOut), QStringLiteral("8|(6 individual clients)|2|2|2|2"));
        QCOMPARE(all(laidOut, "lblTotalNoBirthDateCaption"), QStringList{"No birth date on file:"});
        QCOMPARE(all(laidOut, "lblDates").value(0), QStringLiteral("For Dates: 01-Mar-11 To 31-Mar-11"));
    }

    // Bags as older files hold them count as the activity reports count them: a real to the
    // nearest whole number, halves to the even one. A date with a "T" and a fraction of a second
    // is its day, and a client's key stored as a real names that client.
    void bagsAsOlderFilesHoldThem()
    {
        StatisticsFixture f;
        const qint64 adult = f.client({{"LastName", "Adams"}, {"FirstName", "Al"}, {"BirthDate", "1971-03-31"}});
        f.visit(adult, "2011-03-15T10:00:00.000", 3);
        f.visit(adult, "2011-03-15", 2.5);
        f.visit(adult, "2011-03-17", 1);
        f.visitOfRealKey(double(adult) + 0.25, "2011-03-17", 4);
        rptGroceryLog report;
        const LaidOutReport laidOut = run(report);
        QCOMPARE(all(laidOut, "Text1"), (QStringList{"15 Mar 11", "17 Mar 11"}));
        QCOMPARE(all(laidOut, "Text2"), (QStringList{"Adams, Al ", "Adams, Al ", "Adams, Al ", "Adams, Al "}));
        QCOMPARE(all(laidOut, "Text6"), (QStringList{"2", "3", "1", "4"}));
        QCOMPARE(all(laidOut, "Function3"), QStringList{"10"});
        QCOMPARE(summary(laidOut), QStringLiteral("4|(1 individual clients)|4|0|0|"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A visit with a value that cannot be read is left out of both logs: no day, line, total or
    // count takes it, the log runs (it stopped with "Type mismatch" on bags), and it is named in
    // the bar above the pages, on a line at the end and once in error.log. An empty text is no
    // value: bags of "" are no visit, and nothing is named.
    void visitsThatCannotBeRead_data()
    {
        QTest::addColumn<bool>("withFamilies");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("odd");
        QTest::addColumn<QString>("named"); // "%1" the visit's key
        for (const bool withFamilies : {false, true}) {
            const auto row = [&](const char* name, const char* column, const QVariant& odd, const char* named) {
                QTest::addRow("%s, %s", withFamilies ? "with families" : "visits", name)
                    << withFamilies << column << odd << named;
            };
            row("bags that are no number", "NumberOfBags", "two", "FoodService %1 NumberOfBags \"two\"");
            row("bags of an empty text", "NumberOfBags", "", "");
            row("a day the month lacks", "FoodServiceDate", "2011-03-32", "FoodService %1 FoodServiceDate \"2011-03-32\"");
            row("an hour the day lacks", "FoodServiceDate", "2011-03-16T25:00", "FoodService %1 FoodServiceDate \"2011-03-16T25:00\"");
            row("a date without the form of one", "FoodServiceDate", "11-03-16", "FoodService %1 FoodServiceDate \"11-03-16\"");
            row("a client's key of text", "ClientID", "0x15", "FoodService %1 ClientID \"0x15\"");
        }
    }
    void visitsThatCannotBeRead()
    {
        QFETCH(bool, withFamilies);
        QFETCH(QString, column);
        QFETCH(QVariant, odd);
        QFETCH(QString, named);
        StatisticsFixture f;
        const qint64 adult = f.client({{"LastName", "Adams"}, {"FirstName", "Al"}, {"BirthDate", "1971-03-31"}});
        f.visit(adult, "2011-03-15", 3);
        f.visit(adult, "2011-03-15", 2.5);
        const qint64 odd_ = f.visit(adult, "2011-03-16", 6);
        f.db.setStored(QStringLiteral("FoodService"), QStringLiteral("FoodServiceID"), odd_, column, odd);
        std::unique_ptr<GroceryLogReport> report;
        if (withFamilies)
            report = std::make_unique<rptGroceryLog2>();
        else
            report = std::make_unique<rptGroceryLog>();
        const LaidOutReport laidOut = run(*report);
        QCOMPARE(all(laidOut, "Text1"), QStringList{"15 Mar 11"});
        QCOMPARE(all(laidOut, "Function3"), QStringList{"5"});
        QCOMPARE(laidOut.pages.back().textsOf("lblTotalClients2"), QStringList{"(1 individual clients)"});
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(UnreadSaid::of(report, f.env).summary(), UnreadSaid::ofOneRow(named, odd_));
    }

    // The people of a household: the client and each family member once a day, however many
    // visits that day, with equal bags or not; the bags of every visit. Lines of clients with
    // the same name on a day are one.
    void familyBreakdown()
    {
        StatisticsFixture f;
        const qint64 hill = f.client({{"LastName", "Hill"}, {"FirstName", "Hal"}, {"BirthDate", "1971-01-01"}});
        f.member(hill, {{"BirthDate", "2005-01-01"}});
        f.member(hill, {{"BirthDate", "1945-01-01"}});
        f.visit(hill, "2011-03-02", 2);
        f.visit(hill, "2011-03-09", 3);
        const qint64 king = f.client({{"LastName", "King"}, {"FirstName", "Kim"}, {"BirthDate", "1980-01-01"}});
        f.member(king, {{"BirthDate", "1950-01-01"}});
        f.visit(king, "2011-03-02", 2);
        f.visit(king, "2011-03-02", 2);
        f.visit(king, "2011-03-09", 1);
        f.visit(king, "2011-03-09", 2);
        f.visit(f.client({{"LastName", "Lee"}, {"FirstName", "Ann"}, {"BirthDate", "1980-01-01"}}), "2011-03-16", 1);
        f.visit(f.client({{"LastName", "LEE"}, {"FirstName", "Ann"}, {"BirthDate", "1981-01-01"}}), "2011-03-16", 1);
        f.visit(f.client({{"LastName", "Zed"}}), "2011-03-16", 0);

        rptGroceryLog2 report;
        const LaidOutReport laidOut = run(report);
        QCOMPARE(all(laidOut, "Text1"), (QStringList{"02 Mar 11", "09 Mar 11", "16 Mar 11"}));
        const QStringList names = all(laidOut, "Text2");
        QCOMPARE(names.mid(0, 4), (QStringList{"Hill, Hal ", "King, Kim ", "Hill, Hal ", "King, Kim "}));
        QCOMPARE(names.size(), 5);
        QCOMPARE(names[4].toLower(), QStringLiteral("lee, ann "));
        QCOMPARE(all(laidOut, "Text4"), (QStringList{"1", "1", "1", "1", "2"}));
        QCOMPARE(all(laidOut, "Text5"), (QStringList{"1", "1", "1", "1", "0"}));
        QCOMPARE(all(laidOut, "Text7"), (QStringList{"1", "0", "1", "0", "0"}));
        QCOMPARE(all(laidOut, "Text6"), (QStringList{"2", "4", "3", "3", "2"}));
        QCOMPARE(all(laidOut, "Function2"), (QStringList{"6", "6", "2"}));
        QCOMPARE(all(laidOut, "Function3"), QStringList{"14"});
        QCOMPARE(summary(laidOut), QStringLiteral("12|(4 individual clients)|6|4|2|"));

        // The plain log over the same visits has the same bags, day by day.
        rptGroceryLog plain;
        const LaidOutReport plainOut = run(plain);
        QCOMPARE(all(plainOut, "Function2"), all(laidOut, "Function2"));
        QCOMPARE(all(plainOut, "Function3"), all(laidOut, "Function3"));
        QCOMPARE(all(laidOut, "Label11"), QStringList{"Total number of individuals served during this period:"});
    }

    // The lines of a day follow the names, letter case aside also beyond A-Z, as the file's
    // text compares; clients whose names differ only in case share a line under the name of
    // the first on file.
    void familyBreakdownInNameOrder()
    {
        StatisticsFixture f;
        const QList<std::pair<const char*, const char*>> clients = {
            {"Zed", "1980-01-01"}, {"\u00e9mile", "1980-01-01"}, {"Abe", "1940-01-01"},
            {"\u00c9mile", "2005-01-01"}, {"Eve", nullptr},
        };
        for (const auto& [lastName, birthDate] : clients)
            f.visit(f.client({{"LastName", QString::fromUtf8(lastName)}, {"BirthDate", birthDate ? QVariant(birthDate) : QVariant()}}),
                    "2011-03-02", 1);
        rptGroceryLog2 report;
        const LaidOutReport laidOut = run(report);
        QCOMPARE(all(laidOut, "Text2"), (QStringList{"Abe,  ", "Eve,  ", "Zed,  ", QString::fromUtf8("\u00e9mile,  ")}));
        QCOMPARE(all(laidOut, "Text4"), (QStringList{"0", "0", "1", "1"}));
        QCOMPARE(all(laidOut, "Text5"), (QStringList{"1", "0", "0", "0"}));
        QCOMPARE(all(laidOut, "Text7"), (QStringList{"0", "0", "0", "1"}));
        QCOMPARE(all(laidOut, "Text6"), (QStringList{"1", "1", "1", "2"}));
        QCOMPARE(summary(laidOut), QStringLiteral("5|(5 individual clients)|2|1|1|1"));
    }

    // A client without a birth date, or a visit without a client, counts in the no-birth-date
    // line of the family breakdown too.
    void familyBreakdownWithoutAges()
    {
        StatisticsFixture f;
        const qint64 undated = f.client({{"LastName", "Ode"}});
        f.member(undated, {{"BirthDate", "2001-01-01"}});
        f.visit(undated, "2011-03-02", 1);
        f.visit(0, "2011-03-02", 4);
        rptGroceryLog2 report;
        const LaidOutReport laidOut = run(report);
        QCOMPARE(all(laidOut, "Text2"), (QStringList{" ", "Ode,  "}));
        QCOMPARE(all(laidOut, "Text7"), (QStringList{"0", "1"}));
        QCOMPARE(summary(laidOut), QStringLiteral("3|(2 individual clients)|0|0|1|2"));
    }

    // Nothing in the dates: no day, zeros in the summary, the no-birth-date line hidden, in both
    // reports; a report run again shows the new dates only.
    void nothingInTheDates()
    {
        StatisticsFixture f;
        f.visit(f.client(), "2011-03-02", 1);
        rptGroceryLog visits;
        run(visits);
        LaidOutReport laidOut = run(visits, QStringLiteral("4/1/2011"), QStringLiteral("4/30/2011"));
        QCOMPARE(all(laidOut, "Text1"), QStringList());
        QCOMPARE(summary(laidOut), QStringLiteral("0|(0 individual clients)|0|0|0|"));
        QCOMPARE(all(laidOut, "lblTotalNoBirthDateCaption"), QStringList());
        const QStringList zeros{"Grand Totals:", "0", "0", "0", "0"};
        QCOMPARE(grandTotals(laidOut), zeros);
        rptGroceryLog2 family;
        laidOut = run(family, QStringLiteral("4/1/2011"), QStringLiteral("4/30/2011"));
        QCOMPARE(summary(laidOut), QStringLiteral("0|(0 individual clients)|0|0|0|"));
        QCOMPARE(grandTotals(laidOut), zeros);
        QCOMPARE(f.prompter.messages.size(), 0);
    }

    // The lines are read a few days at a time as the pages are laid out: each day comes whole,
    // a client who came in two batches of days counts once among the clients, and the summary,
    // counted as each day is first read, stays the same when the pages are laid out again.
    void summaryAcrossTheBatchesOfDays()
    {
        StatisticsFixture f;
        const qint64 adams = f.client({{"LastName", "Adams"}, {"BirthDate", "1971-01-01"}});
        const qint64 cole = f.client({{"LastName", "Cole"}, {"BirthDate", "2001-01-01"}});
        const qint64 hill = f.client({{"LastName", "Hill"}, {"BirthDate", "1971-01-01"}});
        f.member(hill, {{"BirthDate", "1945-01-01"}});
        for (const auto& [client, day] : QList<std::pair<qint64, int>>{
                 {adams, 1}, {0, 2}, {cole, 3}, {hill, 4}, {hill, 5}, {cole, 6}, {cole, 7}, {0, 8}, {adams, 9}})
            f.visit(client, QStringLiteral("2011-03-%1").arg(day, 2, 10, QLatin1Char('0')), 1);
        const QStringList days{"01 Mar 11", "02 Mar 11", "03 Mar 11", "04 Mar 11", "05 Mar 11",
                               "06 Mar 11", "07 Mar 11", "08 Mar 11", "09 Mar 11"};

        rptGroceryLog visits;
        LaidOutReport laidOut = run(visits);
        QCOMPARE(all(laidOut, "Text1"), days);
        QCOMPARE(all(laidOut, "Text2"), (QStringList{"Adams,  ", " ", "Cole,  ", "Hill,  ", "Hill,  ", "Cole,  ", "Cole,  ",
                                                     " ", "Adams,  "}));
        QCOMPARE(summary(laidOut), QStringLiteral("9|(4 individual clients)|4|0|3|2"));
        QCOMPARE(summary(visits.LayOut()), QStringLiteral("9|(4 individual clients)|4|0|3|2"));

        rptGroceryLog2 family;
        laidOut = run(family);
        QCOMPARE(all(laidOut, "Text1"), days);
        QCOMPARE(all(laidOut, "Text5"), (QStringList{"0", "0", "0", "1", "1", "0", "0", "0", "0"}));
        QCOMPARE(summary(laidOut), QStringLiteral("11|(4 individual clients)|4|2|3|2"));
        QCOMPARE(summary(family.LayOut()), QStringLiteral("11|(4 individual clients)|4|2|3|2"));
        QCOMPARE(f.prompter.messages.size(), 0);
    }

    // The days of the dates are read aside: a read that goes on shows a bar with Cancel over
    // windows that go on painting; Cancel stops it, and the report ends with nothing bound,
    // nothing reported and no preview.
    void aLongReadIsCancelled()
    {
        StatisticsFixture f;
        // Visits without bags, more than are read in a moment.
        f.db.connection().executeScript(
            "DROP TABLE FoodService; CREATE VIEW FoodService AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
            "FROM n WHERE i < 20000000) SELECT i AS FoodServiceID, 1 AS ClientID, '2011-03-01' AS FoodServiceDate, "
            "i - i AS NumberOfBags FROM n");
        CancelledReads cancel;
        rptGroceryLog2 report;
        report.setStartDate(StatisticsFixture::start);
        report.setEndDate(StatisticsFixture::end);
        report.ExecuteReport();
        QVERIFY(endedByCancel(report, cancel, f.prompter));
    }

    // A batch of days that cannot be read as the pages are laid out (the visits gone from the
    // file) ends the report there: the pages of the days read before stay, and the failure is
    // reported once.
    void aReadThatFailsEndsTheReportThere()
    {
        StatisticsFixture f;
        for (int i = 0; i < 150; ++i) // more than two pages
            f.visit(f.client({{"LastName", QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))}}), "2011-03-01", 1);
        for (int day = 2; day <= 9; ++day)
            f.visit(f.client(), QStringLiteral("2011-03-0%1").arg(day), 1);
        rptGroceryLog report;
        report.setStartDate(StatisticsFixture::start);
        report.setEndDate(StatisticsFixture::end);
        report.ExecuteReport();
        QVERIFY(report.DataSource());
        QCOMPARE(report.Preview().pageCount(), 1);
        f.db.connection().executeScript("DROP TABLE FoodService");
        QTRY_VERIFY(report.Preview().layoutComplete());
        QVERIFY(report.Preview().pageCount() >= 2);
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.env.errorLog().contains(QStringLiteral("In module: rptGroceryLog.Preview")));
    }

    // Saved from the preview as a PDF, the report reads back as it was laid out.
    void savedAsPdf()
    {
        StatisticsFixture f;
        f.visit(f.client({{"LastName", "Adams"}, {"FirstName", "Al"}, {"BirthDate", "1971-03-31"}}), "2011-03-01", 2);
        rptGroceryLog2 report;
        run(report);
        const QString path = f.env.path(QStringLiteral("log"));
        f.prompter.fileNames << path;
        QVERIFY(report.Preview().saveAsPdf());
        const QString text = pdfText(path + QStringLiteral(".pdf"));
        QVERIFY(!text.isEmpty());
        for (const char* expected : {"Eastside Pantry", "Grocery Log", "(with Family Breakdown)",
                                     "For Dates: 01-Mar-11 To 31-Mar-11", "01 Mar 11", "Adams, Al", "Totals for",
                                     "Grand Totals:", "(1 individual clients)", "Page 1 of 1"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
};

QTEST_MAIN(TestGroceryLog)
#include "tst_grocerylog.moc"
