/*
 * Reads the thread's own CPU clock, cutting fractions of a millisecond off.
 */
#include "ThreadTime.h"

#include <ctime>

namespace ThreadTime {

qint64 milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace ThreadTime
