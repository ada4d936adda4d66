/*
 * Carries out the steps that dated services share. The setup's focus field doubles as the date
 * column, and the Service strings from the subclass give the type list and the delete wording.
 */
#include "ServiceRowEditor.h"

#include "core/Clock.h"
#include "db/Recordset.h"
#include "ui/records/basTovaroBinding.h"

#include <QComboBox>

ServiceRowEditor::ServiceRowEditor(Setup setup, Service service, QString orderColumn, QWidget* parent)
    : ClientRowEditor(std::move(setup), std::move(orderColumn), parent)
    , m_service(std::move(service))
{
}

ServiceRowEditor::~ServiceRowEditor() = default;

void ServiceRowEditor::PrepareControls()
{
    // The cast gives null for anything but a combo box, and the list is then left unfilled.
    if (auto* type = qobject_cast<QComboBox*>(Control(m_service.typeField)))
        basTovaro::PopulateDataCombo(type, m_service.typeTable, m_service.typeKey, m_service.typeText);
}

void ServiceRowEditor::InitNewRecord(Recordset& record)
{
    // The base goes first, so the date set after it stands.
    ClientRowEditor::InitNewRecord(record);
    record.field(WindowSetup().focusField).setValue(Clock::today());
}

bool ServiceRowEditor::StopSave()
{
    return DateEntryRefused(WindowSetup().focusField);
}

RecordWindow::DeleteTexts ServiceRowEditor::DeleteMessages() const
{
    return ServiceItemDeleteTexts(WindowSetup().focusField, m_service.typeField, m_service.item, m_service.itemTitle);
}
