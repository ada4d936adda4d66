#pragma once

#include <QByteArray>

// The memory of the test's own process, as the system shows it in /proc/self.
namespace ProcessMemory {

// The system's mapping that holds an address, as /proc/self/smaps lists it: its name ("[heap]",
// empty for anonymous memory) and whether the system may back it with large pages.
struct Mapping {
    QByteArray name;
    bool largePages = false;
};
Mapping mappingOf(const void* address);

bool systemHasLargePages();

double residentMegabytes();

} // namespace ProcessMemory
