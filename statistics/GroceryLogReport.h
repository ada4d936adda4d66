#pragma once

#include "ReportFrame.h"
#include "ui/ReportContracts.h"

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

    // The lines of the food service that `served` selects (a Jet condition on FoodService: the
    // dates, and bags given), grouped by FoodServiceDate with the lines of the day in the
    // chapter FoodService; ages are taken on `ageDate`. Nothing when the opening service failed
    // (it has reported why). Sets `totals`.
    virtual std::optional<report::RowSet> Lines(const QString& served, const QDate& ageDate, Totals& totals) const = 0;

    // Jet conditions on the person whose birth date is the column `birthDate`, aged on `ageDate`:
    // 18 to 59, 60 and over, 17 and under (a birth date after `ageDate` too). Null without a
    // birth date, so that the person is in no bracket.
    static QString Adult(const QString& birthDate, const QDate& ageDate);
    static QString Senior(const QString& birthDate, const QDate& ageDate);
    static QString Child(const QString& birthDate, const QDate& ageDate);
    // The three bracket columns named `names` (adults, senior adults, children): `value` in the
    // column of the person's bracket, 0 in the others and in all three without a birth date.
    static QString Brackets(const QString& birthDate, const QDate& ageDate, const QString& value,
                            const QStringList& names);

private:
    static report::ReportDefinition definition(const Design& design);
    void PopulateReport(const Totals& totals, qint64 distinctClients, const QDate& from, const QDate& to);

    QString m_startDate;
    QString m_endDate;
};
