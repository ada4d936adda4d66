// The record window: navigation, adding, the save pipeline, the save prompt and deleting.
#include "ui/records/RecordWindow.h"

#include "ui/records/BoundControls.h"
#include "ui/windows/MainWindowServices.h"
#include "ui/windows/Forms.h"
#include "ui/records/RowEditor.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Keyset.h"
#include "db/Recordset.h"

#include <optional>

namespace {

void enableButton(const char* key, bool enabled)
{
    mainWindow().EnableToolbarButton(QLatin1String(key), enabled);
}

} // namespace

// ---- Navigation ----

void RecordWindow::cmdFirst_Click()
{
    // UpdateRecord runs before the move because a refused or failed save must keep the window on
    // the record with its edits. The other three move buttons rely on the same test.
    reportErrors(Procedure("cmdFirst_Click"), [this] {
        if (m_records && UpdateRecord())
            m_records->moveFirst();
    });
}

void RecordWindow::cmdLast_Click()
{
    reportErrors(Procedure("cmdLast_Click"), [this] {
        if (m_records && UpdateRecord())
            m_records->moveLast();
    });
}

void RecordWindow::cmdNext_Click()
{
    reportErrors(Procedure("cmdNext_Click"), [this] {
        if (!m_records || !UpdateRecord())
            return;
        // The guard avoids stepping on from past the end. From record 40 of 40, moveNext reaches
        // eof, so the beep sounds and moveLast returns to record 40. With no records at all,
        // neither happens.
        if (!m_records->eof())
            m_records->moveNext();
        if (m_records->eof() && m_records->recordCount() > 0) {
            prompter().beep();
            m_records->moveLast();
        }
    });
}

void RecordWindow::cmdPrevious_Click()
{
    reportErrors(Procedure("cmdPrevious_Click"), [this] {
        if (!m_records || !UpdateRecord())
            return;
        if (!m_records->bof())
            m_records->movePrevious();
        // The mirror of cmdNext_Click: stepping back from record 1 reaches bof, beeps and returns
        // to record 1.
        if (m_records->bof() && m_records->recordCount() > 0) {
            prompter().beep();
            m_records->moveFirst();
        }
    });
}

// ---- Adding ----

void RecordWindow::AddNewRecord()
{
    reportErrors(Procedure("AddNewRecord"), [this] {
        // Read before Show, because showing a window for the first time loads it and would make
        // the later test true. A window that was not loaded opens on its new record through the
        // preset key, so cmdAdd_Click must not run as well.
        const bool wasLoaded = m_loaded;
        if (!wasLoaded)
            m_recordKey = NewRecordKey;
        ChildWindows::Show(this);
        if (wasLoaded)
            cmdAdd_Click();
    });
}

void RecordWindow::cmdAdd_Click()
{
    reportErrors(Procedure("cmdAdd_Click"), [this] {
        // An untouched new record is already what Add would give, so nothing happens. A new record
        // with edits goes on to UpdateRecord, is saved, and another one is begun.
        if (!m_records || (!m_dataChanged && m_records->adding()))
            return;
        if (!UpdateRecord())
            return;
        WhileLoading([this] {
            BeginNewRecord();
            DisplayRecord();
        });
        FocusFirstControl();
    });
}

void RecordWindow::BeginNewRecord()
{
    // addNew has to come first, since CurrentRecord must already be the new record when
    // InitNewRecord fills it. The empty key is what later tells UpdateRecord to report an addition
    // and DeleteCurrentRecord to do nothing.
    WhileLoading([this] {
        m_records->addNew();
        InitNewRecord(CurrentRecord());
        m_recordKey.clear();
        m_dataChanged = false;
        enableButton("Delete", false);
    });
}

// ---- Saving ----

void RecordWindow::SaveCurrentRecord()
{
    reportErrors(Procedure("SaveCurrentRecord"), [this] {
        if (!m_dataChanged)
            return;
        UpdateRecord();
        AfterSaveCommand();
    });
}

