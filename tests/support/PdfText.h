#pragma once

#include <QProcess>
#include <QString>

// The text of the PDF file at `path` as pdftotext lays it out; empty when it cannot be read.
inline QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished())
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
