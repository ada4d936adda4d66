#include "AlertPopup.h"

#include "AlertPerson.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/ShownText.h"

#include <QLabel>

AlertPopup::AlertPopup(Qt::WindowFlags extraFlags)
    : AlertDialog(extraFlags)
{
}

void AlertPopup::Form_Load()
{
    ignoreErrors([this] { PlaceWindow(); });
    PopulateControls();
    prompter().beep();
}

void AlertPopup::ShowAlertTexts(const AlertLabels& labels, const QString& createdOnCaption) const
{
    labels.recordID->setText(m_recordID);
    labels.name->setText(AlertPerson::Name(m_tableName, m_recordID));
    labels.subject->setText(ShownText::bounded(m_subject));
    labels.description->setText(ShownText::bounded(m_description));
    labels.createdOn->setText(createdOnCaption + m_createdOn);
}
