/*
 * Drives a record window that is confined to the rows of one owner. Open either stores the owner
 * and row keys and lets the showing window load through OpenRecords, or switches a loaded window
 * in place; both ways end in OpenOwnerRows, which reads those two keys, so they must be set first.
 * When a loaded window is switched, the checks and the save question come before either key
 * changes, and a refusal leaves the old record intact. The remaining methods give a new row its
 * owner, centre the window and supply texts and date checks for service rows.
 */
#include "ui/records/RowEditor.h"

#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Keyset.h"
#include "db/Recordset.h"
#include "ui/controls/DateBox.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/MainWindowServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <algorithm>

RowEditor::RowEditor(Setup setup, QString ownerField, QString orderColumn, QWidget* parent)
    : RecordWindow(std::move(setup), parent)
    , m_ownerField(std::move(ownerField))
    , m_orderColumn(std::move(orderColumn))
{
}

RowEditor::~RowEditor() = default;

bool RowEditor::IsNewRow(const QString& rowKey)
{
    return rowKey.isEmpty() || rowKey == NewRecordKey;
}

void RowEditor::Open(const QString& ownerKey, const QString& rowKey)
{
    reportErrors(Procedure("Open"), [&] {
        // A window that is opened again while it is itself active keeps its earlier opener, so
        // that closing never tries to bring back the window just closed.
        if (QWidget* opener = ChildWindows::Active(); opener && opener != this)
            m_opener = opener;
        if (!IsLoaded()) {
            // The keys go in before the window is shown, because OpenRecords and OpenOwnerRows
            // take the owner and the row from them.
            m_ownerKey = ownerKey;
            setRecordKey(rowKey);
            ChildWindows::Show(this);
            return;
        }
        // A new row has no key to compare, so a window of the same owner whose delete is not
        // allowed counts as standing on one already. It is then only brought forward, and what was
        // typed into it stays.
        const bool shown = ownerKey == m_ownerKey && (IsNewRow(rowKey) ? !DeleteAllowed() : rowKey == RecordKey());
        if (!shown) {
            // Asked before the save question: a row the owner does not have leaves the window on
            // its present record, edits included.
            if (!IsNewRow(rowKey) && !OwnerHasRow(ownerKey, rowKey)) {
                RetrievalError();
                return;
            }
            if (DataChanged() && !QueryUpdate()) {
                ChildWindows::Show(this);
                return;
            }
            // Both keys change only after the old record is saved or given up, since until then
            // they still name the record being edited.
            m_ownerKey = ownerKey;
            setRecordKey(rowKey);
            WhileLoading([this] {
                ShowOwner();
                // OwnerHasRow has already found the row, so this fallback covers a row that went
                // in between: the window then stands on a new row instead of on none.
                if (!OpenOwnerRows())
                    BeginNewRecord();
                RecordChanged();
                DisplayRecord();
            });
            mainWindow().EnableToolbarButton(QStringLiteral("Save"), false);
            mainWindow().EnableToolbarButton(QStringLiteral("Delete"), DeleteAllowed());
        }
        ChildWindows::Show(this);
    });
}

void RowEditor::closeEvent(QCloseEvent* event)
{
    // The base class decides first. When it refuses the close, the event is not accepted and the
    // opener stays where it is.
    RecordWindow::closeEvent(event);
    if (event->isAccepted() && m_opener)
        ChildWindows::ShowAfterClose(m_opener);
}

void RowEditor::OpenByName(const QString& window, const QString& ownerKey, const QString& rowKey,
                           const QString& tableName)
{
    const auto editorNamed = [&window] {
        auto* editor = qobject_cast<RowEditor*>(Forms::fromCatalog(window));
        if (!editor)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("There is no row editor %1.").arg(window));
        return editor;
    };
    RowEditor* editor = editorNamed();
    if (auto* chooser = dynamic_cast<ChoosesTable*>(editor); chooser && !tableName.isEmpty()) {
        // An editor that is not loaded simply takes the new table. A loaded one on another table
        // has to close first, as its open rows belong to the old table.
        if (editor->IsLoaded() && chooser->TableName() != tableName) {
            if (!ChildWindows::Frame(editor)->close())
                return;
            // The catalog is asked again after the close, and the cast repeated, so that nothing
            // below uses the pointer to the closed window.
            editor = editorNamed();
            chooser = dynamic_cast<ChoosesTable*>(editor);
        }
        chooser->setTableName(tableName);
    }
    editor->Open(ownerKey, rowKey);
}

void RowEditor::CloseEditorsOf(const QString& ownerField, const QString& ownerKey)
{
    for (QWidget* window : Forms::loaded()) {
        auto* editor = qobject_cast<RowEditor*>(window);
        if (!editor || editor->m_ownerField != ownerField || editor->m_ownerKey != ownerKey)
            continue;
        // Must stay in scope until the close below has run; it is made anew for each editor that
        // matches.
        const Forms::CloseAgreed agreed({editor});
        ChildWindows::Frame(editor)->close();
    }
}

