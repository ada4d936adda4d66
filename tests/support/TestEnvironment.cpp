/*
 * Gives a test its own settings folder and a fixed time, and reads back what was logged or stored.
 * The settings path and the test mode are set for the whole process and stay set after the
 * destructor.
 */
#include "TestEnvironment.h"

#include "core/Clock.h"
#include "core/basRegistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

TestEnvironment::TestEnvironment(const QDateTime& now)
{
    // Must come first, because path() builds on m_folder.
    m_folder = m_dir.path();
    QStandardPaths::setTestModeEnabled(true);
    // Affects only QSettings objects created afterwards.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("settings")));
    Clock::setNow(now);
}

TestEnvironment::~TestEnvironment()
{
    // Replaces the fixed time, so that it does not carry over into the next test.
    Clock::setNow(QDateTime());
}

QString TestEnvironment::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

QString TestEnvironment::errorLog() const
{
    QFile file(path(QStringLiteral("error.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString storedSetting(const QString& name)
{
    return basRegistry::GetRegistryValue(basRegistry::HKEY_CURRENT_USER, basRegistry::SettingsKey(),
                                         name, QString());
}

void storeSetting(const QString& name, const QString& value)
{
    basRegistry::SetRegistryValue(basRegistry::HKEY_CURRENT_USER, basRegistry::SettingsKey(), name,
                                  value);
}
