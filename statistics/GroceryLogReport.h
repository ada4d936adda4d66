#pragma once

#include "GroceryVisits.h"
#include "ReportFrame.h"
#include "ui/windows/ReportContracts.h"

#include <memory>

// What the two grocery logs share: the dates, the ExecuteReport that binds the food service
// of the dates grouped by day and fills the summary at the end, and the layout but for the
// number columns.
class GroceryLogReport : public ReportOf<ReportContract::GroceryLog> {
public:
    void setStartDate(const QString& vstrNewValue) override { m_startDate = vstrNewValue; }
    void setEndDate(const QString& vstrNewValue) override { m_endDate = vstrNewValue; }

    // Binds the days of the dates, each with the chapter FoodService of its lines, and fills the
    // date line and the summary: the people counted, the clients with food service, the people
    // by age bracket and, when there are any, those without a birth date. The days are read at
    // once, as a long read; their lines a few days at a time as the pages are laid out, and the
    // summary is counted as each day is first read, so that it is whole when the pages reach
    // it. Errors are reported under "<name>.ExecuteReport".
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
        bool familyBreakdown;       // the subtitle, the centred headings two lines high; the families read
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

    // The fields of a line: Day first, then those the definition shows and any others.
    virtual std::vector<report::FieldDef> LineFields() const = 0;
    // The lines (LineFields) of the days of `visits` in their order, each with the field Day
    // (the day's date as GroceryVisits gives it). The days from `countFrom` on (an index in
    // visits.days()) are added to `totals`.
    virtual report::RowSet Lines(const GroceryVisits& visits, size_t countFrom, Totals& totals) const = 0;

private:
    struct Summary;
    // How many days of visits are read at once as the pages are laid out: a few, as a day of a
    // large pantry holds thousands.
    static constexpr int DaysABatch = 4;

    static report::ReportDefinition definition(const Design& design);
    void PopulateReport(const std::shared_ptr<const Summary>& summary, const QDate& from, const QDate& to);

    const bool m_withFamilies;
    QString m_startDate;
    QString m_endDate;
};
