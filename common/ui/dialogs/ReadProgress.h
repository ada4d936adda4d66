#pragma once

#include "db/LongRead.h"

// How the windows wait for a long read: their events go on, so they paint, and the user's input
// waits; after a moment a bar with Cancel shows over the active window, and then the other
// windows take no input until the read ends or is cancelled.
class ReadProgress final : public LongRead::Waiting {
public:
    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override;
};
