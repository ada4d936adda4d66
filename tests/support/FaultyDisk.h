#pragma once

#include "core/CheckedFile.h"

#include <QtGlobal>
#include <cerrno>

// Stands in for the disk of the files the program writes while it lives. Fills: it has
// room for `bytes`, as a full disk behaves: a write takes what fits, the next one fails.
// LosesShortWrites: a write shorter than `bytes` is taken without a word and never lands.
// CannotSync: every write lands, putting them on the disk fails.
// Interrupts: a signal interrupts each write before it writes anything; tried again, it lands.
struct FaultyDisk : CheckedFile::Disk {
    enum Fault { Fills, LosesShortWrites, CannotSync, Interrupts };
    Fault fault;
    qint64 bytes;
    bool interrupted = false;

    FaultyDisk(Fault f, qint64 b) : fault(f), bytes(b) { CheckedFile::setDisk(this); }
    ~FaultyDisk() override { CheckedFile::setDisk(nullptr); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    qint64 write(int descriptor, const char* data, qint64 size) override
    {
        if (fault == Interrupts && (interrupted = !interrupted)) {
            errno = EINTR;
            return -1;
        }
        if (fault == LosesShortWrites && size < bytes)
            return size;
        if (fault != Fills)
            return CheckedFile::Disk::write(descriptor, data, size);
        if (bytes == 0) {
            errno = ENOSPC;
            return -1;
        }
        const qint64 taken = CheckedFile::Disk::write(descriptor, data, qMin(size, bytes));
        bytes -= taken;
        return taken;
    }

    int sync(int descriptor) override
    {
        if (fault != CannotSync)
            return CheckedFile::Disk::sync(descriptor);
        errno = EIO;
        return -1;
    }
};
