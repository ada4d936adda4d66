/*
 * Walks a query's records one at a time, holding a position and a single open row instead of the
 * whole result. m_spot says where it stands: before the first record, on one of the order's, on
 * one of m_added, which follow those, or past the end. A move asks m_order for the neighbour,
 * drops a pending edit, then reads the row by its key, skipping keys whose row has gone. m_counted
 * keeps counts for one state of the file; sync() renews it and must run before it is read.
 * refresh() and requery() read the order again.
 */
#include "db/Keyset.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/IndexOrder.h"
#include "db/KeyList.h"
#include "db/Recordset.h"

#include <algorithm>
#include <sqlite3.h>

Keyset::Keyset(Connection& connection, QString table, QString keyField, std::unique_ptr<KeyOrder> order)
    : m_connection(&connection), m_table(std::move(table)), m_keyField(std::move(keyField)), m_order(std::move(order))
{
    standOnFirst();
}

Keyset::~Keyset() = default;

std::unique_ptr<Keyset> Keyset::open(Connection& connection, const QString& table, const QString& keyField,
                                     const Query& query)
{
    ProgramSql::checkNames(QStringList{table, keyField} + query.order);
    return std::unique_ptr<Keyset>(new Keyset(
        connection, table, keyField,
        std::make_unique<IndexOrder>(connection, table, keyField, query.where.text(), query.params, query.order)));
}

std::unique_ptr<Keyset> Keyset::openOutside(Connection& connection, const QString& table,
                                            const QString& keyField, const OutsideSql& jetSql)
{
    return std::unique_ptr<Keyset>(
        new Keyset(connection, table, keyField, std::make_unique<KeyList>(connection, jetSql, keyField)));
}

std::pair<qint64, qint64> Keyset::fileVersion() const
{
    return {sqlite3_total_changes64(m_connection->handle()), m_connection->dataVersion()};
}

void Keyset::standOnFirst()
{
    dropPending();
    m_added.clear();
    m_readVersion = fileVersion();
    // Nothing is left out of the order before the first record, which so stands at 1: a window
    // opening on it does not count the records before it.
    m_spot = {};
    m_spot = firstSpot();
    m_counted = Counted{m_readVersion, std::nullopt, m_spot.at == At::Ordered ? std::optional(1) : std::nullopt};
    // The first record is read when it is asked for: a window opening on another one never reads it.
    m_current.reset();
    m_currentUnread = true;
}

// Depends on m_spot: once a kept record is left, its key is no longer excluded, so counts made
// with the former list do not hold.
KeyOrder::Keys Keyset::excluded() const
{
    KeyOrder::Keys keys = m_added;
    if (m_spot.at == At::Ordered && m_spot.kept)
        keys.push_back(m_spot.place.key);
    return keys;
}

// Leaves m_counted filled, which its callers rely on. When the file version differs or the counts
// were dropped, the order is asked whether the current record still stands at its place; if not,
// the record is marked kept and goes on being shown at the old one.
void Keyset::sync()
{
    const std::pair<qint64, qint64> version = fileVersion();
    if (m_counted && m_counted->version == version)
        return;
    if (m_spot.at == At::Ordered && !m_spot.kept && !m_order->stillAt(m_spot.place))
        m_spot.kept = true;
    m_counted = Counted{version, std::nullopt, std::nullopt};
}

int Keyset::ordered()
{
    sync();
    if (!m_counted->ordered) {
        // The kept record is excluded from the count but still shown: with nine others counted,
        // the result is ten.
        const bool keptHere = m_spot.at == At::Ordered && m_spot.kept;
        m_counted->ordered = m_order->count(excluded()) + (keptHere ? 1 : 0);
    }
    return *m_counted->ordered;
}

int Keyset::total()
{
    return ordered() + int(m_added.size());
}

int Keyset::recordCount()
{
    return total() + (m_adding ? 1 : 0);
}

int Keyset::absolutePosition()
{
    if (m_adding)
        return recordCount();
    if (bof())
        return Recordset::PositionBof;
    if (eof())
        return Recordset::PositionEof;
    sync();
    if (m_spot.at == At::Added)
        return ordered() + int(m_spot.added) + 1;
    if (!m_counted->position) {
        const bool keptHere = m_spot.kept;
        // countBefore() expects the count without the kept record, hence the one taken off again.
        // Three records before the place give position 4.
        m_counted->position = m_order->countBefore(m_spot.place, excluded(), ordered() - (keptHere ? 1 : 0)) + 1;
    }
    return *m_counted->position;
}

bool Keyset::bof()
{
    // An empty set is at both ends at once, unless a new row is being filled.
    return !m_adding && (m_spot.at == At::Bof || total() == 0);
}

bool Keyset::eof()
{
    return !m_adding && (m_spot.at == At::Eof || total() == 0);
}

