#pragma once

#include <QObject>

class QAction;
class QMdiArea;
class QMenuBar;

// Alt and a letter that the active child window underlines presses that button (or puts the
// focus on the field of that label) before the main window's menu of the same letter: the
// menu bar and the child window share one top-level window, where the two are ambiguous and
// the menu opened instead. From a typing area (a quick-entry grid) the menus' letters open the
// menus, as the keyboard leaves it only for them. From the main window's own bars (the search
// bar) a letter that no menu takes goes to the active child window's buttons and labels.
// Alt and a letter that nothing takes, in any window of the program, beeps and types nothing.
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
    QMenuBar* menuBar() const;
    // The main window's menu that underlines the letter; null when none does.
    QAction* menuOf(const QKeySequence& wanted) const;
    // Opens that menu; false when there is none.
    bool openMenu(const QKeySequence& wanted) const;

    QMdiArea* m_area;
    int m_pressedKey = 0;
};
