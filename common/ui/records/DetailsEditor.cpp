/*
 * Runs a record window over a table's own query or over a filter put in its place. Setting the SQL
 * only notes the filter in m_filter and changes the caption; ExecuteSQL opens the records and then
 * copies it to m_shownFilter, which is also what the window goes back to when the save prompt is
 * cancelled or the query fails. Moves to a key run through GoTo, and requests from other windows
 * through View, which brings the window up first. The child grid helpers save, mark and delete for
 * the record shown.
 */
#include "ui/records/DetailsEditor.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/basTovaroFormat.h"
#include "db/Keyset.h"
#include "db/Recordset.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/windows/MainWindowServices.h"

DetailsEditor::DetailsEditor(Setup setup, QString defaultOrder, Texts texts, QWidget* parent)
    : RecordWindow(std::move(setup), parent)
    , m_defaultOrder(std::move(defaultOrder))
    , m_texts(std::move(texts))
{
    setWindowTitle(LoadCaption());
}

DetailsEditor::~DetailsEditor() = default;

QString DetailsEditor::LoadCaption() const
{
    return m_texts.loadCaption.isEmpty() ? m_texts.caption : m_texts.loadCaption;
}

ProgramSql DetailsEditor::DefaultSQL() const
{
    // Table and column names cannot be bound as SQL parameters, so both are put into the text;
    // they come from the window's own setup.
    return ProgramSql("SELECT * FROM %1 ORDER BY %2").arg(WindowSetup().table, m_defaultOrder);
}

void DetailsEditor::PlaceWindow()
{
    DataWindowRules::PlaceAtOpening(this);
}

QString DetailsEditor::StatusLine(int position, int count) const
{
    if (position == 0)
        return QStringLiteral("Record: 0 of 0");
    // The first arg fills %1 and %2 together; each later one fills the lowest number left, the
    // position in %3 and then the count in %4.
    return QStringLiteral("%1: %2     Record %3 of %4").arg(m_texts.keyCaption, RecordKey()).arg(position).arg(count);
}

void DetailsEditor::OpenQuery(const std::optional<OutsideSql>& filter)
{
    if (filter)
        OpenOutsideKeyset(*filter);
    else
        OpenKeyset(ProgramSql(), {}, {m_defaultOrder});
}

void DetailsEditor::TakeCurrentKey()
{
    if (Records()->recordCount() == 0)
        BeginNewRecord();
    else
        setRecordKey(basTovaro::NullToString(CurrentRecord().field(WindowSetup().keyField).value()));
}

bool DetailsEditor::OpenRecords()
{
    const QString preset = RecordKey();
    m_filter = m_shownFilter = std::nullopt;
    setWindowTitle(LoadCaption());
    OpenQuery(m_filter);
    if (!preset.isEmpty() && preset != NewRecordKey) {
        // A preset such as "12a" is not a whole number and is reported just like a key that is not
        // found.
        bool whole = false;
        const qint64 key = preset.toLongLong(&whole);
        if (!whole || !Records()->find(key)) {
            RetrievalError();
            // Otherwise the window opens on its first record instead.
            if (m_closeOnUnknownKey)
                return false;
        }
    }
    if (preset == NewRecordKey)
        BeginNewRecord();
    else
        TakeCurrentKey();
    return true;
}

void DetailsEditor::ShowQuery(const std::optional<OutsideSql>& filter)
{
    m_filter = filter;
    setWindowTitle(filter ? m_texts.filteredCaption : m_texts.caption);
}

// An error in reading the text is swallowed before ShowQuery is reached, so the former filter and
// caption stay.
void DetailsEditor::setSQL(const QString& vstrNewValue)
{
    ignoreErrors([&] { ShowQuery(FilterOf(vstrNewValue)); });
}

void DetailsEditor::ExecuteSQL()
{
    reportErrors(Procedure("ExecuteSQL"), [this] {
        // A filter set before the load is not kept either: OpenRecords clears it.
        if (!IsLoaded())
            return;
        if (DataChanged() && !QueryUpdate()) {
            ShowQuery(m_shownFilter);
            return;
        }
        bool found = false;
        WhileLoading([&] {
            try {
                OpenQuery(m_filter);
            } catch (...) {
                // The opening throws before TakeKeyset replaces the records, so the old ones are
                // still there and the filter and caption must match them again.
                ShowQuery(m_shownFilter);
                throw;
            }
            m_shownFilter = m_filter;
            // Read before TakeCurrentKey, which begins a new record when the query holds none.
            found = Records()->recordCount() > 0;
            TakeCurrentKey();
            RecordChanged();
            DisplayRecord();
        });
        if (!found)
            prompter().message(m_texts.noRecords, m_texts.noRecordsTitle, Prompter::Warning);
    });
}

void DetailsEditor::GoToRecord(const QString& key)
{
    GoTo(key, Outside::Refused, Edits::Asked);
}

void DetailsEditor::GoToChosenRecord(const QString& key)
{
    GoTo(key, Outside::ShownUnfiltered, Edits::Dropped);
}

