/*
 * Searches for records that share an address or an identifying number with an entry about to be
 * saved, and turns the user's choice among them into a stop-or-continue answer.
 * CheckClientForDuplicates runs the address search first and then one number search. Both searches
 * build a parameterised query and hand its rows to chooseAmong, which shows the modal chooser.
 * Every result starts as false outside its reportErrors block, so an error raised before a choice
 * is made lets the save continue.
 */
#include "basTovaroDuplicates.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "frmSelectDuplicate.h"
#include "ui/windows/Forms.h"

#include <algorithm>

namespace basTovaro {

namespace {

// "Column = ?", letter case aside: NOCASE columns fold A-Z (and keep their index); a value
// with other letters is compared by the collation that folds them all.
ProgramSql equalTo(const QString& column, const QString& value)
{
    // "é" is 0xE9, not below 0x80, so it needs the wider collation; an empty value passes all_of
    // and takes the plain comparison.
    const bool ascii = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return ProgramSql("%1 = ?").arg(column);
    return ProgramSql("%1 = ? COLLATE JET_NOCASE").arg(column);
}

// Shows the found records in the chooser when there are any: true unless the user accepted.
bool chooseAmong(Recordset& found, const QString& dataField, QString& RecordID)
{
    // Without matches RecordID keeps whatever the caller had in it.
    if (found.recordCount() == 0)
        return false;
    auto* chooser = Forms::get<frmSelectDuplicate>();
    // Centred on the main window, and gone with it.
    if (QWidget* owner = prompter().parentWindow())
        chooser->setParent(owner, chooser->windowFlags());
    chooser->setDataField(dataField);
    // The chooser gets a bare pointer: the recordset stays owned by the calling search, whose
    // unique_ptr outlives the modal call.
    chooser->setRecordset(&found);
    Forms::showModal(chooser);
    RecordID = chooser->RecordID();
    // Anything but an explicit Accept stops the save, closing the window included.
    return chooser->ReturnValue() != frmSelectDuplicate::Accepted;
}

} // namespace

bool DuplicateField(const QString& ClientID, const QString& FamilyMemberID, const QString& FieldName,
                    const QString& Value, QString& RecordID)
{
    bool stop = false;
    reportErrors(QStringLiteral("basTovaro.DuplicateField"), [&] {
        if (Value.isEmpty())
            return;
        // A column name cannot be bound as a parameter and goes into the SQL text itself, so other
        // names end here, before a query is built.
        if (FieldName != QLatin1String("SocialSecurityNumber") && FieldName != QLatin1String("DriversLicenseNumber"))
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("\"%1\" is no identifying field.").arg(FieldName));
        const ProgramSql columns("ClientId, LastName, FirstName, MiddleInitial, SocialSecurityNumber, "
                                 "DriversLicenseNumber, BirthDate, Gender");
        ProgramSql sql = ProgramSql("SELECT %1 FROM Client WHERE %2").arg(columns, equalTo(FieldName, Value));
        // Parameters must be appended in the order of the question marks. With both keys given
        // they are Value, ClientID, Value, FamilyMemberID; with neither, just Value twice.
        QVariantList params{Value};
        if (!ClientID.isEmpty()) {
            sql += " AND ClientID <> ?";
            params << basDatabase::wholeNumberKey(ClientID);
        }
        // The ClientID condition above applies to the Client half only, so the client's own family
        // members are still searched here. UNION also merges rows that agree in all the selected
        // columns.
        sql += ProgramSql(" UNION SELECT %1 FROM Family WHERE %2").arg(columns, equalTo(FieldName, Value));
        params << Value;
        if (!FamilyMemberID.isEmpty()) {
            sql += " AND FamilyMemberID <> ?";
            params << basDatabase::wholeNumberKey(FamilyMemberID);
        }
        sql += " ORDER BY LastName, FirstName";
        const std::unique_ptr<Recordset> found = Recordset::open(basDatabase::connection(), sql, params);
        stop = chooseAmong(*found, FieldName, RecordID);
    });
    return stop;
}

bool DuplicateAddress(const ClientEntry& entry, const QString& window, QString& RecordID)
{
    bool stop = false;
    reportErrors(window + QStringLiteral(".DuplicateAddress"), [&] {
        QList<ProgramSql> terms;
        QVariantList params;
        // A new client has no key to leave out. A saved one puts its key first, giving four
        // parameters instead of three, in step with the terms.
        if (!entry.clientID.isEmpty()) {
            terms << "ClientID <> ?";
            params << basDatabase::wholeNumberKey(entry.clientID);
        }
        terms << equalTo(QStringLiteral("Address"), entry.address) << equalTo(QStringLiteral("City"), entry.city)
              << equalTo(QStringLiteral("State"), entry.state);
        params << entry.address << entry.city << entry.state;
        const std::unique_ptr<Recordset> found = Recordset::open(
            basDatabase::connection(),
            ProgramSql("SELECT ClientID, LastName, FirstName, MiddleInitial, SocialSecurityNumber, Address, City, "
                       "State, ZipCode From Client WHERE %1 ORDER BY LastName, FirstName")
                .arg(ProgramSql::join(terms, " AND ")),
            params);
        stop = chooseAmong(*found, QStringLiteral("Address"), RecordID);
    });
    return stop;
}

bool CheckClientForDuplicates(const ClientEntry& entry, const QString& window, QString& RecordID)
{
    bool stop = false;
    reportErrors(window + QStringLiteral(".CheckForDuplicates"), [&] {
        RecordID.clear();
        if (DuplicateAddress(entry, window, RecordID)) {
            stop = true;
            return;
        }
        // chooseAmong stores the chooser's key even after an Accept, and the next search leaves
        // RecordID alone when it finds nothing, so an old key would pass for a new choice.
        RecordID.clear();
        // Just one of the two numbers is searched. The empty family key means that no family
        // member is left out.
        if (entry.socialSecurityNumber != NoSocialSecurityNumber)
            stop = DuplicateField(entry.clientID, QString(), QStringLiteral("SocialSecurityNumber"),
                                  entry.socialSecurityNumber, RecordID);
        else
            stop = DuplicateField(entry.clientID, QString(), QStringLiteral("DriversLicenseNumber"),
                                  entry.driversLicenseNumber, RecordID);
    });
    return stop;
}

} // namespace basTovaro
