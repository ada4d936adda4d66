#include "db/HitCount.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QScopeGuard>

HitCount::HitCount(std::unique_ptr<Connection> reading, const ProgramSql& count)
    : m_reading(std::move(reading)), m_counting(*m_reading, [this, count] {
          const auto ended = qScopeGuard([this] {
              // The file's lock and the pages read are let go at once, not when the chooser closes.
              try {
                  m_reading->executeScript("COMMIT");
              } catch (const TovaroError&) {
                  // A connection that only read holds nothing more once it is closed.
              }
              m_reading->releaseMemory();
              QMetaObject::invokeMethod(this, &HitCount::finished, Qt::QueuedConnection);
          });
          m_count = Recordset::open(*m_reading, count)->field(0).value().toInt();
      })
{
}

HitCount::~HitCount() = default;

int HitCount::wait()
{
    if (const std::exception_ptr failure = m_counting.join())
        std::rethrow_exception(failure);
    return *m_count;
}
