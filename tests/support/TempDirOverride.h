#pragma once

#include <QByteArray>
#include <QString>

// Points the system's temporary folder ($TMPDIR) at `folder` while it lives.
struct TempDirOverride {
    QByteArray saved = qgetenv("TMPDIR");
    explicit TempDirOverride(const QString& folder) { qputenv("TMPDIR", folder.toLocal8Bit()); }
    ~TempDirOverride() { qputenv("TMPDIR", saved); }
};
