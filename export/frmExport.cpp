/*
 * Runs the export dialog: its grid, the choice of records and the writing of the file. Moving to a
 * grid cell fills that cell's list from the dictionary, and a change in the Field row tracks which
 * tables are taken whole. OK checks the input, builds the statement in the shared SQL builder,
 * adds a WHERE for the chosen records and hands the result to ExportFile. The handlers share the
 * grid's cells, the main table's name and the parent window, so the caller sets the last two
 * before showing the dialog.
 */
#include "frmExport.h"

#include "ui_frmExport.h"

#include "ExportFile.h"
#include "ExportStatement.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/WaitCursor.h"
#include "core/basCommonFunctions.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>

namespace {

// These are row indexes into the grid, so their order must match the labels that
// SSDBGrid_InitColumnProps adds.
enum GridRow { TableRow, FieldRow, SortRow };
// Four runs of 26 letters; selectionCaptions gives one caption to each.
constexpr int SelectionColumns = 104;
constexpr int LabelColumnTwips = 600;
constexpr int SelectionColumnTwips = 1500;

// " A" to " Z", then "AA" to "AZ", "BA" to "BZ" and "CA" to "CZ".
QStringList selectionCaptions()
{
    QStringList captions;
    char first = ' ';
    char second = '@';
    // The letters start one step before " A". Column 1 moves '@' to 'A', column 26 gives " Z", and
    // column 27 passes 'Z', so the first letter turns from blank to 'A' and the caption is "AA".
    // Column 53 gives "BA" and column 104 "CZ".
    for (int col = 1; col <= SelectionColumns; ++col) {
        if (++second > 'Z') {
            first = first == ' ' ? 'A' : char(first + 1);
            second = 'A';
        }
        captions << QString(QLatin1Char(first)) + QLatin1Char(second);
    }
    return captions;
}

void warn(const QString& text, const QString& title)
{
    prompter().message(text, title, Prompter::Warning);
}

void created()
{
    prompter().message(QStringLiteral("Export file created."), QStringLiteral("Export Data"), Prompter::Information);
}

} // namespace

frmExport::frmExport(QWidget* parent)
    : KeptDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                             | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmExport>())
{
    ui->setupUi(this);
    setFixedSize(size());
    DataGrid* grid = ui->SSDBGrid;
    grid->verticalHeader()->hide();
    // Form_Resize makes the grid tall enough for its three rows, so there is nothing to scroll
    // vertically.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ui->cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui->cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(grid, &DataGrid::initColumnProps, this, [this] { SSDBGrid_InitColumnProps(); });
    connect(grid, &DataGrid::rowColChange, this, [this] { SSDBGrid_RowColChange(); });
    connect(grid, &DataGrid::change, this, [this] { SSDBGrid_Change(); });
}

// Defined here because the header only declares Ui::frmExport, and the unique_ptr needs the
// complete type to delete it.
frmExport::~frmExport() = default;

void frmExport::setParentForm(QWidget* vfrmNewValue)
{
    // Held as a QPointer, so it reads as null once the window is destroyed; Form_Activate takes
    // null to mean an export without a window.
    m_parentForm = vfrmNewValue;
}

void frmExport::setTableName(const QString& vstrNewValue)
{
    m_tableName = vstrNewValue;
}

void frmExport::reject()
{
    // Esc and the close box take the same path as the Cancel button, so the dialog is hidden
    // through hideWith in each case.
    cmdCancel_Click();
}

void frmExport::showEvent(QShowEvent* event)
{
    KeptDialog::showEvent(event);
    // The dialog is kept between showings, so whatever depends on the window or the main table is
    // set again each time it is shown, not in the constructor.
    Form_Activate();
}

void frmExport::Form_Activate()
{
    reportErrors(QStringLiteral("frmExport.Form_Activate"), [this] {
        const bool window = m_parentForm != nullptr;
        // The choice of records starts afresh at every showing: the window's view when there is a
        // window, otherwise all records.
        if (window)
            ui->optCurrentRecordset->setChecked(true);
        else
            ui->optAllRecords->setChecked(true);
        // Without a window there is no view or current record to export, so the choice is locked
        // on all records. This keeps the code that asks the window for its SQL or record out of
        // reach. The casts give the list one element type.
        for (QWidget* control : {static_cast<QWidget*>(ui->fraRecordsToExport),
                                 static_cast<QWidget*>(ui->optAllRecords),
                                 static_cast<QWidget*>(ui->optCurrentRecordset),
                                 static_cast<QWidget*>(ui->optCurrentRecord)})
            control->setEnabled(window);
        setWindowTitle(QStringLiteral("Export ") + m_tableName + QStringLiteral(" Data"));
        // The cell left current at the last showing lists what this showing's table offers.
        ui->SSDBGrid->commitRow();
        // The result is ignored on purpose: the list is refreshed but not dropped down, unlike
        // after a move to another cell.
        PopulateCurrentCell();
    });
}

