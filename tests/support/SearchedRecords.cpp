/*
 * Adds a small fixed set of clients, family members and volunteers whose values overlap on
 * purpose-built points, such as shared beginnings of names and numbers. The rows go in parents
 * first, since family members refer to clients and to a relationship.
 */
#include "SearchedRecords.h"

#include "TestDatabase.h"

namespace SearchedRecords {

// Needs a database without clients: the family rows name clients 2 and 3 by literal key, which
// fits only when the inserts below are the first and keep their order.
void fill(TestDatabase& db)
{
    const QString client = QStringLiteral(
        "INSERT INTO Client (LastName, FirstName, SocialSecurityNumber, DriversLicenseNumber, "
        "BirthDate, HomePhone, Address) VALUES (?, ?, ?, ?, ?, ?, ?)");
    db.insert(client, {"O'Brien", "Pat", "012345678", "D123", "1970-03-05", "3175551234", "5 Elm St"});
    db.insert(client, {"Smith", "Ann", "123456789", QVariant(), QVariant(), "5551234", "12 Oak Ave"});
    // Shares the beginning "Smith" with client 2, and "0123" and the birth date with client 1.
    db.insert(client, {"Smithers", "Bob", "012399999", QVariant(), "1970-03-05", QVariant(), "Calle PEÑA 4"});
    const qint64 spouse = db.insert("INSERT INTO Relationships (RelationshipDescription) VALUES ('Spouse')");
    const QString member = QStringLiteral(
        "INSERT INTO Family (ClientID, LastName, FirstName, SocialSecurityNumber, RelationshipID) "
        "VALUES (?, ?, ?, ?, ?)");
    db.insert(member, {2, "Jones", "Kim", "987654321", spouse});
    db.insert(member, {2, "Jones", "Max", QVariant(), spouse});
    db.insert(member, {3, "Jones", "Lee", "111654329", QVariant()});
    const QString volunteer = QStringLiteral(
        "INSERT INTO Volunteer (LastName, FirstName, Active, BirthDate, HomePhone, "
        "EmergencyContact, EmergencyContactPhone) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Both phone columns hold the same ten digits, one plain and one with punctuation.
    db.insert(volunteer, {"Adams", "Joe", true, "1980-12-31", "3175550000", "Sue", "(317) 555-0000"});
    db.insert(volunteer, {"Baker", "Eve", false, QVariant(), QVariant(), QVariant(), QVariant()});
}

} // namespace SearchedRecords
