#pragma once

#include <QDate>
#include <QString>
#include <vector>

class Connection;
namespace RowScan {
class Row;
}

// The food service with bags given in a range of dates, as the grocery logs read it: every
// visit with its client's name and age bracket, by day. The visits are read in one pass through
// the index on the date and the client, and the clients in another, rather than looking up the
// client of each of a million visits.
class GroceryVisits {
public:
    // Where a person's age on the last day of the dates puts him or her.
    enum Bracket { NoBirthDate, Adult, Senior, Child }; // 18 to 59, 60 and over, 17 and under

    struct Person {
        qsizetype nameAt; // the name as the line shows it, in name()
        qsizetype nameSize;
        Bracket bracket;
    };
    struct Visit {
        bool hasClient; // a ClientID is given (the client may be missing from the file)
        qint64 client;  // the ClientID
        int person;     // in people(): the client, or nobody when the client is not on file
        qint64 bags;
    };
    struct Day {
        QString date; // the day of FoodServiceDate, without a time of day
        int first;    // the day's visits in visits(), by name (place()), then client
        int count;
    };

    // Reads the visits from `from` to `to`, both whole days; ages are taken on `to`. Throws
    // TovaroError.
    GroceryVisits(Connection& connection, const QDate& from, const QDate& to);

    const std::vector<Day>& days() const { return m_days; }
    const std::vector<Visit>& visits() const { return m_visits; }
    // The clients in the order of their keys, and last the one who stands for a visit whose
    // client is not on file.
    const std::vector<Person>& people() const { return m_people; }
    int nobody() const { return int(m_people.size()) - 1; }
    // The person's name, valid while the visits are: it is not copied, for a line a visit.
    QString name(int person) const;
    // The index in people() of the client with that key, or nobody().
    int personOf(qint64 client) const;
    // The number of different clients among the visits; those without a client count as one.
    qint64 distinctClients() const { return m_distinctClients; }
    // The person's place in the order of the names, letter case aside (as the file's text
    // compares): people whose names differ only in case share a place. -1 for the people
    // without visits.
    int place(int person) const { return m_places[size_t(person)]; }

    // The Jet expression of the Bracket of a person whose birth date is the column `birthDate`,
    // aged on `ageDate`; a birth date after that day counts as a child.
    static QString bracketOf(const QString& birthDate, const QDate& ageDate);

private:
    void addPerson(const RowScan::Row& row, int nameColumn);
    std::vector<int> nameOrder() const;

    std::vector<Day> m_days;
    std::vector<Visit> m_visits;
    std::vector<Person> m_people;
    QString m_names;            // every person's name, one after the other
    std::vector<qint64> m_keys; // the clients' keys, ascending, as m_people holds them
    std::vector<int> m_byKey;   // the person of each key, when the keys are few enough to index
    std::vector<int> m_places;  // by person, see place()
    qint64 m_distinctClients = 0;
};
