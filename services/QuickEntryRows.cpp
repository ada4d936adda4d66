// A quick-entry window's row commit: the changed flag, the Enter key, the checks of a committed
// row and its writing.
#include "QuickEntryWindow.h"

#include "QuickEntryColumns.h"
#include "basDatabase.h"
#include "basTovaroDuplicates.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/grids/DataGrid.h"
#include "ui/windows/MainWindowServices.h"

void QuickEntryWindow::SSDBGrid_Change()
{
    if (!m_dataChanged)
        setDataChanged(true);
}

void QuickEntryWindow::SSDBGrid_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        ignoreErrors([&] { RefuseServiceWithoutClient(keyAscii); });
        return;
    }
    keyAscii = 0;
    ignoreErrors([this] {
        const bool newClient = m_grid->isAddRow();
        // A refused row stays current, with the user's cells, for correction.
        if (!m_dataChanged || !m_grid->commitRow())
            return;
        // A new client's commit has left the cursor on the emptied add row already.
        const int next = m_grid->currentRow() + 1;
        if (!newClient && next <= m_grid->rows()) // the add row after the last
            m_grid->setCurrentCell(next, 1);
        ClickCurrentCell();
    });
}

void QuickEntryWindow::RefuseServiceWithoutClient(int& keyAscii)
{
    if (!AddRowWithoutClient())
        return;
    if (keyAscii == 27) {
        // The service typed there is dropped whole, the cell's editor open again for a client.
        keyAscii = 0;
        m_grid->cancelRow();
        setDataChanged(false);
        ClickCurrentCell();
    } else if (keyAscii >= 32 && m_grid->currentCol() > 0 && m_grid->currentCol() < m_clientColumn) {
        keyAscii = 0;
        prompter().beep();
    }
}

bool QuickEntryWindow::AddRowWithoutClient() const
{
    if (!m_grid->isAddRow())
        return false;
    for (int col = m_clientColumn; col < m_grid->cols(); ++col)
        if (!EnteredText(col).isEmpty())
            return false;
    return true;
}

bool QuickEntryWindow::SaveOrDropRow()
{
    if (!m_grid->rowChanged())
        return true;
    const Prompter::Answer answer =
        prompter().message(QStringLiteral("Current record has changed. Do you want to save it?"),
                           QStringLiteral("Save Record?"), Prompter::Question, Prompter::YesNoCancel);
    if (answer == Prompter::Yes)
        return m_grid->commitRow();
    if (answer != Prompter::No)
        return false;
    m_grid->cancelRow();
    setDataChanged(false);
    return true;
}

void QuickEntryWindow::SSDBGrid_BeforeUpdate(bool& cancel)
{
    m_goToID.clear();
    m_addRow = m_grid->isAddRow();
    const int column = m_grid->currentCol();
    // Written here, before the grid takes the row, so that a save that fails keeps the row's
    // cells as the user typed them.
    cancel = !ValidateRecord() || !SaveRow();
    if (!cancel)
        return;
    ignoreErrors([&] {
        if (m_goToID.isEmpty()) {
            m_grid->setFocus();
            m_grid->setCurrentCell(m_grid->currentRow(), column);
            return;
        }
        // "Go To Selected Client" drops the row's edits, as its tip says.
        const QString goTo = m_goToID;
        m_grid->cancelRow();
        setDataChanged(false);
        GoToRow(goTo);
    });
}

void QuickEntryWindow::SSDBGrid_AfterUpdate()
{
    ignoreErrors([this] {
        setDataChanged(false);
        if (m_addRow) {
            // The new client is listed among the others, in the grid's order, which moves the
            // rows: the cursor waits on the emptied add row for the next new client.
            cmdRefresh_Click();
            m_grid->setCurrentCell(m_grid->rows(), 1);
            ClickCurrentCell();
        }
        // A new household is said so, as in the client details.
        mainWindow().DisplayStatusBarMessage(m_addRow ? QStringLiteral("Record added.") : QStringLiteral("Record updated."));
    });
}

QString QuickEntryWindow::EnteredText(int col) const
{
    QString text = m_grid->text(col).trimmed();
    if (m_grid->dataField(col) == QuickEntryColumns::SocialSecurityNumber) {
        // The mask's hyphens, and the blanks of digits not typed.
        text.remove(QLatin1Char('-'));
        text.remove(QLatin1Char(' '));
    }
    return text;
}

bool QuickEntryWindow::ValidateRecord()
{
    bool valid = false;
    reportErrors(Procedure("ValidateRecord"), [this, &valid] {
        const int cols = m_grid->cols();
        m_colChanged = QList<bool>(cols, false);
        if (AddRowWithoutClient()) {
            // The service row would have no client to belong to (a service pasted there: typing one
            // is refused). It is dropped, so that the clerk is told once.
            prompter().message(QStringLiteral("Enter the new client's name (or another of the client's cells) "
                                              "before the service."),
                               QStringLiteral("Required Field Empty"), Prompter::Warning);
            m_grid->cancelRow();
            setDataChanged(false);
            return;
        }
        if (CheckForDuplicates())
            return;
        for (int col = 1; col < cols; ++col) {
            m_colChanged[col] = m_grid->colChanged(col);
            const QString text = EnteredText(col);
            if (!m_colChanged[col] || text.isEmpty())
                continue;
            const ::Recordset* rs = col < m_clientColumn ? m_serviceRS.get() : m_clientRS.get();
            if (!rs)
                throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("The rows of the grid are not loaded."));
            QString message;
            if (!basDatabase::FieldIsValid(rs->field(m_grid->dataField(col)), text, message)) {
                prompter().message(QLatin1Char('\'') + m_grid->columnName(col) + QLatin1Char('\'') + message,
                                   QStringLiteral("Data Entry Error"), Prompter::Warning);
                return;
            }
        }
        valid = true;
    });
    return valid;
}

