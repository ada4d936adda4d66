#pragma once

#include "ui/records/RecordWindow.h"

#include <memory>
#include <optional>

class FlexGrid;

// A details editor (client details, volunteer details): a record window over the records of
// its table in the order of its default query, which the main window's filter replaces. It
// opens on the first record, on a new one ("ADD") or on a key preset before it loads, goes to
// the key that the search or a table view asks for, and is placed at the top left corner when
// no other data window is open. The hooks and setup are RecordWindow's; the window adds the
// column its default query is ordered by ("LastName") and its texts.
class DetailsEditor : public RecordWindow,
                      public DataWindow::HasRecordID,
                      public DataWindow::HasRecordset,
                      public DataWindow::HasSQL,
                      public DataWindow::CanViewRecord {
    Q_OBJECT

public:
    struct Texts {
        QString caption;          // "Client Details"
        QString filteredCaption;  // "Client Details (Filter Applied)"
        QString keyCaption;       // "Client ID", in the status line
        QString noRecords;        // the warning of a query that finds nothing, and its title
        QString noRecordsTitle;
        QString loadCaption = QString(); // the caption until a filter is set, when not `caption`
    };

    ~DetailsEditor() override;

    QString RecordID() const override { return RecordKey(); }
    // The records of the window's query, standing on the shown one (a new record has none).
    // Read from the database at each call; valid until the next.
    ::Recordset* Recordset() override;
    QString SQL() const override { return m_filter ? m_filter->text() : DefaultSQL().text(); }
    // Empty: the default query and the plain caption; any other text becomes the query (run as
    // SQL from outside the program) and the caption says "(Filter Applied)". ExecuteSQL shows it.
    void setSQL(const QString& vstrNewValue) override;
    // Asks first when the shown record has unsaved edits (the save prompt); Cancel, or a failed
    // save, keeps the records and the query they came from.
    void ExecuteSQL() override;
    // Loaded: comes to the front and goes to the key (GoToRecord). Not loaded: opens on it.
    void ViewRecord(const QString& vstrRecordID) override;
    // As ViewRecord, for a record chosen in the duplicate chooser of another window: a record
    // that the window's filter leaves out is shown too, the filter dropped (GoToChosenRecord).
    void ViewChosenRecord(const QString& key);

protected:
    DetailsEditor(Setup setup, QString defaultOrder, Texts texts, QWidget* parent);

    bool OpenRecords() override;
    // A key preset before the load that the query does not hold closes the window unshown,
    // instead of opening it on its first record.
    void CloseOnUnknownKey() { m_closeOnUnknownKey = true; }
    void PlaceWindow() override;
    // "Client ID: 7     Record 3 of 40"; "Record: 0 of 0" on no record.
    QString StatusLine(int position, int count) const override;

    // Shows the record with this key when the window's query holds it, after the save prompt
    // when there are unsaved edits, the first control's text whole (FocusFirstControlAtItsEnd);
    // otherwise "Error retrieving record." and the window stays on its record and its edits.
    void GoToRecord(const QString& key);
    // Shows the record chosen in the duplicate chooser (its Go To), which the user knows to be on
    // file: the window's unsaved edits are dropped, and when the filter leaves the record out,
    // the filter is dropped. A record no longer on file: "Error retrieving record.", and the
    // window stays on its record with its edits, still marked changed.
    void GoToChosenRecord(const QString& key);

    // ---- Child grids: the shown record's rows of child tables, one row marked among them ----
    // Before a row is added for a record not saved yet, its entries are saved, as the row needs
    // its key; an untouched new record is refused with the warning `message` under `title`. True
    // when the row may be added.
    bool SaveForChildRows(const QString& message, const QString& title);
    // The current row of `grid` becomes the marked row in place of row `markedRow` of
    // `markedGrid` (none when null or not above 0), which is unmarked, unless it is the blank row
    // of an empty grid (its first column empty). True when a row holding a record is marked.
    bool MarkChildRow(FlexGrid* markedGrid, int markedRow, FlexGrid* grid);
    // Asks "Are you sure you want to delete '<description>'?"; Yes deletes the record of the
    // grid's current row from `table` by its `keyField` and removes the row, leaving the grid
    // without a current row. False, with the focus in the grid, when nothing was deleted.
    bool DeleteChildRow(FlexGrid* grid, const QString& description, const QString& table, const QString& keyField);

private:
    QString LoadCaption() const;
    // The window's own query, which its SQL property shows when no filter is set.
    ProgramSql DefaultSQL() const;
    void ShowQuery(const std::optional<OutsideSql>& filter);
    // Opens the records of the filter, or of the window's own query without one.
    void OpenQuery(const std::optional<OutsideSql>& filter);
    // Takes the key of the record the records stand on, or begins a new record when they hold none.
    void TakeCurrentKey();
    enum class Outside { Refused, ShownUnfiltered };
    enum class Edits { Asked, Dropped };
    // GoToRecord and GoToChosenRecord: what is done with a record the query leaves out, and with
    // the unsaved edits.
    void GoTo(const QString& key, Outside outside, Edits edits);
    // ViewRecord and ViewChosenRecord.
    void View(const QString& key, Outside outside);

    QString m_defaultOrder;
    Texts m_texts;
    std::optional<OutsideSql> m_filter;      // none: the window's own query
    std::optional<OutsideSql> m_shownFilter; // the filter the records came from
    std::unique_ptr<::Recordset> m_wholeQuery;
    bool m_closeOnUnknownKey = false;
};
