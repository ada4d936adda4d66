#pragma once

#include <QString>

// The duplicate check run before a client, a family member or a quick-entry client row is
// saved: other records that seem to describe the same household or person are listed in the
// duplicate chooser (frmSelectDuplicate), and the user accepts the entry, cancels, or goes to a
// listed client. Each search returns true when the save must stop (Cancel, the chooser closed,
// or Go To) and then sets RecordID to the chosen client's key after Go To, empty otherwise; an
// Accept returns false. A search that fails is reported and returns false.
namespace basTovaro {

// Clients and family members whose FieldName ("SocialSecurityNumber" or
// "DriversLicenseNumber") equals Value as stored (a Social Security number as nine digits),
// letter case aside, leaving out the client ClientID and the family member FamilyMemberID
// being saved (either may be empty). A family member is listed under its own name with its
// client's key. An empty Value finds nothing. Reported as "basTovaro.DuplicateField".
bool DuplicateField(const QString& ClientID, const QString& FamilyMemberID, const QString& FieldName,
                    const QString& Value, QString& RecordID);

// A client entry as the window that saves it holds it.
struct ClientEntry {
    QString clientID; // empty for a new client
    QString address;
    QString city;
    QString state;
    QString socialSecurityNumber; // nine digits, "000000000" for none
    QString driversLicenseNumber;
};

// Other clients with the same address, city and state, letter case aside (the zip code is not
// compared, family members are not searched), whatever the three hold. Reported as
// "<window>.DuplicateAddress".
bool DuplicateAddress(const ClientEntry& entry, const QString& window, QString& RecordID);

// The checks of a client's save: the address, and after an Accept there the Social Security
// number, or the licence number when the Social Security number is "000000000". Reported as
// "<window>.CheckForDuplicates".
bool CheckClientForDuplicates(const ClientEntry& entry, const QString& window, QString& RecordID);

} // namespace basTovaro
