#pragma once

#include "db/ProgramSql.h"

#include <QString>
#include <QVariant>
#include <functional>

class Connection;
class UnreadValues;

// The rows of a history table (food service, payments) that a report over a range of dates
// cannot place, found apart from the rows of the range it reads, which it checks itself as it
// reads them. Each is noted among the report's unread values.
namespace UnreadRows {

struct Table {
    QString table;  // "FoodService"
    QString key;    // "FoodServiceID"
    QString date;   // "FoodServiceDate"
    QString person; // "ClientID"
};
extern const Table foodService;
extern const Table payments;

// Whether the person of the key given (a row's stored value of Table::person) is among the
// report's people; empty: everyone is.
using People = std::function<bool(const QVariant& person)>;

// Notes each row whose date has not even the form of one ("24-01-01", "3/7/2026", a number) and
// whose person is among `people`: wherever it lies, no range can tell whether it belongs there.
// Through the index on the date: the values that have the form of a day are passed a day at a
// time. Throws TovaroError.
void datesWithoutForm(Connection& connection, const Table& table, const People& people, UnreadValues& unread);

// Notes each row that `inRange` selects whose person's key is a text that is no number ("0x15")
// or bytes: nobody's rows take it. Through the index on the person's key, where such values sort
// after every number. Throws TovaroError.
void personsWithoutKey(Connection& connection, const Table& table, const ProgramSql& inRange, UnreadValues& unread);

} // namespace UnreadRows
