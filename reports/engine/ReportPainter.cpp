#include "engine/ReportPainter.h"

#include "engine/TextMeasurer.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

constexpr double twipsPerInch = 1440.0;
constexpr int lineWidth = 15; // a screen pixel

int flagsOf(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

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
    painter.setPen(item.foreColor);
    painter.setFont(toQFont(item.font));
    painter.drawText(rect, flagsOf(item.alignment) | Qt::TextWordWrap, drawnText(item.text));
}

} // namespace

void setUpPage(QPagedPaintDevice& device, const LaidOutReport& report)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                     report.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait,
                                     QMarginsF()));
}

void paintPage(QPainter& painter, const LaidOutReport& report, int page)
{
    painter.save();
    const QPaintDevice* device = painter.device();
    painter.scale(device->logicalDpiX() / twipsPerInch, device->logicalDpiY() / twipsPerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlacedItem& item : report.pages[size_t(page)].items)
        paintItem(painter, item);
    painter.restore();
}

bool print(const LaidOutReport& report, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < int(report.pages.size()); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, report, page);
    }
    return painter.end();
}

bool writePdf(const LaidOutReport& report, const QString& path, const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tovaro"));
    setUpPage(writer, report);
    return print(report, writer);
}

} // namespace report
