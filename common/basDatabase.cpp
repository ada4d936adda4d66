/*
 * Holds the program's one database connection and the lookups, deletions and option reads that run
 * on it. OpenConnection tests a file on a local connection and moves it into gadoConnection only
 * after the file has passed; most other functions reach it through connection(), which throws
 * while nothing is open. Failures take one of two ways: functions wrapped in reportErrors report
 * and return their failure value, while those with a plain catch return an empty or false result
 * in silence. Values are bound to placeholders, and only table and column names are put into the
 * statement text.
 */
#include "basDatabase.h"

#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/Prompter.h"
#include "core/StoredYesNo.h"
#include "core/basErrorHandler.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "query/clsTableMaster.h"
#include "schema/DatabaseSchema.h"

namespace basDatabase {

std::unique_ptr<Connection> gadoConnection;
QString gstrConnectionString;
QString gstrDatabasePath;
bool gablnOptions[2][11] = {};

// The reference is good only until the next OpenConnection or CloseConnection, both of which
// destroy the object, so it should not be kept.
Connection& connection()
{
    if (!gadoConnection)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("No database is open."));
    return *gadoConnection;
}

qlonglong wholeNumberKey(const QString& KeyValue)
{
    bool ok = false;
    // Blanks around the number are accepted: " 42 " gives 42. Empty text, "4.5", "12a" and a
    // number too large for 64 bits all throw.
    const qlonglong key = KeyValue.trimmed().toLongLong(&ok);
    if (!ok)
        throw TovaroError(TovaroErrorNumber::TypeMismatch,
                          QStringLiteral("The key \"%1\" is not a whole number.").arg(KeyValue));
    return key;
}

namespace {

// ADO's "no current record", raised when a lookup by key finds no row.
constexpr long NoCurrentRecord = 3021;

QString text(const Recordset& rs, const QString& name)
{
    return rs.value(name).toString();
}

// "Last, First M" from the current row; a Null part counts as empty.
QString personName(const Recordset& rs)
{
    return text(rs, QStringLiteral("LastName")) + QStringLiteral(", ") + text(rs, QStringLiteral("FirstName"))
           + QLatin1Char(' ') + text(rs, QStringLiteral("MiddleInitial"));
}

// Opens the row of `table` whose key is `key` and throws when there is none.
std::unique_ptr<Recordset> personRow(const ProgramSql& columns, const QString& table,
                                     const QString& keyField, const QString& key)
{
    // Names cannot be bound, so they go in through arg, while the key is bound as a number. A key
    // that is not a whole number throws before anything is opened.
    auto rs = Recordset::open(connection(),
                              ProgramSql("SELECT %1 FROM %2 WHERE %3=?").arg(columns, table, keyField),
                              {wholeNumberKey(key)});
    if (rs->recordCount() == 0)
        throw TovaroError(NoCurrentRecord,
                          QStringLiteral("There is no %1 record with the key %2.").arg(table, key));
    return rs;
}

// Gives a flag's place in the options array and the Options column it is read from.
// GetDatabaseOptions touches only the places listed here, so columns 2 to 10 of row 1 keep
// whatever the caller had in them.
struct OptionColumn {
    int row;
    int column;
    const char* name;
};

constexpr OptionColumn OptionColumns[] = {
    {0, 0, "ShowClientDetailsNotesTab"},
    {0, 1, "ShowClientDetailsEmployerTab"},
    {0, 2, "ShowClientDetailsFamilyMembersTab"},
    {0, 3, "ShowClientDetailsFoodServiceTab"},
    {0, 4, "ShowClientDetailsPaymentHistoryTab"},
    {0, 5, "ShowClientDetailsIncomeExpensesTab"},
    {0, 6, "ShowClientDetailsHealthMedicalTab"},
    {0, 7, "ShowClientDetailsFEMATab"},
    {0, 8, "ShowClientDetailsFormerAddressTab"},
    {0, 9, "ShowClientDetailsLandlordTab"},
    {0, 10, "ShowClientDetailsVehicleTab"},
    {1, 0, "ShowVolunteerDetailsNotesTab"},
    {1, 1, "ShowVolunteerDetailsServiceDatesTab"},
};

// The order is that of the elements handed out by GetOrganizationNameAddress, from the name at 0
// to the logo at 6; an insertion in the middle would shift the callers' indexes.
constexpr const char* OrganizationColumns[] = {
    "OrganizationName", "OrganizationAddress", "OrganizationCity", "OrganizationState",
    "OrganizationZip",  "OrganizationPhone",   "OrganizationLogo",
};

// The version that a Tovaro file carries; one without table Tovaro is of the first version.
QString fileVersion(Connection& candidate)
{
    try {
        auto rs = Recordset::open(candidate, "SELECT VersionNumber FROM Tovaro");
        // A table without a row gives empty text, not the first version.
        return rs->recordCount() > 0 ? text(*rs, QStringLiteral("VersionNumber")) : QString();
    } catch (const TovaroError&) {
        return DatabaseSchema::earlierVersions().first();
    }
}

} // namespace

