#include "FakePrompter.h"
#include "FaultyDisk.h"
#include "FileSizeLimit.h"
#include "PdfText.h"
#include "PrintingPrompter.h"
#include "ReportPreview.h"
#include "TestEnvironment.h"
#include "engine/FixedMeasurer.h"
#include "engine/ReportPages.h"
#include "engine/RowSet.h"

#include "PageView.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cerrno>
#include <cmath>
#include <optional>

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
    // The window takes the keys, as the one the user works in.
    bool activate()
    {
        preview.activateWindow();
        return QTest::qWaitForWindowActive(&preview);
    }
};

// Presses Cancel on the bar of the preview's writing once it says `text`.
struct CancelAt {
    QTimer timer;
    bool cancelled = false;
    CancelAt(const ReportPreview& preview, const char* text)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, &preview, text] {
            auto* progress = preview.findChild<QProgressDialog*>();
            if (progress && progress->labelText().startsWith(QLatin1String(text))) {
                progress->cancel();
                cancelled = true;
            }
        });
        timer.start(0);
    }
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void writeOld(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("old") != 3)
        qFatal("cannot write %s", qPrintable(path));
}

QLineEdit* pageBox(const ReportPreview& preview)
{
    auto* box = preview.findChild<QLineEdit*>(QStringLiteral("txtPage"));
    if (!box)
        qFatal("no page box");
    return box;
}

