#include "FixedMeasurer.h"
#include "core/TovaroError.h"
#include "engine/DataFormat.h"
#include "engine/ReportLayout.h"
#include "engine/ReportPages.h"
#include "engine/RowSet.h"
#include "engine/TextMeasurer.h"

#include <QTest>
#include <cmath>

using namespace report;

namespace {

const QDate today(2011, 3, 5);

// Letter paper with margins of 1000: a page header of 500 and a footer of 300 leave a body
// from 1500 to 14540, room for 13 bands of 1000. The sections are put in their order.
ReportDefinition pagedReport(std::vector<Section> body)
{
    ReportDefinition report;
    report.name = QStringLiteral("rptTest");
    report.leftMargin = 1000;
    report.topMargin = 1000;
    report.bottomMargin = 1000;
    report.sections.push_back(Section::pageHeader(QStringLiteral("PH"), 500, {
        label(QStringLiteral("lblPageNumber"), QStringLiteral("Page %p of %P"), {0, 0, 3000, 200}),
    }));
    for (Section& section : body)
        report.sections.push_back(std::move(section));
    report.sections.push_back(Section::pageFooter(QStringLiteral("PF"), 300, {
        label(QStringLiteral("lblDate"), QStringLiteral("%D"), {5000, 0, 3000, 200}),
    }));
    std::stable_sort(report.sections.begin(), report.sections.end(),
                     [](const Section& a, const Section& b) { return a.kind < b.kind; });
    return report;
}

RowSet numbers(int count)
{
    RowSet rows = RowSet::fabricate({{QStringLiteral("N"), FieldKind::Integer}, {QStringLiteral("Text")}});
    for (int n = 1; n <= count; ++n)
        rows.addRow({n, QStringLiteral("row %1").arg(n)});
    return rows;
}

LaidOutReport layOutOver(const ReportDefinition& report, const RowSet& rows)
{
    return layOut(report, &rows, FixedMeasurer(), today);
}

// Text ten twips a character for each point of its font (82.5 at 8.25 points), wrapped at its
// spaces: the width a text needs shrinks with its font.
class ScaledMeasurer final : public TextMeasurer {
public:
    int textHeight(const QString& text, const Font& font, int width) const override
    {
        int lines = 1;
        double line = 0;
        for (const QString& word : text.split(QLatin1Char(' '))) {
            const double needed = (line > 0 ? word.size() + 1 : word.size()) * font.pointSize * 10;
            if (line > 0 && line + needed > width) {
                ++lines;
                line = word.size() * font.pointSize * 10;
            } else {
                line += needed;
            }
        }
        return lines * 200;
    }
    int textWidth(const QString& text, const Font& font, bool wraps) const override
    {
        qsizetype widest = 0;
        for (const QString& part : wraps ? text.split(QLatin1Char(' ')) : QStringList{text})
            widest = std::max(widest, part.size());
        return int(std::ceil(widest * font.pointSize * 10));
    }
};

// The page (1-based) on which each text of the control stands, in order.
QList<int> pagesOf(const LaidOutReport& laidOut, const QString& control)
{
    QList<int> pages;
    for (size_t page = 0; page < laidOut.pages.size(); ++page)
        for (const PlacedItem& item : laidOut.pages[page].items)
            if (item.control == control)
                pages << int(page + 1);
    return pages;
}

// People in two cities and three zip codes, with the bags they were given.
RowSet peopleByCityAndZip()
{
    RowSet people = RowSet::fabricate({{QStringLiteral("City")}, {QStringLiteral("Zip")}, {QStringLiteral("Name")},
                                       {QStringLiteral("Bags"), FieldKind::Integer}});
    people.addRow({QStringLiteral("Dover"), QStringLiteral("02"), QStringLiteral("Ann"), 2});
    people.addRow({QStringLiteral("Albany"), QStringLiteral("10"), QStringLiteral("Bob"), 1});
    people.addRow({QStringLiteral("Dover"), QStringLiteral("01"), QStringLiteral("Cy"), QVariant()});
    people.addRow({QStringLiteral("Dover"), QStringLiteral("02"), QStringLiteral("Di"), 4});
    return people.groupBy({QStringLiteral("City"), QStringLiteral("Zip")}, QStringLiteral("People"))
        .groupBy({QStringLiteral("City")}, QStringLiteral("Zips"));
}

// Each item of the page: where it stands and what it prints.
QStringList described(const Page& page)
{
    QStringList items;
    for (const PlacedItem& item : page.items)
        items << QStringLiteral("%1/%2 %3,%4 %5x%6: %7")
                     .arg(item.section, item.control)
                     .arg(item.rect.x())
                     .arg(item.rect.y())
                     .arg(item.rect.width())
                     .arg(item.rect.height())
                     .arg(item.text);
    return items;
}

} // namespace

