#pragma once

#include "ui/windows/MainWindowServices.h"

#include <QMap>
#include <QStringList>

// Stands in for the main window: keeps the state the services set and installs itself for
// its lifetime. Buttons start as the main window's load leaves them: only "Open" enabled.
class FakeMainWindow final : public MainWindowServices {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    void DisplayStatusBarMessage(const QString& vstrMessage) override { status = vstrMessage; }
    void EnableToolbarButton(const QString& vstrButtonKey, bool vblnEnable) override;
    void EnableSearchBar(bool vblnEnable) override { searchBar = vblnEnable; }
    void SetFocus_SearchFor() override { ++searchForFocused; }

    // The enabled buttons, in toolbar order.
    QStringList enabledButtons() const;

    QMap<QString, bool> buttons;
    bool searchBar = false;
    QString status;
    int searchForFocused = 0;
};
