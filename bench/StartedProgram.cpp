/*
 * Starts the program within the bench's own process, with the settings folder and the last
 * database set before the main window is made.
 */
#include "StartedProgram.h"

#include "BenchWindows.h"

#include "basDatabase.h"
#include "basTovaro.h"
#include "core/basRegistry.h"
#include "frmMain.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QSettings>

StartedProgram::StartedProgram(const QString& database)
{
    basTovaro::SetUpApplication();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    basRegistry::SetRegistryValue(basRegistry::HKEY_CURRENT_USER, basRegistry::SettingsKey(),
                                  QStringLiteral("LastOpened"), database);
    m_main = basTovaro::Start(m_folder.filePath(QStringLiteral("tovaro.lock")), m_lock);
    QCoreApplication::processEvents();
}

StartedProgram::~StartedProgram()
{
    // Runs while the main window, the lock and the folder still exist, as members are destroyed
    // after this body.
    closeWindows();
}

bool StartedProgram::started() const
{
    return m_main && basDatabase::gadoConnection;
}
