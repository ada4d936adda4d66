#include "ServiceRowEditor.h"

#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/basTovaroBinding.h"

#include <QComboBox>
#include <QDateEdit>

ServiceRowEditor::ServiceRowEditor(Setup setup, Service service, QString orderClauses, QWidget* parent)
    : ClientRowEditor(std::move(setup), std::move(orderClauses), parent)
    , m_service(std::move(service))
{
}

ServiceRowEditor::~ServiceRowEditor() = default;

void ServiceRowEditor::PrepareControls()
{
    if (auto* type = qobject_cast<QComboBox*>(Control(m_service.typeField)))
        basTovaro::PopulateDataCombo(type, m_service.typeTable, m_service.typeKey, m_service.typeText);
}

void ServiceRowEditor::InitNewRecord(Recordset& record)
{
    ClientRowEditor::InitNewRecord(record);
    record.field(WindowSetup().focusField).setValue(Clock::today());
}

bool ServiceRowEditor::StopSave()
{
    return ValidateDateEntry();
}

bool ServiceRowEditor::ValidateDateEntry()
{
    bool refused = false;
    reportErrors(Procedure("ValidateDateEntry"), [&] {
        auto* picker = qobject_cast<QDateEdit*>(Control(WindowSetup().focusField));
        if (!picker || picker->date() <= Clock::today())
            return;
        refused = true;
        prompter().message(QStringLiteral("Future date not allowed."), QStringLiteral("Data Entry Error"),
                           Prompter::Warning);
        picker->setFocus();
    });
    return refused;
}

RecordWindow::DeleteTexts ServiceRowEditor::DeleteMessages() const
{
    const auto* picker = qobject_cast<const QDateEdit*>(Control(WindowSetup().focusField));
    const auto* type = qobject_cast<const QComboBox*>(Control(m_service.typeField));
    const QString item = (picker ? basTovaro::NullToString(picker->date()) : QString()) + QLatin1Char(' ')
                         + (type ? type->currentText() : QString());
    const QString& kind = m_service.item;
    return {
        QStringLiteral("Are you sure you want to delete %1 '%2'?").arg(kind, item),
        QStringLiteral("Delete %1?").arg(m_service.itemTitle),
        Prompter::Question,
        QStringLiteral("%1 '%2' deleted.").arg(kind.left(1).toUpper() + kind.mid(1), item),
        QStringLiteral("Delete %1").arg(m_service.itemTitle),
    };
}
