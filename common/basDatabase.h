#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Connection;
class Field;
class Recordset;

// The program's only gateway to the database file: the one connection, read-only
// recordsets, checking and writing field values, attached documents and a few lookups.
// Routines that trap their errors report them under "basDatabase.<name>" and return their
// failure value.
namespace basDatabase {

// The one connection; it exists exactly while a database is open.
extern std::unique_ptr<Connection> gadoConnection;
// The connection string of gadoConnection; empty when there is none.
extern QString gstrConnectionString;
// Full path of the open file; empty when no database is open (kept by the main window).
extern QString gstrDatabasePath;
// Tabs shown by the client details window (row 0) and the volunteer details window
// (row 1, columns 0 and 1), from table Options.
extern bool gablnOptions[2][11];

// gadoConnection; throws TovaroError when no database is open.
Connection& connection();

// Opens the file as gadoConnection. A missing file is reported; a file that is no database, a
// damaged one or someone else's database gets the "Database Open Error" message. A refused
// file leaves no connection behind.
bool OpenConnection(const QString& DatabasePath);
void CloseConnection();
// True when the database has the table that every version of a Tovaro file has.
bool IsTovaroDatabase(Connection& candidate);

// Discards a pending new row or edit, closes and releases; rs is empty afterwards.
void CloseRecordset(std::unique_ptr<Recordset>& rs);
// A read-only recordset on gadoConnection; SQL runs only as one read-only SELECT.
std::unique_ptr<Recordset> GetRecordset(const QString& SQL);

// A record key given as text, as a number; throws TovaroError unless it is a whole number.
qlonglong wholeNumberKey(const QString& KeyValue);

// Deletes the row whose key field holds KeyValue (a whole number); related rows go as the
// relationships cascade, and a client's or volunteer's manual alerts with it, in one
// transaction. True once the statement ran, also when no row matched.
bool DeleteItemFromTable(const QString& TableName, const QString& KeyField, const QString& KeyValue);

// Checks an entered value against its column. Message is empty or the reason, which begins
// with a blank (" must be numeric."). A currency column takes money as Money::read reads it
// (whole cents, never below zero). False after an internal error too, so that a value never
// passes unchecked.
bool FieldIsValid(const Field& field, const QVariant& Value, QString& Message);
// Writes the value by the column's type (an empty text is Null in number, date and document
// columns, an empty text in text columns). True when it wrote; the caller saves the record.
bool UpdateDataField(Field& field, const QVariant& Value);

// Moves rs to the first record whose FieldName equals Value; False when there is none.
bool FindRecord(Recordset& rs, const QString& FieldName, const QString& Value);

// Writes the document of the row whose KeyField holds KeyValue (a whole number) into a new
// subfolder of the program's private temporary folder. On entry FilePath holds the document's
// file name (a folder part is ignored); on success it holds the path of the written copy.
bool GetBinaryFile(const QString& TableName, const QString& KeyField, const QString& KeyValue,
                   const QString& BlobField, QString& FilePath);
// Removes the document folders that this user's earlier runs left behind when they were
// killed; folders of a program still running and other users' folders stay.
void removeAbandonedDocumentFolders();
// Stores the file's bytes in BlobField of rs's current record (in edit or add mode), replacing
// what it held; a zero-byte file stores zero bytes, an empty FilePath stores nothing. A field
// that is no document column is refused before anything is written. True unless storing failed.
bool UpdateBinaryFile(const QString& FilePath, const QString& BlobField, Recordset& rs);

// City and state of the first ZipCode row with that zip code; both empty when none.
// False, with both empty, when the lookup failed; nothing is reported.
bool GetCityState(const QString& Zip, QString& City, QString& State);
// Info: the name ("Last, First M"), the Social Security number as "###-##-####" and the
// driver's license number.
bool GetClientInfo(const QString& ClientID, QStringList& Info);
// Info: the name as for a client; elements 1 and 2 empty.
bool GetVolunteerInfo(const QString& VolunteerID, QStringList& Info);
// The name ("Last, First M") of the client or volunteer whose key is RecordID, for TableName
// "Client" or "Volunteer"; empty for another table and for a key that no record holds, without
// a word: a manual alert outlives its person. Other failures are reported.
QString PersonName(const QString& TableName, const QString& RecordID);
// Every flag True, then the non-Null columns of the first Options row.
bool GetDatabaseOptions(bool (&Flags)[2][11]);
// Name, address, city, state, zip, phone and logo path of the organisation; empty for Null.
bool GetOrganizationNameAddress(QStringList& Org);
// The schema version of the open file, such as "1.6"; empty when unknown. Reports nothing.
QString GetDatabaseVersion();
// Description of the entry with key Key (a whole number) of the lookup list behind the field;
// empty when there is no such entry.
QString GetListEntryDescription(const QString& TableName, const QString& FieldName, const QString& Key);
// Caption of a duplicate-check field; empty for any other name.
QString GetFieldCaption(const QString& FieldName);

} // namespace basDatabase
