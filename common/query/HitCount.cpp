#include "query/HitCount.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <chrono>
#include <sqlite3.h>

HitCount::HitCount(std::unique_ptr<Connection> reading, const ProgramSql& count) : m_reading(std::move(reading))
{
    m_thread = std::thread([this, count] {
        try {
            if (!m_stop)
                m_count = Recordset::open(*m_reading, count)->field(0).value().toInt();
        } catch (...) {
            m_failure = std::current_exception();
        }
        // The file's lock and the pages read are let go at once, not when the chooser closes.
        try {
            m_reading->executeScript("COMMIT");
        } catch (const TovaroError&) {
            // A connection that only read holds nothing more once it is closed.
        }
        sqlite3_db_release_memory(m_reading->handle());
        m_done = true;
        QMetaObject::invokeMethod(this, &HitCount::finished, Qt::QueuedConnection);
    });
}

HitCount::~HitCount()
{
    m_stop = true;
    // SQLite forgets an interrupt given while no statement runs: it is given until the count
    // has ended.
    while (!m_done) {
        sqlite3_interrupt(m_reading->handle());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_thread.joinable())
        m_thread.join();
}

int HitCount::wait()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_failure)
        std::rethrow_exception(m_failure);
    return *m_count;
}
