#pragma once

#include "Breakdowns.h"
#include "ReportFrame.h"
#include "ui/windows/ReportContracts.h"

// What the demographics and geographic summary reports share: the three properties and the
// ExecuteReport that counts the people into the report's breakdowns and binds them.
class BreakdownReport : public ReportOf<ReportContract::ClientBreakdown> {
public:
    // 0 counts everybody on file, any other value the people of the households served in the
    // dates.
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }
    void setStartDate(const QString& vstrNewValue) override { m_startDate = vstrNewValue; }
    void setEndDate(const QString& vstrNewValue) override { m_endDate = vstrNewValue; }

    // Sets the date line (lblDates) and the caption of the count column
    // (lblClientsServedHeader), selects the people, counts them and binds the counts; errors
    // are reported under "<name>.ExecuteReport".
    void ExecuteReport() override;

protected:
    // The variant with family members counts individuals, the other clients.
    BreakdownReport(report::ReportDefinition definition, bool individuals, QWidget* parent);

    // The SELECT of the clients and of the family members: the household's key, then the
    // column of each breakdown of Lines(); ages are taken on `ageDate`.
    virtual ProgramSql Clients(const QDate& ageDate) const = 0;
    virtual ProgramSql FamilyMembers(const QDate& ageDate) const = 0;
    // The captions of a breakdown row, as the definition binds them.
    virtual QStringList HeaderFields() const = 0;
    virtual std::vector<Breakdowns::Breakdown> Lines() const = 0;

    bool Individuals() const { return m_individuals; }

private:
    bool m_individuals;
    int m_reportType = 0;
    QString m_startDate;
    QString m_endDate;
};

// The parts of the layout that the four definitions share.
namespace BreakdownLayout {

// Where the page header of a definition places its title and date line.
struct Heading {
    int height;
    QString title;
    QRect titleRect;
    double titlePoints;
    QRect subtitleRect; // "(including Family Members)"; empty for the clients' definition
    QRect datesRect;
};

// The page header: the organisation, the title lblTitle, lblTitle2 where the
// heading places it, the date line lblDates and the rule.
report::Section PageHeader(const Heading& heading);
// The report row's header: the total's caption and the total (Text1).
std::vector<report::Control> Total(const QString& labelName, const QString& caption, const QRect& label,
                                   const QRect& total);
// The caption of the count column (lblClientsServedHeader) at `top`.
report::Control CountCaption(int top);
// The detail band: the line's description (Text4) and count (Text5).
report::Section Line();
report::Section PageFooter();
// Bold 9.75 pt, the breakdowns' captions.
report::Font HeadingFont();

} // namespace BreakdownLayout
