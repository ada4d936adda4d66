/*
 * Runs the criteria grid of a query window, where a row is one condition: And/Or, table, field,
 * condition and up to two values. PopulateColumn prepares the current cell with a list or the date
 * box, and FormatColumns applies CriteriaRules to the row after a change. AddSearchFields and
 * BuildWhere pass the rows to the shared SQL builder, and PopulateGrid loads stored ones. The grid
 * and the date box are looked up by name in mfrmQueryForm, so that form must be set and hold both
 * before these methods run.
 */
#include "ui/criteria/clsQueryWizard.h"

#include "basDatabase.h"
#include "core/DateText.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "query/CriteriaRules.h"
#include "query/CriteriaSql.h"
#include "ui/controls/DateBox.h"
#include "ui/grids/DataGrid.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QSignalBlocker>

namespace {

// Throws instead of returning, so the pointers that grid() and picker() return are never null and
// their callers need no check.
[[noreturn]] void missingControl(const QString& name)
{
    throw TovaroError(TovaroErrorNumber::ObjectNotSet,
                      QStringLiteral("The window has no control named %1.").arg(name));
}

struct GridColumn {
    const char* name;
    const char* caption;
    const char* dataField; // the column of table AlertRuleEntry that stores the cell
    int width;             // twips
    bool shown;
    DataGrid::Style style;
};

// The order has to match the column numbers of CriteriaRow, because cells are read and written by
// those numbers; a column moved here alone would put one entry in another's place. Value2 starts
// hidden until a condition needs two values, and the two ItemData columns are not shown at all.
const GridColumn gridColumns[] = {
    {"And/Or", "And/Or", "Operator", 795, true, DataGrid::Style::DropDown},
    {"Table", "Table", "TableName", 1605, true, DataGrid::Style::DropDown},
    {"Field", "Field", "FieldName", 2100, true, DataGrid::Style::DropDown},
    {"Condition", "Condition", "Condition", 2100, true, DataGrid::Style::DropDown},
    {"Value1", "Value", "Value1", 1995, true, DataGrid::Style::Edit},
    {"Value2", "Value", "Value2", 1814, false, DataGrid::Style::Edit},
    {"Value1ItemData", "Value1ItemData", "Value1ItemData", 1814, false, DataGrid::Style::Edit},
    {"Value2ItemData", "Value2ItemData", "Value2ItemData", 1814, false, DataGrid::Style::Edit},
};

} // namespace

// Works on the grid passed in and not on one looked up, so it does not need mfrmQueryForm.
void clsQueryWizard::SetUpGrid(DataGrid* grid)
{
    grid->setCols(int(std::size(gridColumns)));
    for (int col = 0; col < grid->cols(); ++col) {
        const GridColumn& c = gridColumns[col];
        grid->setColumnName(col, QString::fromLatin1(c.name));
        grid->setCaption(col, QString::fromLatin1(c.caption));
        grid->setDataField(col, QString::fromLatin1(c.dataField));
        grid->setColWidth(col, c.width);
        grid->setColVisible(col, c.shown);
        grid->setStyle(col, c.style);
    }
    grid->setAllowAddNew(true);
}

DataGrid* clsQueryWizard::grid() const
{
    DataGrid* g = mfrmQueryForm ? mfrmQueryForm->findChild<DataGrid*>(QStringLiteral("SSDBGrid"))
                                : nullptr;
    if (!g)
        missingControl(QStringLiteral("SSDBGrid"));
    return g;
}

DateBox* clsQueryWizard::picker() const
{
    DateBox* p = mfrmQueryForm
                       ? mfrmQueryForm->findChild<DateBox*>(QStringLiteral("dtpEditBox"))
                       : nullptr;
    if (!p)
        missingControl(QStringLiteral("dtpEditBox"));
    return p;
}

CriteriaRow clsQueryWizard::currentRow() const
{
    DataGrid* g = grid();
    CriteriaRow row;
    for (int col = 0; col < CriteriaRow::ColumnCount; ++col)
        row[col] = g->text(col);
    return row;
}

