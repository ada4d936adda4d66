/*
 * Keeps one current error and turns it into a log entry and a message. SetError fills it,
 * HandleError reports and then clears it; ReportError and LogNotice do both steps in one call, the
 * latter without a message. LogFilePath picks the log's place anew for each entry. A replaced
 * database file is offered for opening again instead of being shown as a program error.
 */
#include "basErrorHandler.h"

#include "Clock.h"
#include "ProgramFile.h"
#include "Prompter.h"
#include "ReplacedFile.h"
#include "TovaroError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace basErrorHandler {

namespace {

// The one error that SetError, Err and HandleError share; a later SetError overwrites an earlier
// one.
CurrentError g_error;
// Empty until SetLogFolder names a folder, and then LogFilePath chooses one itself.
QString g_logFolder;

const QString crlf = QStringLiteral("\r\n");

// Fixed English month names, whatever the user's locale, so logs read the same everywhere.
QString logTimestamp()
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Read once, so that the date and the time belong to the same moment even around midnight.
    const QDateTime now = Clock::now();
    const QDate d = now.date();
    return QStringLiteral("%1-%2-%3  %4")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(now.time().toString(QStringLiteral("HH:mm:ss")));
}

bool appendTo(const QString& path, const QByteArray& bytes)
{
    // The folder may not exist yet on the first entry, and opening a file does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A write cut short, as on a full disk, counts as a failure too.
    return file.write(bytes) == bytes.size();
}

} // namespace

const CurrentError& Err()
{
    return g_error;
}

void SetError(long number, const QString& description, int line)
{
    g_error = {number, description, line};
}

void SetError(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const TovaroError*>(&e))
        SetError(own->number(), own->description(), own->line());
    else
        SetError(TovaroErrorNumber::General, QString::fromLocal8Bit(e.what()), 0);
}

void ClearError()
{
    g_error = {};
}

QString ErrorReport(const QString& ProcName, const CurrentError& error, const QString& ExtraText)
{
    const QChar tab = QLatin1Char('\t');
    const QStringList lines = {
        QStringLiteral("An error has occurred."),
        QString(),
        QStringLiteral("Product Name: ") + tab + programTitle(),
        QStringLiteral("Application File:  ") + tab + programFileName(),
        QStringLiteral("Module: ") + tab + tab + ProcName,
        QStringLiteral("Line Number: ") + tab + QString::number(error.line),
        QString(),
        QStringLiteral("Error Number: ") + tab + QString::number(error.number),
        QStringLiteral("Error Description: ") + tab + error.description,
        QString(),
        QString(),
        ExtraText,
    };
    return lines.join(crlf) + crlf;
}

QString LogEntry(const QString& ProcName, const CurrentError& error)
{
    // The row of 50 dashes and the empty line after it part this entry from the next in the
    // appended file.
    const QStringList lines = {
        logTimestamp(),
        QStringLiteral("Error logged by application: ") + programFileName(),
        QStringLiteral("In module: ") + ProcName,
        QStringLiteral("At line: ") + QString::number(error.line),
        QStringLiteral("Error Number: ") + QString::number(error.number),
        QStringLiteral("Error Description: ") + error.description,
        QString(50, QLatin1Char('-')),
        QString(),
    };
    return lines.join(crlf) + crlf;
}

QString LogFilePath()
{
    const QString name = QStringLiteral("error.log");
    if (!g_logFolder.isEmpty())
        return QDir(g_logFolder).filePath(name);
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // An existing log must itself be writable; where there is none, the program's folder must be,
    // so that it can be created. Otherwise the log goes to the user's local data folder.
    const QFileInfo besideInfo(beside);
    if (besideInfo.exists() ? besideInfo.isWritable()
                            : QFileInfo(QCoreApplication::applicationDirPath()).isWritable())
        return beside;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(name);
}

void SetLogFolder(const QString& folder)
{
    g_logFolder = folder;
}

void HandleError(const QString& ProcName, bool LogToFile, const QString& ExtraText, bool NoMessage)
{
    // A copy, so that the log entry and the message tell of the same error even if another is set
    // meanwhile.
    const CurrentError error = g_error;
    // ExtraText reaches only this report; the log entry does not hold it.
    const QString report = ErrorReport(ProcName, error, ExtraText);
    // The entry is on disk before the user sees the box; a log that cannot be written
    // must not stop the report.
    if (LogToFile)
        appendTo(LogFilePath(), LogEntry(ProcName, error).toLocal8Bit());
    // What staff can do about it, rather than an error of the program.
    if (!NoMessage && error.number == TovaroErrorNumber::FileReplaced)
        ReplacedFile::offer(error.description);
    else if (!NoMessage)
        prompter().message(report, QStringLiteral("Application Error"), Prompter::Information,
                           Prompter::OkOnly);
    // Cleared on every normal return, with or without a message, so Err() afterwards no longer
    // shows the error just handled.
    ClearError();
}

void ReportError(const QString& ProcName, const std::exception& e)
{
    SetError(e);
    HandleError(ProcName, true, QString(), false);
}

void LogNotice(const QString& ProcName, long Number, const QString& Description)
{
    SetError(Number, Description, 0);
    HandleError(ProcName, true, QString(), true);
}

} // namespace basErrorHandler
