/*
 * Runs a virtual X server with a window manager and watches it over one Xlib connection. The
 * constructor starts Xvfb, connects, sets up a shared memory image and a damage report on the root
 * window, then starts openbox. After that waitUntilStill reads the damage events and has grab
 * compare the pixels with those last seen. picture calls grab too, so a change it takes in is not
 * reported by a later wait. If the setup stops early, m_display stays null, and press,
 * waitUntilStill and picture must not be called.
 */
#include "VirtualScreen.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <cstring>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <unistd.h>
#include <vector>

namespace {

// A change no wider than this is a text cursor blinking, which goes on while the screen is still.
constexpr int caretWidth = 3;
// A change at least this wide and high paints a window or a page, where a smaller one changes a
// label or a scroll bar (a report's page count growing as its pages are laid out).
constexpr int largeChange = 64;

Display* display(void* handle)
{
    return static_cast<Display*>(handle);
}

// The virtual keyboard has no keys for letters beyond ASCII; xdotool maps one for the moment it
// types such a letter, too briefly for the program to follow. They get keys of their own at once.
void giveKeysToLetters(Display* dpy)
{
    const char* const letters[] = {"eacute", "Eacute", "ntilde", "Ntilde"};
    int first = 0;
    int last = 0;
    XDisplayKeycodes(dpy, &first, &last);
    int perCode = 0;
    // Holds perCode symbols for each key, starting at the key `first`: with first 8 and perCode 7,
    // those of key 10 start at index 14.
    KeySym* map = XGetKeyboardMapping(dpy, KeyCode(first), last - first + 1, &perCode);
    int code = last;
    for (const char* letter : letters) {
        // Searches down from the highest key; one whose first symbol is empty counts as free.
        while (code >= first && map[(code - first) * perCode] != NoSymbol)
            --code;
        if (code < first)
            break;
        KeySym symbol = XStringToKeysym(letter);
        // The map read above is not updated, so stepping down is what keeps the next letter off
        // this key.
        XChangeKeyboardMapping(dpy, code--, 1, &symbol, 1);
    }
    XFree(map);
    XSync(dpy, False);
}

} // namespace

struct VirtualScreen::Handles {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    Damage damage = 0;
    // The server assigns the extension's event numbers when it runs; this is the first of them.
    int damageEvents = 0;
    std::vector<std::uint32_t> shown; // the pixels last seen
};

VirtualScreen::VirtualScreen(int width, int height) : m_x(std::make_unique<Handles>()), m_width(width), m_height(height)
{
    // A display number nobody uses.
    int number = 100 + int(getpid() % 800);
    // A socket of that name marks a display in use. Process 12345 starts at 100 + 345 = 445 and
    // goes up to the first free number.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    m_name = QStringLiteral(":%1").arg(number);
    m_server.start(QStringLiteral("Xvfb"), {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    if (!m_server.waitForStarted())
        return;
    Display* dpy = nullptr;
    // A started process may not accept connections yet, so this tries every 50 ms, 100 times at
    // most.
    for (int tries = 0; tries < 100 && !dpy; ++tries) {
        QThread::msleep(50);
        dpy = XOpenDisplay(m_name.toLatin1().constData());
    }
    if (!dpy)
        return;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XShmQueryExtension(dpy) || !XDamageQueryExtension(dpy, &m_x->damageEvents, &error)
        || !XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
        XCloseDisplay(dpy);
        return;
    }
    const int screen = DefaultScreen(dpy);
    m_x->image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)), ZPixmap, nullptr,
                                 &m_x->segment, unsigned(width), unsigned(height));
    // The row length is the image's own, as rows may be padded: at 5120 bytes a row, 1024 rows
    // take 5242880 bytes.
    m_x->segment.shmid = shmget(IPC_PRIVATE, std::size_t(m_x->image->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
    m_x->segment.shmaddr = m_x->image->data = static_cast<char*>(shmat(m_x->segment.shmid, nullptr, 0));
    m_x->segment.readOnly = False;
    XShmAttach(dpy, &m_x->segment);
    // Gone once both ends have let it go.
    shmctl(m_x->segment.shmid, IPC_RMID, nullptr);
    // Reports once when the damage goes from none to some, then stays silent until waitUntilStill
    // subtracts it.
    m_x->damage = XDamageCreate(dpy, RootWindow(dpy, screen), XDamageReportNonEmpty);
    XSync(dpy, False);
    // Set only once the image and the damage report exist, as the destructor frees them whenever
    // this is set.
    m_display = dpy;
    giveKeysToLetters(dpy);
    // Fills the pixels last seen, against which later changes are measured.
    grab();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.start(QStringLiteral("openbox"), {});
    m_windowManager.waitForStarted();
    waitUntilStill(std::chrono::milliseconds(500), std::chrono::seconds(5));
}

VirtualScreen::~VirtualScreen()
{
    if (Display* dpy = display(m_display)) {
        XDamageDestroy(dpy, m_x->damage);
        XShmDetach(dpy, &m_x->segment);
        XDestroyImage(m_x->image);
        shmdt(m_x->segment.shmaddr);
        XCloseDisplay(dpy);
    }
    // The window manager goes first, being a client of the server. Each gets three seconds to end
    // by itself before it is killed.
    for (QProcess* process : {&m_windowManager, &m_server}) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished();
    }
}