void RowEditor::ChooseTable(const QString& table, const QString& keyField, const QString& focusField,
                            const QString& orderColumn)
{
    ChangeTable(table, keyField, focusField);
    m_orderColumn = orderColumn;
}

bool RowEditor::OpenRecords()
{
    ShowOwner();
    return OpenOwnerRows();
}

bool RowEditor::OpenOwnerRows()
{
    // The column name is put into the statement as text, while the owner's key is bound as a
    // number.
    OpenKeyset(ProgramSql("%1 = ?").arg(m_ownerField), {basDatabase::wholeNumberKey(m_ownerKey)}, {m_orderColumn});
    const QString rowKey = RecordKey();
    if (IsNewRow(rowKey)) {
        BeginNewRecord();
        return true;
    }
    bool whole = false;
    // The text must be a whole number once blanks are trimmed. " 17 " is sought as 17 and stored
    // back as "17", so later comparisons with RecordKey see the plain form.
    const qint64 key = rowKey.trimmed().toLongLong(&whole);
    if (whole && Records()->find(key)) {
        setRecordKey(QString::number(key));
        return true;
    }
    RetrievalError();
    return false;
}

bool RowEditor::OwnerHasRow(const QString& ownerKey, const QString& rowKey) const
{
    bool whole = false;
    const qint64 key = rowKey.trimmed().toLongLong(&whole);
    if (!whole)
        return false;
    // The owner is part of the condition, so a row that exists under another owner counts as
    // missing.
    const Setup& setup = WindowSetup();
    const std::unique_ptr<Recordset> found = Recordset::open(
        basDatabase::connection(),
        ProgramSql("SELECT %1 FROM %2 WHERE %1 = ? AND %3 = ?").arg(setup.keyField, setup.table, m_ownerField),
        {key, basDatabase::wholeNumberKey(ownerKey)});
    return found->recordCount() > 0;
}

void RowEditor::PlaceWindow()
{
    RecordWindow::PlaceWindow();
    // Only the stored size counts: the window stands in the middle of the main window.
    QWidget* frame = ChildWindows::Frame(this);
    const QMdiArea* area = ChildWindows::Area();
    if (!area || frame == this)
        return;
    const QSize space = area->viewport()->size();
    // In a space 1000 wide, a frame of 600 starts at 200. One of 1200 would start at -100 and is
    // held at 0, which keeps its left edge and title in reach.
    frame->move(std::max(0, (space.width() - frame->width()) / 2), std::max(0, (space.height() - frame->height()) / 2));
}

QString RowEditor::StatusLine(int position, int count) const
{
    if (position == 0)
        return QString();
    return QStringLiteral("Record: %1 of %2     ID: %3").arg(position).arg(count).arg(RecordKey());
}

void RowEditor::InitNewRecord(Recordset& record)
{
    // Stored as a number, in the same form by which OpenOwnerRows selects the rows.
    record.field(m_ownerField).setValue(basDatabase::wholeNumberKey(m_ownerKey));
}

bool RowEditor::DateEntryRefused(const QString& dateField, const QString& endField)
{
    bool refused = false;
    reportErrors(Procedure("ValidateDateEntry"), [&] {
        auto* picker = qobject_cast<DateBox*>(Control(dateField));
        if (!picker)
            return;
        const auto* end = qobject_cast<const DateBox*>(Control(endField));
        // The dates were committed by the save; an empty end date is no end.
        QString message;
        // The future date is tested first, so a date that breaks both rules gives only this
        // message.
        if (picker->date() > Clock::today())
            message = QStringLiteral("Future date not allowed.");
        else if (end && end->date().isValid() && picker->date() > end->date())
            message = QStringLiteral("End time before start time not allowed.");
        if (message.isEmpty())
            return;
        refused = true;
        prompter().message(message, QStringLiteral("Data Entry Error"), Prompter::Warning);
        picker->setFocus();
    });
    return refused;
}

RecordWindow::DeleteTexts RowEditor::ServiceItemDeleteTexts(const QString& dateField, const QString& typeField,
                                                            const QString& item, const QString& itemTitle) const
{
    const auto* picker = qobject_cast<const DateBox*>(Control(dateField));
    const auto* type = qobject_cast<const QComboBox*>(Control(typeField));
    const QString shown = (picker ? basTovaro::NullToString(picker->date()) : QString()) + QLatin1Char(' ')
                          + (type ? type->currentText() : QString());
    // Both values go into one arg call, so a "%1" within the shown text is not filled in a second
    // time. Only the first letter of the item is raised: "food service item" begins the last
    // message as "Food service item". A control that is not found leaves its part of the shown
    // text blank.
    return {
        QStringLiteral("Are you sure you want to delete %1 '%2'?").arg(item, shown),
        QStringLiteral("Delete %1?").arg(itemTitle),
        Prompter::Question,
        QStringLiteral("%1 '%2' deleted.").arg(item.left(1).toUpper() + item.mid(1), shown),
        QStringLiteral("Delete %1").arg(itemTitle),
    };
}
