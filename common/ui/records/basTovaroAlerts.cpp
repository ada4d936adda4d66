#include "ui/records/basTovaroAlerts.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace basTovaro {

namespace {

AlertDisplay& installed()
{
    static AlertDisplay display;
    return display;
}

QPointer<QWidget> g_window;

} // namespace

void DisplayAlerts(const QString& TableName, const QString& RecordID, QWidget* Window)
{
    const QScopedValueRollback<QPointer<QWidget>> window(g_window, Window);
    if (installed())
        installed()(TableName, RecordID);
}

QWidget* AlertsWindow()
{
    return g_window;
}

void setAlertDisplay(AlertDisplay display)
{
    installed() = std::move(display);
}

} // namespace basTovaro
