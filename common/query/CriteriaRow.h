#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One row of the criteria grid, by column: how the row joins the rows above it, the display
// names of table and field, the condition phrase, the two values and the list keys of the
// two values (for "List" fields).
struct CriteriaRow {
    enum Column { AndOr, Table, Field, Condition, Value1, Value2, Value1Key, Value2Key, ColumnCount };

    std::array<QString, ColumnCount> cells;

    QString& operator[](int col) { return cells.at(col); }
    const QString& operator[](int col) const { return cells.at(col); }

    // Missing cells are empty.
    static CriteriaRow fromCells(const QStringList& texts)
    {
        CriteriaRow row;
        for (int col = 0; col < ColumnCount && col < texts.size(); ++col)
            row[col] = texts.at(col);
        return row;
    }

    // Table, field, condition and both values are empty: the row says nothing.
    bool isBlank() const
    {
        for (int col = Table; col <= Value2; ++col)
            if (!cells.at(col).isEmpty())
                return false;
        return true;
    }
};
