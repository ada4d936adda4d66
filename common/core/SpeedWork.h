#pragma once

// The switch of the speed work: the runs of a pass at once (db/TableRuns), the work done while the
// program is idle (ui/windows/FirstUse, the spare window of Forms), the small cache of a pass
// (db/PassCache) and the heaps on large pages (core/HeapMemory, db/SqliteMemory). Its plain form
// does each the obvious way, so that a fault can be told apart from the speed work without a build.
namespace SpeedWork {

// True when the environment variable TOVARO_PLAIN reads as true ("1", "True"), or, where it is
// unset or empty, the setting Plain in [Settings] does. A value that is no truth value ("yes")
// counts as unset. Read anew on each call; the heaps take it once, at the program's start.
bool plain();

} // namespace SpeedWork
