#pragma once

#include "GroceryVisits.h"
#include "ReportFrame.h"
#include "ui/windows/ReportContracts.h"

// What the two grocery logs share: the dates, the ExecuteReport that binds the food service
// of the dates grouped by day and fills the summary at the end, and the layout but for the
// number columns.
class GroceryLogReport : public ReportOf<ReportContract::GroceryLog> {
public:
    void setStartDate(const QString& vstrNewValue) override { m_startDate = vstrNewValue; }
    void setEndDate(const QString& vstrNewValue) override { m_endDate = vstrNewValue; }

    // Binds the lines of the dates, one group per day, and fills the date line and the
    // summary: the people counted, the clients with food service, the people by age bracket
    // and, when there are any, those without a birth date. Errors are reported under
    // "<name>.ExecuteReport".
    void ExecuteReport() override;

    // Where a definition places the number columns and what they show.
    struct Column {
        QString heading;
        QString headingName;
        int headingLeft;
        int headingWidth;
        QString field;
        QString name;
        int left;
        int width;
        QString sumName;      // of the day
        QString grandSumName; // of the dates
    };
    struct Design {
        QString name;
        int pageHeaderHeight;
        int reportFooterHeight;
        QString people;             // "clients" or "individuals", in the summary
        std::vector<Column> columns; // adults, seniors, children, total
        report::Control overColumns; // Label7, over the number columns
        bool familyBreakdown;       // the subtitle, the centred headings two lines high
    };

protected:
    // Who the summary counts, each in the bracket of his or her age.
    struct Totals {
        qint64 rows = 0;
        qint64 adults = 0;      // 18 to 59
        qint64 seniors = 0;     // 60 and over
        qint64 children = 0;    // 17 and under, a birth date after the last day included
        qint64 noBirthDate = 0; // no age: no birth date, or no client
    };

    GroceryLogReport(const Design& design, QWidget* parent);

    // The lines of `visits`, grouped by day (ByDay); ages are taken on `ageDate`. Sets `totals`.
    virtual report::RowSet Lines(const GroceryVisits& visits, const QDate& ageDate, Totals& totals) const = 0;

    // The days of `visits`, each a row with its FoodServiceDate and the chapter FoodService of
    // its lines: `lines` has the field Day, the day's index in visits.days().
    static report::RowSet ByDay(const GroceryVisits& visits, const report::RowSet& lines);

private:
    static report::ReportDefinition definition(const Design& design);
    void PopulateReport(const Totals& totals, qint64 distinctClients, const QDate& from, const QDate& to);

    QString m_startDate;
    QString m_endDate;
};
