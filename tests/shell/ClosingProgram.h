#pragma once

#include "basDatabase.h"
#include "frmMain.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QCoreApplication>
#include <memory>

// Ends a test's main window as the program ends: every window unloaded, the main window gone,
// no connection, and the open-window state as at start-up for the next test.
inline void closeProgram(std::unique_ptr<frmMain>& main)
{
    basFormControl::UnloadAllForms();
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    basDatabase::gadoConnection.reset();
    basDatabase::gstrDatabasePath.clear();
    basTovaro::gintOpenFormCount = 0;
    basTovaro::gfrmActiveForm = nullptr;
}
