#pragma once

#include <QObject>

class QMdiArea;

// Alt and a letter that the active child window underlines presses that button (or puts the
// focus on the field of that label) before the main window's menu of the same letter: the
// menu bar and the child window share one top-level window, where the two are ambiguous and
// the menu opened instead. From a typing area (a quick-entry grid) the menus' letters open the
// menus, as the keyboard leaves it only for them.
class ChildMnemonics final : public QObject {
    Q_OBJECT

public:
    // Watches the application's keys for the child windows of `area`, as long as it lives.
    explicit ChildMnemonics(QMdiArea* area);

    // Alt and a letter of the main window's menus, typed in `typingArea` or a widget within it,
    // opens that menu rather than pressing a button of the window.
    static void leaveMenuLettersToMenus(QWidget* typingArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressMnemonic(QWidget* focus, int key);
    // Opens the main window's menu that underlines the letter; false when none does.
    bool openMenu(const QKeySequence& wanted) const;

    QMdiArea* m_area;
    int m_pressedKey = 0;
};
