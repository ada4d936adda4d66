#pragma once

#include <QString>

// What data windows may ask of the main window: the status panel, the record toolbar and
// the search bar. Data windows reach the main window only through this interface.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    virtual void DisplayStatusBarMessage(const QString& vstrMessage) = 0;
    // Keys: "Open", "New", "Save", "Delete", "Filter", "Sort Ascending", "Sort Descending",
    // "Create Alert"; any other key is ignored.
    virtual void EnableToolbarButton(const QString& vstrButtonKey, bool vblnEnable) = 0;
    virtual void EnableSearchBar(bool vblnEnable) = 0;
    virtual void SetFocus_SearchFor() = 0;
};

// The installed main window; until one is installed, every service does nothing.
MainWindowServices& mainWindow();
// Installs `services` (not owned); null restores the silent fallback.
void setMainWindow(MainWindowServices* services);
