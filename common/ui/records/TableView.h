#pragma once

#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class FlexGrid;
class QPushButton;

namespace Ui {
class TableView;
}

// A table view: a data window that lists the records of its query one per row in a read-only
// grid (a FlexGrid named grdData, its column 0 the marker of the selected row), with Add, Edit,
// Delete and Refresh buttons beside it. The selected row's record is current: selecting a row
// (the first one when the window opens, then by the mouse, the keys or a search, also after a
// click on a header) marks it, turns Edit and Delete on for its record and shows the record's
// alerts when the row changes (a row chosen with the mouse when the button is released); when a
// Refresh, a filter or a delete leaves no row selected, its alerts go. A click on a column
// header selects the column for the main window's Sort Ascending and Sort Descending, and a
// double click sorts by it, ascending first, then descending, and so on (numbers as numbers,
// dates as dates). Edit and a double click on a row
// open the record in its details editor, Add opens a new one there. Delete removes the record
// from the database (its child rows cascade, and row editors open on them close); Refresh and
// the main window's filter read the rows again. The main window reaches it through the
// data-window contract: RecordID, Recordset, SQL and ExecuteSQL, SortColumn, ViewRecord (the
// search). The client table and the volunteer table derive from it and give only their setup
// and hooks.
//
// What a table supplies, with frmClientGrid as the example:
// - Setup: its name ("frmClientGrid"), table and key ("Client", "ClientID": the default query
//   "SELECT * FROM Client", the alerts' table, where Delete deletes), its caption ("Client
//   Table"; a filter adds " (Filter Applied)"), the names of its Add, Edit and Delete buttons
//   ("cmdClient": cmdClientAdd, cmdClientEdit, cmdClientDelete; cmdRefresh is common) and
//   their tooltips, the grid's header description (basTovaroGrid.h: ">ID,700|<Last Name,1400|
//   ..."), the delete question with %1 for the name and its title, and the warning of a filter
//   that finds nothing with its title.
// - Hooks:
//   CreateSQL      the grid query around a base query: the key first (the rows' data), then
//                  the shown columns, column 2 the last name, 3 the first name, 4 the middle
//                  initial, in the order of the last and first names.
//   DetailsWindow  the details editor that Edit and Add open the records in (its ViewRecord
//                  and AddNewRecord members).
//
// The rows handed over: Recordset() gives the rows of the grid query as listed, read again
// after each filter, Refresh and Delete (when next asked for), standing on the selected record.
// Labels print them; reports and export read SQL() (the base query) and RecordID().
//
// Errors are reported under the window's name and the procedure's ("frmClientGrid.RefreshData")
// and end the procedure; the window keeps what it showed.
class TableView : public QWidget,
                  public ChildWindows::Activation,
                  public DataWindow::HasRecordID,
                  public DataWindow::HasDataChanged,
                  public DataWindow::HasRecordset,
                  public DataWindow::HasSQL,
                  public DataWindow::CanSortColumn,
                  public DataWindow::CanViewRecord {
    Q_OBJECT

public:
    struct Setup {
        QString name;
        QString table;
        QString keyField;
        QString caption;
        QString buttonPrefix;
        QStringList buttonTips; // Add, Edit, Delete
        QString header;
        QString deleteQuestion; // %1: "Last, First M" from columns 2 to 4
        QString deleteTitle;
        QString noRecords;
        QString noRecordsTitle;
    };

    ~TableView() override;

    // The selected record's key as text: set by a row selection and by ViewRecord, emptied by
    // a filter and by a delete; it outlives the window (RememberedKeys).
    QString RecordID() const override;
    bool DataChanged() const override { return false; }
    // The rows handed over (see above); read from the database when first asked for after the
    // listed rows changed, and valid until the next call. Throws when the query fails.
    ::Recordset* Recordset() override;
    // The base query (not the grid query).
    QString SQL() const override { return m_sql; }
    // The grid query of the rows listed.
    QString GridSQL() const { return CreateSQL(m_shownSQL); }
    // Empty: the default query and the plain caption; any other text becomes the base query
    // (run as SQL from outside the program) and the caption says "(Filter Applied)". Either way
    // the sort state starts afresh. ExecuteSQL lists its rows.
    void setSQL(const QString& vstrNewValue) override;
    // Lists the rows of the base query under the wait message; warns when there are none. A
    // query that fails keeps the rows listed and the query they came from.
    void ExecuteSQL() override;
    // Sorts the rows by the grid's current column: 1 ascending, 2 descending. Throws to the
    // caller.
    void SortColumn(int vintSortValue) override;
    // Selects the row of that key (opening the window first when it is not loaded), scrolled to
    // the second visible line, marked with its alerts shown when it is another row; a key not
    // listed changes nothing but the key remembered.
    void ViewRecord(const QString& vstrNewValue) override;
    void Form_Activate() override;
    // The first showing loads the window.
    void setVisible(bool visible) override;

protected:
    TableView(Setup setup, QWidget* parent);

    // ---- Hooks (see the class comment) ----
    virtual QString CreateSQL(const QString& baseSQL) const = 0;
    virtual QWidget* DetailsWindow() const = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    QString Procedure(const char* procedure) const;
    // A button's click handler by the button's kind ("Add"): "frmClientGrid.cmdClientAdd_Click".
    QString ButtonProcedure(const char* kind) const;
    QString DefaultSQL() const;
    // The base query becomes `sql` and the grid query is built from it; the sort state starts
    // afresh (the rows come in the order of the last name).
    void UseQuery(const QString& sql);
    // Lists the rows of the grid query; false, with the rows listed kept, when it fails.
    bool OpenRecordset();
    void RefreshData();
    void GoToRow(const QString& key);
    // Orders the rows by the column, the marked row keeping its marker and its place in
    // mlngCurrentRow.
    void SortRows(int col, bool descending);
    // Clears the marker of the selected row and forgets it; the Edit and Delete buttons go off.
    void ForgetSelectedRow();
    void SelectColumn(int col);
    void EnableEditDelete(bool enabled);
    template <typename Body>
    void WhileLoading(Body&& body);

    void grdData_SelChange();
    void grdData_MouseDown(int row);
    void grdData_MouseUp(int row, int col);
    void grdData_DblClick(int row, int col);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    std::unique_ptr<Ui::TableView> ui;
    FlexGrid* m_grid;
    Setup m_setup;
    QString m_sql;
    QString m_gridSQL;
    QString m_shownSQL; // the base query of the rows listed
    std::unique_ptr<::Recordset> m_handedRows;
    int m_currentRow = -1;
    int m_sortColumn = 2;
    int m_sortOrder = 1;
    bool m_ignoreMouseUp = false;
    bool m_headerClick = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_shown = false;
    bool m_unloaded = false;
};
