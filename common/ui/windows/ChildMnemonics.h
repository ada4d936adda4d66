#pragma once

#include <QObject>

class QMdiArea;

// Alt and a letter that the active child window underlines presses that button (or puts the
// focus on the field of that label) before the main window's menu of the same letter: the
// menu bar and the child window share one top-level window, where the two are ambiguous and
// the menu opened instead.
class ChildMnemonics final : public QObject {
    Q_OBJECT

public:
    // Watches the application's keys for the child windows of `area`, as long as it lives.
    explicit ChildMnemonics(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressMnemonic(QWidget* focus, int key);

    QMdiArea* m_area;
    int m_pressedKey = 0;
};
