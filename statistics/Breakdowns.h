#pragma once

#include "core/UnreadValues.h"

#include "db/ProgramSql.h"
#include "engine/RowSet.h"

#include <QDate>
#include <vector>

class Connection;

// What the demographics and geographic summary reports share: who is counted, and the
// counting of those people into breakdowns, each a list of the values found with the number
// of people for each.
namespace Breakdowns {

// Who a report counts.
struct Population {
    bool individuals = false; // clients and the family members of their households; else clients
    bool served = false;      // only the households with food service or a payment in the dates
    QDate startDate;          // the dates, both days included
    QDate endDate;
    // Where the service rows that cannot be placed are noted (a date that is no day, a client's
    // key that is no number): they serve nobody.
    UnreadValues* unread = nullptr;
};

// One breakdown: a row with its captions and a line for each value of its column.
struct Breakdown {
    QStringList headers;
    // The values are "order^caption": they sort by the order and the line shows the caption.
    bool ordered = false;
};

// Counts each person of the population once. `clients` and `familyMembers` are the Jet
// SELECTs of the two kinds of person, over Client and Family, each the first table of its FROM
// clause and without a WHERE clause: the key of the person's household (the client's key)
// first, then a column for each breakdown, in the order of `breakdowns`; the people are taken
// in the order of the tables, clients first, each table read in runs of its keys (TableRuns).
//
// The row set a breakdown report is bound to, in three levels: one report row (ParentID 1,
// TotalClients: the number of people) whose chapter Child holds a row per breakdown (ChildID
// 1, 2, ..., ParentID1, then the captions in `headerFields`), whose chapter GrandChild holds
// its lines (GrandChildID 1, 2, ..., ChildID1, ItemDescription, ItemTotal). A breakdown has a
// line for each value found, in ascending order; values that differ only in letter case are
// one line, under the spelling found first. A last line "Not Specified" counts the people
// without a value. The first breakdown is there even when nobody was counted, the others only
// when somebody was. Throws TovaroError when the people cannot be read.
report::RowSet Count(Connection& connection, const Population& population, const ProgramSql& clients,
                     const ProgramSql& familyMembers, const QStringList& headerFields,
                     const std::vector<Breakdown>& breakdowns);

} // namespace Breakdowns
