// Writes a sample database of N households to a file, so that anyone can try the program and
// the benches at scale: tovaro_sample --clients=100000 FILE
#include "SampleDatabase.h"

#include "core/TovaroError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

void usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--clients=N] [--family=N] [--food=N] [--volunteers=N] [--seed=N] FILE\n"
                 "Writes a new sample database; FILE must not exist. The defaults are 100000 clients\n"
                 "with on average 3 family members and 10 food services each, 50 volunteers, seed 1.\n",
                 program);
}

// "--name=N" into `value`; false when the argument is another option or N is no number.
bool option(const char* argument, const char* name, int& value)
{
    const std::size_t length = std::strlen(name);
    // Requiring '=' straight after the name keeps a longer option from passing for a shorter one:
    // "--foods=3" has 's' where "--food" needs '='.
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=')
        return false;
    bool ok = false;
    // toInt() gives 0 on failure, so `value` is overwritten even when this returns false. main()
    // never uses that 0: "--clients=abc" starts with '-', falls through to the usage text and
    // exits with 2.
    value = QByteArray(argument + length + 1).toInt(&ok);
    return ok && value >= 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SampleDatabase::Options options = SampleDatabase::atScale(100000);
    int seed = 1;
    QString path;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (option(argument, "--clients", options.clients) || option(argument, "--family", options.familyPerClient)
            || option(argument, "--food", options.foodServicePerClient)
            || option(argument, "--volunteers", options.volunteers) || option(argument, "--seed", seed))
            continue;
        // Catches options that no option() call accepted, negative numbers included, and a second
        // file name.
        if (argument[0] == '-' || !path.isEmpty()) {
            usage(argv[0]);
            return 2;
        }
        path = QString::fromLocal8Bit(argument);
    }
    if (path.isEmpty()) {
        usage(argv[0]);
        return 2;
    }
    // generate() needs a path where nothing exists yet. This case exits with 1, as a failed run
    // does, while 2 is kept for wrong arguments.
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "%s: the file exists; give a new name.\n", qPrintable(path));
        return 1;
    }
    // The cast cannot wrap, since option() accepts only numbers from 0 up.
    options.seed = unsigned(seed);
    QElapsedTimer clock;
    clock.start();
    try {
        SampleDatabase::generate(path, options);
    } catch (const TovaroError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), e.what());
        return 1;
    }
    // elapsed() counts milliseconds, so 2500 prints as 2.5 s.
    std::printf("Wrote %d clients and %d volunteers to %s in %.1f s\n", options.clients, options.volunteers,
                qPrintable(path), clock.elapsed() / 1e3);
    return 0;
}
