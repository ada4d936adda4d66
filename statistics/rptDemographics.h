#pragma once

#include "BreakdownReport.h"

// The demographics reports: the people counted by ethnic origin, by gender and by age bracket.
// rptDemographics counts clients, rptDemographics2 clients and their family members, each
// person with his or her own ethnic origin, gender and birth date.
class DemographicsReport : public BreakdownReport {
protected:
    DemographicsReport(bool individuals, QWidget* parent);

private:
    ProgramSql Clients(const QDate& ageDate) const override;
    ProgramSql FamilyMembers(const QDate& ageDate) const override;
    QStringList HeaderFields() const override;
    std::vector<Breakdowns::Breakdown> Lines() const override;
};

class rptDemographics final : public DemographicsReport {
public:
    explicit rptDemographics(QWidget* parent = nullptr) : DemographicsReport(false, parent) {}
};

class rptDemographics2 final : public DemographicsReport {
public:
    explicit rptDemographics2(QWidget* parent = nullptr) : DemographicsReport(true, parent) {}
};
