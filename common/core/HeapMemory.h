#pragma once

// The program's heap, where Qt and the program keep their objects, on the system's large pages.
// A window made or a chooser shown for the first time took some 450 small pages of fresh memory,
// a fault each; the heap now starts with 80 MiB advised for large pages, grown once and kept
// rather than given back to the system and taken again. Blocks of up to 32 MiB come from the
// heap, as many as the C library's own threshold reaches, so that they reuse its memory too; so
// do the blocks of every thread, such as a report's long read.
namespace HeapMemory {

// At the program's start; later calls change nothing. The plain form of the speed work
// (SpeedWork::plain) and builds with the address sanitizer keep the C library's settings, which
// the sanitizer replaces.
void install();

} // namespace HeapMemory
