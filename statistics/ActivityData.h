#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The figures of the activity reports by category: for each period (a day or a month) of a date
// range and each category column, the bags or money given, the distinct families served and the
// people in them; the period's totals and the totals over the range.
namespace Activity {

enum class Period { Day, Month };
enum class Kind { Food, Payment };

// The columns a report page has room for; beyond them categories fold into the last, "Other".
inline constexpr int reportColumns = 13;

// A food service type or payment type that has rows in the range.
struct Category {
    QString description;          // empty when the type is missing from its list
    Kind kind = Kind::Food;
    std::optional<qint64> typeID; // FoodServiceTypeID or PaymentsTypeID; none for rows without one
    int column = 0;               // 1-based
};

// The figures of one column in one period, or of a whole period, or over the range.
struct Cell {
    bool food = false;     // food service rows fell here
    bool payments = false; // payment rows fell here
    qint64 bags = 0;
    qint64 money = 0;      // ten-thousandths of a dollar, as the database keeps money
    qint64 families = 0;
    qint64 people = 0;     // the families' household sizes added up

    bool served() const { return food || payments; }
};

struct PeriodRow {
    QDate date;              // the first service date of the period within the range
    std::vector<Cell> cells; // one per column
    Cell total;              // families counted once across the columns
};

struct ActivityData {
    std::vector<Category> categories; // in column order
    int columnCount = reportColumns;  // the categories, but at least reportColumns
    std::vector<PeriodRow> periods;   // in date order, only periods with rows
    // Per column over the range: a family counts once in each period it was served.
    std::vector<Cell> columnTotals;
    Cell total;                       // a family counts once over the range
};

} // namespace Activity
