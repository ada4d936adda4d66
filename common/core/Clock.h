#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program; tests fix them.
namespace Clock {
QDateTime now();
QDate today();
// Fixes the clock at `moment`; an invalid moment returns it to the system clock.
void setNow(const QDateTime& moment);
} // namespace Clock
