#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program; tests fix them.
namespace Clock {
QDateTime now();
QDate today();
// Fixes the clock at `moment`; an invalid moment returns it to the system clock.
void setNow(const QDateTime& moment);
// Milliseconds from a moment of no meaning, on a clock that only goes forward whatever is done to
// the system's: for how long something has lasted. Any thread.
qint64 steadyMilliseconds();
// Moves the steady clock on by `milliseconds`, as if they had passed: tests of what lasts long.
void moveSteadyOn(qint64 milliseconds);
// Has the C library take the system's time zone once for the run, as the program starts: left
// to itself it looks at the zone file again for every local date and time made, which a list of
// a hundred thousand dates feels. Does nothing when TZ is set already.
void readTimeZoneOnce();
} // namespace Clock
