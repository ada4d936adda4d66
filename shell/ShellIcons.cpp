#include "ShellIcons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace ShellIcons {

namespace {

QIcon standardIcon(const QHash<QString, QStyle::StandardPixmap>& pictures, const QString& key)
{
    const auto picture = pictures.constFind(key);
    if (picture == pictures.cend())
        return {};
    return QApplication::style()->standardIcon(*picture);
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

} // namespace ShellIcons
