// A helper of tst_startup: started as the program starts, it exports 40 clients of a test
// database to the file named by its first argument under a file-size limit of its second
// argument's bytes, with the signal the system sends at the limit left at its default action
// (which ends a process), and prints what the export said.

#include "ExportFile.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "basTovaro.h"
#include "core/TovaroError.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    TestEnvironment env;
    TestDatabase db(env);
    basTovaro::createQueryObjects();
    for (int client = 0; client < 40; ++client)
        db.insert("INSERT INTO Client (LastName, FirstName) VALUES (?, 'Ann')", {QStringLiteral("Client %1").arg(client)});

    // As a program starts: the signal at its default action, then the program's own set-up.
    std::signal(SIGXFSZ, SIG_DFL);
    basTovaro::SetUpApplication();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(QByteArray(argv[2]).toLongLong());
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        ExportFile::write(db.connection(), QStringLiteral("SELECT LastName AS [Last Name], FirstName AS [First Name] FROM Client"),
                          {}, QString::fromLocal8Bit(argv[1]), QLatin1Char(','), basTovaro::TableMaster(),
                          QStringLiteral("Client"));
        std::puts("Written.");
    } catch (const TovaroError& error) {
        std::puts(qPrintable(error.description()));
    }
    basTovaro::releaseQueryObjects();
    return 0;
}
