#include "ReportPreview.h"

#include "PdfFile.h"
#include "core/Prompter.h"
#include "engine/ReportPainter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString saveTitle = QStringLiteral("Save as PDF");

// A printer for the report's paper, drawn from the sheet's corner.
std::unique_ptr<QPrinter> printerFor(const report::LaidOutReport& pages)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    report::setUpPage(*printer, pages);
    return printer;
}

} // namespace

ReportPreview::ReportPreview(report::LaidOutReport pages, const QString& title, QWidget* parent)
    : QWidget(parent), m_pages(std::move(pages)), m_title(title), m_printer(printerFor(m_pages))
{
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { report::print(m_pages, *printer); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);

    auto* tools = new QToolBar(this);
    const auto icon = [this](QStyle::StandardPixmap which) { return style()->standardIcon(which); };
    tools->addAction(icon(QStyle::SP_MediaSkipBackward), QStringLiteral("First Page"), this, [this] { setCurrentPage(1); });
    tools->addAction(icon(QStyle::SP_MediaSeekBackward), QStringLiteral("Previous Page"), this,
                     [this] { setCurrentPage(currentPage() - 1); });
    m_pageNumber = new QLabel(tools);
    m_pageNumber->setContentsMargins(8, 0, 8, 0);
    tools->addWidget(m_pageNumber);
    tools->addAction(icon(QStyle::SP_MediaSeekForward), QStringLiteral("Next Page"), this,
                     [this] { setCurrentPage(currentPage() + 1); });
    tools->addAction(icon(QStyle::SP_MediaSkipForward), QStringLiteral("Last Page"), this,
                     [this] { setCurrentPage(pageCount()); });
    tools->addSeparator();
    auto* zoom = new QComboBox(tools);
    zoom->setToolTip(QStringLiteral("Zoom"));
    zoom->addItems({QStringLiteral("Page Width"), QStringLiteral("Whole Page"), QStringLiteral("50%"),
                    QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    connect(zoom, &QComboBox::currentTextChanged, this, [this](const QString& choice) {
        if (choice == QLatin1String("Page Width"))
            m_view->fitToWidth();
        else if (choice == QLatin1String("Whole Page"))
            m_view->fitInView();
        else
            m_view->setZoomFactor(QString(choice).remove(QLatin1Char('%')).toDouble() / 100);
    });
    tools->addWidget(zoom);
    tools->addSeparator();
    // The commands that make something are spelt out; moving about needs no words.
    const auto spelt = [tools](QAction* action) {
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    spelt(tools->addAction(icon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Print..."), this, &ReportPreview::print));
    spelt(tools->addAction(icon(QStyle::SP_DialogSaveButton), saveTitle + QStringLiteral("..."), this,
                           &ReportPreview::saveAsPdf));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);
    m_view->updatePreview();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return int(m_pages.pages.size());
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::setCurrentPage(int page)
{
    m_view->setCurrentPage(std::clamp(page, 1, pageCount()));
    showPageNumber();
}

void ReportPreview::showPageNumber()
{
    m_pageNumber->setText(QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount()));
}

bool ReportPreview::saveAsPdf()
{
    const QString path = PdfFile::askPath(saveTitle, m_title);
    if (path.isEmpty())
        return false;
    if (report::writePdf(m_pages, path, m_title))
        return true;
    prompter().message(QStringLiteral("The report could not be saved as \"%1\".").arg(QDir::toNativeSeparators(path)),
                       saveTitle, Prompter::Warning);
    return false;
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    report::setUpPage(printer, m_pages);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() == QDialog::Accepted)
        report::print(m_pages, printer, printer.fromPage(), printer.toPage());
}
