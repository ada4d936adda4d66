/*
 * Runs the client and volunteer list reports on a small people database and compares the text of
 * the laid-out page with what the records should give. Tests build the fixture first, then set a
 * report's records and grouping before executing it, and read the page from the layout made
 * afterwards. Tests shared by several reports go through one struct of callbacks, since the
 * setters are called on different classes. Failing input must leave the report without a data
 * source and its errors logged in order.
 */
#include "PeopleFixture.h"
#include "engine/ReportLayout.h"
#include "rptClientListGrouped.h"
#include "rptVolunteerList.h"
#include "rptVolunteerListGrouped.h"

#include <QTest>
#include <memory>

using namespace report;

namespace {

// A report of either kind of people, through the members the main window sets.
struct AnyList {
    // Owns the report. The callbacks below hold plain pointers to it, so they can be called only
    // while this lives; moving the struct keeps them valid.
    std::unique_ptr<ReportFrame> frame;
    std::function<void(const QString& id, const QString& sql, int reportType)> records;
    // Left empty for rptVolunteerList, which gets no grouping; calling an empty std::function
    // throws, so test it first where that report is possible.
    std::function<void(int)> groupBy;
    std::function<void()> execute;
};

// Picks the class by name and binds its own setters. A name that is neither of the two compared
// gives rptVolunteerListGrouped, so a misspelt one yields a report, not an error.
AnyList make(const QString& name)
{
    AnyList list;
    if (name == "rptClientListGrouped") {
        auto* report = new rptClientListGrouped;
        list.records = [report](const QString& id, const QString& sql, int reportType) {
            report->setClientID(id);
            report->setSQL(sql);
            report->setReportType(reportType);
        };
        list.groupBy = [report](int value) { report->setGroupBy(value); };
        list.execute = [report] { report->ExecuteReport(); };
        list.frame.reset(report);
        return list;
    }
    // Generic, because the setters are called on the concrete class. It refers to the local list,
    // but the lambdas it stores copy only the report pointer and so may outlive this function.
    const auto volunteers = [&list](auto* report) {
        list.records = [report](const QString& id, const QString& sql, int reportType) {
            report->setVolunteerID(id);
            report->setSQL(sql);
            report->setReportType(reportType);
        };
        list.execute = [report] { report->ExecuteReport(); };
        list.frame.reset(report);
    };
    if (name == "rptVolunteerList") {
        volunteers(new rptVolunteerList);
        return list;
    }
    auto* grouped = new rptVolunteerListGrouped;
    volunteers(grouped);
    list.groupBy = [grouped](int value) { grouped->setGroupBy(value); };
    return list;
}

} // namespace

