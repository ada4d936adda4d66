// The main window's database: opening and closing the file, and the caption that names
// the organisation.
#include "frmMain.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "db/Connection.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QStringList>

// Picking the file comes first and closing the current database second, so cancelling the file
// dialog leaves everything open as it was.
void frmMain::mnuFileOpen_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuFileOpen_Click"), [this] {
        const QString chosen = prompter().openFileName(
            QStringLiteral("Open Database"), QStringLiteral("Database Files (*.mdb)|*.mdb"));
        // An empty path means the user cancelled.
        if (chosen.isEmpty())
            return;
        openInstead(chosen);
    });
}

// Takes the path by value on purpose: closeDatabase empties gstrDatabasePath, so a reference to
// that string would be blank by the time it is assigned below. For the same reason the path is
// stored only after the close has succeeded.
void frmMain::openInstead(QString path)
{
    if (!closeDatabase())
        return;
    basDatabase::gstrDatabasePath = path;
    openDatabaseFile();
    basDatabase::GetDatabaseOptions(basDatabase::gablnOptions);
}

void frmMain::mnuFileClose_Click()
{
    reportErrors(QStringLiteral("frmMain.mnuFileClose_Click"), [this] { closeDatabase(); });
}

// A window that refuses to close (its user kept unsaved changes) stops the close, so that
// no window is left on a closed connection.
bool frmMain::closeDatabase()
{
    if (!basFormControl::CloseAllForms())
        return false;
    // With no connection there is nothing to release, but the caption, status bar and menus below
    // are still reset.
    if (basDatabase::gadoConnection) {
        basDatabase::CloseConnection();
        basTovaro::releaseQueryObjects();
        basDatabase::gstrDatabasePath.clear();
        // The Open button mirrors the connection: enabled here, disabled by openDatabaseFile once
        // a file is open.
        EnableToolbarButton(QStringLiteral("Open"), true);
    }
    setWindowTitle(QStringLiteral("Tovaro"));
    DisplayStatusBarMessage(QString());
    refreshMenuItems();
    return true;
}

// Expects gstrDatabasePath to hold the file to open.
void frmMain::openDatabaseFile()
{
    if (basDatabase::OpenConnection(basDatabase::gstrDatabasePath)) {
        basTovaro::createQueryObjects();
        DisplayOrganizationName();
        DisplayStatusBarMessage(basDatabase::gstrDatabasePath);
        EnableToolbarButton(QStringLiteral("Open"), false);
    } else {
        // A failed open empties the path again, so it does not go on naming a file that is not
        // open.
        basDatabase::gstrDatabasePath.clear();
        EnableToolbarButton(QStringLiteral("Open"), true);
    }
    // Needed after success and failure alike, because the menu items take their state from the
    // connection.
    refreshMenuItems();
}

void frmMain::DisplayOrganizationName()
{
    reportErrors(QStringLiteral("frmMain.DisplayOrganizationName"), [this] {
        QStringList organization;
        // When the lookup fails, the caption stays as it was.
        if (!basDatabase::GetOrganizationNameAddress(organization))
            return;
        // value(0) gives an empty string for an empty list, so a missing entry and a blank name
        // both lead to the "No Organization Name" caption.
        const QString name = organization.value(0);
        setWindowTitle(name.isEmpty() ? QStringLiteral("Tovaro - [No Organization Name]")
                                      : QStringLiteral("Tovaro - ") + name);
    });
}
