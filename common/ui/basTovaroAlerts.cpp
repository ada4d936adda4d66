/*
 * Forwards alert requests to one replaceable function.
 */
#include "basTovaroAlerts.h"

namespace basTovaro {

namespace {

AlertDisplay& installed()
{
    // Built on first use, so installing works even during static initialisation.
    static AlertDisplay display;
    return display;
}

} // namespace

void DisplayAlerts(const QString& TableName, const QString& RecordID)
{
    if (installed())
        installed()(TableName, RecordID);
}

void setAlertDisplay(AlertDisplay display)
{
    installed() = std::move(display);
}

} // namespace basTovaro
