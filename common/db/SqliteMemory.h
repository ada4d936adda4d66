#pragma once

// SQLite's memory, with the pages it reads into its caches held on the system's large pages.
// Through the C library each page read takes a fresh block, and the first touch of every small
// page of memory under it costs the system a fault: the first search after the program starts
// paid some 9,000 of them, more than its reading. The cache pages come from memory advised for
// large pages instead, one fault for 2 MiB, each large page holding pages of one size; a large
// page whose pages are all free again goes back (LargePages::giveBlock), so that the cache of a
// connection closed (a report's) does not stay with the program. Every other block stays with
// the C library.
namespace SqliteMemory {

// Before SQLite's first use in the process; later it changes nothing. The plain form of the speed
// work (SpeedWork::plain) and builds with the address sanitizer keep the C library's allocator,
// which the sanitizer checks.
void install();

} // namespace SqliteMemory