// A readable database without the program's tables is someone else's file.
bool IsTovaroDatabase(Connection& candidate)
{
    try {
        // Only whether the statement runs matters; the condition keeps the probe small, and
        // finding no row still counts as success.
        Recordset::open(candidate, "SELECT ClientID FROM Client WHERE ClientID = 0");
        return true;
    } catch (const TovaroError&) {
        return false;
    }
}

bool OpenConnection(const QString& DatabasePath)
{
    // The old connection goes first, so after a refusal no database is open, not even the one
    // before.
    gadoConnection.reset();
    // Returns false so that a check can refuse and leave in one statement. The string is cleared
    // because it is filled before the file is opened and must be empty when there is no
    // connection.
    auto refuse = [](const QString& message) {
        gstrConnectionString.clear();
        prompter().message(message, QStringLiteral("Database Open Error"), Prompter::Warning);
        return false;
    };
    auto refuseAsNoTovaroDatabase = [&refuse] {
        return refuse(QStringLiteral("The selected database file may not be a valid Tovaro database.\n"
                                     "Please make sure that you are selecting the correct database file."));
    };
    try {
        // Kept as text only; the file itself is opened by its path on the next statement.
        gstrConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                               + DatabasePath + QStringLiteral(";Persist Security Info=False");
        std::unique_ptr<Connection> opened = Connection::open(DatabasePath);
        // Must come before the version check: fileVersion takes a file without table Tovaro for
        // the first version, so a foreign database would be met with advice to update it.
        if (!IsTovaroDatabase(*opened))
            return refuseAsNoTovaroDatabase();
        // Such a file lacks tables that every window reads; the update program brings it up to date.
        const QString version = fileVersion(*opened);
        if (DatabaseSchema::earlierVersions().contains(version))
            return refuse(QStringLiteral("The selected database file was made by an earlier version of Tovaro "
                                         "(version %1).\nUpdate it with the update program schemora, then "
                                         "open it again.").arg(version));
        // The searches and lists count on the indexes a new file has. One that this file
        // cannot take (read-only, or a table of a later version missing) is done without.
        for (const ProgramSql& index : DatabaseSchema::indexStatements())
            ignoreErrors([&] { opened->executeScript(index); });
        // Until this move the checks used the local connection, which closes itself on each early
        // return or exception.
        gadoConnection = std::move(opened);
        return true;
    } catch (const std::exception& e) {
        // Only a TovaroError carries a number. A file that is no database gets the same message as
        // a foreign one; other errors are reported as they are.
        const auto* error = dynamic_cast<const TovaroError*>(&e);
        if (error && error->number() == TovaroErrorNumber::NotADatabase)
            return refuseAsNoTovaroDatabase();
        gstrConnectionString.clear();
        basErrorHandler::ReportError(QStringLiteral("basDatabase.OpenConnection"), e);
        return false;
    }
}

void CloseConnection()
{
    gadoConnection.reset();
}

void CloseRecordset(std::unique_ptr<Recordset>& rs)
{
    try {
        if (rs && rs->isOpen()) {
            // The position is tested first, so the edit mode is asked for only when there is a
            // current row.
            if (!rs->bof() && !rs->eof() && rs->editMode() != Recordset::EditMode::None)
                rs->cancelUpdate();
            rs->close();
        }
    } catch (...) {
        // Releasing goes on whatever state the recordset was in.
    }
    // Stands outside the try block so that rs ends up empty even when cancelling or closing
    // throws.
    rs.reset();
}

std::unique_ptr<Recordset> GetRecordset(const QString& SQL)
{
    // The statement arrives as run-time text and is therefore wrapped as OutsideSql, not
    // ProgramSql. After a failure the pointer is null, so callers must test it.
    return reportErrors(QStringLiteral("basDatabase.GetRecordset"), std::unique_ptr<Recordset>(), [&] {
        return Recordset::openOutside(connection(), OutsideSql(SQL));
    });
}

