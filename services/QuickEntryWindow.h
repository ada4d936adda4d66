#pragma once

#include "db/ProgramSql.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class DataGrid;
class Recordset;
namespace Ui {
class QuickEntryWindow;
}

// A quick-entry window: the service of many clients on one date and of one type, entered in a
// grid that lists one row per client of the window's client query (every client, or those of
// a filter) in name order. A row shows the service values that the client's row of the loaded
// date and type holds, then the client's name, address and numbers; every cell but the key can
// be edited, and the add row at the end takes a new client.
//
// A row is committed when the user leaves it, presses Enter, saves, or agrees to save before the
// window closes or the grid is filled anew. The commit checks for duplicate clients, checks each
// changed cell, and then writes in one transaction the changed client cells (a new client on the
// add row) and the client's service row of the loaded date and type: created, changed, or
// deleted when every service cell is emptied. A refused commit keeps the user's cells on the row
// for correction, unless the user chose to go to another client.
//
// frmQuickEntryFood and frmQuickEntryPayment supply their Setup; the rest is shared.
class QuickEntryWindow : public QWidget,
                         public ChildWindows::Activation,
                         public DataWindow::HasClientID,
                         public DataWindow::HasRecordID,
                         public DataWindow::HasDataChanged,
                         public DataWindow::HasRecordset,
                         public DataWindow::HasSQL,
                         public DataWindow::CanSortColumn,
                         public DataWindow::CanViewRecord,
                         public DataWindow::CanSaveCurrentRecord,
                         public DataWindow::CanQueryUnload {
    Q_OBJECT

public:
    ~QuickEntryWindow() override;

    // The key of the current row's client; empty on the add row.
    QString ClientID() const override;
    QString RecordID() const override { return ClientID(); }
    bool DataChanged() const override { return m_dataChanged; }
    // The listed clients, standing on the current row's client (after the last on the add row).
    ::Recordset* Recordset() override;
    QString SQL() const override { return m_filter ? m_filter->text() : DefaultSQL(); }
    // Empty: every client, under the plain caption; any other text is a query from outside the
    // program whose clients are listed, under the caption "(Filter Applied)". ExecuteSQL shows it.
    void setSQL(const QString& vstrNewValue) override;
    // Lists the clients of the query anew under the wait message, after the save prompt when a
    // row has edits (Cancel, or a refused commit, keeps the list and its query).
    void ExecuteSQL() override;
    // 1 ascending, any other value descending, on the column whose header was clicked last.
    void SortColumn(int vintSortValue) override;
    // Makes the client's row current; the first row when the client is not listed.
    void ViewRecord(const QString& vstrNewValue) override;
    // Commits the current row.
    void SaveCurrentRecord() override;
    // "Save Record?" when the current row has edits; a refused commit keeps the window open.
    bool QueryUnload() override;
    void Form_Activate() override;
    // The first showing loads the window.
    void setVisible(bool visible) override;

protected:
    // A service column: caption, field of the service table, width in twips, money or not.
    struct ServiceColumn {
        QString caption;
        QString field;
        int width;
        bool currency;
    };
    struct Setup {
        QString name;    // "frmQuickEntryFood"
        QString caption; // "Quick Entry - Food Service"
        QString table;   // "FoodService"
        QString keyField, dateField, typeField; // "FoodServiceID", "FoodServiceDate", "FoodServiceTypeID"
        QString typeTable, typeKey, typeText;   // the type list: "FoodServiceTypes", ...
        QList<ServiceColumn> columns;           // "Bags"
        QString openProcedure;   // "OpenFoodServiceRecordset"
        QString updateProcedure; // "UpdateFoodServiceRecord"
    };

    QuickEntryWindow(Setup setup, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Loading and the window's commands (QuickEntryWindow.cpp) ----
    void Form_Load();
    void SSDBGrid_InitColumnProps();
    void SetUpColumns();
    // "SELECT * FROM Client": the base query without a filter.
    static QString DefaultSQL();
    // The client list of a filter, in name order; none without one: the window's own list of
    // every client.
    static std::optional<OutsideSql> CreateSQL(const std::optional<OutsideSql>& filter);
    // The clients of the list query, or of the window's own list; throws when it cannot be opened.
    std::unique_ptr<::Recordset> OpenClients(const std::optional<OutsideSql>& list) const;
    void OpenClientRecordset();
    void OpenServiceRecordset();
    void ReloadRecordsets();
    void ShowCaption(const std::optional<OutsideSql>& filter);
    // The grid always shows the date and type its rows are saved under: a change of either
    // reads their service rows once a row's edits are saved or dropped, with the first row of
    // the grid current (the clients as they were listed and sorted), and puts
    // the loaded ones back when the user keeps the edits. The keyboard then goes to the first
    // row's Bags when `enterGrid`, else stays where it is.
    void CriteriaChanged(bool enterGrid);
    // A date entered with Enter or picked from the calendar sends the keyboard to the grid.
    void DateChanged();
    // An entry picked from the type list sends the keyboard to the grid; one chosen with the keys
    // in the closed list leaves it there for the next key, Tab or Enter going on to the grid.
    void TypeChanged();
    void ShowLoadedCriteria();
    // The rows of the chosen date and type, the current client kept current (at the top).
    void LoadRows();
    // After the grid is filled anew: the first service cell (Bags) of the current row, the first
    // one shown, is current and that client's alerts are shown; the keyboard goes there unless
    // `takeKeyboard` is false.
    void EnterShownRow(bool takeKeyboard = true);
    // The keyboard to the first service cell of the current row.
    void EnterGrid();
    void cmdLoad_Click();
    // False when the user kept the row's edits, and nothing was read again.
    bool cmdRefresh_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void setDataChanged(bool changed);
    // Reports under "<window name>.<procedure>".
    QString Procedure(const char* procedure) const;

    // ---- The grid: filling, moving, sorting (QuickEntryGrid.cpp) ----
    void PopulateGrid();
    // What the grid shows in a client's row, read from the recordsets as it is painted; only
    // the start of a long value when it is only to be shown (see GridCellSource).
    QString CellText(int row, int col, qsizetype shownLength) const;
    // The service values of the client's first service row of the loaded date and type, by
    // service column; empty for Null and when the client has none.
    QString ServiceText(qlonglong clientID, int serviceColumn) const;
    // Which service row is each client's: the first one the query returned.
    void IndexServiceRows();
    void GoToRow(const QString& ClientID);
    void SortGrid(const QString& order);
    // The current cell takes the keyboard, as a click into it does.
    void ClickCurrentCell();
    bool Sortable(int col) const;
    void SSDBGrid_RowColChange(int lastRow);
    void SSDBGrid_HeadClick(int col);
    void SSDBGrid_DblClick();

    // ---- Committing a row (QuickEntryRows.cpp) ----
    void SSDBGrid_Change();
    void SSDBGrid_KeyPress(int& keyAscii);
    void SSDBGrid_BeforeUpdate(bool& cancel);
    void SSDBGrid_AfterUpdate();
    // On the add row while it holds no client cell: a character typed into a service cell is
    // refused with a beep, and Esc drops what the row holds.
    void RefuseServiceWithoutClient(int& keyAscii);
    bool AddRowWithoutClient() const;
    // Before the grid's rows are replaced: true when the caller may go on (no edits, the row
    // committed, or its edits dropped by the user's choice).
    bool SaveOrDropRow();
    bool ValidateRecord();
    bool CheckForDuplicates();
    // The cell of the current row as it is checked and stored: trimmed, a Social Security
    // number without its hyphens.
    QString EnteredText(int col) const;
    // Writes the row in one transaction; false, with nothing stored, after a reported failure.
    bool SaveRow();
    bool UpdateClientRecord();
    bool UpdateServiceRecord();
    // After a failed save, the recordsets take back what the database holds.
    void RestoreRecordsets();
    bool GoToClientRecord();
    bool GoToServiceRecord(qlonglong clientID);

    Setup m_setup;
    std::unique_ptr<Ui::QuickEntryWindow> ui;
    DataGrid* m_grid;
    int m_clientColumn; // the first client cell's column
    std::unique_ptr<::Recordset> m_clientRS;
    std::unique_ptr<::Recordset> m_serviceRS;
    QHash<qlonglong, int> m_serviceRows; // client key -> position in m_serviceRS, from 0
    QList<int> m_serviceFields;          // service column -> field of m_serviceRS
    // The date and type the service rows were loaded for; new rows take them.
    QDate m_loadedDate;
    qlonglong m_loadedType = 0;
    std::optional<OutsideSql> m_filter;      // the base query; none: every client
    std::optional<OutsideSql> m_clientList;  // the list query of m_filter
    std::optional<OutsideSql> m_shownFilter; // the base query the grid lists
    int m_sortColumn = -1;
    bool m_dataChanged = false;
    QString m_goToID;
    bool m_addRow = false;
    QList<bool> m_colChanged;
    bool m_loaded = false;
    bool m_unloaded = false;
    // The grid is being filled anew: its moves show no alerts (EnterShownRow shows them once).
    bool m_reloading = false;
    QWidget* m_typeList; // the type list's dropped list
    // The dropped list has closed since the last key typed in the type list.
    bool m_typeListClosed = false;
};
