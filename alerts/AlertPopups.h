#pragma once

#include <QString>

#include <memory>

class Recordset;

// The pop-ups of one display of a record's alerts. They are shown one after the other beside
// the window the user works in, without taking the keyboard: the user reads them while typing
// on, and every key still goes to the record on screen.
namespace AlertPopups {

struct Alert {
    QString tableName;
    QString recordID;
    QString subject;
    QString description;
    QString createdOn;
    std::unique_ptr<Recordset> rows; // the rows that a rule found; none for the manual alert
    QString failure;                 // why a rule could not be checked; it then has no rows
};

// Shows the alert at once when no pop-up is up, else when those before it have been closed.
void show(Alert alert);

// Closes the pop-up that is up and drops those waiting behind it: they belong to a record that
// is no longer shown.
void clear();

} // namespace AlertPopups
