#pragma once

#include "core/Prompter.h"
#include "db/ProgramSql.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/DataWindowRules.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class Keyset;
class RecordNavigationBar;
class Recordset;

// A record window: a data window that shows one record of its query at a time in bound
// controls (BoundControls.h), moves through the records with its navigation bar (a
// RecordNavigationBar named picStatBox) and the keys, adds, saves and deletes them, asks
// "Save Record?" before it closes with unsaved edits, attaches one document per record, and
// keeps the main window's record toolbar in step. The client details, volunteer details and
// row editor windows derive from it (the details editors through DetailsEditor) and give only
// their setup, fields and hooks.
//
// What a window supplies, with frmClientDetails as the example:
// - Setup: its name ("frmClientDetails"), kind (DetailsEditor), table and key ("Client",
//   "ClientID"), the column of the control that takes the focus after a display ("LastName"),
//   the name its display procedure reports errors under ("DisplayClient"), the table whose
//   alerts a shown record pops up ("Client"), and the zip-code lists that fill a city and state
//   ("ZipCode" fills "City" and "State", "EmployerZip" fills "EmployerCity" and
//   "EmployerState", ...).
// - A .ui with the bound controls and their labels, picStatBox, and cmdGetDocument and
//   cmdViewDocument beside the box bound to "DocumentName" when records carry a document.
// - Hooks, each called at one point of the mechanism:
//   PrepareControls  at load, after the required labels are marked: the lists and the tabs.
//   OpenRecords      at load: open the records (OpenKeyset) and choose the one shown first;
//                    false closes the window unshown (a row editor's key that is not found).
//   StatusLine       the status text for a record ("Client ID: 7     Record 3 of 40").
//   ShowRecordExtras during each display, after the controls are filled: the grids and tab
//                    marks.
//   RecordChanged    after a display caused by a move, a delete or a new query: the grids'
//                    buttons go off.
//   StopSave         first step of a save with edits: the duplicate check; true stops it.
//   InitNewRecord    the values a new record starts with (a row editor's owner key).
//   AfterSaveCommand after SaveCurrentRecord's save, whatever its result: the tab marks.
//   DeleteMessages   the texts of the delete's question and of its report.
//   Activated        at the end of each activation: a grid flagged for refresh is re-read.
//   PlaceWindow      where the window opens: its stored position; a details editor at the top
//                    left corner when no other data window is open, a row editor centred.
//   AddClicked       the Add button of the navigation bar: a new record in the window (the
//                    client summary, which edits nothing, opens one in the client details
//                    editor instead).
// A window that moves to its first and last records with Home and End (the client summary)
// says so in its setup.
// The records are a Keyset on the window's table: a row editor opens it on its owner's rows
// (OpenKeyset("ClientID = ?", {owner}, {"FamilyMemberID"})) and finds its row key, and
// InitNewRecord gives a new row its owner.
//
// Errors are reported under the window's name and the procedure's ("frmClientDetails.
// UpdateRecord"); entry problems are shown as "Required Field Empty" and "Data Entry Error"
// boxes and not logged.
class RecordWindow : public QWidget,
                     public ChildWindows::Activation,
                     public DataWindow::HasDataChanged,
                     public DataWindow::CanAddNewRecord,
                     public DataWindow::CanSaveCurrentRecord,
                     public DataWindow::CanDeleteCurrentRecord,
                     public DataWindow::CanQueryUnload {
    Q_OBJECT

public:
    // A zip-code list and the city box and state list it fills, by column.
    struct ZipFill {
        QString zip, city, state;
    };
    struct Setup {
        QString name;
        DataWindowRules::Kind kind;
        QString table;
        QString keyField;
        QString focusField;
        QString displayProcedure;
        QString alertTable; // empty: the window shows no alerts
        QList<ZipFill> zipFills;
        bool homeAndEndMove = false;
    };

    ~RecordWindow() override;

    // True while the shown record has unsaved edits; writing it changes nothing else.
    bool DataChanged() const override { return m_dataChanged; }
    void setDataChanged(bool vblnNewValue) { m_dataChanged = vblnNewValue; }
    // Loaded: comes to the front and starts a new record as its Add button does. Not loaded:
    // opens on a new record.
    void AddNewRecord() override;
    // Saves when there are unsaved edits, then AfterSaveCommand.
    void SaveCurrentRecord() override;
    // Asks, deletes the shown record and shows the record that followed it in the refreshed query
    // (the one before it when it was the last), or a new one when none is left. Nothing happens
    // on a new record that was never saved.
    void DeleteCurrentRecord() override;
    // "Save Record?" when there are unsaved edits: true when the window may close.
    bool QueryUnload() override;
    // The records are read again first when the file changed, so the count takes in records
    // added or deleted elsewhere.
    void Form_Activate() override;
    // The first showing loads the window.
    void setVisible(bool visible) override;

    // The record `key` of `table` (key field `keyField`) was deleted in the window `deletedIn`:
    // every other record window showing it shows the record its records, read again, stand on
    // (a new one when none is left), its edits dropped, as after its own delete; the row editors
    // whose owner it was close without a question, their rows gone with it.
    static void RecordDeleted(const QString& table, const QString& keyField, const QString& key,
                              const QWidget* deletedIn);

protected:
    RecordWindow(Setup setup, QWidget* parent);

    struct DeleteTexts {
        QString question, questionTitle;
        Prompter::Icon icon;
        QString done, doneTitle;
        bool statusMessage = true; // "Record deleted." in the status bar
    };

    // ---- Hooks (see the class comment) ----
    virtual void PrepareControls() {}
    virtual bool OpenRecords() = 0;
    // position counts from 1, and is 0 when the records stand on none (count 0 then); the shown
    // key is RecordKey(). A null text leaves the line and the arrows as they are.
    virtual QString StatusLine(int position, int count) const = 0;
    virtual void ShowRecordExtras() {}
    virtual void RecordChanged() {}
    virtual bool StopSave() { return false; }
    virtual void InitNewRecord(Recordset& record) {}
    virtual void AfterSaveCommand() {}
    virtual DeleteTexts DeleteMessages() const = 0;
    virtual void Activated() {}
    // Where the window opens: the stored position or its default. The details editors move to
    // the top left corner when no other data window is open.
    virtual void PlaceWindow();
    virtual void AddClicked() { cmdAdd_Click(); }

    // ---- What the hooks and the derived windows use ----
    // The key preset before the window loads for a window that opens on a new record.
    static inline const QString NewRecordKey = QStringLiteral("ADD");
    // The key of the shown record as text; empty on a new record. Before the window loads, the
    // key to open on ("ADD" for a new record).
    const QString& RecordKey() const { return m_recordKey; }
    void setRecordKey(const QString& key) { m_recordKey = key; }
    const Setup& WindowSetup() const { return m_setup; }
    // For a window that edits one of several tables: at load, before the records open, its
    // table, key field and the field of the control that takes the focus.
    void ChangeTable(const QString& table, const QString& keyField, const QString& focusField);
    bool IsLoaded() const { return m_loaded; }
    bool IsLoading() const { return m_loading; }
    // The window's records; null until OpenKeyset.
    Keyset* Records() const { return m_records.get(); }
    // Opens the records of the window's table that meet `where` (Jet text with "?" values
    // `params`; empty for every record), ordered by the columns `order`; replaces the records
    // only when that worked (throws otherwise). Clears the dirty flag.
    void OpenKeyset(const ProgramSql& where, const QVariantList& params, const QStringList& order);
    // The same for the records of SQL from outside the program, by its key column.
    void OpenOutsideKeyset(const OutsideSql& sql);
    // The shown record (or the new one) as a one-row updatable recordset; throws without one.
    Recordset& CurrentRecord() const;
    QWidget* Control(const QString& dataField) const;
    const QList<QWidget*>& Controls() const { return m_controls; }
    // "Last, First M" from the bound LastName, FirstName and MiddleInitial boxes.
    QString PersonName() const;
    // Runs under the window's loading flag; the flag is restored after, however it ends.
    template <typename Body>
    void WhileLoading(Body&& body);
    // Reports the error under "<window name>.<procedure>".
    QString Procedure(const char* procedure) const;
    // "Error retrieving record.": the key asked for is not among the window's records.
    static void RetrievalError();

    // ---- Steps of the mechanism ----
    // Fills the window from the current record; the alert window lists a saved record's alerts
    // after it.
    void DisplayRecord();
    void DisplayRecordPosition();
    // Starts a new record (InitNewRecord gives its first values): key empty, clean, "Delete"
    // off. The caller shows it.
    void BeginNewRecord();
    // The save prompt: true when the caller may go on (saved, or the user dropped the edits).
    bool QueryUpdate();
    // The save: true when there was nothing to save or it was saved, so the caller may move on.
    // An untouched new record is dropped then, unless no record is on file: false keeps the
    // window on it.
    bool UpdateRecord();
    // Drops the edits on the screen and shows the record as stored (a new record as it began),
    // clean.
    void ShowStoredRecord();
    // After the shown record was deleted: reads the records again and shows the one that followed
    // it (the one before it when it was the last), or a new record when none is left, clean.
    void ShowRecordsLeft();
    // Whether a record is shown that can be deleted: the records hold one and it is not new.
    bool DeleteAllowed() const;
    void SetViewDocumentButton();
    void FocusFirstControl();
    // After a tab click or a Go To: the keyboard goes to the first control with the cursor after
    // its text and nothing selected, so that a key typed next replaces nothing. The control keeps
    // it so when the keyboard comes back to it from elsewhere (the window brought forward again),
    // until the user moves the keyboard to a control or a record is shown.
    void FocusFirstControlAtItsEnd();
    // Fills the city and state that the zip-code list `zip` fills, from table ZipCode.
    void PopulateCityState(const ZipFill& zip);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Form_Load();
    // DisplayRecord's two parts: the window filled, and a saved record's alerts in the alert window.
    void FillDisplay();
    void DisplayAlerts();
    void ConnectControls();
    void MarkRequiredFields();
    void TakeKeyset(std::unique_ptr<Keyset> records);
    void OnMoveComplete();
    bool UpdateFields();
    // Stores the written record; true when it was stored. When another program changed one of
    // its fields since it was read, the user chooses: Yes stores the edits over that program's
    // values, No shows the record as it is now without them, Cancel keeps them on the screen.
    bool StoreRecord();
    // The record being saved is no longer in the file: says so once and shows the records left,
    // as after a delete here, the edits dropped.
    void RecordDeletedElsewhere();
    // A save that did not go through leaves nothing written into the record; the controls keep
    // the user's entries and the record stays changed.
    void DropWrittenValues();
    // Leaving a new record that was never touched drops it.
    void DropUntouchedNewRecord();
    // The key of the record after the shown one, or before it when it is the last, the records
    // left standing there; none when no other is shown or the shown one is new.
    std::optional<qint64> FollowingRecord();
    bool ValidateControl(QWidget* control);
    void ControlChanged(QWidget* control);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdAdd_Click();
    void cmdGetDocument_Click();
    void cmdViewDocument_Click();
    RecordNavigationBar* NavigationBar() const;

    Setup m_setup;
    QList<QWidget*> m_controls;
    // The first control of each field, as a display looks them up by field.
    QHash<QString, QWidget*> m_controlsByField;
    std::unique_ptr<Keyset> m_records;
    QString m_recordKey;
    QString m_documentPath;
    bool m_loading = false;
    bool m_dataChanged = false;
    bool m_loaded = false;
    bool m_counted = false;
    bool m_unloaded = false;
    bool m_validating = false;
    QPointer<QWidget> m_keptAtEnd; // FocusFirstControlAtItsEnd's control, not to be selected whole
};

template <typename Body>
void RecordWindow::WhileLoading(Body&& body)
{
    const bool was = std::exchange(m_loading, true);
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_loading, was};
    body();
}
