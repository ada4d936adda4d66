#include "AlertPopup.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/ShownText.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

AlertPopup::AlertPopup(Qt::WindowFlags extraFlags)
    : AlertDialog(extraFlags | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void AlertPopup::setVisible(bool visible)
{
    if (visible)
        m_typingWindow = QApplication::activeWindow();
    AlertDialog::setVisible(visible);
}

bool AlertPopup::event(QEvent* event)
{
    // A window system that activates whatever it shows (the tests' offscreen one does) gets the
    // activation handed back, so that the keys stay with the window the user types in.
    if (event->type() == QEvent::WindowActivate && m_typingWindow && m_typingWindow != this)
        m_typingWindow->activateWindow();
    return AlertDialog::event(event);
}

void AlertPopup::Form_Load()
{
    ignoreErrors([this] { PlaceWindow(); });
    PopulateControls();
    ignoreErrors([this] { PlaceBesideOwner(); });
    prompter().beep();
}

void AlertPopup::PlaceBesideOwner()
{
    // A place of the user's own, which the rule pop-up keeps, stands.
    if (testAttribute(Qt::WA_Moved) || !parentWidget())
        return;
    const QWidget* owner = parentWidget()->window();
    const auto* main = qobject_cast<const QMainWindow*>(owner);
    const QWidget* area = main && main->centralWidget() ? main->centralWidget() : owner;
    const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
    const int margin = 8;
    move(qMax(work.left(), work.right() - width() - margin), work.top() + margin);
}

void AlertPopup::ShowAlertTexts(const AlertLabels& labels, const QString& createdOnCaption) const
{
    labels.recordID->setText(m_recordID);
    labels.name->setText(ShownText::bounded(basDatabase::PersonName(m_tableName, m_recordID)));
    labels.subject->setText(ShownText::bounded(m_subject));
    labels.description->setText(ShownText::bounded(m_description));
    labels.createdOn->setText(createdOnCaption + m_createdOn);
}
