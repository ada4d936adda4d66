#include "ReportPreview.h"

#include "PageProgress.h"
#include "PageView.h"
#include "PdfFile.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "engine/ReportPages.h"
#include "engine/ReportPainter.h"
#include "ui/StandardIcons.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString saveTitle = QStringLiteral("Save as PDF");
const QString printTitle = QStringLiteral("Print");
// Laid out at a time between the window's events: as many pages as this many milliseconds
// allow, and no more than a few dozen, so that the scroll bar and the page count move on.
constexpr int sliceLength = 25;
constexpr int slicePages = 40;

} // namespace

ReportPreview::ReportPreview(std::unique_ptr<report::ReportPages> pages, const QString& title, QWidget* parent)
    : QWidget(parent), m_pages(std::move(pages)), m_title(title)
{
    m_pages->layOutNext();
    m_view = new PageView(*m_pages, this);
    connect(m_view, &PageView::currentPageChanged, this, &ReportPreview::showPageNumber);

    m_tools = new QToolBar(this);
    const auto icon = &StandardIcons::get;
    m_tools->addAction(icon(QStyle::SP_MediaSkipBackward), QStringLiteral("First Page"), this, [this] { setCurrentPage(1); });
    m_tools->addAction(icon(QStyle::SP_MediaSeekBackward), QStringLiteral("Previous Page"), this,
                       [this] { setCurrentPage(currentPage() - 1); });
    m_pageNumber = new QLabel(m_tools);
    m_pageNumber->setContentsMargins(8, 0, 8, 0);
    m_tools->addWidget(m_pageNumber);
    m_tools->addAction(icon(QStyle::SP_MediaSeekForward), QStringLiteral("Next Page"), this,
                       [this] { setCurrentPage(currentPage() + 1); });
    m_tools->addAction(icon(QStyle::SP_MediaSkipForward), QStringLiteral("Last Page"), this,
                       [this] { setCurrentPage(pageCount()); });
    m_tools->addSeparator();
    auto* zoom = new QComboBox(m_tools);
    zoom->setToolTip(QStringLiteral("Zoom"));
    zoom->addItems({QStringLiteral("Page Width"), QStringLiteral("Whole Page"), QStringLiteral("50%"),
                    QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    connect(zoom, &QComboBox::currentTextChanged, this, [this](const QString& choice) {
        if (choice == QLatin1String("Page Width"))
            m_view->setFit(PageView::Fit::Width);
        else if (choice == QLatin1String("Whole Page"))
            m_view->setFit(PageView::Fit::Page);
        else
            m_view->setZoom(QString(choice).remove(QLatin1Char('%')).toDouble() / 100);
    });
    m_tools->addWidget(zoom);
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    layout->addWidget(m_view, 1);

    m_layingOut = new QTimer(this);
    m_layingOut->setSingleShot(true);
    connect(m_layingOut, &QTimer::timeout, this, &ReportPreview::layOutSome);
    if (!m_pages->complete())
        m_layingOut->start(0);
    showPageNumber();
}

ReportPreview::~ReportPreview() = default;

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
    m_view->setCurrentPage(page);
    showPageNumber();
}

QList<int> ReportPreview::pagesOnScreen() const
{
    return m_view->pagesOnScreen();
}

QString ReportPreview::pageNumberText() const
{
    return QStringLiteral("Page %1 of %2")
        .arg(currentPage())
        .arg(layoutComplete() ? QString::number(pageCount()) : QStringLiteral("…"));
}

void ReportPreview::showPageNumber()
{
    m_pageNumber->setText(pageNumberText());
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

// The pages drawn before the last one was laid out print "…" for their number: drawn again.
void ReportPreview::pagesLaidOut()
{
    m_view->pagesChanged(m_pages->complete());
    showPageNumber();
}

bool ReportPreview::layOutRest(PageProgress& progress)
{
    m_layingOut->stop();
    const bool done = progress.layOutRest(*m_pages, [this] { pagesLaidOut(); });
    if (!m_pages->complete())
        m_layingOut->start(0);
    return done;
}

// While pages are written, the window's events run: its commands wait.
void ReportPreview::setBusy(bool busy)
{
    m_tools->setEnabled(!busy);
}

bool ReportPreview::saveAsPdf()
{
    const QString path = PdfFile::askPath(saveTitle, m_title);
    if (path.isEmpty())
        return false;
    setBusy(true);
    const auto ready = qScopeGuard([this] { setBusy(false); });
    PageProgress progress(this, saveTitle);
    bool saved = false;
    bool reported = true;
    reportErrors(QStringLiteral("ReportPreview.saveAsPdf"), [&] {
        saved = layOutRest(progress) && report::writePdf(*m_pages, path, m_title, progress.writing());
        reported = false;
    });
    if (saved || reported || progress.cancelled())
        return saved;
    prompter().message(QStringLiteral("The report could not be saved as \"%1\".").arg(QDir::toNativeSeparators(path)),
                       saveTitle, Prompter::Warning);
    return false;
}

void ReportPreview::print()
{
    setBusy(true);
    const auto ready = qScopeGuard([this] { setBusy(false); });
    reportErrors(QStringLiteral("ReportPreview.print"), [this] {
        if (PageProgress progress(this, printTitle); !layOutRest(progress))
            return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        report::setUpPage(printer, m_pages->orientation());
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return;
        PageProgress progress(this, printTitle);
        const report::Progress writing = progress.writing();
        report::print(*m_pages, printer, printer.fromPage(), printer.toPage(), [&](int page, int count) {
            if (writing(page, count))
                return true;
            printer.abort();
            return false;
        });
    });
}