// The volunteer list and the grouped client and volunteer lists, laid out on a fixture.
class TestListReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Groups by city or ZIP code, in order, each with its caption, its people by last name and
    // their number; the total at the end. The records are all, the window's rows or its
    // current record.
    void grouped_data()
    {
        // Each row must stream its values in this column order, and the QFETCH names in grouped()
        // must match these.
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("groupBy");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("names");
        for (const char* report : {"rptClientListGrouped", "rptVolunteerListGrouped"}) {
            const QString table = QString(report).startsWith("rptClient") ? "Client" : "Volunteer";
            // Three people are in Dover and one in Milford, hence 3 and 1. The names run on across
            // the groups: the first three are Dover's, the last is Milford's. Bo has no last name,
            // so sorts first and shows no comma.
            QTest::addRow("%s by city", report)
                << report << 1 << 0 << "" << "" << "Grouped By City" << "City:" << QStringList{"Dover", "Milford"}
                << QStringList{"3", "1"} << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "};
            // 19901 takes Bo and Lee, 19904 Adams and 19963 Ng, so Adams now comes after Lee: last
            // names are in order only within a group.
            QTest::addRow("%s by ZIP code", report)
                << report << 2 << 0 << "" << "" << "Grouped By Zip Code" << "Zip Code:"
                << QStringList{"19901", "19904", "19963"} << QStringList{"2", "1", "1"}
                << QStringList{"Bo Q", "Lee, Ann M", "Adams, Di R", "Ng, Cy "};
            // Report type 2 picks the record by key: 4 is Adams, whose ZIP code makes the only
            // group. The grouping value 9 is neither 1 nor 2.
            QTest::addRow("%s, any other grouping is ZIP code; the current record", report)
                << report << 9 << 2 << "4" << "" << "Grouped By Zip Code" << "Zip Code:" << QStringList{"19904"}
                << QStringList{"1"} << QStringList{"Adams, Di R"};
            // Report type 1 takes its records from the given statement; the ZIP condition leaves
            // two of Dover's three people.
            QTest::addRow("%s, the window's rows re-sorted", report)
                << report << 1 << 1 << ""
                << "SELECT * FROM " + table + " WHERE ZipCode = '19901' ORDER BY FirstName DESC" << "Grouped By City"
                << "City:" << QStringList{"Dover"} << QStringList{"2"} << QStringList{"Bo Q", "Lee, Ann M"};
        }
    }
    void grouped()
    {
        QFETCH(QString, report);
        QFETCH(int, groupBy);
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, names);
        PeopleFixture f;
        AnyList list = make(report);
        list.records(id, sql, reportType);
        list.groupBy(groupBy);
        list.execute();
        const LaidOutReport laidOut = list.frame->LayOut();
        QCOMPARE(laidOut.pages.size(), size_t(1));
        const Page& page = laidOut.pages[0];
        QCOMPARE(page.textsOf("lblTitle2"), QStringList{title});
        QCOMPARE(page.textsOf("txtGroup"), groups);
        QCOMPARE(page.textsOf("lblGroup"), QStringList(groups.size(), caption));
        QCOMPARE(page.textsOf("Text2"), names);
        QCOMPARE(page.textsOf("Function2"), counts);
        const QString each = report.startsWith("rptClient") ? " client(s)" : " volunteer(s)";
        QCOMPARE(page.textsOf("Label1"), QStringList(groups.size(), each));
        // The total covers all groups: 3 and 1 by city print 4. The parentheses around the list
        // keep its commas from splitting the macro's arguments.
        QCOMPARE(page.texts("Section5"), (QStringList{QString::number(names.size()), " records listed."}));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A city left empty and one that was never given are one group, headed "City:" with
    // nothing after it, before the others.
    void emptyAndMissingCityAreOneGroup()
    {
        PeopleFixture f;
        // Client 1 is Lee and client 4 is Adams, both from Dover: the group without a city gets 2,
        // and Dover falls from 3 to 1, leaving Bo.
        f.db.insert("UPDATE Client SET City = '' WHERE ClientID = 1");
        f.db.insert("UPDATE Client SET City = NULL WHERE ClientID = 4");
        AnyList list = make("rptClientListGrouped");
        list.records({}, {}, 0);
        list.groupBy(1);
        list.execute();
        // Copies the page, because the laid-out report is a temporary that ends with this
        // statement.
        const Page page = list.frame->LayOut().pages.at(0);
        QCOMPARE(page.textsOf("txtGroup"), (QStringList{"", "Dover", "Milford"}));
        QCOMPARE(page.textsOf("lblGroup"), (QStringList{"City:", "City:", "City:"}));
        QCOMPARE(page.textsOf("Function2"), (QStringList{"2", "1", "1"}));
        QCOMPARE(page.textsOf("Text2"), (QStringList{"Adams, Di R", "Lee, Ann M", "Bo Q", "Ng, Cy "}));
    }

    // Each group repeats the column captions; the Social Security number, hidden, leaves its
    // caption and column empty in every band, and shows again on the same report.
    void groupedHidesSSN()
    {
        PeopleFixture f;
        rptClientListGrouped report;
        report.setGroupBy(1);
        report.setHideSSN(true);
        report.ExecuteReport();
        LaidOutReport laidOut = report.LayOut();
        const Page& hidden = laidOut.pages[0];
        QCOMPARE(hidden.textsOf("Label7"), (QStringList{"Client ID", "Client ID"}));
        QVERIFY(!hidden.find("lblSSN"));
        QVERIFY(!hidden.find("txtSSN"));
        // 1440 + 4752 = 6192: Text5 does not move to close the gap of the hidden column.
        QCOMPARE(hidden.find("Text5")->rect.left(), 1440 + 4752);
        report.setHideSSN(false);
        report.ExecuteReport();
        // Replaces the pages that the reference hidden points into, so hidden must not be read
        // from here on.
        laidOut = report.LayOut();
        QCOMPARE(laidOut.pages[0].textsOf("lblSSN"), (QStringList{"SSN", "SSN"}));
        // One value for each person, in the order Bo, Adams, Lee, Ng; the number in third place is
        // Lee's.
        QCOMPARE(laidOut.pages[0].textsOf("txtSSN"), (QStringList{"", "", "012-34-5678", ""}));
    }

    // One line per volunteer by last name, with the empty parts of names and addresses left
    // out and the phones in their pattern; all, the window's rows, or its current record.
    void volunteerList_data()
    {
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every volunteer") << 0 << "" << ""
                                         << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M", "Ng, Cy "};
        // The statement has no ORDER BY, so the order by last name has to come from the report.
        QTest::newRow("the window's rows") << 1 << "" << "SELECT * FROM Volunteer WHERE City = 'Dover'"
                                           << QStringList{"Bo Q", "Adams, Di R", "Lee, Ann M"};
        QTest::newRow("the current record") << 2 << "3" << "" << QStringList{"Ng, Cy "};
    }
    void volunteerList()
    {
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        PeopleFixture f;
        AnyList list = make("rptVolunteerList");
        list.records(id, sql, reportType);
        list.execute();
        const Page page = list.frame->LayOut().pages.at(0);
        QCOMPARE(page.textsOf("lblTitle1"), QStringList{"Volunteer List"});
        QCOMPARE(page.textsOf("lblTitle2"), QStringList{"Not Grouped"});
        QCOMPARE(page.textsOf("lblHeader3"), QStringList{"Work Phone"});
        QCOMPARE(page.textsOf("Text2"), names);
        QCOMPARE(page.texts("Section5"), (QStringList{QString::number(names.size()), " records listed."}));
        // These lists of four fit only the run over every volunteer. They line up by position with
        // Bo, Adams, Lee and Ng, so the phones in third place are Lee's.
        if (reportType == 0) {
            QCOMPARE(page.textsOf("Text5"), (QStringList{"9 Elm St, Dover DE 19901", "1 Oak Rd, Dover DE 19904",
                                                         "12 Main St, Dover DE 19901", "Milford DE 19963"}));
            QCOMPARE(page.textsOf("Text1"), (QStringList{"", "", "(302) 555-0100", ""}));
            QCOMPARE(page.textsOf("Text4"), (QStringList{"", "", "(302) 555-0199", ""}));
        }
    }

    // A key that is no whole number never reaches the query; a query the database refuses is
    // reported by the opening service, then by the report, after the grouping's captions.
    void failures_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("logged");
        // Only the report itself is expected to log: the key is turned down before basDatabase is
        // asked to open anything.
        QTest::newRow("volunteer key no number") << "rptVolunteerList" << 2 << "1 OR 1=1" << ""
                                                 << QStringList{"rptVolunteerList.ExecuteReport"};
        QTest::newRow("grouped, key no number") << "rptVolunteerListGrouped" << 2 << "" << ""
                                                << QStringList{"rptVolunteerListGrouped.ExecuteReport"};
        QTest::newRow("grouped, refused query")
            << "rptClientListGrouped" << 1 << "" << "SELECT * FROM Nowhere"
            << QStringList{"basDatabase.GetShapedRecordset", "rptClientListGrouped.ExecuteReport"};
        // A DELETE is refused like a query on a missing table, so the same two entries are
        // expected, and the client count checked below must still be 4.
        QTest::newRow("grouped, a statement that writes")
            << "rptClientListGrouped" << 1 << "" << "DELETE FROM Client"
            << QStringList{"basDatabase.GetShapedRecordset", "rptClientListGrouped.ExecuteReport"};
    }
    void failures()
    {
        QFETCH(QString, report);
        QFETCH(int, reportType);
        QFETCH(QString, id);
        QFETCH(QString, sql);
        QFETCH(QStringList, logged);
        PeopleFixture f;
        AnyList list = make(report);
        list.records(id, sql, reportType);
        if (list.groupBy)
            list.groupBy(1);
        list.execute();
        QVERIFY(!list.frame->DataSource());
        QVERIFY(f.reportedInOrder(logged));
        QCOMPARE(f.db.count("Client"), 4);
        // The captions are set between building the query and opening it.
        if (list.groupBy && reportType == 1)
            QCOMPARE(list.frame->Definition().control("Section2", "lblTitle2").caption, QStringLiteral("Grouped By City"));
    }

    // Printed to PDF, the grouped list reads as laid out: the group bands, counts and total.
    void groupedSavedAsPdf()
    {
        PeopleFixture f;
        rptVolunteerListGrouped report;
        report.setGroupBy(1);
        report.ExecuteReport();
        const QString text = f.pdfText(report, "volunteers");
        // Each fragment is looked up on its own, so their order in the PDF is not checked. "3
        // volunteer(s)" is Dover's count and 4 the total of both cities.
        for (const char* expected : {"Volunteer List", "Grouped By City", "City:", "Milford", "Volunteer Name",
                                     "Work Phone", "(302) 555-0199", "3 volunteer(s)", "4 records listed."})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
};

// Supplies main(), which runs the private slots. The .moc include is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestListReports)
#include "tst_listreports.moc"
