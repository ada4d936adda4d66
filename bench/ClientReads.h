#pragma once

#include <QString>

// What the client details window reads, stepped with SQLite's C API on the program's connection:
// the raw steps of the benches that open it.

// To open on `client`, whose names are given as SQL text: the clients counted, and counted after
// it in the name index, the client, its lists.
void readOpen(qint64 client, const QString& lastNameLiteral, const QString& firstNameLiteral);

// What the alert display reads for `client`: the manual alert, the rules, the sample's rule for
// the client.
void readAlerts(qint64 client);
