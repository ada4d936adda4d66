#include "ui/windows/ChildMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <utility>

namespace {

const char* const MenuLettersFirst = "menuLettersFirst";

bool underlines(const QString& text, const QKeySequence& wanted)
{
    return QKeySequence::mnemonic(text) == wanted;
}

bool inTypingArea(const QWidget* focus, const QWidget* window)
{
    for (const QWidget* widget = focus; widget && widget != window; widget = widget->parentWidget())
        if (widget->property(MenuLettersFirst).toBool())
            return true;
    return false;
}

} // namespace

ChildMnemonics::ChildMnemonics(QMdiArea* area) : QObject(area), m_area(area)
{
    qApp->installEventFilter(this);
}

void ChildMnemonics::leaveMenuLettersToMenus(QWidget* typingArea)
{
    typingArea->setProperty(MenuLettersFirst, true);
}

bool ChildMnemonics::openMenu(const QKeySequence& wanted) const
{
    const auto* main = qobject_cast<const QMainWindow*>(m_area->window());
    auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    if (!bar)
        return false;
    for (QAction* menu : bar->actions()) {
        if (menu->isVisible() && menu->isEnabled() && underlines(menu->text(), wanted)) {
            // The window's button of the letter would take the key as a shortcut of its own.
            bar->setActiveAction(menu);
            return true;
        }
    }
    return false;
}

bool ChildMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::AltModifier) {
        m_pressedKey = 0;
        return false;
    }
    // The key that pressed a mnemonic reaches the new focus afterwards; it has been used.
    if (event->type() == QEvent::KeyPress)
        return std::exchange(m_pressedKey, 0) == key->key();
    auto* focus = qobject_cast<QWidget*>(watched);
    if (!focus || !pressMnemonic(focus, key->key()))
        return false;
    m_pressedKey = key->key();
    event->accept();
    return true;
}

bool ChildMnemonics::pressMnemonic(QWidget* focus, int key)
{
    QMdiSubWindow* active = m_area->activeSubWindow();
    if (!active || !active->widget() || !active->isAncestorOf(focus))
        return false;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    if (inTypingArea(focus, active->widget()) && openMenu(wanted))
        return true;
    for (QAbstractButton* button : active->widget()->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && underlines(button->text(), wanted)) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
            return true;
        }
    }
    for (QLabel* label : active->widget()->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && label->isVisible() && buddy->isEnabled() && underlines(label->text(), wanted)) {
            buddy->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}