void frmExport::resizeEvent(QResizeEvent* event)
{
    KeptDialog::resizeEvent(event);
    Form_Resize();
}

void frmExport::Form_Resize()
{
    // Tall enough for the headings, the three rows and the scroll bar, in the grid's own font.
    ignoreErrors([this] {
        DataGrid* grid = ui->SSDBGrid;
        // Before the set-up has added rows there is no row to measure, so the default row height
        // stands in.
        const int row = grid->rows() > 0 ? grid->rowHeight(0) : grid->verticalHeader()->defaultSectionSize();
        grid->resize(grid->width(), grid->horizontalHeader()->sizeHint().height() + 3 * row
                                        + grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth());
    });
}

// Gives the grid its columns and its three rows. It adds rows without removing old ones, so it
// expects an empty grid; cmdClear_Click empties the grid before calling it.
void frmExport::SSDBGrid_InitColumnProps()
{
    reportErrors(QStringLiteral("frmExport.SSDBGrid_InitColumnProps"), [this] {
        DataGrid* grid = ui->SSDBGrid;
        grid->setAllowAddNew(false);
        grid->setCols(SelectionColumns + 1);
        grid->setCaption(0, QString());
        grid->setColWidth(0, LabelColumnTwips);
        grid->setLocked(0, true);
        const QStringList captions = selectionCaptions();
        for (int col = 1; col <= SelectionColumns; ++col) {
            // Grid column 0 holds the row labels, so selection column 1 takes caption 0, " A".
            grid->setCaption(col, captions[col - 1]);
            grid->setColWidth(col, SelectionColumnTwips);
            grid->setStyle(col, DataGrid::Style::DropDown);
            grid->setLocked(col, true);
        }
        // Added in the order of GridRow, since the cells are later read by those indexes.
        for (const char* label : {"Table", "Field", "Sort"})
            grid->addItem(QLatin1String(label));
        // A newly set up grid has no column that takes a whole table, so every table may be
        // offered again.
        mastrAllFieldsTables.clear();
    });
    // Runs again now that the rows exist and their real height can be used.
    Form_Resize();
}

void frmExport::SSDBGrid_RowColChange()
{
    reportErrors(QStringLiteral("frmExport.SSDBGrid_RowColChange"), [this] {
        // In the label column nothing was filled, so no list opens.
        if (PopulateCurrentCell())
            ui->SSDBGrid->dropDown();
    });
}

bool frmExport::PopulateCurrentCell()
{
    DataGrid* grid = ui->SSDBGrid;
    // Column 0 is the label column, and a lower index is no cell of the grid; neither has a list.
    if (grid->currentCol() < 1)
        return false;
    switch (grid->currentRow()) {
    case TableRow:
        PopulateTables();
        return true;
    case FieldRow:
        PopulateFields();
        return true;
    case SortRow:
        PopulateSortOptions();
        return true;
    default:
        return false;
    }
}

// Fills the Table list with display names, the main table first and then its child tables. Names
// are what the cells hold; ExportStatement::build translates them back to table names.
void frmExport::PopulateTables()
{
    reportErrors(QStringLiteral("frmExport.PopulateTables"), [this] {
        DataGrid* grid = ui->SSDBGrid;
        const int col = grid->currentCol();
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        grid->clearList(col);
        // The empty entry lets the user give a column up: UsedColumns and ValidateFields pass over
        // a column with an empty Table cell.
        grid->addListItem(col, QString());
        QStringList tables{dictionary.GetTableDisplayName(m_tableName)};
        QStringList children;
        dictionary.GetChildTables(m_tableName, QStringLiteral("Display_Name"), children);
        tables += children;
        // A table already taken whole is not offered again, as its fields are all in the export.
        for (const QString& table : std::as_const(tables))
            if (!basCommonFunctions::IsInArray(table, mastrAllFieldsTables))
                grid->addListItem(col, table);
    });
}

void frmExport::PopulateFields()
{
    reportErrors(QStringLiteral("frmExport.PopulateFields"), [this] {
        DataGrid* grid = ui->SSDBGrid;
        const int col = grid->currentCol();
        // Cleared before the checks, so that a column whose table was removed does not go on
        // offering the old table's fields.
        grid->clearList(col);
        const QString tableCell = grid->cellText(TableRow, col);
        if (tableCell.isEmpty())
            return;
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        QStringList fields;
        dictionary.GetTableFields(dictionary.GetTableName(tableCell), QStringLiteral("Display_Name"), fields);
        // Fields without a display name cannot be chosen singly. If none has one, the list stays
        // empty, without even the entry for all fields.
        fields.removeAll(QString());
        if (fields.isEmpty())
            return;
        grid->addListItem(col, ExportStatement::AllFields);
        for (const QString& field : std::as_const(fields))
            grid->addListItem(col, field);
    });
}

