#pragma once

#include "db/RowStore.h"

#include <QString>
#include <QVariant>
#include <vector>

// The one order of stored values, shared by recordsets and report row sets: Null first,
// numbers as numbers (before text), text without regard to case.
namespace StoredOrder {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare(const QVariant& a, const QVariant& b);
// The same order of two cells of row stores, without making values of them: for sorts of a
// million rows.
int compare(const RowStore::Cell& a, const RowStore::Cell& b);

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
