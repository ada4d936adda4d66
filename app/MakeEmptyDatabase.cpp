// Build step: writes the empty database that a new user opens, unless one is already there
// (it may hold that user's data by now).
#include "schema/DatabaseSchema.h"

#include "core/TovaroError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        DatabaseSchema::createEmptyDatabase(path);
        return 0;
    } catch (const TovaroError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), e.what());
        return 1;
    }
}