bool DeleteItemFromTable(const QString& TableName, const QString& KeyField, const QString& KeyValue)
{
    return reportErrors(QStringLiteral("basDatabase.DeleteItemFromTable"), false, [&] {
        // Converted before the transaction begins, so a bad key fails with nothing started. The
        // alerts are matched by the number written out again: " 12 " deletes key 12 and the alerts
        // whose RecordID is "12".
        const qlonglong key = wholeNumberKey(KeyValue);
        Connection::Transaction transaction(connection());
        connection().execute(ProgramSql("DELETE * FROM %1 WHERE ((%2)=?)").arg(TableName, KeyField), {key});
        // A client's or volunteer's manual alert is about it alone, and would be listed without
        // a name ever after: it goes with it (see tst_basdatabase_records::deletingAPersonDeletesItsAlerts).
        if (TableName.compare(QLatin1String("Client"), Qt::CaseInsensitive) == 0
            || TableName.compare(QLatin1String("Volunteer"), Qt::CaseInsensitive) == 0)
            connection().execute("DELETE FROM Alert WHERE TableName = ? AND RecordID = ?",
                                 {TableName, QString::number(key)});
        // An error in either statement skips the commit, so the person and the alerts go together
        // or not at all.
        transaction.commit();
        return true;
    });
}

bool FindRecord(Recordset& rs, const QString& FieldName, const QString& Value)
{
    try {
        if (rs.recordCount() == 0)
            return false;
        // The search covers the whole recordset wherever rs stood before; the old position is lost
        // even when nothing is found. The count is tested first because an empty recordset has no
        // first row.
        rs.moveFirst();
        return rs.find(FieldName, Value) && !rs.eof();
    } catch (...) {
        return false;
    }
}

bool GetCityState(const QString& Zip, QString& City, QString& State)
{
    City.clear();
    State.clear();
    try {
        auto rs = Recordset::open(connection(),
                                  "SELECT City, State FROM ZipCode WHERE ZipCode = ?", {Zip});
        if (rs->recordCount() > 0) {
            // Leaves before either text is set, so the caller does not get a city without its
            // state.
            if (rs->field(QStringLiteral("City")).isNull() || rs->field(QStringLiteral("State")).isNull())
                return false;
            City = text(*rs, QStringLiteral("City"));
            State = text(*rs, QStringLiteral("State"));
        }
        // Also reached for a zip code that has no row: true with both texts empty means unknown,
        // false means that no usable answer could be read.
        return true;
    } catch (...) {
        City.clear();
        State.clear();
        return false;
    }
}

bool GetClientInfo(const QString& ClientID, QStringList& Info)
{
    // Sized before the lookup, so elements 0 to 2 can be read even after a failure.
    Info = QStringList(3);
    return reportErrors(QStringLiteral("basDatabase.GetClientInfo"), false, [&] {
        auto rs = personRow("LastName, FirstName, MiddleInitial, SocialSecurityNumber, DriversLicenseNumber",
                            QStringLiteral("Client"), QStringLiteral("ClientID"), ClientID);
        // A key without a row has already thrown in personRow, which ends here as a reported error
        // and false.
        Info[0] = personName(*rs);
        Info[1] = basTovaro::FormatValue(QStringLiteral("SocialSecurityNumber"),
                                         text(*rs, QStringLiteral("SocialSecurityNumber")));
        Info[2] = text(*rs, QStringLiteral("DriversLicenseNumber"));
        return true;
    });
}

bool GetVolunteerInfo(const QString& VolunteerID, QStringList& Info)
{
    // Three elements as for a client, so callers can treat both kinds alike; only the first is
    // filled.
    Info = QStringList(3);
    return reportErrors(QStringLiteral("basDatabase.GetVolunteerInfo"), false, [&] {
        auto rs = personRow("LastName, FirstName, MiddleInitial",
                            QStringLiteral("Volunteer"), QStringLiteral("VolunteerID"), VolunteerID);
        Info[0] = personName(*rs);
        return true;
    });
}

