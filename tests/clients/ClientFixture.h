#pragma once

#include "RecordWindowFixture.h"
#include "frmClientDetails.h"

// A client details window on a fresh database (with its states and genders, and three zip
// codes), with the main window, prompts and settings stood in for; every tab shown unless a
// test says otherwise.
struct ClientFixture : RecordWindowFixture {
    ClientFixture()
    {
        for (bool& shown : basDatabase::gablnOptions[0])
            shown = true;
    }

    // A client with the fields the save checks require; the rest as given.
    qint64 client(const QString& last, const QString& first, const QString& address,
                  const QString& ssn = QStringLiteral("000000000"), const QString& licence = QString())
    {
        return db.insert("INSERT INTO Client (LastName, FirstName, Address, City, State, SocialSecurityNumber, "
                         "DriversLicenseNumber) VALUES (?, ?, ?, 'Noblesville', 'IN', ?, ?)",
                         {last, first, address, ssn, licence.isEmpty() ? QVariant() : QVariant(licence)});
    }

    // Opens the window: on the first client, or on the key given ("ADD" for a new client).
    static frmClientDetails* open(const QString& key = QString()) { return openDetails<frmClientDetails>(key); }
};
