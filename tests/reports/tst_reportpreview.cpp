#include "FakePrompter.h"
#include "ReportPreview.h"
#include "TestEnvironment.h"
#include "engine/FixedMeasurer.h"
#include "engine/ReportPages.h"
#include "engine/RowSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

using namespace report;

namespace {

// 13 numbered lines a page under a page header, each page footed "Page %p of %P".
ReportDefinition numberedLines()
{
    ReportDefinition report;
    report.name = QStringLiteral("rptNumbers");
    report.leftMargin = report.topMargin = report.bottomMargin = 1000;
    report.sections = {
        Section::pageHeader(QStringLiteral("PH"), 500, {label(QStringLiteral("lblTitle"), QStringLiteral("Numbers"), {0, 0, 3000, 200})}),
        Section::detail(QStringLiteral("D"), 1000, {textBox(QStringLiteral("txtN"), QStringLiteral("N"), {0, 0, 1000, 200})}),
        Section::pageFooter(QStringLiteral("PF"), 300, {label(QStringLiteral("lblPageNumber"), QStringLiteral("Page %p of %P"), {0, 0, 3000, 200})}),
    };
    return report;
}

// Lines enough for 308 pages: more than a few steps of the layout take.
constexpr int lineCount = 4000;
constexpr int pageCount = 308;

RowSet lines()
{
    RowSet rows = RowSet::fabricate({{QStringLiteral("N"), FieldKind::Integer}});
    for (qint64 n = 1; n <= lineCount; ++n)
        rows.addStoredRow({n});
    return rows;
}

// The preview of the numbered lines, shown: its first page is laid out, no other yet.
struct ShownPreview {
    TestEnvironment env;
    RowSet rows = lines();
    ReportPreview preview{std::make_unique<ReportPages>(numberedLines(), &rows, std::make_unique<FixedMeasurer>(),
                                                        QDate(2011, 3, 5)),
                          QStringLiteral("Numbers")};
    ShownPreview()
    {
        preview.resize(700, 900);
        preview.show();
    }
};

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first page shows before the others are laid out, the number of pages unknown; they
    // come in from the event loop, and then the last page shows with its number.
    void firstPageBeforeTheLayoutEndsLastAfterIt()
    {
        ShownPreview shown;
        ReportPreview& preview = shown.preview;
        QCOMPARE(preview.pageCount(), 1);
        QVERIFY(!preview.layoutComplete());
        QCOMPARE(preview.pagesOnScreen().value(0), 1);
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 1 of …"));
        QVERIFY(!preview.grab().isNull());

        QTRY_VERIFY(preview.layoutComplete());
        QCOMPARE(preview.pageCount(), pageCount);
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 1 of 308"));
        preview.setCurrentPage(pageCount);
        QCOMPARE(preview.currentPage(), pageCount);
        QVERIFY(preview.pagesOnScreen().contains(pageCount));
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 308 of 308"));
    }

    // While the pages are laid out, the pages laid out so far can be gone through; a page
    // beyond them goes to the last of them.
    void navigationWhileTheLayoutRuns()
    {
        ShownPreview shown;
        ReportPreview& preview = shown.preview;
        while (preview.pageCount() < 100)
            QCoreApplication::processEvents();
        QVERIFY(!preview.layoutComplete());
        const int laidOut = preview.pageCount();
        preview.setCurrentPage(50);
        QCOMPARE(preview.currentPage(), 50);
        QVERIFY(preview.pagesOnScreen().contains(50));
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 50 of …"));
        preview.setCurrentPage(pageCount);
        QCOMPARE(preview.currentPage(), laidOut);
        QVERIFY(preview.pagesOnScreen().contains(laidOut));
        QTRY_VERIFY(preview.layoutComplete());
        QCOMPARE(preview.currentPage(), laidOut);
        preview.setCurrentPage(pageCount);
        QCOMPARE(preview.currentPage(), pageCount);
    }

    // Cancel while the pages are written leaves no file (nor anything beside it), and says
    // nothing more.
    void cancelledPdfLeavesNoFile()
    {
        ShownPreview shown;
        FakePrompter prompter;
        QVERIFY(QDir(shown.env.folder()).mkdir(QStringLiteral("out")));
        const QString folder = shown.env.path(QStringLiteral("out"));
        prompter.fileNames << QDir(folder).filePath(QStringLiteral("numbers.pdf"));
        bool cancelled = false;
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, &shown.preview, [&] {
            auto* progress = shown.preview.findChild<QProgressDialog*>();
            if (progress && progress->labelText().startsWith(QLatin1String("Writing page 3 of"))) {
                progress->cancel();
                cancelled = true;
            }
        });
        cancel.start(0);
        QVERIFY(!shown.preview.saveAsPdf());
        QVERIFY(cancelled);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(prompter.messages.size(), 0);
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
