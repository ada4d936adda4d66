#pragma once

#include <QString>
#include <exception>

// The error logger. A procedure that traps its errors catches at its boundary, makes the
// exception the current error and calls HandleError with its own name
// ("module.Procedure"); ReportError does both.
namespace basErrorHandler {

struct CurrentError {
    long number = 0;
    QString description;
    int line = 0;
};

// The current error; number 0 and empty once cleared.
const CurrentError& Err();
void SetError(long number, const QString& description, int line);
// A TovaroError keeps its number and line; any other exception counts as error 5 at line 0.
void SetError(const std::exception& e);
void ClearError();

// Reports the current error: appends the log entry when LogToFile, then shows the
// "Application Error" box unless NoMessage, then clears the error. An error of another file at the
// database's path (TovaroErrorNumber::FileReplaced) is said in its own words instead, with the
// offer to open the file again (ReplacedFile).
void HandleError(const QString& ProcName, bool LogToFile, const QString& ExtraText, bool NoMessage);

// SetError(e) then HandleError(ProcName, true, "", false): what every trapping procedure does.
void ReportError(const QString& ProcName, const std::exception& e);
// SetError(Number, Description, 0) then HandleError(ProcName, true, "", true): a notice in the
// log alone, of something the work went on without.
void LogNotice(const QString& ProcName, long Number, const QString& Description);

// The report text and the log entry, as HandleError writes them (CR LF line ends).
QString ErrorReport(const QString& ProcName, const CurrentError& error, const QString& ExtraText);
QString LogEntry(const QString& ProcName, const CurrentError& error);

// Where "error.log" goes: beside the program, or the user's data folder when that folder
// cannot be written. Tests point it elsewhere with SetLogFolder.
QString LogFilePath();
void SetLogFolder(const QString& folder);

} // namespace basErrorHandler
