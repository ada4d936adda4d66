#pragma once

#include "db/ProgramSql.h"

#include <QDate>
#include <QString>
#include <array>
#include <QByteArrayView>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class Connection;
class RepeatedQuery;

// The clients of the grocery logs' visits, each read once with its name and age bracket (and for
// the family breakdown the family members by bracket) as the report first meets it, so that a
// client who came on many days is not read again for each. The memory holds the clients met, not
// their visits.
class GroceryClients {
public:
    // Where a person's age on the last day of the dates puts him or her.
    enum Bracket { NoBirthDate, Adult, Senior, Child }; // 18 to 59, 60 and over, 17 and under

    // The family members of a client by Bracket.
    using Members = std::array<qint32, 4>;

    // Reads on `connection`, which it keeps, with the family members when `withFamilies`; ages
    // are taken on `ageDate`. Throws TovaroError.
    GroceryClients(std::shared_ptr<Connection> connection, const QDate& ageDate, bool withFamilies);
    ~GroceryClients();

    // The index of each of the clients with these keys, reading those not met yet; a key that is
    // not on file has the name and bracket of nobody() (and its own family members, if any).
    // Throws TovaroError.
    std::vector<int> find(const std::vector<qint64>& keys);
    // A visit without a client: the name and bracket of no client, and no family.
    int nobody() const { return 0; }

    // The name as a line shows it, valid while the clients are: it is not copied, for a line a
    // visit.
    QString name(int client) const;
    Bracket bracket(int client) const { return m_clients[size_t(client)].bracket; }
    const Members& members(int client) const { return m_clients[size_t(client)].members; }

    // The Jet expression of the Bracket of a person whose birth date is the column `birthDate`,
    // aged on `ageDate`; a birth date after that day counts as a child.
    static ProgramSql bracketOf(const ProgramSql& birthDate, const QDate& ageDate);

private:
    struct Client {
        qsizetype nameAt; // in m_names
        qsizetype nameSize;
        Bracket bracket;
        Members members{};
    };
    void add(QByteArrayView name, const std::optional<qint64>& bracket);

    std::shared_ptr<Connection> m_connection; // goes after the statements on it
    std::unique_ptr<RepeatedQuery> m_read;
    std::unique_ptr<RepeatedQuery> m_readFamilies; // none without the families
    std::vector<Client> m_clients;
    QString m_names; // every name, one after the other
    std::unordered_map<qint64, int> m_byKey;
};
