#pragma once

#include <QFontMetrics>
#include <QStringList>
#include <vector>

class Field;

// The widths of the columns of a list of records, in twips: each column as wide as its widest
// text (its caption included; of a very long text its first thousand characters), a long text
// (Memo) cut to 4000 twips, and a margin.
class ColumnWidths {
public:
    ColumnWidths(const QFont& font, const QStringList& captions);

    // Widens the column to `text`, a value of `field`.
    void fit(int column, const QString& text, const Field& field);
    // The column's width with its margin.
    int twips(int column) const;

private:
    QFontMetrics m_metrics;
    std::vector<int> m_widths;
};