void DetailsEditor::GoTo(const QString& key, Outside outside, Edits edits)
{
    reportErrors(Procedure("GoToRecord"), [&] {
        bool whole = false;
        const qint64 sought = key.trimmed().toLongLong(&whole);
        // " 12 " is sought as 12; "12a" leaves `whole` false and ends in the retrieval error
        // below.
        const bool held = whole && Records() && Records()->contains(sought);
        // The default query holds every record on file.
        const bool onFile =
            held
            || (whole && Records() && outside == Outside::ShownUnfiltered
                && Recordset::open(basDatabase::connection(),
                                   ProgramSql("SELECT %1 FROM %2 WHERE %1 = ?").arg(WindowSetup().keyField, WindowSetup().table),
                                   {sought})
                           ->recordCount()
                       > 0);
        // Decided before the edits or the filter are touched, so a refused key leaves the window
        // as it was.
        if (!onFile) {
            RetrievalError();
            return;
        }
        if (edits == Edits::Asked && DataChanged() && !QueryUpdate())
            return;
        WhileLoading([&] {
            // Only a record that the present query leaves out costs the filter; one it holds is
            // shown with the filter still on.
            if (!held) {
                ShowQuery(std::nullopt);
                OpenQuery(m_filter);
                m_shownFilter = m_filter;
            }
            // The move handler does nothing during a load, so the key, the changed flag and the
            // display are set here, in the order in which they depend on each other.
            Records()->find(sought);
            setRecordKey(QString::number(sought));
            setDataChanged(false);
            RecordChanged();
            DisplayRecord();
        });
        // Must follow DisplayRecord, whose FocusFirstControl clears the mark that keeps the text
        // unselected.
        FocusFirstControlAtItsEnd();
        mainWindow().EnableToolbarButton(QStringLiteral("Save"), false);
        mainWindow().EnableToolbarButton(QStringLiteral("Delete"), true);
    });
}

void DetailsEditor::ViewRecord(const QString& vstrRecordID)
{
    View(vstrRecordID, Outside::Refused);
}

void DetailsEditor::ViewChosenRecord(const QString& key)
{
    View(key, Outside::ShownUnfiltered);
}

void DetailsEditor::View(const QString& key, Outside outside)
{
    reportErrors(Procedure("ViewRecord"), [&] {
        // In front first: a record shown behind another window takes no keyboard, and the
        // save prompt is asked where it is seen.
        const bool loaded = IsLoaded();
        // OpenRecords finds this key as its preset when Show loads the window.
        if (!loaded)
            setRecordKey(key);
        ChildWindows::Show(this);
        if (loaded)
            GoTo(key, outside, Edits::Asked);
    });
}

::Recordset* DetailsEditor::Recordset()
{
    // The set handed out by the previous call is destroyed here.
    m_wholeQuery.reset();
    Connection& connection = basDatabase::connection();
    // Follows m_shownFilter, not m_filter, so that a filter set but not yet executed does not give
    // records other than those on display.
    m_wholeQuery = m_shownFilter ? Recordset::openOutside(connection, *m_shownFilter)
                                 : Recordset::open(connection, DefaultSQL());
    const QString key = RecordKey();
    // One step past the last record leaves the set on no record at all.
    if (key.isEmpty())
        m_wholeQuery->moveLast(), m_wholeQuery->moveNext();
    else
        basDatabase::FindRecord(*m_wholeQuery, WindowSetup().keyField, key);
    return m_wholeQuery.get();
}

// ---- Child grids ----

bool DetailsEditor::SaveForChildRows(const QString& message, const QString& title)
{
    // A record already on file has the key the child row needs, so its unsaved edits do not matter
    // here.
    if (!Records() || !Records()->adding())
        return true;
    if (!DataChanged()) {
        prompter().message(message, title, Prompter::Warning);
        return false;
    }
    if (!UpdateRecord())
        return false;
    DisplayRecordPosition();
    return true;
}

bool DetailsEditor::MarkChildRow(FlexGrid* markedGrid, int markedRow, FlexGrid* grid)
{
    // The old mark goes first, and stays gone even when the new row turns out to be blank.
    if (markedGrid && markedRow > 0)
        WhileLoading([&] { basTovaro::MarkGridRow(markedGrid, markedRow, false); });
    grid->setHighlight(FlexGrid::Highlight::WithFocus);
    const int row = grid->row();
    if (grid->textMatrix(row, 1).isEmpty())
        return false;
    WhileLoading([&] {
        basTovaro::MarkGridRow(grid, row, true);
        basTovaro::SelectRow(grid, row);
    });
    return true;
}

bool DetailsEditor::DeleteChildRow(FlexGrid* grid, const QString& description, const QString& table,
                                   const QString& keyField)
{
    const int row = grid->row();
    // Each row carries its record's key as row data; row 0 stands for no current row and gives 0,
    // so nothing is asked.
    const int key = row > 0 ? grid->rowData(row) : 0;
    if (key <= 0)
        return false;
    // The deletion runs only after Yes; a No and a failed deletion both end as not deleted.
    const bool deleted =
        prompter().message(QStringLiteral("Are you sure you want to delete '%1'?").arg(description),
                              QStringLiteral("Delete Record?"), Prompter::Question, Prompter::YesNo)
               == Prompter::Yes
        && basDatabase::DeleteItemFromTable(table, keyField, QString::number(key));
    if (!deleted) {
        grid->setFocus();
        return false;
    }
    RecordDeleted(table, keyField, QString::number(key), this);
    grid->setHighlight(FlexGrid::Highlight::Never);
    // The selection falls on a neighbouring row as the row goes, which selects nothing.
    WhileLoading([grid, row] {
        basTovaro::RemoveGridRow(grid, row);
        grid->setRow(0);
    });
    return true;
}