QList<CriteriaRow> clsQueryWizard::rows() const
{
    DataGrid* g = grid();
    QList<CriteriaRow> result;
    for (int r = 0; r < g->rows(); ++r) {
        CriteriaRow row;
        for (int col = 0; col < CriteriaRow::ColumnCount; ++col)
            row[col] = g->cellText(r, col);
        result << row;
    }
    return result;
}

void clsQueryWizard::FormatColumns()
{
    reportErrors(QStringLiteral("clsQueryWizard.FormatColumns"), [this] {
        DataGrid* g = grid();
        const int col = g->currentCol();
        // A key exists only when the value cell is a drop-down with an entry chosen; otherwise
        // chosenKey stays empty. If PopulateList stored an entry "Open" with the key 7, the text
        // in the cell is "Open" and the key handed to the rules is "7".
        QString chosenKey;
        if ((col == CriteriaRow::Value1 || col == CriteriaRow::Value2)
            && g->style(col) == DataGrid::Style::DropDown && g->listIndex(col) >= 0)
            chosenKey = QString::number(g->listItemData(col, g->listIndex(col)));

        // The rules work on a copy of the row, and the loop below writes all its cells back, the
        // hidden ones included. The visibility of Value2 is passed along because it is a state of
        // the grid and not part of the row.
        CriteriaRow row = currentRow();
        const CriteriaRules::ValueColumns columns =
            CriteriaRules::afterChange(row, col, g->colVisible(CriteriaRow::Value2), chosenKey);
        for (int c = 0; c < CriteriaRow::ColumnCount; ++c)
            g->setText(c, row[c]);

        switch (columns) {
        // Caption, style and visibility belong to a column and not to a row, so a condition with
        // two values in one row shows the second value column for the whole grid.
        case CriteriaRules::ValueColumns::Between:
            g->setCaption(CriteriaRow::Value1, QStringLiteral("Value 1"));
            g->setStyle(CriteriaRow::Value1, DataGrid::Style::Edit);
            g->setLocked(CriteriaRow::Value1, false);
            g->setColVisible(CriteriaRow::Value1, true);
            g->setCaption(CriteriaRow::Value2, QStringLiteral("Value 2"));
            g->setLocked(CriteriaRow::Value2, false);
            g->setColVisible(CriteriaRow::Value2, true);
            break;
        case CriteriaRules::ValueColumns::Single:
            g->setColVisible(CriteriaRow::Value1, true);
            g->setLocked(CriteriaRow::Value1, false);
            break;
        case CriteriaRules::ValueColumns::Unchanged:
            break;
        }
    });
}

void clsQueryWizard::PopulateColumn()
{
    reportErrors(QStringLiteral("clsQueryWizard.PopulateColumn"), [this] {
        DataGrid* g = grid();
        DateBox* p = picker();
        // The date box may still lie over the cell prepared before; PopulateValue places it again
        // if the current cell needs it.
        if (p->isVisible())
            p->hide();
        // The first row's And/Or is never used: it offers no list. A new row starts with
        // AND; an And/Or the user chose in it stays.
        const bool topRow = g->currentRow() == 0;
        if (!topRow && g->isAddRow() && g->text(CriteriaRow::AndOr).isEmpty())
            g->setText(CriteriaRow::AndOr, QStringLiteral("AND"));

        switch (g->currentCol()) {
        case CriteriaRow::AndOr:
            // The style holds for the whole column, so each visit sets it anew: the top row turns
            // the list off, and any later row turns it on again.
            if (topRow) {
                g->setStyle(CriteriaRow::AndOr, DataGrid::Style::Edit);
                g->setLocked(CriteriaRow::AndOr, true);
            } else {
                g->setStyle(CriteriaRow::AndOr, DataGrid::Style::DropDown);
                fillList(CriteriaRow::AndOr, {"AND", "OR", "[Clear row]"});
                g->setLocked(CriteriaRow::AndOr, true);
                g->dropDown();
            }
            break;
        case CriteriaRow::Table:
            PopulateTables();
            g->dropDown();
            break;
        // The field and condition lists are worked out from the current row, so they are filled
        // again at each visit, before the list drops down.
        case CriteriaRow::Field:
            PopulateFields();
            g->dropDown();
            break;
        case CriteriaRow::Condition:
            PopulateConditions();
            g->dropDown();
            break;
        case CriteriaRow::Value1:
        case CriteriaRow::Value2:
            PopulateValue(g->currentCol());
            break;
        default:
            break;
        }
    });
}

