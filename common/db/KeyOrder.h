#pragma once

#include <QByteArray>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <vector>

struct sqlite3_stmt;

// What a keyset (Keyset.h) walks: the records of its query in their order, asked about one place
// at a time. Internal to the engine.

// A value as SQLite stores it, kept byte for byte, so that bound again it compares as stored.
struct StoredValue {
    int type = 5; // SQLITE_NULL
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes{};

    static StoredValue column(sqlite3_stmt* stmt, int index);
    void bind(sqlite3_stmt* stmt, int index) const;
    bool isNull() const { return type == 5; }
    bool operator==(const StoredValue&) const = default;
};

// A record's key, which must be a whole number; throws TovaroError when it is not.
qint64 keyOf(const QVariant& value);
qint64 keyColumn(sqlite3_stmt* stmt, int index);

// Where a record stands in the order: its key, and the values the order compares before it.
struct KeyPlace {
    qint64 key = 0;
    std::vector<StoredValue> values;
    bool operator==(const KeyPlace&) const = default;
};

// The answers leave out the `excluded` keys: records the keyset shows elsewhere (those added to
// it, and its current record while it keeps an older place).
class KeyOrder {
public:
    using Keys = std::vector<qint64>;

    virtual ~KeyOrder() = default;

    virtual std::optional<KeyPlace> first(const Keys& excluded) = 0;
    virtual std::optional<KeyPlace> last(const Keys& excluded) = 0;
    virtual std::optional<KeyPlace> after(const KeyPlace& place, const Keys& excluded) = 0;
    virtual std::optional<KeyPlace> before(const KeyPlace& place, const Keys& excluded) = 0;
    virtual int count(const Keys& excluded) = 0;
    // The records before the place, which need not be a record's of the order; `counted` is
    // count(excluded), which the keyset knows by then.
    virtual int countBefore(const KeyPlace& place, const Keys& excluded, int counted) = 0;
    // Where the record stands now, when the query holds it.
    virtual std::optional<KeyPlace> placeOf(qint64 key) = 0;
    // Whether the record stands at the place it had (its values stored since may have moved it,
    // or taken it out of the query).
    virtual bool stillAt(const KeyPlace& place) = 0;
    // A record whose row has gone: passed over from now on.
    virtual void forget(qint64 key) = 0;
    // Reads the order again, after the file changed.
    virtual void reread() = 0;
    // The place a record keeps after reread() when the order no longer holds it.
    virtual KeyPlace keptPlace(const KeyPlace& place) const = 0;
};
