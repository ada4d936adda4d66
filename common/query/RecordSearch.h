#pragma once

#include "db/ProgramSql.h"
#include "db/HitCount.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Connection;
class Recordset;

// The queries of the search bar, without widgets: which fields each kind of window offers
// and the SELECT that one search runs.
namespace RecordSearch {

enum class Table { Client, Volunteer };

// The table that the search runs against while `windowName` is the active window: the
// volunteer views search volunteers, every other window searches clients.
Table ForWindow(const QString& windowName);

// The captions of "Search on:", by position.
QStringList Fields(Table table);

struct Query {
    // Every hit, sorted.
    ProgramSql sql;
    // The result column that holds the record key.
    QString keyField;
    // Of a search whose hits spread through the order of an index that holds the searched
    // column: the same rows in the same order, walked through that index, so that the first of
    // them come without sorting every hit; and the count of the hits.
    std::optional<ProgramSql> walked;
    std::optional<ProgramSql> count;
    // Whether the search compares every row of its table, no index holding the column: it reads
    // each page once, through a page cache of its own size (PassCache).
    bool readsTheWholeTable = false;
};

// The SELECT for the field captioned `caption` and the text as typed. The text reaches the
// statement only as a literal of the field's type; a text that cannot be one (letters for a
// key, an impossible date) throws TovaroError with number TypeMismatch and a description
// meant for the user.
Query Build(Table table, const QString& caption, const QString& text);

// What a search found: how many hits, and their rows in the query's order. The rows of a walked
// query are read as far as a first screen needs and the rest as they are asked for
// (Recordset::Fetch::FirstRows); the others are read whole. A walk whose first rows did not end
// it has more than one hit, counted meanwhile on a thread (`counting`), `count` being empty;
// only a file that cannot be read a second time at once is counted before Find returns. Throws
// when a query fails.
struct Hits {
    std::optional<int> count;
    std::unique_ptr<Recordset> rows;
    std::unique_ptr<HitCount> counting;

    // The count, waiting for it when it is still being taken.
    int total() const { return count ? *count : counting->wait(); }
};
Hits Find(Connection& connection, const Query& query);

} // namespace RecordSearch