Keyset::Spot Keyset::firstSpot()
{
    if (std::optional<KeyPlace> place = m_order->first(excluded()))
        return {At::Ordered, std::move(*place)};
    if (!m_added.empty())
        return {At::Added};
    return {};
}

Keyset::Spot Keyset::lastSpot()
{
    if (!m_added.empty())
        return {At::Added, {}, m_added.size() - 1};
    if (std::optional<KeyPlace> place = m_order->last(excluded()))
        return {At::Ordered, std::move(*place)};
    return {};
}

Keyset::Spot Keyset::spotAfter(const Spot& spot)
{
    switch (spot.at) {
    case At::Bof: {
        // firstSpot() answers Bof for an empty set; moving on from there must reach Eof, or a loop
        // that runs until eof by its spot would stand still.
        Spot first = firstSpot();
        return first.at == At::Bof ? Spot{At::Eof} : first;
    }
    case At::Ordered:
        if (std::optional<KeyPlace> place = m_order->after(spot.place, excluded()))
            return {At::Ordered, std::move(*place)};
        return m_added.empty() ? Spot{At::Eof} : Spot{At::Added};
    case At::Added:
        return spot.added + 1 < m_added.size() ? Spot{At::Added, {}, spot.added + 1} : Spot{At::Eof};
    case At::Eof:
        break;
    }
    return {At::Eof};
}

Keyset::Spot Keyset::spotBefore(const Spot& spot)
{
    switch (spot.at) {
    case At::Bof:
        break;
    case At::Ordered:
        if (std::optional<KeyPlace> place = m_order->before(spot.place, excluded()))
            return {At::Ordered, std::move(*place)};
        break;
    case At::Added:
        if (spot.added > 0)
            return {At::Added, {}, spot.added - 1};
        if (std::optional<KeyPlace> place = m_order->last(excluded()))
            return {At::Ordered, std::move(*place)};
        break;
    case At::Eof:
        return lastSpot();
    }
    return {};
}

void Keyset::moveFirst()
{
    go(Move::First);
}

void Keyset::moveLast()
{
    go(Move::Last);
}

void Keyset::moveNext()
{
    go(Move::Next);
}

void Keyset::movePrevious()
{
    go(Move::Previous);
}

void Keyset::go(Move move)
{
    // Counted first: a record the file now orders elsewhere is not met again at once.
    sync();
    const bool leavingKept = m_spot.at == At::Ordered && m_spot.kept;
    // The 1-based position being left, with 0 before the first record and one more than the total
    // past the end; unset when an ordered record's position has not been counted yet.
    std::optional<int> from;
    if (m_spot.at == At::Bof)
        from = 0;
    else if (m_spot.at == At::Added)
        from = ordered() + int(m_spot.added) + 1;
    else if (m_spot.at == At::Eof)
        from = total() + 1;
    else
        from = m_counted->position;
    // Chosen while m_spot still has the old record, so that excluded() leaves out a kept one and
    // Next does not land on it again.
    Spot to;
    switch (move) {
    case Move::First:
        to = firstSpot();
        break;
    case Move::Last:
        to = lastSpot();
        break;
    case Move::Next:
        to = spotAfter(m_spot);
        break;
    case Move::Previous:
        to = spotBefore(m_spot);
        break;
    }
    dropPending();
    m_spot = std::move(to);
    // The record left behind takes its place in the order again.
    if (leavingKept)
        m_counted.reset();
    sync();
    // A step on from position 4 gives 5 without countBefore(). After a kept record the sum is
    // unsure, as that record may now stand on the other side.
    std::optional<int> position;
    if (move == Move::First)
        position = 1;
    else if (move == Move::Last)
        position = total();
    else if (from && !leavingKept)
        position = *from + (move == Move::Next ? 1 : -1);
    m_counted->position = m_spot.at == At::Ordered ? position : std::nullopt;
    arrive(move == Move::First || move == Move::Next ? 1 : -1);
}

bool Keyset::contains(qint64 key)
{
    return std::find(m_added.begin(), m_added.end(), key) != m_added.end()
           || (m_spot.at == At::Ordered && m_spot.kept && m_spot.place.key == key) || m_order->placeOf(key).has_value();
}

bool Keyset::find(qint64 key)
{
    sync();
    Spot to;
    if (const auto added = std::find(m_added.begin(), m_added.end(), key); added != m_added.end()) {
        to = {At::Added, {}, size_t(added - m_added.begin())};
    } else if (m_spot.at == At::Ordered && m_spot.kept && m_spot.place.key == key) {
        // Tested before the order is asked, which may have the record elsewhere by now: a kept
        // record stays where it is shown.
        to = m_spot;
    } else if (std::optional<KeyPlace> place = m_order->placeOf(key)) {
        to = {At::Ordered, std::move(*place)};
    } else {
        return false;
    }
    dropPending();
    if (m_spot.at != to.at || m_spot.place != to.place || m_spot.added != to.added) {
        // A kept record left behind takes its place in the order again.
        if (m_spot.at == At::Ordered && m_spot.kept)
            m_counted.reset();
        else
            m_counted->position.reset();
        m_spot = std::move(to);
    }
    arrive(1);
    return true;
}

