/*
 * Records what is asked of the toolbar, search bar and status bar for tests to read back; the
 * constructor fills the buttons before it registers the object, and the destructor leaves none
 * registered.
 */
#include "FakeMainWindow.h"

namespace {

const QStringList toolbar = {
    QStringLiteral("Open"),   QStringLiteral("New"),    QStringLiteral("Save"),
    QStringLiteral("Delete"), QStringLiteral("Filter"), QStringLiteral("Sort Ascending"),
    QStringLiteral("Sort Descending"), QStringLiteral("Create Alert")};

} // namespace

FakeMainWindow::FakeMainWindow()
{
    for (const QString& key : toolbar)
        buttons[key] = key == QLatin1String("Open");
    setMainWindow(this);
}

FakeMainWindow::~FakeMainWindow()
{
    setMainWindow(nullptr);
}

void FakeMainWindow::EnableToolbarButton(const QString& vstrButtonKey, bool vblnEnable)
{
    // A key not in the map is ignored, not added.
    if (buttons.contains(vstrButtonKey))
        buttons[vstrButtonKey] = vblnEnable;
}

QStringList FakeMainWindow::enabledButtons() const
{
    QStringList enabled;
    // The map sorts its keys by name, so the order comes from the list.
    for (const QString& key : toolbar)
        if (buttons.value(key))
            enabled << key;
    return enabled;
}