QString PersonName(const QString& TableName, const QString& RecordID)
{
    static const QString tables[][2] = {{QStringLiteral("Client"), QStringLiteral("ClientID")},
                                        {QStringLiteral("Volunteer"), QStringLiteral("VolunteerID")}};
    bool number = false;
    // Converted here and not by wholeNumberKey, because a key that is no number should give an
    // empty name without an error report.
    const qlonglong key = RecordID.trimmed().toLongLong(&number);
    for (const auto& [table, keyField] : tables) {
        if (!number || TableName.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // The statement uses the name from the list, not the caller's spelling, so "client" reads
        // table Client.
        return reportErrors(QStringLiteral("basDatabase.PersonName"), QString(), [&] {
            const auto rs = Recordset::open(
                connection(),
                ProgramSql("SELECT LastName, FirstName, MiddleInitial FROM %1 WHERE %2=?").arg(table, keyField),
                {key});
            return rs->recordCount() > 0 ? personName(*rs) : QString();
        });
    }
    return {};
}

bool GetDatabaseOptions(bool (&Flags)[2][11])
{
    // The listed flags start as true so that a tab is hidden only by a stored No. A Null in
    // ShowClientDetailsFEMATab leaves Flags[0][7] true, and so does a value that StoredYesNo
    // cannot read.
    for (const OptionColumn& option : OptionColumns)
        Flags[option.row][option.column] = true;
    // No open database is an ordinary case here, so gadoConnection is tested directly instead of
    // letting connection() throw.
    if (!gadoConnection)
        return true;
    return reportErrors(QStringLiteral("basDatabase.GetDatabaseOptions"), false, [&] {
        auto rs = Recordset::open(*gadoConnection, "SELECT * FROM Options");
        if (rs->recordCount() > 0) {
            for (const OptionColumn& option : OptionColumns) {
                const QVariant value = rs->value(QString::fromLatin1(option.name));
                if (!value.isNull())
                    Flags[option.row][option.column] = StoredYesNo::read(value).value_or(true);
            }
        }
        return true;
    });
}

bool GetOrganizationNameAddress(QStringList& Org)
{
    Org = QStringList(std::size(OrganizationColumns));
    return reportErrors(QStringLiteral("basDatabase.GetOrganizationNameAddress"), false, [&] {
        auto rs = Recordset::open(connection(), "SELECT * FROM Organization");
        if (rs->recordCount() > 0) {
            for (int i = 0; i < int(std::size(OrganizationColumns)); ++i)
                Org[i] = text(*rs, QString::fromLatin1(OrganizationColumns[i]));
        }
        // True even when the table has no row; Org then holds seven empty texts.
        return true;
    });
}

QString GetDatabaseVersion()
{
    try {
        auto rs = Recordset::open(connection(), "SELECT * FROM Tovaro");
        return rs->recordCount() > 0 ? text(*rs, QStringLiteral("VersionNumber")) : QString();
    } catch (...) {
        // With no database open, connection() throws inside the try block, so that case ends here
        // too.
        return QString();
    }
}

QString GetListEntryDescription(const QString& TableName, const QString& FieldName, const QString& Key)
{
    // The dictionary is a fixed description of the tables, the same in every instance.
    static const clsTableMaster dictionary;
    return reportErrors(QStringLiteral("basDatabase.GetListEntryDescription"), QString(), [&] {
        // The field leads to its list table, and the list's name then leads to its description and
        // key columns. A field without a list is reported as an error, whereas a key without an
        // entry quietly gives empty text.
        const QString list = dictionary.GetListTableName(TableName, FieldName);
        if (list.isEmpty())
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("%1.%2 has no lookup list.").arg(TableName, FieldName));
        auto rs = Recordset::open(connection(),
                                  ProgramSql("SELECT %1 FROM %2 WHERE %3 = ?")
                                      .arg(dictionary.GetListDescriptionName(list), list,
                                           dictionary.GetListKeyName(list)),
                                  {wholeNumberKey(Key)});
        return rs->recordCount() > 0 ? rs->field(0).value().toString() : QString();
    });
}

// frmSelectDuplicate builds its title and first line from this caption, so a new duplicate field
// needs an entry here. The comparison is case-sensitive.
QString GetFieldCaption(const QString& FieldName)
{
    if (FieldName == QLatin1String("Address"))
        return QStringLiteral("Address");
    if (FieldName == QLatin1String("SocialSecurityNumber"))
        return QStringLiteral("Social Security Number");
    if (FieldName == QLatin1String("DriversLicenseNumber"))
        return QStringLiteral("Driver's License Number");
    return QString();
}

} // namespace basDatabase
