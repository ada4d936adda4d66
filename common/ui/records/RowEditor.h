#pragma once

#include "ui/records/RecordWindow.h"

#include <QPointer>

// A row editor: a record window over the rows of one child table that belong to one owner
// record (a client's family members, food service, payments, income or expenses; a
// volunteer's service), one row at a time, in the order of its clauses. An opener points it at
// the owner and a row with Open (an empty row key starts a new row) and never hears from it
// again. The window shows its owner in a header, gives every new row its owner, opens centred
// in the main window with only its stored size taken, and has no query, filter or search: it
// is never the main window's current data window, and the activation switches the search bar
// off. A row key that is not among the owner's rows gives "Error retrieving record." and the
// window closes unshown and uncounted. Closing it brings back the window it was opened from.
//
// What a row editor supplies besides RecordWindow's setup and hooks, with frmFamilyMember as the
// example: the owner's key column ("ClientID"), the column that orders the owner's rows
// ("FamilyMemberID"), and ShowOwner, which fills the header from OwnerKey(). A window
// that presets more than the owner in a new row (today's date) extends InitNewRecord.
class RowEditor : public RecordWindow {
    Q_OBJECT

public:
    ~RowEditor() override;

    // The owner's key, as text.
    const QString& OwnerKey() const { return m_ownerKey; }
    // The key of the row shown, as text; empty on a new row.
    QString RowKey() const { return RecordKey(); }

    // Shows the window on the owner's row `rowKey`, or on a new row when it is empty. A window
    // already open for other values first checks that the owner has the row, then asks to save
    // its edits ("Save Record?"; Cancel, or a save that fails, keeps it as it is), then shows
    // the owner and row asked for. Reported under "<window>.Open".
    void Open(const QString& ownerKey, const QString& rowKey);

    // Opens the row editor of the type `window` (from the window catalog, Forms::fromCatalog) on
    // the owner's row as Open does. `tableName` is given to an editor that edits one of several
    // tables (ChoosesTable); an open one showing another table closes first, through its save
    // prompt, and a refused close opens nothing. Throws when the catalog has no such row editor.
    static void OpenByName(const QString& window, const QString& ownerKey, const QString& rowKey,
                           const QString& tableName = QString());

    // Closes, without a question, the open row editors whose owner is this record of the owner
    // table (its key column `ownerField`): the record is gone, and its rows with it.
    static void CloseEditorsOf(const QString& ownerField, const QString& ownerKey);

protected:
    RowEditor(Setup setup, QString ownerField, QString orderColumn, QWidget* parent);

    // Fills the owner header from OwnerKey(); an owner that cannot be read leaves it empty.
    virtual void ShowOwner() = 0;

    // ChangeTable, with the column that orders the owner's rows in that table.
    void ChooseTable(const QString& table, const QString& keyField, const QString& focusField,
                     const QString& orderColumn);

    bool OpenRecords() override;
    void PlaceWindow() override;
    void closeEvent(QCloseEvent* event) override;
    // "Record: 2 of 3     ID: 17"; "Record: 3 of 3     ID: " on a new row. Off any row the line
    // and the arrows keep what they showed.
    QString StatusLine(int position, int count) const override;
    void InitNewRecord(Recordset& record) override;

    // The date rule of a row of service, checked first in its save: the date bound to
    // `dateField` may not be later than today ("Future date not allowed."), nor later than the
    // end date bound to `endField` when there is one and it holds a date ("End time before start
    // time not allowed."). The box is a "Data Entry Error" and the focus goes to the date. True
    // when the save must stop.
    bool DateEntryRefused(const QString& dateField, const QString& endField = QString());
    // The delete's texts for a row of service named by its date and type, as the controls bound
    // to `dateField` and `typeField` show them: "Are you sure you want to delete food service
    // item '3/14/2024 Groceries'?" for the `item` "food service item", and "Delete Food Service
    // Item?" for the `itemTitle` "Food Service Item".
    DeleteTexts ServiceItemDeleteTexts(const QString& dateField, const QString& typeField, const QString& item,
                                       const QString& itemTitle) const;

private:
    // An empty key, or the "ADD" that AddNewRecord presets.
    static bool IsNewRow(const QString& rowKey);
    // Opens the owner's rows and stands on the row asked for (a new one when the key is empty);
    // false, with "Error retrieving record.", when the owner has no such row.
    bool OpenOwnerRows();
    bool OwnerHasRow(const QString& ownerKey, const QString& rowKey) const;

    QString m_ownerField;
    QString m_orderColumn;
    QString m_ownerKey;
    QPointer<QWidget> m_opener; // the child window active when the rows were opened
};

// A row editor that edits one of several tables, as its opener chooses before it loads
// (frmIncomeExpense: "Income" or "Expenses"); the table stays the same while it is open.
class ChoosesTable {
public:
    virtual ~ChoosesTable() = default;
    virtual QString TableName() const = 0;
    virtual void setTableName(const QString& vstrNewValue) = 0;
};
