#pragma once

#include <QtGlobal>

#include <optional>

class Connection;

// While it lives, the connection keeps a page cache of SQLite's own default size (2 MB), and has
// its own back afterwards. A pass straight through a table reads each of its pages once: the
// connection's larger cache would only take fresh memory for pages not read again, kept for the
// rest of the session, and the system's zeroing of that memory costs the pass more than reading
// those pages from the file again would cost a later one. In the plain form of the speed work
// (SpeedWork::plain) the connection keeps its cache throughout.
class PassCache {
public:
    explicit PassCache(Connection& connection);
    ~PassCache();
    PassCache(const PassCache&) = delete;
    PassCache& operator=(const PassCache&) = delete;

private:
    Connection& m_connection;
    std::optional<qint64> m_kept; // none while the connection keeps its cache
};