// Checks come first, then the values are written into the record, then the record is stored. The
// key, buttons and dirty flag change only after the store has worked, so a failure before that
// leaves the window still marked as changed.
bool RecordWindow::UpdateRecord()
{
    // Tells the catch block whether the record may hold written values. An error in commitDates or
    // StopSave comes before any write, so there is nothing to drop then.
    bool writing = false;
    try {
        if (!m_records)
            return false;
        if (!m_dataChanged) {
            // The count takes in the record being added, so 1 while adding means that no other
            // exists. With 3 records on file it is 4, and the new one is dropped.
            if (!m_records->adding())
                return true;
            // With no record on file there is none to go to: the window stays on the new one.
            if (m_records->recordCount() == 1)
                return false;
            DropUntouchedNewRecord();
            return true;
        }
        // StopSave is asked only once the dates are committed, and both run before the record is
        // touched.
        if (!BoundControls::commitDates(m_controls) || StopSave())
            return false;
        writing = true;
        // UpdateFields can fail after some fields are already written, so the partial write is
        // taken back here.
        if (!UpdateFields()) {
            DropWrittenValues();
            return false;
        }
        // StoreRecord has already dropped the values or shown another record when it returns
        // false. The caller must not move on in either case.
        if (!StoreRecord())
            return false;
        QString message = QStringLiteral("Record updated.");
        // An empty key marks a record saved for the first time. Its key is read back from the
        // stored record before the position line is drawn, as that line may show it.
        if (m_recordKey.isEmpty()) {
            m_recordKey = basTovaro::NullToString(CurrentRecord().field(m_setup.keyField).value());
            DisplayRecordPosition();
            message = QStringLiteral("Record added.");
        }
        m_dataChanged = false;
        // The picked file is stored; a later save does not store it again.
        m_documentPath.clear();
        SetViewDocumentButton();
        mainWindow().DisplayStatusBarMessage(message);
        enableButton("Save", false);
        enableButton("Delete", true);
        return true;
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(Procedure("UpdateRecord"), e);
        // A second error while cleaning up must not escape the catch block; the first one is
        // already reported.
        if (writing)
            ignoreErrors([this] { DropWrittenValues(); });
        return false;
    }
}

// Every control is checked before anything is written, so a refused entry leaves the record as
// it was; then the changed values go into the record, to be stored by one statement.
bool RecordWindow::UpdateFields()
{
    if (!m_dataChanged)
        return true;
    Recordset& record = CurrentRecord();
    const auto refuse = [this](QWidget* control, const QString& text, const QString& title) {
        prompter().message(BoundControls::caption(this, control) + text, title, Prompter::Warning);
        control->setFocus();
        return false;
    };
    QList<std::pair<QWidget*, QString>> changes;
    for (QWidget* control : std::as_const(m_controls)) {
        // A value too long for its box, or one its mask cannot show, is left as stored.
        if (BoundControls::standsForStoredValue(control))
            continue;
        const Field& field = record.field(BoundControls::dataField(control));
        const QString value = BoundControls::value(control, field);
        // This test stands before the comparison with the stored value, so an empty required field
        // is refused even when it was stored empty and nobody touched it.
        if (BoundControls::isRequired(control) && value.isEmpty())
            return refuse(control, QStringLiteral(" is required."), QStringLiteral("Required Field Empty"));
        // Unchanged values are neither validated nor written, so an old value that today's rules
        // would refuse does not block saving the other fields.
        if (BoundControls::isStoredValue(field, value))
            continue;
        QString message;
        if (!value.isEmpty() && BoundControls::takesTyping(control) && !basDatabase::FieldIsValid(field, value, message))
            return refuse(control, message, QStringLiteral("Data Entry Error"));
        changes.append({control, value});
    }
    const QString documentName = QStringLiteral("DocumentName");
    const QString documentContents = QStringLiteral("DocumentContents");
    for (const auto& [control, value] : std::as_const(changes)) {
        const QString name = BoundControls::dataField(control);
        // Stopping halfway leaves earlier fields written; UpdateRecord drops them when this
        // returns false.
        if (!basDatabase::UpdateDataField(record.field(name), value))
            return false;
        // Erasing the name removes the document.
        if (name == documentName && value.isEmpty() && !basDatabase::UpdateDataField(record.field(documentContents), QString()))
            return false;
    }
    // A picked file is stored, unless its name was erased again.
    const QWidget* document = Control(documentName);
    if (m_documentPath.isEmpty() || !document || BoundControls::value(document, record.field(documentName)).isEmpty())
        return true;
    return basDatabase::UpdateBinaryFile(m_documentPath, documentContents, record);
}

