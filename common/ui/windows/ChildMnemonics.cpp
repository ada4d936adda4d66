#include "ui/windows/ChildMnemonics.h"

#include "core/Prompter.h"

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

// Alt (with or without Shift) and a key that types a character. Where no mnemonic took it, the
// system's keys give it the character, which a field would type and a list or grid search for.
bool typesWithAlt(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = key->text();
    return held == Qt::AltModifier && !text.isEmpty() && text.at(0).isPrint();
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

QMenuBar* ChildMnemonics::menuBar() const
{
    const auto* main = qobject_cast<const QMainWindow*>(m_area->window());
    return main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
}

QAction* ChildMnemonics::menuOf(const QKeySequence& wanted) const
{
    QMenuBar* bar = menuBar();
    if (!bar)
        return nullptr;
    for (QAction* menu : bar->actions())
        if (menu->isVisible() && menu->isEnabled() && underlines(menu->text(), wanted))
            return menu;
    return nullptr;
}

bool ChildMnemonics::openMenu(const QKeySequence& wanted) const
{
    QAction* menu = menuOf(wanted);
    if (!menu)
        return false;
    // The window's button of the letter would take the key as a shortcut of its own.
    menuBar()->setActiveAction(menu);
    return true;
}

bool ChildMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        // The key that pressed a mnemonic reaches the new focus afterwards; it has been used.
        if (std::exchange(m_pressedKey, 0) == key->key() && key->modifiers() == Qt::AltModifier)
            return true;
        // Alt and a letter that nothing took types nothing: in a menu it chooses that menu's item.
        if (typesWithAlt(key) && !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched)) {
            prompter().beep();
            return true;
        }
        return false;
    }
    if (key->modifiers() != Qt::AltModifier) {
        m_pressedKey = 0;
        return false;
    }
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
    if (!active || !active->widget())
        return false;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    if (active->isAncestorOf(focus)) {
        if (inTypingArea(focus, active->widget()) && openMenu(wanted))
            return true;
    } else if (!m_area->window()->isAncestorOf(focus) || menuOf(wanted)) {
        // From the main window's own bars (the search bar) its menus come first, as usual; the
        // window's buttons after them, which Qt offers only to the keys typed in that window.
        return false;
    }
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
