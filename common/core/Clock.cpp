#include "Clock.h"

#include <QtGlobal>
#include <atomic>
#include <chrono>

namespace {
QDateTime g_fixed;
std::atomic<qint64> g_steadyAhead = 0;
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setNow(const QDateTime& moment)
{
    g_fixed = moment;
}

qint64 Clock::steadyMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + g_steadyAhead;
}

void Clock::moveSteadyOn(qint64 milliseconds)
{
    g_steadyAhead += milliseconds;
}

void Clock::readTimeZoneOnce()
{
    // ":/etc/localtime" names the system's zone as an unset TZ does, without the check at
    // every call whether the file changed.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
