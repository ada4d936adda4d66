/*
 * Swaps the connection's cache size for 2 MB on construction and puts the old one back on
 * destruction.
 */
#include "db/PassCache.h"

#include "core/ErrorTraps.h"
#include "core/SpeedWork.h"
#include "db/Connection.h"
#include "db/Statement.h"

#include <sqlite3.h>

PassCache::PassCache(Connection& connection) : m_connection(connection)
{
    if (SpeedWork::plain())
        return;
    {
        Statement size(connection.handle(), QStringLiteral("PRAGMA cache_size"));
        size.step();
        m_kept = sqlite3_column_int64(size.get(), 0);
    }
    connection.executeScript("PRAGMA cache_size=-2000");
}

PassCache::~PassCache()
{
    // A negative size counts KiB, a positive one pages; it goes back as read.
    if (m_kept)
        ignoreErrors([this] { m_connection.executeScript(ProgramSql("PRAGMA cache_size=%1").arg(*m_kept)); });
}
