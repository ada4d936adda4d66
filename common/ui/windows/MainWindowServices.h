#pragma once

#include <QRect>
#include <QString>

// What data windows may ask of the main window: the status panel, the record toolbar, the
// search bar, and room beside its child windows for the alerts. Windows reach the main window
// only through this interface.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    virtual void DisplayStatusBarMessage(const QString& vstrMessage) = 0;
    // Keys: "Open", "New", "Save", "Delete", "Filter", "Sort Ascending", "Sort Descending",
    // "Create Alert"; any other key is ignored.
    virtual void EnableToolbarButton(const QString& vstrButtonKey, bool vblnEnable) = 0;
    virtual void EnableSearchBar(bool vblnEnable) = 0;
    virtual void SetFocus_SearchFor() = 0;

    // Room at the right of the child windows for a window that stands beside them (the alerts):
    // the child windows' room narrows by `wanted` pixels, or less down to `least`, and every child
    // window is fitted into the room left, its title bar, buttons and fields in sight (narrowed
    // no further than its fields need). Asked again while made, it keeps the room and fits the
    // windows again. Gives the room made, on the screen; a null one, and no room, where the child
    // windows would not fit beside `least` or there is no room of child windows.
    virtual QRect MakeRoomBesideWindows(int wanted, int least)
    {
        Q_UNUSED(wanted);
        Q_UNUSED(least);
        return {};
    }
    // The room made is the child windows' again; they stay where they were fitted.
    virtual void GiveRoomBack() {}
};

// The installed main window; until one is installed, every service does nothing.
MainWindowServices& mainWindow();
// Installs `services` (not owned); null restores the silent fallback.
void setMainWindow(MainWindowServices* services);
