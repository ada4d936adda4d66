#pragma once

#include <QtGlobal>

// What one statement from outside the program may cost before it is stopped (see
// Recordset::openOutside). A document large enough to pass the value limit is rare; the row
// and byte limits leave room for the largest lists the program shows.
struct OutsideSqlLimits {
    int milliseconds = 30'000;        // of the wall; 0: no such limit
    int processorMilliseconds = 0;    // of the thread's processor time (ThreadTime); 0: no such limit
    qint64 rows = 10'000'000;
    qint64 bytes = qint64(512) << 20; // materialised in the recordset, documents not counted
    int valueBytes = 256 << 20;       // one text or document

    // These limits less the clocks: for the program's own queries that hold the user's SQL (a
    // report over a window's filter), which the user may cancel but no clock stops.
    OutsideSqlLimits withoutClock() const
    {
        OutsideSqlLimits limits = *this;
        limits.milliseconds = 0;
        limits.processorMilliseconds = 0;
        return limits;
    }
};
