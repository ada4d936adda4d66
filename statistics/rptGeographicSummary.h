#pragma once

#include "BreakdownReport.h"

// The geographic summary reports: the people counted by city and by ZIP code.
// rptGeographicSummary counts clients, rptGeographicSummary2 clients and their family members,
// a family member with the city and ZIP code of its client.
class GeographicSummaryReport : public BreakdownReport {
protected:
    GeographicSummaryReport(bool individuals, QWidget* parent);

private:
    ProgramSql Clients(const QDate& ageDate) const override;
    ProgramSql FamilyMembers(const QDate& ageDate) const override;
    QStringList HeaderFields() const override;
    std::vector<Breakdowns::Breakdown> Lines() const override;
};

class rptGeographicSummary final : public GeographicSummaryReport {
public:
    explicit rptGeographicSummary(QWidget* parent = nullptr) : GeographicSummaryReport(false, parent) {}
};

class rptGeographicSummary2 final : public GeographicSummaryReport {
public:
    explicit rptGeographicSummary2(QWidget* parent = nullptr) : GeographicSummaryReport(true, parent) {}
};