Q_DECLARE_METATYPE(report::ReportDefinition)
Q_DECLARE_METATYPE(report::RowSet)

class TestReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Page header and footer on every page; the page count is known once the pages are.
    void pageNumbersAndDateOnEveryPage()
    {
        const LaidOutReport laidOut = layOutOver(
            pagedReport({Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 500, 200})})}),
            numbers(30));
        QCOMPARE(laidOut.pages.size(), size_t(3));
        QCOMPARE(laidOut.pages[1].textsOf(QStringLiteral("lblPageNumber")), QStringList{"Page 2 of 3"});
        for (const Page& page : laidOut.pages)
            QCOMPARE(page.textsOf(QStringLiteral("lblDate")), QStringList{"Saturday, March 5, 2011"});
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("txtN")).size(), 13);
        QCOMPARE(laidOut.pages[2].textsOf(QStringLiteral("txtN")), (QStringList{"27", "28", "29", "30"}));
        // Twips from the paper's corner: the left margin, the body below the page header,
        // the footer at the bottom margin.
        QCOMPARE(laidOut.pages[0].find(QStringLiteral("txtN"))->rect, QRect(1000, 1500, 500, 200));
        QCOMPARE(laidOut.pages[0].find(QStringLiteral("lblDate"))->rect.top(), 15840 - 1000 - 300);
    }

    // Laid out a page at a time, a report keeps where each page starts, and lays any page out
    // again as it was: bands that move on, split or are clipped across pages, groups with their
    // totals and breaks, growing text. "%P" prints "…" until every page is laid out.
    void pagesLaidOutOneAtATime_data()
    {
        QTest::addColumn<ReportDefinition>("report");
        QTest::addColumn<RowSet>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("growing details and a footer split over two pages")
            << pagedReport({
                   Section::detail(QStringLiteral("D"), 1000, {
                       textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 500, 200}),
                       textBox(QStringLiteral("txtText"), QStringLiteral("Text"), {600, 0, 300, 200}).growing(),
                   }),
                   Section::reportFooter(QStringLiteral("RF"), 1500, {
                       label(QStringLiteral("lblTop"), QStringLiteral("top"), {0, 0, 1000, 200}),
                       label(QStringLiteral("lblBottom"), QStringLiteral("bottom"), {0, 1100, 1000, 200}),
                   }),
               })
            << numbers(40) << 4;
        QTest::newRow("a band three pages tall")
            << pagedReport({
                   Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 500, 200})}),
                   Section::reportFooter(QStringLiteral("RF"), 30000, {
                       label(QStringLiteral("lblFirst"), QStringLiteral("first"), {0, 0, 500, 200}),
                       label(QStringLiteral("lblSecond"), QStringLiteral("second"), {0, 14000, 500, 200}),
                       label(QStringLiteral("lblThird"), QStringLiteral("third"), {0, 29000, 500, 200}),
                   }),
               })
            << numbers(5) << 3;
        RowSet groups = numbers(30).groupBy({QStringLiteral("N")}, QStringLiteral("Rows"));
        QTest::newRow("groups with totals kept together")
            << pagedReport({
                   Section::groupHeader(QStringLiteral("GH"), 800, {textBox(QStringLiteral("txtGroup"), QStringLiteral("N"), {0, 0, 500, 200})}),
                   Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtText"), QStringLiteral("Text"), {0, 0, 2000, 200}).inMember(QStringLiteral("Rows"))}),
                   Section::groupFooter(QStringLiteral("GF"), 700, {
                       function(QStringLiteral("fnRows"), Function::Sum, QStringLiteral("N"), {0, 0, 500, 200}).inMember(QStringLiteral("Rows")),
                   }).keptTogether(),
                   Section::reportFooter(QStringLiteral("RF"), 200, {
                       function(QStringLiteral("fnAll"), Function::Sum, QStringLiteral("N"), {0, 0, 500, 200}).inMember(QStringLiteral("Rows")),
                   }),
               })
            << groups << 6;
        QTest::newRow("a break after each group")
            << pagedReport({
                   Section::groupHeader(QStringLiteral("GH"), 200, {textBox(QStringLiteral("txtGroup"), QStringLiteral("N"), {0, 0, 500, 200})}),
                   Section::groupFooter(QStringLiteral("GF"), 200).withBreakAfter(),
                   Section::reportFooter(QStringLiteral("RF"), 200, {label(QStringLiteral("lblEnd"), QStringLiteral("end"), {0, 0, 500, 200})}),
               })
            << numbers(3).groupBy({QStringLiteral("N")}, QStringLiteral("Rows")) << 3;
    }
    void pagesLaidOutOneAtATime()
    {
        QFETCH(ReportDefinition, report);
        QFETCH(RowSet, rows);
        QFETCH(int, pages);
        const LaidOutReport atOnce = layOutOver(report, rows);
        QCOMPARE(int(atOnce.pages.size()), pages);
        ReportPages onePerStep(report, &rows, std::make_unique<FixedMeasurer>(), today);
        QVERIFY(onePerStep.layOutNext());
        QCOMPARE(onePerStep.pageCount(), 1);
        QVERIFY(!onePerStep.complete());
        QCOMPARE(onePerStep.page(0).textsOf(QStringLiteral("lblPageNumber")), QStringList{"Page 1 of …"});
        while (onePerStep.layOutNext()) {
        }
        QVERIFY(onePerStep.complete());
        QCOMPARE(onePerStep.pageCount(), pages);
        for (int page = pages - 1; page >= 0; --page)
            QCOMPARE(described(onePerStep.page(page)), described(atOnce.pages[size_t(page)]));
        QCOMPARE(onePerStep.page(pages - 1).textsOf(QStringLiteral("lblPageNumber")),
                 QStringList{QStringLiteral("Page %1 of %1").arg(pages)});
    }

    // Only labels take the page codes; data that holds them prints as it is.
    void pageCodesOnlyInLabels()
    {
        RowSet rows = RowSet::fabricate({{QStringLiteral("Text")}});
        rows.addRow({QStringLiteral("%p of %P on %D")});
        const LaidOutReport laidOut = layOutOver(
            pagedReport({Section::detail(QStringLiteral("D"), 200, {textBox(QStringLiteral("txt"), QStringLiteral("Text"), {0, 0, 3000, 200})})}),
            rows);
        QCOMPARE(laidOut.pages[0].textsOf(QStringLiteral("txt")), QStringList{"%p of %P on %D"});
    }

    // Each zip code's people, a sum per zip code and per city, and the totals of the report. A
    // group header has no person yet: a person's field prints nothing there.
    void twoGroupLevelsWithTotals()
    {
        const LaidOutReport laidOut = layOutOver(pagedReport({
            Section::groupHeader(QStringLiteral("GH1"), 200, {
                textBox(QStringLiteral("txtCity"), QStringLiteral("City"), {0, 0, 2000, 200}),
                textBox(QStringLiteral("txtPerson"), QStringLiteral("Name"), {2000, 0, 2000, 200}).inMember(QStringLiteral("People")),
            }),
            Section::groupHeader(QStringLiteral("GH2"), 200, {textBox(QStringLiteral("txtZip"), QStringLiteral("Zip"), {0, 0, 2000, 200}).inMember(QStringLiteral("Zips"))}),
            Section::detail(QStringLiteral("D"), 200, {textBox(QStringLiteral("txtName"), QStringLiteral("Name"), {0, 0, 2000, 200}).inMember(QStringLiteral("People"))}),
            Section::groupFooter(QStringLiteral("GF2"), 200, {function(QStringLiteral("fnZipBags"), Function::Sum, QStringLiteral("Bags"), {0, 0, 1000, 200}).inMember(QStringLiteral("People"))}),
            Section::groupFooter(QStringLiteral("GF1"), 200, {
                function(QStringLiteral("fnCityBags"), Function::Sum, QStringLiteral("Bags"), {0, 0, 1000, 200}).inMember(QStringLiteral("People")).withFormat(QStringLiteral("0.0")),
                function(QStringLiteral("fnCityPeople"), Function::RowCount, QStringLiteral("Name"), {1000, 0, 1000, 200}).inMember(QStringLiteral("People")),
            }),
            Section::reportFooter(QStringLiteral("RF"), 200, {
                function(QStringLiteral("fnBags"), Function::Sum, QStringLiteral("Bags"), {0, 0, 1000, 200}).inMember(QStringLiteral("People")),
                function(QStringLiteral("fnZips"), Function::RowCount, QStringLiteral("Zip"), {1000, 0, 1000, 200}).inMember(QStringLiteral("Zips")),
                function(QStringLiteral("fnCities"), Function::RowCount, QStringLiteral("City"), {2000, 0, 1000, 200}),
            }),
        }), peopleByCityAndZip());
        QCOMPARE(laidOut.pages.size(), size_t(1));
        QStringList body;
        for (const PlacedItem& item : laidOut.pages[0].items)
            if (item.section != QLatin1String("PH") && item.section != QLatin1String("PF"))
                body << item.section + QLatin1Char(':') + item.text;
        QCOMPARE(body, (QStringList{
            "GH1:Albany", "GH1:", "GH2:10", "D:Bob", "GF2:1", "GF1:1.0", "GF1:1",
            "GH1:Dover", "GH1:", "GH2:01", "D:Cy", "GF2:", "GH2:02", "D:Ann", "D:Di", "GF2:6", "GF1:6.0", "GF1:3",
            "RF:7", "RF:3", "RF:2"}));
    }

    // A break after each group puts one group on a page; the report footer follows the last
    // group on its page. A break before the first band adds no empty page.
    void pageBreaks()
    {
        RowSet rows = numbers(3).groupBy({QStringLiteral("N")}, QStringLiteral("Rows"));
        ReportDefinition report = pagedReport({
            Section::groupHeader(QStringLiteral("GH"), 200, {textBox(QStringLiteral("txtGroup"), QStringLiteral("N"), {0, 0, 500, 200})}),
            Section::groupFooter(QStringLiteral("GF"), 200).withBreakAfter(),
            Section::reportFooter(QStringLiteral("RF"), 200, {label(QStringLiteral("lblEnd"), QStringLiteral("end"), {0, 0, 500, 200})}),
        });
        LaidOutReport laidOut = layOutOver(report, rows);
        QCOMPARE(pagesOf(laidOut, QStringLiteral("txtGroup")), (QList<int>{1, 2, 3}));
        QCOMPARE(pagesOf(laidOut, QStringLiteral("lblEnd")), QList<int>{3});

        report.section(QStringLiteral("GF")).pageBreakAfter = false;
        report.section(QStringLiteral("GH")).pageBreakBefore = true;
        laidOut = layOutOver(report, rows);
        QCOMPARE(pagesOf(laidOut, QStringLiteral("txtGroup")), (QList<int>{1, 2, 3}));
        QCOMPARE(pagesOf(laidOut, QStringLiteral("lblEnd")), QList<int>{3});
    }

    // A hidden control places nothing and the others keep their places; a hidden section
    // takes no room.
    void hiddenControlsPlaceNothing()
    {
        ReportDefinition report = pagedReport({
            Section::reportHeader(QStringLiteral("RH"), 400, {label(QStringLiteral("lblTitle"), QStringLiteral("Title"), {0, 0, 2000, 200})}),
            Section::detail(QStringLiteral("D"), 200, {
                label(QStringLiteral("lblSSN"), QStringLiteral("SSN"), {0, 0, 1000, 200}),
                textBox(QStringLiteral("txtSSN"), QStringLiteral("NoSuchField"), {1000, 0, 1000, 200}).hidden(),
                textBox(QStringLiteral("txtText"), QStringLiteral("Text"), {2000, 0, 1000, 200}),
            }),
        });
        report.control(QStringLiteral("D"), QStringLiteral("lblSSN")).visible = false;
        report.section(QStringLiteral("RH")).visible = false;
        const LaidOutReport laidOut = layOutOver(report, numbers(1));
        QCOMPARE(laidOut.pages[0].texts(QStringLiteral("D")), QStringList{"row 1"});
        QCOMPARE(laidOut.pages[0].find(QStringLiteral("txtText"))->rect, QRect(3000, 1500, 1000, 200));
        QVERIFY(!laidOut.pages[0].find(QStringLiteral("lblTitle")));
    }

    // A growing text box pushes the controls below it in its band, and the bands below.
    void canGrowPushesWhatIsBelow()
    {
        RowSet rows = RowSet::fabricate({{QStringLiteral("Comments")}});
        rows.addRow({QStringLiteral("ten chars twenty chr thirty")}); // three lines of 10
        rows.addRow({QStringLiteral("short")});
        const LaidOutReport laidOut = layOutOver(pagedReport({
            Section::detail(QStringLiteral("D"), 500, {
                textBox(QStringLiteral("txtComments"), QStringLiteral("Comments"), {0, 100, 1000, 200}).growing(),
                label(QStringLiteral("lblBeside"), QStringLiteral("beside"), {2000, 0, 1000, 200}),
                label(QStringLiteral("lblBelow"), QStringLiteral("below"), {0, 300, 1000, 200}),
            }),
        }), rows);
        const Page& page = laidOut.pages[0];
        QCOMPARE(page.find(QStringLiteral("txtComments"))->rect, QRect(1000, 1600, 1000, 600));
        QCOMPARE(page.find(QStringLiteral("lblBeside"))->rect.top(), 1500);
        QCOMPARE(page.find(QStringLiteral("lblBelow"))->rect.top(), 1800 + 400);
        // The first band grew by 400, so the second starts at 1500 + 900.
        QCOMPARE(page.items[5].control, QStringLiteral("lblBeside"));
        QCOMPARE(page.items[5].rect.top(), 2400);
        QCOMPARE(page.items[4].rect, QRect(1000, 2500, 1000, 200));
    }

    // A figure wider than its box is never cut: it runs into the free width beside it, in the
    // direction of its alignment, up to 60 twips from the text next to it or to the report's
    // edge; where that is too little, it is set smaller (its line's baseline kept), at least at
    // four fifths of its size; where even that does not fit, its box is as wide as it needs.
    // The figure's box stands from 2000 to 2600 on the page, the report ends at 2900, and the
    // text next to it is left-aligned in a box from 1000 to 1900.
    void figureGetsRoom_data()
    {
        QTest::addColumn<QString>("neighbour");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<double>("points");
        const int right = int(Alignment::Right);
        QTest::newRow("fits its box") << "abc" << "12345" << right << QRect(2000, 1500, 600, 200) << 8.25;
        QTest::newRow("runs left into the gap") << "abc" << "1234567890" << right << QRect(1775, 1500, 825, 200) << 8.25;
        QTest::newRow("runs right towards the report's edge")
            << "abc" << "1234567890" << int(Alignment::Left) << QRect(2000, 1500, 825, 200) << 8.25;
        QTest::newRow("set smaller where the gap is short")
            << "abcdefghij" << "123456789" << right << QRect(1902, 1509, 698, 200) << 7.75;
        QTest::newRow("printed whole where nothing fits")
            << "abcdefghij" << "1234567890123" << right << QRect(1722, 1527, 878, 200) << 6.75;
    }
    void figureGetsRoom()
    {
        QFETCH(QString, neighbour);
        QFETCH(QString, figure);
        QFETCH(int, alignment);
        QFETCH(QRect, rect);
        QFETCH(double, points);
        RowSet rows = RowSet::fabricate({{QStringLiteral("Text")}});
        rows.addRow({neighbour});
        ReportDefinition report = pagedReport({Section::detail(QStringLiteral("D"), 200, {
            textBox(QStringLiteral("txtText"), QStringLiteral("Text"), {0, 0, 900, 200}),
            label(QStringLiteral("lblFigure"), figure, {1000, 0, 600, 200}).aligned(Alignment(alignment)).asFigure(),
        })});
        report.reportWidth = 1900;
        const LaidOutReport laidOut = layOut(report, &rows, ScaledMeasurer(), today);
        const PlacedItem* placed = laidOut.pages[0].find(QStringLiteral("lblFigure"));
        QCOMPARE(placed->text, figure);
        QVERIFY(placed->oneLine);
        QCOMPARE(placed->rect, rect);
        QCOMPARE(placed->font.pointSize, points);
        QCOMPARE(laidOut.pages[0].find(QStringLiteral("txtText"))->rect, QRect(1000, 1500, 900, 200));
    }

    // Other text wraps at its spaces only: a box narrower than its widest word widens for it,
    // and a growing box grows for the lines.
    void captionsWrapAtSpaces()
    {
        RowSet rows = numbers(1);
        const LaidOutReport laidOut = layOut(pagedReport({Section::detail(QStringLiteral("D"), 200, {
            label(QStringLiteral("lblCaption"), QStringLiteral("Emergency box"), {0, 0, 500, 200}).growing(),
        })}), &rows, ScaledMeasurer(), today);
        const PlacedItem* caption = laidOut.pages[0].find(QStringLiteral("lblCaption"));
        QVERIFY(!caption->oneLine);
        QCOMPARE(caption->rect, QRect(1000, 1500, 743, 400));
        QCOMPARE(caption->font.pointSize, 8.25);
    }

    // A caption's word too long for its box, with no room beside it, is set smaller: past four
    // fifths of its size, down to 6 points, before it is broken; below that it is broken at 6
    // points. "Transportation" needs 1155 twips at 8.25 points, 945 at four fifths (6.75), 840
    // at 6.
    void captionWordShrinksBeforeItBreaks_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole at 6 points") << 860 << 6.0 << true;
        QTest::newRow("broken at 6 points") << 700 << 6.0 << false;
    }
    void captionWordShrinksBeforeItBreaks()
    {
        QFETCH(int, box);
        QFETCH(double, points);
        QFETCH(bool, whole);
        RowSet rows = numbers(1);
        const LaidOutReport laidOut = layOut(pagedReport({Section::detail(QStringLiteral("D"), 200, {
            label(QStringLiteral("lblLeft"), QStringLiteral("Emergenc"), {0, 0, 660, 200}).aligned(Alignment::Right),
            label(QStringLiteral("lblCaption"), QStringLiteral("Transportation"), {720, 0, box, 200}).aligned(Alignment::Right).growing(),
            label(QStringLiteral("lblRight"), QStringLiteral("Pharmacy"), {720 + box + 60, 0, 660, 200}).aligned(Alignment::Right),
        })}), &rows, ScaledMeasurer(), today);
        const PlacedItem* caption = laidOut.pages[0].find(QStringLiteral("lblCaption"));
        QCOMPARE(caption->font.pointSize, points);
        QCOMPARE(caption->rect, QRect(1000 + 720, 1500 + 41, box, 200)); // on the line's baseline
        QCOMPARE(ScaledMeasurer().textWidth(caption->text, caption->font, true) <= caption->rect.width(), whole);
        QCOMPARE(laidOut.pages[0].find(QStringLiteral("lblLeft"))->font.pointSize, 8.25);
    }

    // With 12 bands of 1000 placed, 1040 twips are left: a band of 1500 kept together moves to
    // the next page; one that may split leaves its lower control for the next page.
    void bandThatDoesNotFit_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<QList<int>>("topPages");
        QTest::addColumn<QList<int>>("bottomPages");
        QTest::newRow("kept together") << true << QList<int>{2} << QList<int>{2};
        QTest::newRow("split between its controls") << false << QList<int>{1} << QList<int>{2};
    }
    void bandThatDoesNotFit()
    {
        QFETCH(bool, keepTogether);
        QFETCH(QList<int>, topPages);
        QFETCH(QList<int>, bottomPages);
        Section tall = Section::reportFooter(QStringLiteral("RF"), 1500, {
            label(QStringLiteral("lblTop"), QStringLiteral("top"), {0, 0, 1000, 200}),
            label(QStringLiteral("lblBottom"), QStringLiteral("bottom"), {0, 1100, 1000, 200}),
        });
        tall.keepTogether = keepTogether;
        const LaidOutReport laidOut = layOutOver(pagedReport({
            Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 500, 200})}),
            tall,
        }), numbers(12));
        QCOMPARE(pagesOf(laidOut, QStringLiteral("lblTop")), topPages);
        QCOMPARE(pagesOf(laidOut, QStringLiteral("lblBottom")), bottomPages);
        const PlacedItem* bottom = laidOut.pages[1].find(QStringLiteral("lblBottom"));
        QCOMPARE(bottom->rect.top(), keepTogether ? 1500 + 1100 : 1500 + 1100 - 1040);
    }

    // With 1040 twips left, a footer of 1500 whose only control fits ends on the page: the blank
    // below its control makes no page of its own, nor moves what follows further down.
    void aBandsBlankFootMakesNoPage()
    {
        const LaidOutReport laidOut = layOutOver(pagedReport({
            Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 500, 200})}),
            Section::reportFooter(QStringLiteral("RF"), 1500, {label(QStringLiteral("lblTotal"), QStringLiteral("total"), {0, 0, 1000, 200})}),
        }), numbers(12));
        QCOMPARE(laidOut.pages.size(), size_t(1));
        QCOMPARE(pagesOf(laidOut, QStringLiteral("lblTotal")), QList<int>{1});
    }

    // A group's heading stays whole and with the band after it: at a page's foot where it does
    // not fit whole, or where that band does not begin, the heading moves on to the next page.
    // A band that begins there, whole or split, keeps the heading on the page. Group A fills the first page to `rowsBefore` rows of
    // 1000 under its heading of 800; group B's heading of 800 follows.
    void headingKeptWithItsFirstLine_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<bool>("keptTogether"); // the rows; else they split between their two lines
        QTest::addColumn<int>("headingPage");
        QTest::addColumn<int>("firstRowPage");
        QTest::newRow("its first row would not begin there: moves with it") << 11 << true << 2 << 2;
        QTest::newRow("it does not fit whole: moves, not split") << 12 << true << 2 << 2;
        QTest::newRow("its first row fits: stays") << 10 << true << 1 << 1;
        QTest::newRow("its first row begins there and splits: stays") << 11 << false << 1 << 1;
    }
    void headingKeptWithItsFirstLine()
    {
        QFETCH(int, rowsBefore);
        QFETCH(bool, keptTogether);
        QFETCH(int, headingPage);
        QFETCH(int, firstRowPage);
        RowSet rows = RowSet::fabricate({{QStringLiteral("G")}, {QStringLiteral("Text")}});
        for (int n = 1; n <= rowsBefore; ++n)
            rows.addRow({QStringLiteral("A"), QStringLiteral("a%1").arg(n)});
        rows.addRow({QStringLiteral("B"), QStringLiteral("b1")});
        rows.addRow({QStringLiteral("B"), QStringLiteral("b2")});
        Section detail = Section::detail(QStringLiteral("D"), 1000, {
            textBox(QStringLiteral("txtText"), QStringLiteral("Text"), {0, 0, 500, 200}).inMember(QStringLiteral("Rows")),
            label(QStringLiteral("lblLower"), QStringLiteral("lower"), {0, 800, 500, 200}),
        });
        detail.keepTogether = keptTogether;
        const LaidOutReport laidOut = layOutOver(pagedReport({
            Section::groupHeader(QStringLiteral("GH"), 800, {textBox(QStringLiteral("txtGroup"), QStringLiteral("G"), {0, 0, 500, 200})}),
            detail,
            Section::groupFooter(QStringLiteral("GF"), 0),
        }), rows.groupBy({QStringLiteral("G")}, QStringLiteral("Rows")));
        QCOMPARE(pagesOf(laidOut, QStringLiteral("txtGroup")), (QList<int>{1, headingPage}));
        QCOMPARE(pagesOf(laidOut, QStringLiteral("txtText")).value(rowsBefore), firstRowPage);
        QCOMPARE(laidOut.pages.back().textsOf(QStringLiteral("txtText")).last(), QStringLiteral("b2"));
    }

    // A band taller than a page starts a page of its own and is cut at the page's end.
    void oversizedBandIsClipped()
    {
        const LaidOutReport laidOut = layOutOver(pagedReport({
            Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 500, 200})}),
            Section::reportFooter(QStringLiteral("RF"), 20000, {
                shape(QStringLiteral("shpTall"), {0, 0, 500, 20000}, Qt::yellow),
                label(QStringLiteral("lblAfter"), QStringLiteral("after"), {0, 19000, 500, 200}),
            }).keptTogether(),
        }), numbers(1));
        QCOMPARE(laidOut.pages.size(), size_t(2));
        QCOMPARE(laidOut.pages[1].find(QStringLiteral("shpTall"))->rect, QRect(1000, 1500, 500, 13040));
        QVERIFY(!laidOut.pages[1].find(QStringLiteral("lblAfter")));
        QCOMPARE(laidOut.pages[1].textsOf(QStringLiteral("lblPageNumber")), QStringList{"Page 2 of 2"});
    }

    // Without data only the page header and footer print, on one page.
    void nothingBound()
    {
        const ReportDefinition report = pagedReport({
            Section::detail(QStringLiteral("D"), 200, {textBox(QStringLiteral("txt"), QStringLiteral("Text"), {0, 0, 500, 200})}),
            Section::reportFooter(QStringLiteral("RF"), 200, {label(QStringLiteral("lblEnd"), QStringLiteral("end"), {0, 0, 500, 200})}),
        });
        const LaidOutReport laidOut = layOut(report, nullptr, FixedMeasurer(), today);
        QCOMPARE(laidOut.pages.size(), size_t(1));
        QStringList sections;
        for (const PlacedItem& item : laidOut.pages[0].items)
            sections << item.section;
        QCOMPARE(sections, (QStringList{"PH", "PF"}));
    }

    void definitionErrorsThrow()
    {
        ReportDefinition missingField = pagedReport({
            Section::detail(QStringLiteral("D"), 200, {textBox(QStringLiteral("txt"), QStringLiteral("Nope"), {0, 0, 500, 200})})});
        QVERIFY_THROWS_EXCEPTION(TovaroError, layOutOver(missingField, numbers(1)));
        ReportDefinition missingMember = pagedReport({
            Section::detail(QStringLiteral("D"), 200, {textBox(QStringLiteral("txt"), QStringLiteral("N"), {0, 0, 500, 200}).inMember(QStringLiteral("Kids"))})});
        QVERIFY_THROWS_EXCEPTION(TovaroError, layOutOver(missingMember, numbers(1)));
        ReportDefinition disordered = pagedReport({Section::detail(QStringLiteral("D"), 200)});
        disordered.sections.push_back(Section::reportHeader(QStringLiteral("RH"), 200));
        QVERIFY_THROWS_EXCEPTION(TovaroError, layOutOver(disordered, numbers(1)));
        ReportDefinition unpaired = pagedReport({Section::groupHeader(QStringLiteral("GH"), 200), Section::detail(QStringLiteral("D"), 200)});
        QVERIFY_THROWS_EXCEPTION(TovaroError, layOutOver(unpaired, numbers(1).groupBy({QStringLiteral("N")}, QStringLiteral("R"))));
    }

    // The display formats of the report designs, through the grids' Format$ routine.
    void displayFormats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, FieldKind kind, const QVariant& stored, const char* format, const char* text) {
            QTest::newRow(name) << int(kind) << stored << QString::fromLatin1(format) << QString::fromLatin1(text);
        };
        row("Social Security number", FieldKind::Text, QStringLiteral("012345678"), "###-##-####", "012-34-5678");
        row("telephone", FieldKind::Text, QStringLiteral("5551234567"), "(###) ###-####", "(555) 123-4567");
        row("money", FieldKind::Currency, 1234.5, "$#,##0.00", "$1,234.50");
        row("negative money", FieldKind::Currency, -5.0, "$#,##0.00", "-$5.00");
        row("a fraction of a cent below zero", FieldKind::Currency, -0.001, "$#,##0.00", "-$0.001");
        row("whole number", FieldKind::Integer, qlonglong(15), "0", "15");
        row("day, month, year", FieldKind::Date, QStringLiteral("2005-06-01"), "dd MMM yy", "01 Jun 05");
        row("month and year", FieldKind::Date, QStringLiteral("2007-03-14"), "mmmm-yy", "March-07");
        row("long year", FieldKind::Date, QStringLiteral("1961-02-09"), "d MMM yyyy", "9 Feb 1961");
        row("month/day/year", FieldKind::Date, QStringLiteral("1961-02-09"), "M/d/yyyy", "2/9/1961");
        row("date without a format", FieldKind::Date, QStringLiteral("2005-06-01"), "", "6/1/2005");
        row("Yes/No without a format", FieldKind::Boolean, true, "", "Yes");
        row("Yes/No stored as a number", FieldKind::Boolean, qlonglong(0), "", "No");
        row("money without a format", FieldKind::Currency, 12.5, "", "$12.50");
        row("Null", FieldKind::Currency, QVariant(), "$#,##0.00", "");
    }
    void displayFormats()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, stored);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(formatText(stored, FieldKind(kind), format), text);
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