void Keyset::requery()
{
    // The added records lose their place at the end and appear where the query holds them. The
    // first row itself is read at the next current().
    m_order->reread();
    standOnFirst();
    if (m_moveComplete)
        m_moveComplete();
}

void Keyset::refresh()
{
    // Taken before the reread, so a change that comes in meanwhile is noticed by the next
    // refresh().
    const std::pair<qint64, qint64> version = fileVersion();
    if (version == m_readVersion)
        return;
    m_order->reread();
    if (m_spot.at == At::Added) {
        const qint64 key = m_added[m_spot.added];
        if (std::optional<KeyPlace> place = m_order->placeOf(key)) {
            m_spot = {At::Ordered, std::move(*place)};
            m_added.clear();
        } else {
            // The query does not hold the current added record, so it stays as the sole added one;
            // the others are left to the order.
            m_added = {key};
            m_spot.added = 0;
        }
    } else {
        m_added.clear();
        if (m_spot.at == At::Ordered) {
            if (std::optional<KeyPlace> place = m_order->placeOf(m_spot.place.key))
                m_spot = {At::Ordered, std::move(*place)};
            else
                m_spot = {At::Ordered, m_order->keptPlace(m_spot.place), 0, true};
        }
    }
    m_readVersion = version;
    m_counted.reset();
}

Recordset& Keyset::current()
{
    // The first record is read here on demand. If its row has gone, the search goes on forwards to
    // one that exists.
    if (std::exchange(m_currentUnread, false))
        readCurrent(1);
    if (!m_current)
        throw TovaroError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                               "Requested operation requires a current record."));
    return *m_current;
}

void Keyset::addNew()
{
    // Gives the table's columns without a stored record, as long as those have keys. m_spot is
    // left untouched, so cancelUpdate() can return to the record that was shown.
    std::unique_ptr<Recordset> row = Recordset::open(
        *m_connection, ProgramSql("SELECT * FROM %1 WHERE %2 IS NULL").arg(m_table, m_keyField), {},
        Recordset::Lock::Optimistic);
    row->addNew();
    m_current = std::move(row);
    m_currentUnread = false;
    m_adding = true;
    if (m_moveComplete)
        m_moveComplete();
}

void Keyset::update()
{
    Recordset& row = current();
    row.update();
    // A stored record whose values the order compares changed keeps its place: sync() sees it.
    if (!m_adding)
        return;
    // The key is taken from the row once it is stored. If the update throws, m_adding stays set
    // and the new row stays current.
    m_added.push_back(keyOf(row.field(m_keyField).value()));
    m_spot = {At::Added, {}, m_added.size() - 1};
    m_adding = false;
    m_counted.reset();
}

void Keyset::cancelUpdate()
{
    if (!m_adding) {
        if (m_current)
            m_current->cancelUpdate();
        return;
    }
    m_adding = false;
    arrive(1);
}

void Keyset::arrive(int step)
{
    readCurrent(step);
    if (m_moveComplete)
        m_moveComplete();
}

// step tells which way to go on when a row has gone: 1 forwards, -1 backwards. The loop ends on a
// row found, or at Bof or Eof, where m_current stays empty and current() throws.
void Keyset::readCurrent(int step)
{
    m_currentUnread = false;
    m_current.reset();
    while (m_spot.at == At::Ordered || m_spot.at == At::Added) {
        const qint64 key = m_spot.at == At::Ordered ? m_spot.place.key : m_added[m_spot.added];
        std::unique_ptr<Recordset> row =
            Recordset::open(*m_connection, ProgramSql("SELECT * FROM %1 WHERE %2 = ?").arg(m_table, m_keyField),
                            {key}, Recordset::Lock::Optimistic);
        if (row->recordCount() > 0) {
            m_current = std::move(row);
            return;
        }
        m_counted.reset();
        if (m_spot.at == At::Ordered) {
            m_order->forget(key);
            m_spot = step > 0 ? spotAfter(m_spot) : spotBefore(m_spot);
            continue;
        }
        // With the added keys 21, 22, 23 and 22 gone, 23 slides to index 1: forwards the index
        // stays, backwards it becomes 0.
        const size_t gone = m_spot.added;
        m_added.erase(m_added.begin() + qsizetype(gone));
        if (step > 0)
            m_spot = gone < m_added.size() ? Spot{At::Added, {}, gone} : Spot{At::Eof};
        else
            m_spot = spotBefore(Spot{At::Added, {}, gone});
    }
}

void Keyset::dropPending()
{
    m_adding = false;
    if (m_current && m_current->editMode() != Recordset::EditMode::None)
        m_current->cancelUpdate();
}
