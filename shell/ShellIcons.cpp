/*
 * Turns text keys into icons and paints the program's own icon. The two key lookups each hold a
 * constant table from key to Qt standard picture and pass it to one shared helper, while the
 * program icon is drawn with QPainter. The tables and the finished icon are local statics, built
 * at the first call and reused after it.
 */
#include "ShellIcons.h"

#include "ui/windows/StandardIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace ShellIcons {

namespace {

// The match is exact and case-sensitive: "Open" is found, "open" is not. An unknown key gives a
// null icon, so the caller gets no picture instead of an error.
QIcon standardIcon(const QHash<QString, QStyle::StandardPixmap>& pictures, const QString& key)
{
    const auto picture = pictures.constFind(key);
    if (picture == pictures.cend())
        return {};
    return StandardIcons::get(*picture);
}

} // namespace

QIcon toolbarIcon(const QString& key)
{
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("Open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("New"), QStyle::SP_FileIcon},
        {QStringLiteral("Save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("Filter"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Sort Ascending"), QStyle::SP_ArrowUp},
        {QStringLiteral("Sort Descending"), QStyle::SP_ArrowDown},
        {QStringLiteral("Create Alert"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("Search"), QStyle::SP_FileDialogDetailedView},
    };
    return standardIcon(pictures, key);
}

QIcon viewBarIcon(const QString& key)
{
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("Woman"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Card"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Table"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Worker"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("Report"), QStyle::SP_FileIcon},
        {QStringLiteral("Bag"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("Checkbook"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("Log"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Globe"), QStyle::SP_DriveNetIcon},
    };
    return standardIcon(pictures, key);
}

// The first call has to come after the QApplication exists, because pixmaps need it. Each size is
// painted separately, so the small ones are not shrunken copies.
QIcon programIcon()
{
    static const QIcon icon = [] {
        const QColor green(0x2e, 0x7d, 0x32);
        QIcon drawn;
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap picture(size, size);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            // Drawn on a 64-unit square: a house with a heart, on green.
            painter.scale(size / 64.0, size / 64.0);
            // At size 16 the scale is 0.25, so the 60-unit square comes out 15 pixels wide.
            painter.setPen(Qt::NoPen);
            painter.setBrush(green);
            painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
            painter.setBrush(Qt::white);
            painter.drawPolygon(QPolygonF({{32, 8}, {58, 32}, {6, 32}}));
            painter.drawRect(QRectF(13, 30, 38, 26));
            // Two curves mirrored about x = 32: from the tip at y = 52 up to the notch at y = 38,
            // and back.
            QPainterPath heart;
            heart.moveTo(32, 52);
            heart.cubicTo(18, 43, 22, 32, 32, 38);
            heart.cubicTo(42, 32, 46, 43, 32, 52);
            painter.setBrush(green);
            painter.drawPath(heart);
            // Ends the painting first, so that the icon receives a finished pixmap.
            painter.end();
            drawn.addPixmap(picture);
        }
        return drawn;
    }();
    return icon;
}

} // namespace ShellIcons