bool RecordWindow::StoreRecord()
{
    try {
        m_records->update();
        return true;
    } catch (const TovaroError& e) {
        if (e.number() == TovaroErrorNumber::DeletedElsewhere) {
            RecordDeletedElsewhere();
            return false;
        }
        // Other errors go up to UpdateRecord, which reports them and drops the written values.
        if (e.number() != TovaroErrorNumber::ChangedElsewhere)
            throw;
    }
    const Prompter::Answer answer = prompter().message(
        QStringLiteral("This record was changed by another program since you opened it.\r\n\r\n"
                       "Do you want to save your changes over it? Click No to show the record as it is now, "
                       "without your changes, or Cancel to keep your changes on the screen."),
        QStringLiteral("Record Changed"), Prompter::Warning, Prompter::YesNoCancel, 3);
    if (answer == Prompter::Yes) {
        // The written values are still in the record here, which is why DropWrittenValues must
        // stay below this branch.
        CurrentRecord().overwrite();
        return true;
    }
    // Both No and Cancel take the values out of the record. Cancel stops there, with the controls
    // and dirty flag untouched; No also reads the record again and fills the controls from it.
    DropWrittenValues();
    if (answer == Prompter::No) {
        CurrentRecord().requery();
        ShowStoredRecord();
    }
    return false;
}

void RecordWindow::RecordDeletedElsewhere()
{
    prompter().message(QStringLiteral("This record was deleted by another program since you opened it, so your "
                                      "changes to it were dropped.\r\n\r\nThe window now shows the records left."),
                       QStringLiteral("Record Deleted"), Prompter::Warning);
    ShowRecordsLeft();
    enableButton("Save", false);
    enableButton("Delete", DeleteAllowed());
}

// Works on the record only: the controls and m_dataChanged stay as they are, so a caller that
// wants the edits gone must also redisplay, as ShowStoredRecord does.
void RecordWindow::DropWrittenValues()
{
    if (!m_records->adding()) {
        CurrentRecord().cancelUpdate();
        return;
    }
    // A new record is begun afresh, with its first values only.
    WhileLoading([this] {
        m_records->cancelUpdate();
        m_records->addNew();
        InitNewRecord(CurrentRecord());
    });
}

void RecordWindow::ShowStoredRecord()
{
    WhileLoading([this] {
        // The values must be dropped before DisplayRecord, which would otherwise fill the controls
        // from the unsaved ones.
        DropWrittenValues();
        m_dataChanged = false;
        DisplayRecord();
    });
    enableButton("Save", false);
}

void RecordWindow::DropUntouchedNewRecord()
{
    // The move that follows shows the record to go to.
    WhileLoading([this] { m_records->cancelUpdate(); });
    // BeginNewRecord turned the button off, and the caller is about to go to a saved record.
    enableButton("Delete", true);
}

