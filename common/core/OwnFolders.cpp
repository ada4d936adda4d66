/*
 * Makes temporary folders that carry the process id in their name. removeAbandoned() reads the id
 * back to find those whose process has ended. Both must agree on the name's form: prefix, id,
 * hyphen, six characters.
 */
#include "core/OwnFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace OwnFolders {

namespace {

bool isRunning(qint64 pid)
{
    // Signal 0 only tests for the process; EPERM means it exists but belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

std::unique_ptr<QTemporaryDir> make(const QString& prefix)
{
    return std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + prefix
                                           + QString::number(QCoreApplication::applicationPid())
                                           + QStringLiteral("-XXXXXX"));
}

void removeAbandoned(const QString& prefix)
{
    const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(prefix)
                                  + QStringLiteral("(\\d+)-\\w{6}$"));
    const QFileInfoList folders = QDir(QDir::tempPath()).entryInfoList(
        {prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : folders) {
        const QRegularExpressionMatch match = ours.match(folder.fileName());
        // Skips other users' folders and those in use; a process id since taken by another program
        // also keeps its folder.
        if (!match.hasMatch() || folder.ownerId() != ::getuid() || isRunning(match.captured(1).toLongLong()))
            continue;
        QDir(folder.filePath()).removeRecursively();
    }
}

} // namespace OwnFolders