void clsQueryWizard::PopulateValue(int col)
{
    DataGrid* g = grid();
    const CriteriaRules::ValueCell cell = CriteriaRules::valueCell(basTovaro::TableMaster(), currentRow());
    // When the rules have nothing prepared for this row, the cell keeps its style and list, and no
    // date box is placed.
    if (!cell.prepared)
        return;
    // The old list may belong to another field. It is cleared while the column is still a
    // drop-down, before the switch below can change the style.
    if (g->style(col) == DataGrid::Style::DropDown)
        g->clearList(col);
    switch (cell.style) {
    case CriteriaRules::ValueCell::Style::FreeText:
        g->setStyle(col, DataGrid::Style::Edit);
        break;
    case CriteriaRules::ValueCell::Style::DropDown:
        g->setStyle(col, DataGrid::Style::DropDown);
        // Without a list table the cell becomes a drop-down, but nothing is filled in or opened.
        if (!cell.listTable.isEmpty()) {
            PopulateList(cell.listTable);
            g->dropDown();
        }
        break;
    case CriteriaRules::ValueCell::Style::Unchanged:
        break;
    }
    if (!cell.datePicker)
        return;
    DateBox* p = picker();
    p->setAllowEmpty(true);
    // The caption makes a refusal name the field of this row. For a field shown as "Start date"
    // and the default range, the message is "Start date must be a date from 01/01/1900 to
    // 12/31/9999."
    p->setCaption(g->text(CriteriaRow::Field));
    // Cell and date box have to agree before the box covers the cell. An empty cell takes the date
    // the box still holds from before; a filled cell gives its date to the box, and a text that is
    // no date empties the box while the cell keeps it.
    if (g->text(col).isEmpty()) {
        g->setText(col, basTovaro::FormatDate(p->date()));
    } else {
        // Only a date the user picks counts as a change of the cell.
        const QSignalBlocker quiet(p);
        p->setDate(DateText::date(g->text(col)));
    }
    g->placeOverCurrentCell(p);
}

void clsQueryWizard::fillList(int col, const QStringList& entries)
{
    DataGrid* g = grid();
    // Without this a second visit to the cell would add the same entries again.
    g->clearList(col);
    for (const QString& entry : entries)
        g->addListItem(col, entry);
}

void clsQueryWizard::PopulateTables()
{
    reportErrors(QStringLiteral("clsQueryWizard.PopulateTables"), [this] {
        fillList(CriteriaRow::Table, CriteriaRules::tableList(basTovaro::TableMaster(), mstrParentTable));
    });
}

void clsQueryWizard::PopulateFields()
{
    reportErrors(QStringLiteral("clsQueryWizard.PopulateFields"), [this] {
        fillList(CriteriaRow::Field, CriteriaRules::fieldList(basTovaro::TableMaster(), currentRow()));
    });
}

void clsQueryWizard::PopulateConditions()
{
    reportErrors(QStringLiteral("clsQueryWizard.PopulateConditions"), [this] {
        fillList(CriteriaRow::Condition, CriteriaRules::conditionList(basTovaro::TableMaster(), currentRow()));
    });
}

void clsQueryWizard::PopulateList(const QString& vstrListTable)
{
    // Declared outside the lambda so that the close at the end can reach it, also when the lambda
    // returns early.
    std::unique_ptr<Recordset> rs;
    reportErrors(QStringLiteral("clsQueryWizard.PopulateList"), [&] {
        const clsTableMaster& tm = basTovaro::TableMaster();
        // The order of the two columns matters: the loop below takes field 0 as the key and field
        // 1 as the text to show.
        rs = basDatabase::GetRecordset(QStringLiteral("SELECT %1, %2 FROM %3")
                                           .arg(tm.GetListKeyName(vstrListTable),
                                                tm.GetListDescriptionName(vstrListTable),
                                                vstrListTable));
        DataGrid* g = grid();
        // The list goes to the current column, so PopulateValue has to be called for that same
        // column, as PopulateColumn does.
        const int col = g->currentCol();
        g->clearList(col);
        if (!rs)
            return;
        for (; !rs->eof(); rs->moveNext())
            g->addListItem(col, basTovaro::GetFieldValue(rs->field(1)),
                           rs->field(0).value().toLongLong());
    });
    basDatabase::CloseRecordset(rs);
}