bool VirtualScreen::xdotool(const QString& arguments, QByteArray* output) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    // It types letters beyond ASCII only when it reads its arguments as UTF-8.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), QProcess::splitCommand(arguments));
    // Ending within 30 seconds is not enough, the exit code must be 0 too; the output is handed
    // over either way.
    const bool ran = tool.waitForFinished(30000) && tool.exitCode() == 0;
    if (output)
        *output = tool.readAllStandardOutput();
    return ran;
}

QStringList VirtualScreen::windowsOf(qint64 pid) const
{
    QByteArray found;
    // It fails when it finds none.
    xdotool(QStringLiteral("search --onlyvisible --pid %1 .").arg(pid), &found);
    QStringList titles;
    for (const QByteArray& window : found.split('\n')) {
        QByteArray title;
        // The list ends with a line break, which leaves an empty last piece. A window that closed
        // since the search gives no title and is left out.
        if (!window.trimmed().isEmpty() && xdotool(QStringLiteral("getwindowname %1").arg(QString::fromLatin1(window.trimmed())), &title))
            titles << QString::fromUtf8(title).trimmed();
    }
    return titles;
}

// Looks up every key before it sends one, so an unknown name returns nothing and leaves no key
// held down. A key code carries no Shift: "A" presses the same key as "a", and a capital needs
// "shift+a".
std::optional<VirtualScreen::Clock::time_point> VirtualScreen::press(const QString& combination)
{
    Display* dpy = display(m_display);
    std::vector<KeyCode> codes;
    for (const QString& key : combination.split(QLatin1Char('+'))) {
        static const std::pair<const char*, const char*> names[] = {
            {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}};
        QByteArray name = key.toLatin1();
        for (const auto& [shortName, keysymName] : names)
            if (key.compare(QLatin1String(shortName), Qt::CaseInsensitive) == 0)
                name = keysymName;
        const KeySym symbol = XStringToKeysym(name.constData());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(dpy, symbol);
        if (code == 0)
            return std::nullopt;
        codes.push_back(code);
    }
    // Taken before the events are sent, so the time measured includes their way to the server.
    const Clock::time_point pressed = Clock::now();
    for (KeyCode code : codes)
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    // Released in reverse, as a hand does: for "alt+d", d goes up while Alt is still down.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(dpy, *code, False, CurrentTime);
    // Without it the events could wait in Xlib's buffer.
    XFlush(dpy);
    return pressed;
}

// Brings the pixels last seen up to date whatever it returns, so that a cursor's blinking,
// answered as Nothing, is not found again by the next call.
VirtualScreen::Change VirtualScreen::grab()
{
    Display* dpy = display(m_display);
    XShmGetImage(dpy, RootWindow(dpy, DefaultScreen(dpy)), m_x->image, 0, 0, AllPlanes);
    const int stride = m_x->image->bytes_per_line / 4;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(m_x->image->data);
    std::vector<std::uint32_t>& shown = m_x->shown;
    const bool first = shown.empty();
    if (first)
        shown.assign(std::size_t(stride) * std::size_t(m_height), 0);
    // The columns and rows that changed.
    int left = m_width;
    int right = -1;
    int top = m_height;
    int bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const std::uint32_t* now = pixels + std::size_t(y) * std::size_t(stride);
        std::uint32_t* before = shown.data() + std::size_t(y) * std::size_t(stride);
        // Comparing whole rows first leaves the search by column to the rows that differ.
        if (std::memcmp(now, before, std::size_t(m_width) * 4) == 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < m_width; ++x) {
            if (now[x] != before[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        std::memcpy(before, now, std::size_t(m_width) * 4);
    }
    // Columns 100 to 102 make a width of 3, still a cursor. With no change, right is -1 and left
    // is m_width, so the width is negative and ends here as well.
    if (first || right - left + 1 <= caretWidth)
        return Change::Nothing;
    // The area is the box around all changes of one grab, so two small ones far apart can count as
    // a large one.
    return right - left + 1 >= largeChange && bottom - top + 1 >= largeChange ? Change::Large : Change::Small;
}

VirtualScreen::Stillness VirtualScreen::waitUntilStill(std::chrono::milliseconds quiet, std::chrono::milliseconds limit,
                                                       const std::function<void()>& onChange)
{
    Display* dpy = display(m_display);
    Stillness stillness;
    const Clock::time_point start = Clock::now();
    // Counts from the call, so a screen that never changes returns after `quiet` with no last
    // change.
    Clock::time_point quietSince = start;
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now - quietSince >= quiet)
            return stillness;
        if (now - start >= limit) {
            stillness.timedOut = true;
            return stillness;
        }
        bool damaged = false;
        // Empties the queue first, so that many reports cost a single grab.
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == m_x->damageEvents + XDamageNotify)
                damaged = true;
        }
        if (damaged) {
            // Must come before the grab: what is drawn after it raises a new event. The other way
            // round, a change between the two would be cleared without being seen.
            XDamageSubtract(dpy, m_x->damage, None, None);
            if (const Change change = grab(); change != Change::Nothing) {
                stillness.lastChange = quietSince = Clock::now();
                if (change == Change::Large)
                    stillness.lastLargeChange = stillness.lastChange;
                if (onChange)
                    onChange();
            }
            continue;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        // Wakes after 20 ms at the latest, so that `quiet` and `limit` are checked even when the
        // server sends nothing.
        timeval wait{0, 20000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
}

QImage VirtualScreen::picture()
{
    grab();
    // The image only points at the stored pixels, which the next grab overwrites; the copy has its
    // own.
    return QImage(reinterpret_cast<const uchar*>(m_x->shown.data()), m_width, m_height,
                  qsizetype(m_x->image->bytes_per_line), QImage::Format_RGB32)
        .copy();
}
