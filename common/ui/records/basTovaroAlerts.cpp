#include "ui/records/basTovaroAlerts.h"

#include "ui/windows/ChildWindows.h"

#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

namespace basTovaro {

namespace {

AlertDisplay& installed()
{
    static AlertDisplay display;
    return display;
}

QPointer<QWidget> g_window;

// A record a window shows.
struct Shown {
    QPointer<QWidget> window;
    QString table;
    QString recordID;

    bool operator==(const Shown& other) const
    {
        return window == other.window && table == other.table && recordID == other.recordID;
    }
};
// The record each window showed last, and the one whose alerts were displayed last.
QList<Shown> g_shown;
Shown g_displayed;

void display(const Shown& shown)
{
    g_displayed = shown;
    const QScopedValueRollback<QPointer<QWidget>> window(g_window, shown.window);
    if (installed())
        installed()(shown.table, shown.recordID);
}

// A window come to the front shows its record's alerts again, unless they are the ones shown.
void windowActivated(QWidget* window)
{
    for (const Shown& shown : std::as_const(g_shown))
        if (shown.window == window) {
            if (!(shown == g_displayed))
                display(shown);
            return;
        }
}

} // namespace

void DisplayAlerts(const QString& TableName, const QString& RecordID, QWidget* Window)
{
    const Shown shown{Window, TableName, RecordID};
    if (!Window) {
        display(shown);
        return;
    }
    static const bool followsActivation = (ChildWindows::AddActivationStep(windowActivated), true);
    Q_UNUSED(followsActivation);
    g_shown.removeIf([Window](const Shown& kept) { return !kept.window || kept.window == Window; });
    g_shown.append(shown);
    // Its alerts show when it comes to the front: the alert window shows the active window's.
    if (!ChildWindows::Behind(Window))
        display(shown);
}

void DisplayAlertsAgain()
{
    const Shown shown = std::exchange(g_displayed, Shown{});
    if (shown.window && !ChildWindows::Behind(shown.window))
        display(shown);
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