QAction* command(const ReportPreview& preview, const char* text)
{
    for (QAction* action : preview.findChild<QToolBar*>()->actions())
        if (action->text() == QLatin1String(text))
            return action;
    qFatal("no command %s", text);
}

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

    // While the pages are laid out, the pages laid out so far can be gone through. A page
    // beyond them (typed, or the last page) shows the last one laid out until it is laid out
    // itself; moving elsewhere meanwhile gives it up.
    void navigationWhileTheLayoutRuns_data()
    {
        QTest::addColumn<QString>("asked");   // "End", or a page number typed in the page box
        QTest::addColumn<QString>("thenKey"); // pressed while it is awaited
        QTest::addColumn<int>("shown");       // once every page is laid out; 0: the one it was
        QTest::newRow("End goes to the true last page") << "End" << "" << pageCount;
        QTest::newRow("a page typed beyond them") << "250" << "" << 250;
        QTest::newRow("a page typed beyond the report") << "999" << "" << pageCount;
        QTest::newRow("PgUp gives the last page up") << "End" << "PgUp" << 0;
        QTest::newRow("Home gives a typed page up") << "250" << "Home" << 1;
    }
    void navigationWhileTheLayoutRuns()
    {
        QFETCH(QString, asked);
        QFETCH(QString, thenKey);
        QFETCH(int, shown);
        ShownPreview view;
        ReportPreview& preview = view.preview;
        QVERIFY(view.activate());
        while (preview.pageCount() < 100)
            QCoreApplication::processEvents();
        QVERIFY(!preview.layoutComplete());
        preview.setCurrentPage(50);
        QCOMPARE(preview.currentPage(), 50);
        QVERIFY(preview.pagesOnScreen().contains(50));
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 50 of …"));

        if (asked == "End") {
            QTest::keyClick(&preview, Qt::Key_End);
        } else {
            QLineEdit* box = pageBox(preview);
            box->selectAll();
            QTest::keyClicks(box, asked);
            QTest::keyClick(box, Qt::Key_Return);
        }
        const int laidOut = preview.pageCount();
        QVERIFY(!preview.layoutComplete());
        QCOMPARE(preview.currentPage(), laidOut);
        QVERIFY(preview.pagesOnScreen().contains(laidOut));
        if (thenKey == "PgUp") {
            QTest::keyClick(&preview, Qt::Key_PageUp);
            shown = preview.currentPage();
            QCOMPARE(shown, laidOut - 1);
        } else if (thenKey == "Home") {
            QTest::keyClick(&preview, Qt::Key_Home);
        }
        QTRY_VERIFY(preview.layoutComplete());
        QCOMPARE(preview.currentPage(), shown);
        QVERIFY(preview.pagesOnScreen().contains(shown));
        QCOMPARE(pageBox(preview)->text(), QString::number(shown));
    }

    // The keys and the page box move a page at a time, to the ends, or to the page typed; the box
    // takes digits only.
    void keysAndThePageBox()
    {
        ShownPreview view;
        ReportPreview& preview = view.preview;
        QVERIFY(view.activate());
        QTRY_VERIFY(preview.layoutComplete());
        const QList<std::pair<Qt::Key, int>> keys = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},
                                                     {Qt::Key_End, pageCount}, {Qt::Key_PageDown, pageCount},
                                                     {Qt::Key_Home, 1}, {Qt::Key_PageUp, 1}};
        for (const auto& [key, page] : keys) {
            QTest::keyClick(&preview, key);
            QCOMPARE(preview.currentPage(), page);
            QCOMPARE(pageBox(preview)->text(), QString::number(page));
        }
        QLineEdit* box = pageBox(preview);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "1x7");
        QCOMPARE(box->text(), "17");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(preview.currentPage(), 17);
        QVERIFY(preview.pagesOnScreen().contains(17));
        QCOMPARE(preview.pageNumberText(), QStringLiteral("Page 17 of 308"));
        // A number left in the box without Enter gives way to the page shown.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "40");
        preview.setFocus();
        QCOMPARE(box->text(), "17");
        QCOMPARE(preview.currentPage(), 17);
    }

    // "Page Width" fits the paper's width to the view, "Whole Page" the whole sheet; zoom in and
    // out go from the scale shown to the next fixed one, by the keys or the buttons.
    void zoom()
    {
        ShownPreview view;
        ReportPreview& preview = view.preview;
        QVERIFY(view.activate());
        auto* pages = preview.findChild<PageView*>();
        auto* zoomList = preview.findChild<QComboBox*>("cboZoom");
        QVERIFY(pages && zoomList);
        const QSize room = pages->viewport()->size() - QSize(24, 24);
        QCOMPARE(zoomList->currentText(), "Page Width");
        QVERIFY2(std::abs(pages->pageSize().width() - room.width()) <= 1, qPrintable(QString::number(pages->pageSize().width())));
        QVERIFY(pages->pageSize().height() > room.height());

        zoomList->setCurrentText("Whole Page");
        QVERIFY2(std::abs(pages->pageSize().height() - room.height()) <= 1, qPrintable(QString::number(pages->pageSize().height())));
        QVERIFY(pages->pageSize().width() < room.width());
        QCOMPARE(preview.pagesOnScreen().first(), 1);

        zoomList->setCurrentText("100%");
        QCOMPARE(preview.zoom(), 1.0);
        QCOMPARE(pages->pageSize().width(), int(std::lround(8.5 * pages->logicalDpiX())));

        zoomList->setCurrentText("Page Width");
        const QList<std::pair<QKeySequence, QString>> steps = {
            {QKeySequence::ZoomIn, "100%"}, {QKeySequence(Qt::CTRL | Qt::Key_Equal), "125%"},
            {QKeySequence::ZoomOut, "100%"}, {QKeySequence::ZoomOut, "75%"}};
        for (const auto& [keys, shown] : steps) {
            QTest::keySequence(&preview, keys);
            QCOMPARE(zoomList->currentText(), shown);
            QCOMPARE(preview.zoom(), zoomList->currentText().chopped(1).toDouble() / 100);
        }
        zoomList->setCurrentText("25%");
        command(preview, "Zoom Out")->trigger();
        QCOMPARE(zoomList->currentText(), "25%");
        command(preview, "Zoom In")->trigger();
        QCOMPARE(zoomList->currentText(), "50%");
    }

    // The page box and the count keep their width, so the buttons after them stay in place while
    // the count comes in and the page number grows.
    void theToolBarStaysInPlace()
    {
        ShownPreview view;
        ReportPreview& preview = view.preview;
        auto* tools = preview.findChild<QToolBar*>();
        QVERIFY(tools);
        const auto places = [&] {
            QList<int> lefts;
            for (const char* name : {"Next Page", "Last Page", "Zoom Out", "Save as PDF..."})
                lefts << tools->widgetForAction(command(preview, name))->x();
            return lefts;
        };
        const QList<int> before = places();
        QCOMPARE(preview.findChild<QLabel*>("lblPageCount")->text(), "of …");
        QTRY_VERIFY(preview.layoutComplete());
        preview.setCurrentPage(pageCount);
        QCOMPARE(preview.findChild<QLabel*>("lblPageCount")->text(), "of 308");
        QCoreApplication::processEvents();
        QCOMPARE(places(), before);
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
        const CancelAt cancel(shown.preview, "Writing page 3 of");
        QVERIFY(!shown.preview.saveAsPdf());
        QVERIFY(cancel.cancelled);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(prompter.messages.size(), 0);
    }

    // A PDF saved or printed to a file onto a disk that fills at the first write, half-way or at
    // the last write: the old file stays whole and nothing is left beside it, and the error names
    // the file and the cause once the bar of the writing has gone.
    void aPdfThatCannotBeWrittenKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("fills");
        for (const char* command : {"Save as PDF", "Print to a file"}) {
            for (const char* fills : {"at the first write", "half-way", "at the last write"})
                QTest::addRow("%s, the disk fills %s", command, fills) << QString(command) << QString(fills);
            // The system's own refusal, with no stand-in for the disk.
            QTest::addRow("%s past a file-size limit", command) << QString(command) << QString("past a limit");
        }
    }
    void aPdfThatCannotBeWrittenKeepsTheOldFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, fills);
        ShownPreview shown;
        PrintingPrompter prompter;
        QTRY_VERIFY(shown.preview.layoutComplete());
        // The size of the whole file, written once without a fault.
        const QString whole = shown.env.path(QStringLiteral("whole.pdf"));
        prompter.fileNames << whole;
        QVERIFY(shown.preview.saveAsPdf());
        const qint64 size = QFileInfo(whole).size();
        QVERIFY(size > 3 * 65536);

        QVERIFY(QDir(shown.env.folder()).mkdir(QStringLiteral("out")));
        const QString folder = shown.env.path(QStringLiteral("out"));
        const QString path = QDir(folder).filePath(QStringLiteral("numbers.pdf"));
        writeOld(path);
        bool barGone = false;
        prompter.whileShown = [&] { barGone = !shown.preview.findChild<QProgressDialog*>(); };
        std::optional<FaultyDisk> disk;
        std::optional<FileSizeLimit> limit;
        QString cause = QStringLiteral("The disk is full.");
        if (fills == "past a limit") {
            limit.emplace(size / 2);
            cause = qt_error_string(EFBIG);
        } else {
            disk.emplace(FaultyDisk::Fills, fills == "at the first write" ? 0 : fills == "half-way" ? size / 2 : size - 1);
        }
        if (command == "Save as PDF") {
            prompter.fileNames << path;
            QVERIFY(!shown.preview.saveAsPdf());
        } else {
            prompter.printFiles << path;
            shown.preview.print();
            QCOMPARE(prompter.printDialogPages, QList<int>{pageCount});
        }
        QCOMPARE(prompter.titles(), QStringList{"Application Error"});
        limit.reset();
        QVERIFY2(prompter.texts()[0].contains(QStringLiteral("The file %1 could not be written: %2")
                                                  .arg(QDir::toNativeSeparators(path), cause)),
                 qPrintable(prompter.texts()[0]));
        QVERIFY(barGone);
        QCOMPARE(contents(path), "old");
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"numbers.pdf"});
        QVERIFY(shown.preview.findChild<QToolBar*>()->isEnabled());
    }

    // Printing to a file writes the pages chosen as "Save as PDF" writes them; cancelled while
    // they are written, it leaves the file that was there as it was.
    void printingToAFile()
    {
        ShownPreview shown;
        PrintingPrompter prompter;
        const QString path = shown.env.path(QStringLiteral("printed.pdf"));
        prompter.printFiles << path;
        shown.preview.print();
        QVERIFY(shown.preview.layoutComplete());
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Page 1 of 308")) && text.contains(QStringLiteral("Page 308 of 308")),
                 qPrintable(text.left(200)));
        QVERIFY(prompter.messages.isEmpty());

        writeOld(path);
        prompter.printFiles << path;
        const CancelAt cancel(shown.preview, "Writing page 30 of");
        shown.preview.print();
        QVERIFY(cancel.cancelled);
        QCOMPARE(contents(path), "old");
        QCOMPARE(QDir(shown.env.folder()).entryList({"printed*"}, QDir::Files | QDir::Hidden), QStringList{"printed.pdf"});
        QVERIFY(prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