bool RecordWindow::QueryUpdate()
{
    // Yes gives the result of the save, No gives true, and Cancel or an error gives false. No
    // leaves the edits and the dirty flag in place.
    return reportErrors(Procedure("QueryUpdate"), false, [&] {
        const Prompter::Answer answer =
            prompter().message(QStringLiteral("Current record has changed. Do you want to save it?"),
                               QStringLiteral("Save Record?"), Prompter::Question, Prompter::YesNoCancel);
        if (answer == Prompter::Yes)
            return UpdateRecord();
        return answer == Prompter::No;
    });
}

// ---- Deleting ----

void RecordWindow::DeleteCurrentRecord()
{
    reportErrors(Procedure("DeleteCurrentRecord"), [this] {
        // A record that was never saved has nothing to delete.
        if (!m_records || m_recordKey.isEmpty())
            return;
        const DeleteTexts texts = DeleteMessages();
        if (prompter().message(texts.question, texts.questionTitle, texts.icon, Prompter::YesNo) != Prompter::Yes)
            return;
        if (!basDatabase::DeleteItemFromTable(m_setup.table, m_setup.keyField, m_recordKey))
            return;
        // This must run before ShowRecordsLeft, which gives m_recordKey a new value. The key is
        // passed by reference, so skipping this window in the loop also keeps it unchanged there.
        RecordDeleted(m_setup.table, m_setup.keyField, m_recordKey, this);
        if (texts.statusMessage)
            mainWindow().DisplayStatusBarMessage(QStringLiteral("Record deleted."));
        // The box that says so stands over the record that followed, not the one gone.
        ShowRecordsLeft();
        prompter().message(texts.done, texts.doneTitle, Prompter::NoIcon, Prompter::OkOnly);
    });
}

// With keys 5, 7 and 9, deleting 7 moves on to 9 and returns 9. Deleting 9 runs past the end, so
// moveLast lands on 7 and returns that.
std::optional<qint64> RecordWindow::FollowingRecord()
{
    if (m_records->adding() || m_records->bof() || m_records->eof())
        return std::nullopt;
    // Kept before the moves, since CurrentRecord follows the position. If they end on the same
    // key, there is no other record to show.
    const QVariant shown = CurrentRecord().field(m_setup.keyField).value();
    // The moves pass over the records no longer on file.
    m_records->moveNext();
    if (m_records->eof())
        m_records->moveLast();
    if (m_records->bof() || m_records->eof())
        return std::nullopt;
    const QVariant key = CurrentRecord().field(m_setup.keyField).value();
    return key == shown ? std::nullopt : std::optional<qint64>(key.toLongLong());
}

void RecordWindow::ShowRecordsLeft()
{
    WhileLoading([this] {
        // The neighbour is found from the old position, so this has to come before requery.
        // Without a neighbour, the window shows whichever record the requery stands on.
        const std::optional<qint64> following = FollowingRecord();
        m_records->requery();
        if (m_records->recordCount() == 0)
            BeginNewRecord();
        else if (following)
            m_records->find(*following);
        if (m_records->recordCount() > 0)
            m_recordKey = basTovaro::NullToString(CurrentRecord().field(m_setup.keyField).value());
        m_dataChanged = false;
        DisplayRecord();
        RecordChanged();
    });
}

void RecordWindow::RecordDeleted(const QString& table, const QString& keyField, const QString& key,
                                 const QWidget* deletedIn)
{
    for (QWidget* window : Forms::loaded()) {
        auto* shown = qobject_cast<RecordWindow*>(window);
        // Windows without records or already unloaded are passed over. An unsaved new record has
        // an empty key, so it does not match a deleted one's. Errors are reported window by
        // window, so one failure does not keep the others from refreshing.
        if (shown && shown != deletedIn && shown->m_records && !shown->m_unloaded
            && shown->m_setup.table.compare(table, Qt::CaseInsensitive) == 0 && shown->m_recordKey == key)
            reportErrors(shown->Procedure("DeleteCurrentRecord"), [shown] { shown->ShowRecordsLeft(); });
    }
    RowEditor::CloseEditorsOf(keyField, key);
}
