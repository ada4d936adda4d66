#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A screen of its own for the program, as a desktop has it: a virtual X server with a window
// manager. It watches what the program draws (the server's damage reports, each checked against
// the pixels) and sends keys as a keyboard does, so that a step is timed from the key to the
// screen painted and still, outside the program.
class VirtualScreen {
public:
    using Clock = std::chrono::steady_clock;

    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool started() const { return m_display != nullptr; }
    // The value of DISPLAY for the programs shown on it.
    const QString& name() const { return m_name; }

    // Runs xdotool with `arguments` (one command line, as `key alt+d` or `type Smith`) and waits
    // for it: steps that are not timed. `output`, when given, takes what it printed.
    bool xdotool(const QString& arguments, QByteArray* output = nullptr) const;
    // The titles of the windows of the process `pid` shown on the desktop (the main window, a
    // dialog, a report's preview; not the windows inside the main window), in no order.
    QStringList windowsOf(qint64 pid) const;
    // Presses and releases the keys of `combination` ("Return", "alt+d", "Next"); returns the
    // moment the press was sent.
    std::optional<Clock::time_point> press(const QString& combination);

    // Waits until nothing has changed on the screen for `quiet`, or `limit` has passed. Changes
    // of a text cursor's blinking (a column a few pixels wide) are not counted. Returns the
    // moment of the last change counted, none when nothing changed, and of the last one that
    // painted an area at least 64 pixels wide and high; `onChange` is called at each change.
    struct Stillness {
        std::optional<Clock::time_point> lastChange;
        std::optional<Clock::time_point> lastLargeChange;
        bool timedOut = false;
    };
    Stillness waitUntilStill(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                             const std::function<void()>& onChange = {});

    // What the screen shows now.
    QImage picture();

private:
    enum class Change { Nothing, Small, Large };
    // Takes the screen's pixels and tells how much of them changed since the last time.
    Change grab();

    QString m_name;
    QProcess m_server;
    QProcess m_windowManager;
    struct Handles;
    std::unique_ptr<Handles> m_x;
    void* m_display = nullptr;
    int m_width;
    int m_height;
};
