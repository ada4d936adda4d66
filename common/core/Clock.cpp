#include "Clock.h"

#include <QtGlobal>

namespace {
QDateTime g_fixed;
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

void Clock::readTimeZoneOnce()
{
    // ":/etc/localtime" names the system's zone as an unset TZ does, without the check at
    // every call whether the file changed.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