void clsQueryWizard::Clear()
{
    reportErrors(QStringLiteral("clsQueryWizard.Clear_Error"), [this] {
        DateBox* p = picker();
        if (p->isVisible())
            p->hide();
        DataGrid* g = grid();
        g->removeAll();
        // Besides the rows, the cells of the current row are blanked, since currentRow() reads
        // them through text(). Value2 is then hidden, as SetUpGrid has it at the start.
        for (int col = 0; col < CriteriaRow::ColumnCount; ++col)
            g->setText(col, QString());
        g->setColVisible(CriteriaRow::Value2, false);
    });
}

void clsQueryWizard::AddSearchFields()
{
    reportErrors(QStringLiteral("clsQueryWizard.AddSearchFields"),
                 [this] { CriteriaSql::addSearchFields(basTovaro::TableMaster(), basTovaro::SQLConstructor(), rows()); });
}

bool clsQueryWizard::BuildWhere()
{
    bool built = false;
    reportErrors(QStringLiteral("clsQueryWizard.BuildWhere"), [this, &built] {
        // A refused row is an entry the user can correct, so it is caught here and shown as a
        // "Data Entry Error" before it can leave the lambda. built turns true only after
        // buildWhere has run to its end, so the caller gets false for a refusal.
        try {
            CriteriaSql::buildWhere(basTovaro::TableMaster(), basTovaro::SQLConstructor(), rows());
            built = true;
        } catch (const CriteriaSql::RowRefused& refusal) {
            showRefusedRow(refusal);
        }
    });
    return built;
}

void clsQueryWizard::showRefusedRow(const CriteriaSql::RowRefused& refusal)
{
    prompter().message(refusal.description(), QStringLiteral("Data Entry Error"), Prompter::Warning,
                       Prompter::OkOnly);
}

void clsQueryWizard::showSQLError(const QString& description)
{
    prompter().message(QStringLiteral("Error in SQL syntax:\r\n\r\n") + description
                           + QStringLiteral("\r\n\r\nCorrect syntax and try again."),
                       QStringLiteral("SQL Error"), Prompter::Warning, Prompter::OkOnly);
}

// Replaces the rows of the grid with the stored ones. The recordset stays the caller's: it is read
// from its first record to the end and not closed here.
void clsQueryWizard::PopulateGrid(Recordset& radoRS)
{
    // Declared outside the lambda so that drawing is turned on again after it, also when an empty
    // recordset ends it early. It stays null when the grid was not found.
    DataGrid* g = nullptr;
    reportErrors(QStringLiteral("clsQueryWizard.PopulateGrid"), [&] {
        g = grid();
        const clsTableMaster& tm = basTovaro::TableMaster();
        g->setRedraw(false);
        // Comes before the check for records, so an empty recordset leaves an empty grid and not
        // the rows shown before.
        g->removeAll();
        if (radoRS.recordCount() <= 0)
            return;
        for (radoRS.moveFirst(); !radoRS.eof(); radoRS.moveNext()) {
            QStringList stored;
            // The recordset has to bring its fields in the order of the grid, from And/Or to the
            // second value. The hidden ItemData cells are not read from it; the row that
            // fromStored returns supplies every cell.
            for (int i = 0; i <= CriteriaRow::Value2; ++i)
                stored << basTovaro::GetFieldValue(radoRS.field(i));
            const CriteriaRow row =
                CriteriaRules::fromStored(tm, stored, basDatabase::GetListEntryDescription);
            // addItem takes the row as one string, its cells in column order with a tab between
            // them.
            g->addItem(QStringList(row.cells.begin(), row.cells.end()).join(QLatin1Char('\t')));
        }
    });
    if (g)
        g->setRedraw(true);
}
