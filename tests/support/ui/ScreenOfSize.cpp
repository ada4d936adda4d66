/*
 * Writes a one-screen description to a file and points Qt's offscreen platform at it through the
 * environment.
 */
#include "ScreenOfSize.h"

#include <QDir>
#include <QFile>

namespace ScreenOfSize {

void use(const QString& folder, QSize size)
{
    QFile config(QDir(folder).filePath(QStringLiteral("screen.json")));
    const QByteArray screens = QStringLiteral(R"({"screens": [{"name": "Counter", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .toUtf8();
    if (!config.open(QIODevice::WriteOnly) || config.write(screens) < 0)
        qFatal("The screen's settings could not be written.");
    // Closing writes out what is still buffered, so the file is complete when QApplication starts
    // the platform and reads it.
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

} // namespace ScreenOfSize
