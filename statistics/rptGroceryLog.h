#pragma once

#include "GroceryLogReport.h"

// The grocery log: a line for each food service with bags given in the dates, by name within
// the day, the bags in the column of the client's age bracket and in the total; the summary
// counts the visits, each in the bracket of its client.
class rptGroceryLog final : public GroceryLogReport {
public:
    explicit rptGroceryLog(QWidget* parent = nullptr);

private:
    std::vector<report::FieldDef> LineFields() const override;
    report::RowSet Lines(const GroceryVisits& visits, size_t countFrom, Totals& totals) const override;
};

// The grocery log with family breakdown: a line for each day and client name, with the number
// of people of the household in each age bracket and the bags of every visit, so that its bags
// are the plain log's. Each person, the client and each family member, counts once for each
// day the client came, however many visits that day; the summary counts them.
class rptGroceryLog2 final : public GroceryLogReport {
public:
    explicit rptGroceryLog2(QWidget* parent = nullptr);

private:
    std::vector<report::FieldDef> LineFields() const override;
    report::RowSet Lines(const GroceryVisits& visits, size_t countFrom, Totals& totals) const override;
};
