#include "ReportPreview.h"

#include "PageProgress.h"
#include "PageView.h"
#include "PdfFile.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "engine/ReportPages.h"
#include "engine/ReportPainter.h"
#include "ui/windows/StandardIcons.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

const QString saveTitle = QStringLiteral("Save as PDF");
const QString printTitle = QStringLiteral("Print");
// Laid out at a time between the window's events: as many pages as this many milliseconds
// allow, and no more than a few dozen, so that the scroll bar and the page count move on.
constexpr int sliceLength = 25;
constexpr int slicePages = 40;

const QString pageWidth = QStringLiteral("Page Width");
const QString wholePage = QStringLiteral("Whole Page");
// The fixed scales of the zoom list, and the steps of zooming in and out, in percent.
constexpr int zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// The widest page number the box and the count are sized for, so the bar never moves.
const QString widestPage = QStringLiteral("99999999");

QString percent(int step)
{
    return QString::number(step) + QLatin1Char('%');
}

bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

} // namespace

ReportPreview::ReportPreview(std::unique_ptr<report::ReportPages> pages, const QString& title, QWidget* parent,
                             ReadAgain readAgain)
    : QWidget(parent), m_pages(std::move(pages)), m_title(title), m_readAgain(std::move(readAgain))
{
    watchPages();
    m_pages->layOutNext();
    m_view = new PageView(*m_pages, this);
    m_view->setFocusPolicy(Qt::StrongFocus);
    connect(m_view, &PageView::currentPageChanged, this, &ReportPreview::showCurrentPage);
    // Moving the pages by hand gives up a page still awaited.
    connect(m_view, &PageView::userScrolled, this, [this] { m_wanted = 0; });

    m_tools = new QToolBar(this);
    addCommands();
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notice->setContentsMargins(8, 6, 8, 6);
    m_notice->setAutoFillBackground(true);
    m_notice->setBackgroundRole(QPalette::ToolTipBase);
    m_notice->setForegroundRole(QPalette::ToolTipText);
    showNotice({});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    layout->addWidget(m_notice);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);

    m_layingOut = new QTimer(this);
    m_layingOut->setSingleShot(true);
    connect(m_layingOut, &QTimer::timeout, this, &ReportPreview::layOutSome);
    if (!m_pages->complete())
        m_layingOut->start(0);
    // Pages given up before they came here (ReportPages::giveUp) told nobody.
    if (!m_pages->whole())
        QTimer::singleShot(0, this, &ReportPreview::pagesBroke);
    showPageCount();
    showCurrentPage();
}

ReportPreview::~ReportPreview() = default;

