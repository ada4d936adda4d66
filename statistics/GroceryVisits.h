#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "GroceryClients.h"
#include "core/UnreadValues.h"

class Connection;

// The food service with bags given on some days of a range, as the grocery logs read it a few
// days at a time while their pages are laid out: every visit with its client's name and age
// bracket, by day, the visits of a day by name. The visits are read through the index on the date,
// the client and the bags, and each client once (GroceryClients).
class GroceryVisits {
public:
    struct Person {
        bool hasClient; // a ClientID is given (the client may be missing from the file)
        qint64 client;  // the ClientID
        int known;      // in GroceryClients: the client's name and bracket
    };
    struct Visit {
        int person; // in people()
        qint64 bags;
    };
    struct Day {
        QString date; // the day of FoodServiceDate, without a time of day
        int first;    // the day's visits in visits(), by name (place()), then client
        int count;
    };
    // The days read: from the day `first`, as Days gives it, to before the day `next`, or to the
    // end of `last` when there is none.
    struct Span {
        QString first;
        std::optional<QString> next;
        QDate last;
    };

    // The days from `from` to `to`, both whole days, with a visit with bags, in their order: the
    // day of each stored date, without a time of day. A few rows are read a day, through the index
    // on the date; the visits on a date that is no day are noted in `unread`. Throws TovaroError.
    static std::vector<QString> Days(Connection& connection, const QDate& from, const QDate& to, UnreadValues& unread);

    // Reads the visits of the span, their clients through `clients`, which must outlive them.
    // Throws TovaroError.
    GroceryVisits(Connection& connection, const Span& span, GroceryClients& clients);

    const std::vector<Day>& days() const { return m_days; }
    const std::vector<Visit>& visits() const { return m_visits; }
    // The people of the visits: each client (on file or not), and one for the visits without a
    // client.
    const std::vector<Person>& people() const { return m_people; }
    // The person's name, valid while the clients are: it is not copied, for a line a visit.
    QString name(int person) const { return m_clients.name(m_people[size_t(person)].known); }
    GroceryClients::Bracket bracket(int person) const { return m_clients.bracket(m_people[size_t(person)].known); }
    // The family members of the person's client, when the clients are read with them.
    const GroceryClients::Members& members(int person) const { return m_clients.members(m_people[size_t(person)].known); }
    // The person's place in the order of the names, letter case aside (as the file's text
    // compares): people whose names differ only in case share a place.
    int place(int person) const { return m_places[size_t(person)]; }
    // The visits left out, each by a value that could not be read: a date that is no day, bags
    // or a client's key that are no number.
    const UnreadValues& unread() const { return m_unread; }

    // Jet condition: the FoodServiceDate in `column` lies in the span, with spanParams() for its
    // "?" values.
    ProgramSql inSpan(const QString& column) const;
    QVariantList spanParams() const;

private:
    std::vector<int> nameOrder() const;

    GroceryClients& m_clients;
    Span m_span;
    std::vector<Day> m_days;
    std::vector<Visit> m_visits;
    std::vector<Person> m_people;
    std::vector<int> m_places; // by person, see place()
    UnreadValues m_unread;
};
