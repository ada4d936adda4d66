#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A test's private world: settings and files in a temporary folder, the clock fixed.
// Create one per test (or per test case) before touching settings, files or "today".
class TestEnvironment {
public:
    explicit TestEnvironment(const QDateTime& now = QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9)));
    ~TestEnvironment();

    // A path inside the private folder.
    QString path(const QString& name) const;
    const QString& folder() const { return m_folder; }
    // What the error logger wrote into the folder; empty when it wrote nothing.
    QString errorLog() const;

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

// The program's own settings (the registry key "Software\Tovaro\Settings"); empty when unset.
QString storedSetting(const QString& name);
void storeSetting(const QString& name, const QString& value);
