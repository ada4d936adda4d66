/*
 * Looks up clients by key and keeps what was read, so that a key is queried once however often it
 * is asked for. The constructor sets up the queries and adds the entry for nobody, which find
 * later copies for keys without a client. find turns keys into positions in m_clients, reading the
 * unmet ones in batches, and name takes such a position. The names lie end to end in m_names.
 */
#include "GroceryClients.h"

#include "ReportDates.h"
#include "StoredCells.h"
#include "db/RepeatedQuery.h"
#include "db/RowScan.h"
#include "query/PersonColumns.h"

#include <algorithm>

namespace {

// The name and bracket of the client of `Client`, as the Jet columns of a SELECT.
ProgramSql columns(const QDate& ageDate)
{
    return ProgramSql("%1, %2 AS AgeBracket")
        .arg(PersonColumns::FullName(QStringLiteral("Client"), QStringLiteral("ClientFullName")),
             GroceryClients::bracketOf("Client.BirthDate", ageDate));
}

} // namespace

// Switch gives the value after the first condition that is true. At 70 the first pair gives
// Senior; at 30 the second gives Adult; at 10 only "Not adult" holds, giving Child. The closing
// True catches the Null conditions.
ProgramSql GroceryClients::bracketOf(const ProgramSql& birthDate, const QDate& ageDate)
{
    const ProgramSql senior = ReportDates::AgeAtLeast(birthDate, 60, ageDate);
    const ProgramSql adult = ReportDates::AgeAtLeast(birthDate, 18, ageDate);
    // Without a birth date every condition is Null.
    return ProgramSql("Switch(%1, %2, %3 And Not %1, %4, Not %3, %5, True, %6)")
        .arg(senior, int(Senior), adult, int(Adult), int(Child), int(NoBirthDate));
}

namespace {

// Clients read by one statement: each statement is a read of its own, which takes the file's lock.
constexpr qsizetype clientsARead = 64;

} // namespace

GroceryClients::GroceryClients(std::shared_ptr<Connection> reading, const QDate& ageDate, bool withFamilies)
    : m_connection(std::move(reading))
{
    Connection& connection = *m_connection;
    // The number of placeholders is fixed so that one statement text serves each batch, also a
    // short one.
    const ProgramSql keys = ProgramSql::join(QList<ProgramSql>(clientsARead, "?"), ", ");
    const ProgramSql client = columns(ageDate);
    // find walks the rows alongside its sorted keys and depends on this ORDER BY.
    m_read = std::make_unique<RepeatedQuery>(
        connection, ProgramSql("SELECT Client.ClientID, %1 FROM Client WHERE Client.ClientID IN (%2) ORDER BY Client.ClientID").arg(client, keys));
    if (withFamilies)
        m_readFamilies = std::make_unique<RepeatedQuery>(
            connection, ProgramSql("SELECT Family.ClientID, %1 FROM Family WHERE Family.ClientID IN (%2)")
                            .arg(bracketOf("Family.BirthDate", ageDate), keys));
    // Nobody: the same expressions over no client.
    RowScan::scan(connection,
                  ProgramSql("SELECT %1 FROM (SELECT Null AS Nobody) AS Visit LEFT JOIN Client ON "
                             "Visit.Nobody = Client.ClientID")
                      .arg(client),
                  {}, [this](const RowScan::Row& row) { add(row.cell(0).bytes, StoredCells::wholeNumber(row.cell(1))); });
}

// Defined here, where RepeatedQuery is a complete type, as destroying the queries requires.
GroceryClients::~GroceryClients() = default;

// Position and length are kept instead of a pointer, because m_names may move as it grows. The
// length is measured after decoding, in QString's units and not in UTF-8 bytes.
void GroceryClients::add(QByteArrayView name, const std::optional<qint64>& bracket)
{
    const qsizetype at = m_names.size();
    m_names += QString::fromUtf8(name);
    m_clients.push_back({at, m_names.size() - at, Bracket(bracket.value_or(NoBirthDate))});
}

std::vector<int> GroceryClients::find(const std::vector<qint64>& keys)
{
    // Those not met yet in the order of their keys, which is the order of the table.
    std::vector<qint64> unknown;
    for (const qint64 key : keys)
        if (!m_byKey.contains(key))
            unknown.push_back(key);
    std::sort(unknown.begin(), unknown.end());
    // Drops only neighbouring repeats, so it must follow the sort; a key left in twice would get
    // two entries.
    unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
    // With 150 unknown keys the batches hold 64, 64 and 22, the last filled up with 42 Nulls.
    for (size_t first = 0; first < unknown.size(); first += size_t(clientsARead)) {
        const size_t count = std::min(unknown.size() - first, size_t(clientsARead));
        QVariantList params(unknown.begin() + qsizetype(first), unknown.begin() + qsizetype(first + count));
        params.resize(clientsARead); // Null matches nothing
        const std::shared_ptr<QueryRows> found = m_read->rows(params);
        // The rows come in the order of the keys.
        int row = 0;
        // For keys 3, 5 and 9 with rows for 3 and 9, key 5 meets the row of 9, takes the entry for
        // nobody and leaves that row for the next step.
        for (size_t i = first; i < first + count; ++i) {
            m_byKey[unknown[i]] = int(m_clients.size());
            if (row < found->rows.rowCount() && found->rows.cell(row, 0).integer == unknown[i]) {
                add(found->rows.cell(row, 1).bytes, StoredCells::wholeNumber(found->rows.cell(row, 2)));
                ++row;
            } else {
                // A copy, not the position of nobody itself: family members found under this key
                // are counted into it below and must not reach the shared entry.
                m_clients.push_back(m_clients[size_t(nobody())]);
            }
        }
        if (!m_readFamilies)
            continue;
        const std::shared_ptr<QueryRows> members = m_readFamilies->rows(params);
        for (int member = 0; member < members->rows.rowCount(); ++member) {
            const size_t bracket = size_t(StoredCells::wholeNumber(members->rows.cell(member, 1)).value_or(NoBirthDate));
            ++m_clients[size_t(m_byKey.at(members->rows.cell(member, 0).integer))].members[bracket];
        }
    }
    std::vector<int> clients;
    clients.reserve(keys.size());
    // The result runs parallel to keys: a repeated key gives the same position again.
    for (const qint64 key : keys)
        clients.push_back(m_byKey.at(key));
    return clients;
}

QString GroceryClients::name(int client) const
{
    const Client& of = m_clients[size_t(client)];
    // The text is not copied but points into m_names, so it must be used or copied before the next
    // find, which may move that buffer, and while this object lives.
    return QString::fromRawData(m_names.constData() + of.nameAt, of.nameSize);
}
