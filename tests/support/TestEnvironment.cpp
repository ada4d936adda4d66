#include "TestEnvironment.h"

#include "core/Clock.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

TestEnvironment::TestEnvironment(const QDateTime& now)
{
    m_folder = m_dir.path();
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("settings")));
    Clock::setNow(now);
}

TestEnvironment::~TestEnvironment()
{
    Clock::setNow(QDateTime());
}

QString TestEnvironment::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}
