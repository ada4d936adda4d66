#include "engine/ReportPainter.h"

#include "core/CheckedFile.h"
#include "core/Twips.h"
#include "engine/TextMeasurer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace report {

namespace {

constexpr int lineWidth = 15; // a screen pixel

void paintItem(QPainter& painter, const PlacedItem& item)
{
    const QRectF rect(item.rect);
    switch (item.kind) {
    case ControlKind::Shape:
        if (item.opaque)
            painter.fillRect(rect, item.backColor);
        return;
    case ControlKind::Line:
        painter.setPen(QPen(item.foreColor, lineWidth));
        painter.drawLine(rect.topLeft(), QPointF(rect.left() + rect.width(), rect.top() + rect.height()));
        return;
    case ControlKind::Image: {
        // The picture keeps its proportions, as large as its frame allows, centred in it.
        QSizeF size = QSizeF(item.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(rect.center());
        painter.drawImage(target, item.picture);
        return;
    }
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::Function:
        break;
    }
    if (item.opaque)
        painter.fillRect(rect, item.backColor);
    if (item.text.isEmpty())
        return;
    painter.setPen(item.foreColor);
    painter.setFont(toQFont(item.font));
    // The layout made a figure's box as wide as it needs; should the device's metrics come out
    // a little wider, it still prints whole.
    if (item.oneLine) {
        painter.drawText(rect, toQtAlignment(item.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         item.text);
        return;
    }
    // Most texts are one line that fits: drawn at once, without breaking them into lines.
    const bool oneLine = !item.text.contains(QLatin1Char('\n')) && !item.text.contains(QLatin1Char('\r'))
        && QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(item.text) <= item.rect.width();
    if (oneLine) {
        painter.drawText(rect, toQtAlignment(item.alignment) | Qt::AlignTop, item.text);
        return;
    }
    QTextLayout text;
    breakLines(text, item.text, item.font, item.alignment, item.rect.width(), item.rect.height());
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    text.draw(&painter, rect.topLeft());
    painter.restore();
}

// The pages of a report laid out at once.
class LaidOutPages final : public PageSource {
public:
    explicit LaidOutPages(const LaidOutReport& report) : m_report(report) {}
    Orientation orientation() const override { return m_report.orientation; }
    int pageCount() const override { return int(m_report.pages.size()); }
    Page page(int index) const override { return m_report.pages.at(size_t(index)); }

private:
    const LaidOutReport& m_report;
};

} // namespace

void setUpPage(QPagedPaintDevice& device, Orientation orientation)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                     orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF()));
}

void setUpPage(QPagedPaintDevice& device, const LaidOutReport& report)
{
    setUpPage(device, report.orientation);
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlacedItem& item : page.items)
        paintItem(painter, item);
    painter.restore();
}

bool print(const PageSource& pages, QPagedPaintDevice& device, int first, int last, const Progress& progress)
{
    const int count = pages.pageCount();
    first = first > 0 ? std::min(first, count) : 1;
    last = last > 0 ? std::min(last, count) : count;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(device.logicalDpiX() / Twips::perInch, device.logicalDpiY() / Twips::perInch);
    for (int page = first; page <= last; ++page) {
        // Laid out before `progress` is told of it, which may then find that it could not be.
        const Page laidOut = pages.page(page - 1);
        if (progress && !progress(page - first + 1, last - first + 1)) {
            painter.end();
            return false;
        }
        if (page > first)
            device.newPage();
        paintPage(painter, laidOut);
    }
    return painter.end();
}

bool print(const LaidOutReport& report, QPagedPaintDevice& device, int first, int last)
{
    return print(LaidOutPages(report), device, first, last);
}

bool writePdf(const PageSource& pages, const QString& path, const QString& title, const Progress& progress,
              int first, int last)
{
    CheckedFile file(path);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tovaro"));
        setUpPage(writer, pages.orientation());
        // A file that failed takes no more pages: what failed is said at once.
        const bool written = print(pages, writer, first, last, [&](int page, int count) {
            return !file.failed() && (!progress || progress(page, count));
        });
        if (!written && !file.failed())
            return false;
    }
    file.commit();
    return true;
}

bool writePdf(const LaidOutReport& report, const QString& path, const QString& title)
{
    return writePdf(LaidOutPages(report), path, title);
}

} // namespace report
