/*
 * Helpers that share no state; the one for temporary names builds on the one for the temporary
 * folder.
 */
#include "basCommonFunctions.h"

#include "ProgramFile.h"
#include "Twips.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QTemporaryFile>
#include <QUrl>

namespace basCommonFunctions {

QString CompactPath(const QString& Path, long WidthTwips, const QFontMetrics& metrics)
{
    return metrics.elidedText(Path, Qt::ElideMiddle, int(WidthTwips / Twips::perPixel));
}

bool IsInArray(const QString& Value, const QStringList& Arr)
{
    // An empty Value is never found, even where the list holds an empty element.
    return !Value.isEmpty() && Arr.contains(Value, Qt::CaseSensitive);
}

QString GetFileName(const QString& Path)
{
    // Without a separator both searches give -1, so mid(0) returns the whole text.
    const qsizetype slash = qMax(Path.lastIndexOf(QLatin1Char('\\')), Path.lastIndexOf(QLatin1Char('/')));
    return Path.mid(slash + 1);
}

bool ShellOpen(const QString& FileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FileName));
}

QString GetTempFolder()
{
    const QString folder = QDir::tempPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/');
}

QString CreateTempFileName(const QString& extension)
{
    const QString folder = GetTempFolder();
    if (folder.isEmpty())
        return QString();
    QTemporaryFile file(folder + programFileName().left(3) + QStringLiteral("XXXXXX") + extension);
    // The file must outlive this object, which would otherwise delete it on return; removing it is
    // left to the caller.
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

} // namespace basCommonFunctions