bool QuickEntryWindow::CheckForDuplicates()
{
    const auto cell = [this](const char* name) { return m_grid->text(m_grid->columnIndex(QLatin1String(name))); };
    basTovaro::ClientEntry entry;
    entry.clientID = m_addRow ? QString() : ClientID();
    entry.address = cell("Address");
    entry.city = cell("City");
    entry.state = cell("State");
    // A number left as it was is the one on file: none ("000000000") is shown blank.
    const int ssn = m_grid->columnIndex(QStringLiteral("SSN"));
    const bool onFile = !m_addRow && !m_grid->colChanged(ssn) && m_clientRS;
    entry.socialSecurityNumber =
        onFile ? basTovaro::NullToString(m_clientRS->valueOfRow(m_grid->currentRow(), ssn - m_clientColumn + 1))
               : EnteredText(ssn);
    entry.driversLicenseNumber = cell("DLN");
    return basTovaro::CheckClientForDuplicates(entry, objectName(), m_goToID);
}

bool QuickEntryWindow::SaveRow()
{
    bool stored = false;
    reportErrors(Procedure("SaveRow"), [this, &stored] {
        // The client and its service row are stored together or not at all.
        Connection::Transaction transaction(basDatabase::connection());
        if (!UpdateClientRecord() || !UpdateServiceRecord())
            return;
        transaction.commit();
        stored = true;
    });
    if (!stored)
        RestoreRecordsets();
    return stored;
}

bool QuickEntryWindow::UpdateClientRecord()
{
    bool stored = false;
    reportErrors(Procedure("UpdateClientRecord"), [this, &stored] {
        if (!m_clientRS)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("The clients of the grid are not loaded."));
        if (m_addRow)
            m_clientRS->addNew();
        else if (!GoToClientRecord())
            // Its service row would go to whichever client the records stood on.
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The client of this row is no longer on file."));
        bool written = false;
        for (int col = m_clientColumn; col < m_grid->cols(); ++col) {
            if (!m_colChanged.value(col))
                continue;
            if (!basDatabase::UpdateDataField(m_clientRS->field(m_grid->dataField(col)), EnteredText(col)))
                return; // reported
            written = true;
        }
        if (written)
            m_clientRS->update();
        stored = true;
    });
    return stored;
}

bool QuickEntryWindow::UpdateServiceRecord()
{
    bool stored = false;
    reportErrors(m_setup.name + QLatin1Char('.') + m_setup.updateProcedure, [this, &stored] {
        bool changed = false;
        bool filled = false;
        QStringList texts;
        for (int i = 0; i < m_setup.columns.size(); ++i) {
            changed = changed || m_colChanged.value(1 + i);
            texts << EnteredText(1 + i);
            filled = filled || !texts.last().isEmpty();
        }
        if (!changed) {
            stored = true;
            return;
        }
        if (!m_serviceRS)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("The service rows of the grid are not loaded."));
        const QVariant client = m_clientRS->field(QStringLiteral("ClientID")).value();
        const bool found = GoToServiceRecord(client.toLongLong());
        if (!filled) {
            // Every service cell emptied: the client had no service on the date.
            if (found)
                m_serviceRS->deleteCurrent();
        } else {
            if (!found) {
                m_serviceRS->addNew();
                m_serviceRS->field(QStringLiteral("ClientID")).setValue(client);
                m_serviceRS->field(m_setup.dateField).setValue(m_loadedDate);
                m_serviceRS->field(m_setup.typeField).setValue(m_loadedType);
            }
            // Only the cells the user changed: a stored amount left alone stays as it is, even
            // one the entry rules now refuse (an older version's -25 or 12.345). An emptied
            // amount beside a filled one is stored as empty, as the grid shows it.
            for (int i = 0; i < m_setup.columns.size(); ++i)
                if (m_colChanged.value(1 + i)
                    && !basDatabase::UpdateDataField(m_serviceRS->field(m_setup.columns.at(i).field), texts.at(i)))
                    return; // reported
            m_serviceRS->update();
        }
        IndexServiceRows();
        stored = true;
    });
    return stored;
}

void QuickEntryWindow::RestoreRecordsets()
{
    reportErrors(Procedure("SaveRow"), [this] {
        for (::Recordset* rs : {m_clientRS.get(), m_serviceRS.get()}) {
            if (!rs || !rs->isOpen())
                continue;
            if (rs->editMode() != ::Recordset::EditMode::None)
                rs->cancelUpdate();
            rs->requery();
        }
        IndexServiceRows();
        m_grid->viewport()->update();
    });
}

bool QuickEntryWindow::GoToClientRecord()
{
    bool found = false;
    reportErrors(Procedure("GoToClientRecord"), [this, &found] {
        if (!m_clientRS || m_clientRS->recordCount() == 0)
            return;
        const QString key = ClientID();
        found = !key.isEmpty() && basDatabase::FindRecord(*m_clientRS, QStringLiteral("ClientID"), key);
        // The add row's client is none of the listed ones.
        if (!found) {
            m_clientRS->moveLast();
            m_clientRS->moveNext();
        }
    });
    return found;
}

bool QuickEntryWindow::GoToServiceRecord(qlonglong clientID)
{
    const auto found = m_serviceRows.constFind(clientID);
    if (found == m_serviceRows.cend())
        return false;
    m_serviceRS->setAbsolutePosition(*found + 1);
    return true;
}
