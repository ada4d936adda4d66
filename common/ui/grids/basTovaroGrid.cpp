/*
 * Fills, lays out and marks the record grids. FormatDataGrid sets captions and widths from the
 * tag; PopulateDataGrid blanks the grid to a single data row and then hands it the recordset with
 * a function that makes a cell's text on request. PopulateChooserGrid works the same way with
 * numbered rows and formatted values, but without blanking first. The public routines run inside
 * reportErrors or ignoreErrors, ResizeGridColumns excepted. The recordset moves into the grid, so
 * whatever a routine needs from it is read before that.
 */
#include "ui/grids/basTovaroGrid.h"

#include "core/Convert.h"
#include "core/ErrorTraps.h"
#include "core/Money.h"
#include "core/ShownText.h"
#include "core/Twips.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroQuery.h"

#include <cmath>

namespace basTovaro {

namespace {

constexpr int markerColumnTwips = 300;
// The grid's width less this is what its columns may fill.
constexpr int resizeAllowanceTwips = 75;

// Switches the grid's redrawing off for its lifetime: a failed step must not leave a grid
// that never repaints.
class RedrawOff {
public:
    explicit RedrawOff(FlexGrid* grid) : m_grid(grid) { m_grid->setRedraw(false); }
    // Runs on early returns and exceptions too, and sets redrawing to true whatever it was before.
    ~RedrawOff() { m_grid->setRedraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    FlexGrid* m_grid;
};

// What removing every row from the last one up leaves: the first data row, blanked.
void BlankGrid(FlexGrid* Grid)
{
    // With two rows left, RemoveGridRow takes its blanking branch, so the marker in column 0
    // survives.
    Grid->setRows(2);
    RemoveGridRow(Grid, 1);
}

// A cell as a grid shows it, bounded, without making the whole of a long text.
QString ShownValue(const Recordset& records, int row, int col)
{
    const QVariant value = records.valueOfRow(row, col, ShownText::MaxLength);
    if (records.field(col).isMoney())
        return Money::shown(value);
    return ShownText::bounded(NullToString(value));
}

void ShowRows(FlexGrid* Grid, std::unique_ptr<Recordset> rs)
{
    // Read before rs is moved away; the function below captures the number by value because it can
    // be called after this routine has returned.
    const int fields = rs->fieldCount();
    RedrawOff redrawOff(Grid);
    Grid->setCols(fields);
    if (rs->fetchedRows() == 0)
        return;
    // Row 1 is filled in place, so its marker stays.
    const QString marker = Grid->textMatrix(1, 0);
    Grid->showRecords(
        std::move(rs),
        [fields](const Recordset& records, int row, int col) {
            // Column 0 gives no text here, which is why the marker is saved above and written back
            // below.
            return col > 0 && col < fields ? ShownValue(records, row, col) : QString();
        },
        QStringLiteral("basTovaro.PopulateDataGrid"));
    if (!marker.isEmpty())
        Grid->setTextMatrix(1, 0, marker);
}

} // namespace

void PopulateChooserGrid(FlexGrid* Grid, std::unique_ptr<Recordset> rs, const QString& procedure)
{
    reportErrors(procedure, [&] {
        Grid->setCols(rs->fieldCount());
        if (rs->fetchedRows() == 0) {
            Grid->setRows(2);
            return;
        }
        QStringList names;
        for (int col = 0; col < rs->fieldCount(); ++col)
            names << rs->field(col).name();
        Grid->showRecords(
            std::move(rs),
            [names](const Recordset& records, int row, int col) {
                // Recordset rows count from 0, so the first record shows 1.
                if (col == 0)
                    return QString::number(row + 1);
                if (col >= names.size())
                    return QString();
                return FormatValue(names[col], ShownValue(records, row, col));
            },
            procedure);
    });
}

void FormatDataGrid(FlexGrid* Grid)
{
    reportErrors(QStringLiteral("basTovaro.FormatDataGrid"), [&] {
        const QStringList entries = Grid->property("tag").toString().split(QLatin1Char('|'));
        QString header;
        // A tag of "<Name,1200|Date," gives the header "|<Name|Date": the leading bar leaves
        // column 0 without a caption.
        for (const QString& entry : entries)
            header += QLatin1Char('|') + entry.section(QLatin1Char(','), 0, 0);

        RedrawOff redrawOff(Grid);
        Grid->setHighlight(FlexGrid::Highlight::Never);
        Grid->setFormatString(header);
        Grid->setRows(2);
        Grid->setColWidth(0, markerColumnTwips);
        // Entry i describes column i + 1. In that tag column 1 becomes 1200 twips wide, while the
        // empty width leaves column 2 as it is.
        for (int i = 0; i < entries.size(); ++i) {
            const QString width = entries[i].section(QLatin1Char(','), 1, 1);
            if (!width.isEmpty())
                Grid->setColWidth(i + 1, Convert::toInteger(width));
        }
        Grid->setHeaderStyle(true, Qt::AlignCenter);
    });
}

void PopulateDataGrid(FlexGrid* Grid, const QString& SQL)
{
    reportErrors(QStringLiteral("basTovaro.PopulateDataGrid"), [&] {
        // Blanked before the query is opened, so a query that fails leaves no old records in view.
        BlankGrid(Grid);
        if (!SQL.isEmpty())
            ShowRows(Grid, OpenQuery(SQL, Recordset::Fetch::FirstRows));
    });
}

void PopulateDataGrid(FlexGrid* Grid, std::unique_ptr<Recordset> Records)
{
    reportErrors(QStringLiteral("basTovaro.PopulateDataGrid"), [&] {
        BlankGrid(Grid);
        ShowRows(Grid, std::move(Records));
    });
}

void RemoveGridRow(FlexGrid* Grid, int Row)
{
    reportErrors(QStringLiteral("basTovaro.RemoveGridRow"), [&] {
        if (Grid->rows() == 2 && Row == 1) {
            for (int col = 1; col < Grid->cols(); ++col)
                Grid->setTextMatrix(1, col, QString());
            Grid->setRowData(1, 0);
        } else {
            Grid->removeRow(Row);
        }
    });
}

void SelectRow(FlexGrid* Grid, int Row)
{
    reportErrors(QStringLiteral("basTovaro.SelectRow"), [&] {
        RedrawOff redrawOff(Grid);
        Grid->setHighlight(FlexGrid::Highlight::Always);
        Grid->setRow(Row);
    });
}

void MarkGridRow(FlexGrid* Grid, int Row, bool Marked)
{
    ignoreErrors([&] {
        RedrawOff redrawOff(Grid);
        Grid->setHighlight(FlexGrid::Highlight::Never);
        Grid->setTextMatrix(Row, 0, Marked ? RowMarker : QString());
    });
}

void ResizeGridColumns(FlexGrid* Grid)
{
    const int available = Twips::fromPixels(Grid->width()) - resizeAllowanceTwips;
    double total = 0;
    for (int col = 0; col < Grid->cols(); ++col)
        total += Grid->colWidth(col);
    if (total == 0)
        return;
    // The total was summed before any width changes, so each column is scaled by its share of the
    // old layout: with widths 300, 1000 and 2000 and 6600 twips available, columns 1 and 2 become
    // 2000 and 4000.
    for (int col = 1; col < Grid->cols(); ++col)
        Grid->setColWidth(col, int(std::nearbyint(Grid->colWidth(col) / total * available)));
}

} // namespace basTovaro
