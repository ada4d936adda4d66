/*
 * Names the running program from its path, dropping only the last extension.
 */
#include "ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>

QString programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