void frmExport::PopulateSortOptions()
{
    reportErrors(QStringLiteral("frmExport.PopulateSortOptions"), [this] {
        DataGrid* grid = ui->SSDBGrid;
        const int col = grid->currentCol();
        grid->clearList(col);
        // A column that takes a whole table has no single field to sort by, and build passes no
        // sort for it.
        if (grid->cellText(FieldRow, col) == ExportStatement::AllFields)
            return;
        // The empty entry takes a sort back.
        for (const QString& option : {QString(), QStringLiteral("Ascending"), QStringLiteral("Descending")})
            grid->addListItem(col, option);
    });
}

// Watches for a table being taken whole. With the same table in columns A and B, choosing all
// fields in A records the table; choosing it in B as well then finds it recorded, warns and
// empties B's Field cell. Other rows and other fields are ignored.
void frmExport::SSDBGrid_Change()
{
    reportErrors(QStringLiteral("frmExport.SSDBGrid_Change"), [this] {
        DataGrid* grid = ui->SSDBGrid;
        const int col = grid->currentCol();
        if (grid->currentRow() != FieldRow || grid->text(col) != ExportStatement::AllFields)
            return;
        const QString table = grid->cellText(TableRow, col);
        if (basCommonFunctions::IsInArray(table, mastrAllFieldsTables)) {
            warn(QStringLiteral("[All fields] has already been selected for this table."),
                 QStringLiteral("Invalid Field Selection"));
            grid->setText(col, QString());
            return;
        }
        // Recorded by display name, the form in which PopulateTables and the check above compare
        // it.
        mastrAllFieldsTables.append(table);
    });
}

void frmExport::cmdClear_Click()
{
    // The old rows must go first: the set-up adds three, so without this the grid would hold six
    // and the new ones would lie beyond the indexes of GridRow.
    ignoreErrors([this] { ui->SSDBGrid->removeAll(); });
    SSDBGrid_InitColumnProps();
}

void frmExport::cmdBrowse_Click()
{
    ignoreErrors([this] {
        const QString start = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("export.csv"));
        QString chosen = prompter().saveFileName(
            QStringLiteral("Export Data To ..."),
            QStringLiteral("CSV (comma delimited) (*.csv)|*.csv|Text (tab delimited) (*.txt)|*.txt|All files (*.*)|*.*"),
            start);
        // An empty name means nothing was chosen; the file name already entered stays.
        if (chosen.isEmpty())
            return;
        // A name typed without an extension gets one: "clients" becomes "clients.csv", while
        // "clients.txt" stays as it is.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".csv");
        ui->txtFileName->setPath(chosen);
    });
}

// Checks the file name, then the record, then the columns. The first failure warns and returns
// with the dialog still open, so that the user can correct the entry.
void frmExport::cmdOk_Click()
{
    reportErrors(QStringLiteral("frmExport.cmdOk_Click"), [this] {
        if (ui->txtFileName->path().isEmpty()) {
            warn(QStringLiteral("An export file name is required."), QStringLiteral("Required Field Missing"));
            ui->txtFileName->setFocus();
            return;
        }
        // The window is asked for its record only under this option, which Form_Activate makes
        // available only when there is a window.
        if (ui->optCurrentRecord->isChecked()
            && DataWindow::member<DataWindow::HasRecordID>(m_parentForm).RecordID().isEmpty()) {
            warn(QStringLiteral("No record has been selected."), QStringLiteral("Record Not Selected"));
            return;
        }
        if (!ValidateFields()) {
            ui->SSDBGrid->setFocus();
            return;
        }
        {
            // The inner block ends the wait cursor before the dialog is hidden.
            const WaitCursor hourglass;
            Export();
        }
        hideWith(Accepted);
    });
}

void frmExport::cmdCancel_Click()
{
    reportErrors(QStringLiteral("frmExport.cmdCancel_Click"), [this] { hideWith(Rejected); });
}

QList<ExportStatement::Column> frmExport::UsedColumns() const
{
    const DataGrid* grid = ui->SSDBGrid;
    QList<ExportStatement::Column> columns;
    // Gaps are allowed: with columns A and C filled and B empty, the result is A followed by C,
    // and the file has two columns in that order.
    for (int col = 1; col <= SelectionColumns; ++col) {
        const QString table = grid->cellText(TableRow, col);
        if (!table.isEmpty())
            columns.append({table, grid->cellText(FieldRow, col), grid->cellText(SortRow, col)});
    }
    return columns;
}

