#pragma once

#include "engine/RowSet.h"

#include <QDate>
#include <vector>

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
};

// The SELECT of one kind of person with the columns a report counts, and the column that holds
// the person's household (the client's key), by which the served households are chosen.
struct PersonSelect {
    QString select;
    QString household;
};

// The Jet text that selects each person of the population once: the clients' SELECT, and for
// individuals the family members' SELECT after it.
QString Selection(const Population& population, const PersonSelect& clients, const PersonSelect& familyMembers);

// One breakdown: a row with its captions and a line for each value of `field`.
struct Breakdown {
    QString field;
    QStringList headers;
    // The values are "order^caption": they sort by the order and the line shows the caption.
    bool ordered = false;
};

// The row set a breakdown report is bound to, in three levels: one report row (ParentID 1,
// TotalClients: the number of people) whose chapter Child holds a row per breakdown (ChildID
// 1, 2, ..., ParentID1, then the captions in `headerFields`), whose chapter GrandChild holds
// its lines (GrandChildID 1, 2, ..., ChildID1, ItemDescription, ItemTotal). A breakdown has a
// line for each value found among `people`, in ascending order; values that differ only in
// letter case are one line, under one of the spellings found. A last line "Not Specified"
// counts the people without a value. The first breakdown is there even when nobody was
// counted, the others only when somebody was.
report::RowSet Count(const report::RowSet& people, const QStringList& headerFields,
                     const std::vector<Breakdown>& breakdowns);

} // namespace Breakdowns
