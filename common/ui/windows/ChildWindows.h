#pragma once

#include <QString>

#include <functional>

class QMdiArea;
class QWidget;

// The main window's multiple-document area, as the child windows see it: showing a window
// inside it, the active child, and the activation event.
namespace ChildWindows {

// A child window that runs its own steps each time it becomes the active child window.
class Activation {
public:
    virtual ~Activation() = default;
    virtual void Form_Activate() = 0;
};

// Runs `step` with the window each time a child window becomes the active one, after the
// window's own Form_Activate.
void AddActivationStep(std::function<void(QWidget* window)> step);

// The main window installs its area; null removes it.
void SetArea(QMdiArea* area);
QMdiArea* Area();

// Shows the window as a child of the area (on the first show it gets a subwindow of its
// own) and makes it the active child, the keyboard on the control the window chose (or on the
// window). Without an area the window is shown on its own.
void Show(QWidget* window);

// Shows the window (as Show does) once the child window that is closing now is gone: the area
// would bring forward the window opened before the closing one. Nothing happens when the window
// has closed by then.
void ShowAfterClose(QWidget* window);

// What carries the window's position and closes it inside the main window: its subwindow, or
// the window itself when it stands alone.
QWidget* Frame(QWidget* window);

// The active child window; null when no child window is open.
QWidget* Active();
// Its name (the window's type); empty when no child window is open.
QString ActiveName();

// The window is on screen in the area while another child window is the active one.
bool Behind(const QWidget* window);

} // namespace ChildWindows
