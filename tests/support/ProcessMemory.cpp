/*
 * Reads the process's memory state from the text files Linux keeps under /proc and /sys. The
 * functions share no state and read their file afresh on each call. A file that cannot be opened
 * gives an empty mapping, false or 0 instead of an error.
 */
#include "ProcessMemory.h"

#include <QFile>
#include <QList>
#include <cstdint>
#include <unistd.h>

namespace ProcessMemory {

Mapping mappingOf(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    Mapping found;
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        const QList<QByteArray> range = parts.first().split('-');
        // A mapping starts with a header such as "7f00-7f80 ...", in hexadecimal; the attribute
        // lines below it start with a word ending in ':'. The next header after the match means
        // its attributes are complete.
        if (range.size() == 2 && !parts.first().endsWith(':')) {
            if (inside)
                break;
            bool ok = false;
            const auto start = range[0].toULongLong(&ok, 16);
            const auto end = range[1].toULongLong(&ok, 16);
            // The end address is exclusive.
            inside = start <= at && at < end;
            found.name = parts.size() > 5 ? parts[5] : QByteArray();
        } else if (inside && parts.first() == "THPeligible:") {
            found.largePages = parts.value(1) == "1";
        }
    }
    // `found` takes the name of each header passed, so without a match it would hold the last
    // mapping's name.
    return inside ? found : Mapping{};
}

bool systemHasLargePages()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    // The kernel puts brackets around the mode in force.
    return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field counts resident pages: 25600 pages of 4096 bytes give 100.
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

} // namespace ProcessMemory
