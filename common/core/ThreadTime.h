#pragma once

#include <QtGlobal>

// The processor time the calling thread has used. Unlike the time on the wall it does not run
// on while other programs have the processor, so a limit on it stops the same work on a busy
// machine as on an idle one.
namespace ThreadTime {

qint64 milliseconds();

} // namespace ThreadTime
