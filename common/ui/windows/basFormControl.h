#pragma once

#include <QString>

class QWidget;

// Window positions in the user's settings, the loaded-window test, repaint suppression and
// unloading at exit. Positions are "left,top,width,height" in twips (15 to the pixel), stored
// under the window's objectName; a window inside an MDI area is placed by its subwindow.
namespace basFormControl {

// The position a window starts from when none is stored, such as ",,8400,5700"; empty parts
// keep the designed measure.
QString DefaultFormPosition(const QString& FormName);

// Applies the stored position (or Default) part by part. An empty part, one that is not a
// whole number, a size below one pixel and a position on no screen leave the designed value.
void RestoreFormPosition(QWidget* Form, const QString& RegKey, const QString& Default);

// Stores the position, only while the window is neither minimised nor maximised.
void SaveFormPosition(QWidget* Form, const QString& RegKey);

// True when a loaded window has exactly this name (case-sensitive).
bool IsFormLoaded(const QString& FormName);

// Suppresses the window's repainting until UnlockWindow; one window at a time, so locking
// another releases the first.
void LockWindow(QWidget* Form);
void UnlockWindow();

// Hides, then closes every loaded window, in load order, without their close questions: the
// program has decided to end.
void UnloadAllForms();

// Asks every loaded window its close question (DataWindow::CanQueryUnload) in load order and
// stops at the first that refuses (its user cancelled its "Save Record?"): false then, and
// every window stays open. When all agree, closes them in load order without asking again.
bool CloseAllForms();

} // namespace basFormControl
