#pragma once

#include "db/RowStore.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// The one order of stored values, shared by recordsets and report row sets: Null first,
// numbers as numbers (before text), text without regard to case.
namespace StoredOrder {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare(const QVariant& a, const QVariant& b);
// The same order of two cells of row stores, without making values of them: for sorts of a
// million rows.
int compare(const RowStore::Cell& a, const RowStore::Cell& b);

// What decides most comparisons of a cell without the cell: for sorts that compare each row many
// times. A text keeps its first 24 bytes folded to lower case, up to the first beyond ASCII.
struct Prefix {
    enum Kind : quint8 { Null, Number, Text, Undecided };
    Kind kind = Undecided;
    quint8 held = 0;    // of a text: the leading bytes held, to the first beyond ASCII
    bool whole = false; // of a text: all of it is held
    union {
        double number;
        quint64 folded[3]; // big-endian, so that their order is the bytes' order
    };
};
Prefix prefix(const RowStore::Cell& cell);
// As compare orders the cells the prefixes were taken of, where the prefixes decide (0: they
// are equal); nothing where compare of the cells must decide.
std::optional<int> compare(const Prefix& a, const Prefix& b);

// True for the stored number forms (whole numbers, reals, Yes/No).
bool isNumber(const QVariant& value);

struct SortKey {
    QString field;
    bool descending = false;
};

// A sort text such as "LastName, FirstName DESC" or "[Client].[Date] asc": each field's name
// without brackets or table, and its direction (ascending unless it ends in DESC).
std::vector<SortKey> parseSort(const QString& orderBy);

} // namespace StoredOrder
