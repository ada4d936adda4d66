#pragma once

#include "schema/SchemaEditor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Connection;

// The update program's driver: it opens one database file, tests its version, runs the six
// version steps and records version "1.6". The whole update is one exclusive transaction, so
// a file is either brought to 1.6 or left exactly as it was.
namespace basSchemora {

// The connection to the file being updated; the steps and schema routines run on it.
extern std::unique_ptr<Connection> gadoConnection;
// Changes the schema inside the update's transaction; exists from a passed version test
// until CloseConnection.
extern std::unique_ptr<SchemaEditor> gadoCatalog;
// The version the file recorded when the update began ("1.0" when none); the steps test it.
extern QString gstrVersionNumber;

// gadoCatalog; throws when no update is under way.
SchemaEditor& Catalog();

// The only version this program writes.
QString TargetVersion();

// The whole update of one file. True when the file now records "1.6". False otherwise, with
// the reason for the user in `message`, or `message` empty when an error report before the
// steps said it. A failed update's message says that the file was not changed, what failed
// (what Tovaro could not work with, one line each) and what staff can do about it. The update is
// tried on the file's schema alone first, so that a file that would be refused is refused at once.
bool UpdateDatabase(const QString& fileName, QString& message);
// True when the last update failed for a reason that staff can remove and then try again:
// another program held the file, a row to correct, a full disk.
bool TryingAgainCanHelp();
// False after a reported error; a file that is not a Tovaro database is refused.
bool OpenConnection(const QString& fileName);
// Rolls back what was not committed and closes; never fails.
void CloseConnection();
// VersionNumber of the first row of table Tovaro; empty when there is none.
QString GetVersionNumber();
// True when gstrVersionNumber is one this program updates; else false with the reason.
bool VersionsOk(QString& message);
// The six steps in order; false at the first that fails.
bool PerformUpdates();
// Writes "1.6" and today's date into the first row of Tovaro, adding it when there is none.
bool UpdateVersionNumber();
// Declares each table of the program's that the file declares STRICT as an ordinary table, before
// the steps change it: STRICT takes none of the types the program declares.
bool MendStrictTables();
// Declares anew each column and table of the program's that the file declares otherwise than
// the current version (see schemaDifferences), as the current version declares it, each table
// rebuilt once with its rows; error.log lists each change once the update is committed. Values
// that the program reads as Yes/No, dates or money are written as it writes them (storedForm). A
// stored value that the change would not keep, or that has no such meaning, fails the update,
// naming the rows to correct.
bool MendSchema();
// True when the program can work on the file's schema as it now stands; otherwise the
// differences (see DatabaseSchema::differencesFromNewFile) fail the update: all of them are
// logged without a message, and they are its failure reason.
bool CheckSchema();

// The trap of a schema routine: an error is logged without a message under `label` and kept
// as the update's failure reason (the first error that the update met, which the message of
// a failed update names), and the result is false.
bool LogErrors(const QString& label, const std::function<void()>& body);
// The trap of the driver and the steps: an error is reported (logged and shown) under `label`
// and kept as the update's failure reason; one that staff can act on (another program holding
// the file, a read-only file, a row to correct) is logged alone, as the update's message says it.
void ReportFailure(const QString& label, const std::exception& e);

// The frame of every version step: nothing when gstrVersionNumber is not one of `versions`;
// otherwise `operations` in a transaction of its own, committed when they all return true.
// An error is reported under `label` and fails the step.
bool RunStep(const QString& label, const QStringList& versions, const std::function<bool()>& operations);

// Schema routines on the update's catalogue. Each logs a failure without a message (under
// its own name) and returns false, which fails the calling step.
// ALTER COLUMN: the column becomes `typeWord` (a word of basADOX::ConvertTypeToInteger) of
// `size` characters.
bool ModifyFieldSize(const QString& table, const QString& column, const QString& typeWord, const QString& size);
// Writes the values into the row whose `keyField` is `keyValue`. A missing row is nothing
// to write.
bool PopulateRecord(const QString& table, const QString& keyField, const QString& keyValue,
                    const FieldValues& values);
// Adds one row per record, each key given by the database. A table that already holds rows
// gets none, so a rerun over a file that has them adds nothing.
bool PopulateTable(const QString& table, const QList<FieldValues>& records);
// A lookup list: the table with its key `item`ID, its description column `item`Description,
// and its first rows in order.
bool CreateLookupList(const QString& table, const QString& item, const QStringList& rows);

// The command line's file: the text without its double quotes; a relative name is taken
// from the program's folder.
QString CommandLineFile(const QString& text, const QString& programFolder);
// Updates the file that the command-line text names, without a window. Returns the process's
// exit code: 0 when the file was updated to 1.6, 1 otherwise, with the reason on stderr.
int UpdateFromCommandLine(const QString& text, const QString& programFolder);

} // namespace basSchemora