QString ReportPreview::notice() const
{
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void ReportPreview::showNotice(const QString& text)
{
    m_noticeOfPages = text;
    const QString unread = m_pages->unreadNotice();
    const QString shown = unread.isEmpty() || text.isEmpty() ? text + unread : text + QLatin1Char('\n') + unread;
    m_notice->setText(shown);
    m_notice->setVisible(!shown.isEmpty());
}

void ReportPreview::noteReadAgain(const QString& how)
{
    showNotice(how);
}

// The pages tell of a break where it happens, possibly while a page is drawn: it is seen to once
// the event loop comes back.
void ReportPreview::watchPages()
{
    m_pages->setOnBreak([this] { QTimer::singleShot(0, this, &ReportPreview::pagesBroke); });
}

void ReportPreview::pagesBroke()
{
    // Pages read again since they broke have nothing to see to.
    if (m_pages->whole())
        return;
    // Pages being written stay as they are until the writing has ended.
    if (!m_tools->isEnabled()) {
        m_breakPending = true;
        return;
    }
    m_layingOut->stop();
    if (readAgainNow())
        return;
    showNotice(m_pages->failure());
    pagesLaidOut();
}

bool ReportPreview::readAgainNow()
{
    if (!m_pages->changed() || !m_readAgain)
        return false;
    const int shown = currentPage();
    std::unique_ptr<report::ReportPages> again = m_readAgain(m_pages->laidOutToTheEnd());
    if (!again)
        return false;
    *m_pages = std::move(*again);
    watchPages();
    m_wanted = 0;
    m_pages->layOutNext();
    // Pages given up told nobody (ReportPages::giveUp).
    if (!m_pages->whole())
        QTimer::singleShot(0, this, &ReportPreview::pagesBroke);
    m_view->pagesChanged(true);
    if (!m_pages->complete())
        m_layingOut->start(0);
    setCurrentPage(std::max(shown, 1));
    showPageCount();
    return true;
}

bool ReportPreview::refusedAsBroken(const QString& title)
{
    if (m_pages->whole())
        return false;
    prompter().message(m_pages->failure(), title, Prompter::Warning, Prompter::OkOnly);
    return true;
}

void ReportPreview::addCommands()
{
    const auto command = [this](const QString& text, const QList<QKeySequence>& keys, auto slot) {
        QAction* action = m_tools->addAction(text, this, slot);
        action->setShortcuts(keys);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, keys.first().toString(QKeySequence::NativeText)));
        return action;
    };
    const auto icon = &StandardIcons::get;
    command(QStringLiteral("First Page"), {Qt::Key_Home, Qt::CTRL | Qt::Key_Home}, [this] { setCurrentPage(1); })
        ->setIcon(icon(QStyle::SP_MediaSkipBackward));
    command(QStringLiteral("Previous Page"), {Qt::Key_PageUp}, [this] { setCurrentPage(currentPage() - 1); })
        ->setIcon(icon(QStyle::SP_MediaSeekBackward));
    addPageBox();
    command(QStringLiteral("Next Page"), {Qt::Key_PageDown}, [this] { setCurrentPage(currentPage() + 1); })
        ->setIcon(icon(QStyle::SP_MediaSeekForward));
    command(QStringLiteral("Last Page"), {Qt::Key_End, Qt::CTRL | Qt::Key_End}, [this] { showLastPage(); })
        ->setIcon(icon(QStyle::SP_MediaSkipForward));
    m_tools->addSeparator();
    command(QStringLiteral("Zoom Out"), {QKeySequence::ZoomOut}, [this] { zoomBy(-1); })
        ->setIconText(QStringLiteral("\u2212"));
    addZoom();
    command(QStringLiteral("Zoom In"), {QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Equal}, [this] { zoomBy(1); })
        ->setIconText(QStringLiteral("+"));
    m_tools->addSeparator();
    // The commands that make something are spelt out; moving about needs no words.
    const auto spelt = [this](QAction* action) {
        if (auto* button = qobject_cast<QToolButton*>(m_tools->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    spelt(m_tools->addAction(icon(QStyle::SP_FileDialogDetailedView), printTitle + QStringLiteral("..."), this,
                             &ReportPreview::print));
    spelt(m_tools->addAction(icon(QStyle::SP_DialogSaveButton), saveTitle + QStringLiteral("..."), this,
                             &ReportPreview::saveAsPdf));
}

void ReportPreview::addPageBox()
{
    auto* caption = new QLabel(QStringLiteral("Page"), m_tools);
    caption->setContentsMargins(8, 0, 4, 0);
    m_tools->addWidget(caption);
    m_pageBox = new QLineEdit(m_tools);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    m_pageBox->setToolTip(QStringLiteral("Type a page number and press Enter to go to it."));
    m_pageBox->setValidator(new QIntValidator(1, widestPage.toInt(), m_pageBox));
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->setFixedWidth(m_pageBox->fontMetrics().horizontalAdvance(widestPage) + 12);
    connect(m_pageBox, &QLineEdit::returnPressed, this, &ReportPreview::goToTypedPage);
    // A number typed and left without Enter gives way to the page shown.
    connect(m_pageBox, &QLineEdit::editingFinished, this, &ReportPreview::showCurrentPage);
    m_tools->addWidget(m_pageBox);
    m_pageCount = new QLabel(m_tools);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    m_pageCount->setContentsMargins(4, 0, 8, 0);
    // As wide as the largest count, so that the buttons after it stay where they are.
    m_pageCount->setFixedWidth(m_pageCount->fontMetrics().horizontalAdvance(QStringLiteral("of ") + widestPage) + 12);
    m_tools->addWidget(m_pageCount);
}

void ReportPreview::addZoom()
{
    m_zoom = new QComboBox(m_tools);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    m_zoom->setToolTip(QStringLiteral("Zoom"));
    m_zoom->addItems({pageWidth, wholePage});
    for (const int step : zoomSteps)
        m_zoom->addItem(percent(step));
    connect(m_zoom, &QComboBox::currentTextChanged, this, [this](const QString& choice) {
        if (choice == pageWidth)
            m_view->setFit(PageView::Fit::Width);
        else if (choice == wholePage)
            m_view->setFit(PageView::Fit::Page);
        else
            m_view->setZoom(QString(choice).chopped(1).toDouble() / 100);
    });
    m_tools->addWidget(m_zoom);
}

int ReportPreview::pageCount() const
{
    return m_pages->pageCount();
}

bool ReportPreview::layoutComplete() const
{
    return m_pages->complete();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::setCurrentPage(int page)
{
    m_wanted = page > pageCount() && !layoutComplete() ? page : 0;
    m_view->setCurrentPage(page);
    showCurrentPage();
}

void ReportPreview::showLastPage()
{
    setCurrentPage(INT_MAX);
}

QList<int> ReportPreview::pagesOnScreen() const
{
    return m_view->pagesOnScreen();
}

QString ReportPreview::pageNumberText() const
{
    return QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pagesTotal());
}

QString ReportPreview::pagesTotal() const
{
    return layoutComplete() && m_pages->whole() ? QString::number(pageCount()) : QStringLiteral("…");
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::showPageCount()
{
    m_pageCount->setText(QStringLiteral("of ") + pagesTotal());
}

void ReportPreview::showCurrentPage()
{
    m_pageBox->setText(QString::number(currentPage()));
}

void ReportPreview::goToTypedPage()
{
    setCurrentPage(m_pageBox->text().toInt());
    m_view->setFocus();
}

// To the next fixed scale above (below) the one the pages show at, whatever fit gave it.
void ReportPreview::zoomBy(int steps)
{
    const double now = zoom() * 100;
    int chosen = 0;
    for (const int step : zoomSteps) {
        if (steps > 0 && step > now + 0.5) {
            chosen = step;
            break;
        }
        if (steps < 0 && step < now - 0.5)
            chosen = step;
    }
    if (chosen > 0)
        m_zoom->setCurrentText(percent(chosen));
}

void ReportPreview::layOutSome()
{
    bool failed = true;
    reportErrors(QStringLiteral("ReportPreview.LayOut"), [&] {
        QElapsedTimer slice;
        slice.start();
        for (int pages = 0; pages < slicePages && slice.elapsed() < sliceLength && m_pages->layOutNext(); ++pages) {
        }
        failed = false;
    });
    pagesLaidOut();
    if (!failed && !m_pages->complete())
        m_layingOut->start(0);
}

// The pages drawn before the last one was laid out print "…" for their number: drawn again,
// unless the pages broke, which leaves the number unknown and the pages drawn as they were. A
// page awaited shows once it is laid out; until then the last one laid out does.
void ReportPreview::pagesLaidOut()
{
    // The values that could not be read are known as the rows are read.
    showNotice(m_noticeOfPages);
    m_view->pagesChanged(m_pages->complete() && m_pages->whole());
    if (m_wanted > 0) {
        const int page = std::min(m_wanted, pageCount());
        if (page == m_wanted || layoutComplete())
            m_wanted = 0;
        m_view->setCurrentPage(page);
    }
    showPageCount();
}

bool ReportPreview::layOutRest(PageProgress& progress)
{
    m_layingOut->stop();
    const bool done = progress.layOutRest(*m_pages, [this] { pagesLaidOut(); });
    if (!m_pages->complete())
        m_layingOut->start(0);
    return done;
}

// An error is reported once the bar has gone, so that nothing of it stays drawn behind the
// message (see tst_reportpreview::aPdfThatCannotBeWrittenKeepsTheOldFile).
bool ReportPreview::withProgress(const QString& title, const QString& procedure,
                                 const std::function<bool(PageProgress&)>& step)
{
    PageProgress progress(this, title);
    try {
        return step(progress);
    } catch (const std::exception& e) {
        progress.close();
        basErrorHandler::ReportError(procedure, e);
        return false;
    }
}

// While pages are written, the window's events run: its commands wait, and so do pages that
// broke meanwhile. Pages drawn while the writing met a failure are drawn again once it has ended.
void ReportPreview::setBusy(bool busy)
{
    m_tools->setEnabled(!busy);
    for (QAction* action : m_tools->actions())
        action->setEnabled(!busy);
    if (busy)
        return;
    m_view->pagesChanged(true);
    showPageCount();
    if (std::exchange(m_breakPending, false))
        QTimer::singleShot(0, this, &ReportPreview::pagesBroke);
}

// The pages are written while they stay whole: a page that breaks stops the writing as Cancel
// does, so that nothing of a report that is not whole is printed.
report::Progress ReportPreview::whileWhole(PageProgress& progress) const
{
    return [this, writing = progress.writing()](int page, int count) { return m_pages->whole() && writing(page, count); };
}

bool ReportPreview::saveAsPdf()
{
    if (refusedAsBroken(saveTitle))
        return false;
    const QString path = PdfFile::askPath(saveTitle, m_title);
    if (path.isEmpty())
        return false;
    setBusy(true);
    const auto ready = qScopeGuard([this] { setBusy(false); });
    bool saved = false;
    do {
        saved = withProgress(saveTitle, QStringLiteral("ReportPreview.saveAsPdf"), [&](PageProgress& progress) {
            return layOutRest(progress) && m_pages->whole()
                && report::writePdf(*m_pages, path, m_title, whileWhole(progress));
        });
    } while (!saved && readAgainNow());
    return !refusedAsBroken(saveTitle) && saved;
}

void ReportPreview::print()
{
    if (refusedAsBroken(printTitle))
        return;
    setBusy(true);
    const auto ready = qScopeGuard([this] { setBusy(false); });
    const QString procedure = QStringLiteral("ReportPreview.print");
    const auto laidOut = [&] {
        return withProgress(printTitle, procedure, [this](PageProgress& progress) { return layOutRest(progress); });
    };
    if (!laidOut() || refusedAsBroken(printTitle))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(m_title);
    report::setUpPage(printer, m_pages->orientation());
    if (!prompter().choosePrinter(printer, pageCount()))
        return;
    bool printed = false;
    do {
        printed = withProgress(printTitle, procedure, [&](PageProgress& progress) {
            // A file is written as "Save as PDF" writes one, so that a cancelled or failed one
            // leaves the file that was there as it was.
            if (printsToFile(printer))
                return report::writePdf(*m_pages, printer.outputFileName(), m_title, whileWhole(progress),
                                        printer.fromPage(), printer.toPage());
            const report::Progress writing = whileWhole(progress);
            return report::print(*m_pages, printer, printer.fromPage(), printer.toPage(), [&](int page, int count) {
                if (writing(page, count))
                    return true;
                printer.abort();
                return false;
            });
        });
    } while (!printed && readAgainNow() && laidOut());
    refusedAsBroken(printTitle);
}
