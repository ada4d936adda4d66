/*
 * Keeps one pointer to the installed main window and answers with a do-nothing object while it is
 * null, so callers need no null test.
 */
#include "ui/windows/MainWindowServices.h"

namespace {

class NoMainWindow final : public MainWindowServices {
public:
    void DisplayStatusBarMessage(const QString&) override {}
    void EnableToolbarButton(const QString&, bool) override {}
    void EnableSearchBar(bool) override {}
    void SetFocus_SearchFor() override {}
};

NoMainWindow g_none;
MainWindowServices* g_installed = nullptr;

} // namespace

MainWindowServices& mainWindow()
{
    return g_installed ? *g_installed : g_none;
}

void setMainWindow(MainWindowServices* services)
{
    g_installed = services;
}