bool frmExport::ValidateFields()
{
    // Becomes true only after the last column has passed, so an early return or a reported error
    // counts as invalid.
    bool valid = false;
    reportErrors(QStringLiteral("frmExport.ValidateFields"), [this, &valid] {
        DataGrid* grid = ui->SSDBGrid;
        // Commits the row being edited first, so that the checks read what the user entered last.
        grid->commitRow();
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        // A statement without a column is no statement at all.
        if (UsedColumns().isEmpty()) {
            warn(QStringLiteral("Choose at least one field to export."), QStringLiteral("Required Field Missing"));
            return;
        }
        // Walks the grid itself and not UsedColumns, because the warnings name the column by its
        // caption.
        for (int col = 1; col <= SelectionColumns; ++col) {
            const QString tableCell = grid->cellText(TableRow, col);
            if (tableCell.isEmpty())
                continue;
            const QString field = grid->cellText(FieldRow, col);
            const QString column = QStringLiteral("Column ") + grid->caption(col);
            if (field.isEmpty()) {
                warn(column + QStringLiteral(": field not selected."), QStringLiteral("Required Field Missing"));
                return;
            }
            // The field is looked up in the column's present table. This catches a Field cell left
            // over from before the Table cell was changed: the new table does not know the name,
            // and build would silently leave the field out.
            if (field != ExportStatement::AllFields
                && dictionary.GetFieldName(dictionary.GetTableName(tableCell), field).isEmpty()) {
                warn(column + QStringLiteral(": invalid field selected."), QStringLiteral("Invalid Field"));
                return;
            }
        }
        valid = true;
    });
    return valid;
}

// Leaves the statement in the shared builder, where the three export methods pick it up. It must
// therefore run before them, and before setWhere, since build clears the builder.
void frmExport::CreateSQL()
{
    reportErrors(QStringLiteral("frmExport.CreateSQL"), [this] {
        ui->SSDBGrid->commitRow();
        ExportStatement::build(basTovaro::TableMaster(), basTovaro::SQLConstructor(), m_tableName, UsedColumns());
    });
}

void frmExport::Export()
{
    reportErrors(QStringLiteral("frmExport.Export"), [this] {
        CreateSQL();
        // The options exclude each other; what remains after the first two is the current record.
        if (ui->optAllRecords->isChecked())
            ExportAll();
        else if (ui->optCurrentRecordset->isChecked())
            ExportRecordSet();
        else
            ExportRecord();
    });
}

void frmExport::ExportAll()
{
    reportErrors(QStringLiteral("frmExport.ExportAll"), [this] {
        // The builder's statement is used as CreateSQL left it, with no condition. The success
        // message depends on a file having been written, not merely on the absence of an error.
        if (OutputToFile(basTovaro::SQLConstructor().SQL()))
            created();
    });
}

void frmExport::ExportRecordSet()
{
    reportErrors(QStringLiteral("frmExport.ExportRecordSet"), [this] {
        clsSQLConstructor& builder = basTovaro::SQLConstructor();
        const QString key = basTovaro::TableMaster().GetPrimaryKeyFieldName(m_tableName);
        const QString windowSQL = DataWindow::member<DataWindow::HasSQL>(m_parentForm).SQL();
        // Keys are compared with those the window's own query selects, so the export follows the
        // view the window shows at this moment.
        builder.setWhere(ExportStatement::viewRestriction(m_tableName, key, windowSQL));
        if (OutputToFile(builder.SQL()))
            created();
    });
}

void frmExport::ExportRecord()
{
    reportErrors(QStringLiteral("frmExport.ExportRecord"), [this] {
        clsSQLConstructor& builder = basTovaro::SQLConstructor();
        const QString key = basTovaro::TableMaster().GetPrimaryKeyFieldName(m_tableName);
        const QString id = DataWindow::member<DataWindow::HasRecordID>(m_parentForm).RecordID();
        builder.setWhere(ExportStatement::recordRestriction(m_tableName, key));
        // The record's key arrives as text and is bound as a whole number to the single "?" of the
        // restriction, not written into the SQL.
        if (OutputToFile(builder.SQL(), {basDatabase::wholeNumberKey(id)}))
            created();
    });
}

bool frmExport::OutputToFile(const QString& SQL, const QVariantList& params)
{
    // Stays false when the write throws, so the callers announce no file.
    bool written = false;
    reportErrors(QStringLiteral("frmExport.OutputToFile"), [&] {
        // Whatever is not comma separated is tab separated; the extension of the file name plays
        // no part.
        const QChar delimiter = ui->optCommaSeparated->isChecked() ? QLatin1Char(',') : QLatin1Char('\t');
        written = ExportFile::write(basDatabase::connection(), SQL, params, ui->txtFileName->path(), delimiter,
                                    basTovaro::TableMaster(), m_tableName);
    });
    return written;
}
