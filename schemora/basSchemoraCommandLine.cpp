// The update program's command-line form: no window, the reason on standard error.
#include "basSchemora.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace basSchemora {

QString CommandLineFile(const QString& text, const QString& programFolder)
{
    // Quotes are removed anywhere in the text, since one left in would become part of the path.
    const QString name = QString(text).remove(QLatin1Char('"'));
    return QDir::isAbsolutePath(name) ? name : QDir(programFolder).filePath(name);
}

int UpdateFromCommandLine(const QString& text, const QString& programFolder)
{
    const QString file = CommandLineFile(text, programFolder);
    // A folder or a missing path ends here with 1, before UpdateDatabase opens anything.
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "%s: The file name entered could not be found.\n", qPrintable(file));
        return 1;
    }
    QString message;
    if (UpdateDatabase(file, message))
        return 0;
    // An empty message means an error report already gave the reason; the exit code is still 1.
    if (!message.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace basSchemora
