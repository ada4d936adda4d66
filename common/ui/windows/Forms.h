#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QDialog;

// One instance per window type, reached by its class name. The class name is also the
// window's objectName: the name the program routes by and stores positions under. A window
// is loaded from its creation until it closes; closing deletes it.
namespace Forms {

// The loaded window of this exact name (case-sensitive), or null.
QWidget* find(const QString& name);

// Every loaded window, in the order in which they were loaded.
QList<QWidget*> loaded();

// The one instance of the window type `name`, made by `create` on first use and after each
// close.
QWidget* get(const QString& name, const std::function<QWidget*()>& create);

// Makes, once the program is idle, a spare window of the type `name` with `create`, which the
// next get() of that type takes instead of making one, so that the user does not wait for its
// widgets to be made; another is made once the window that took it has closed. A spare is no
// loaded window until it is taken; it goes, and no other is made, once `owner` goes. None is
// made in the plain form of the speed work (SpeedWork::plain).
void makeSpareWhenIdle(const QString& name, std::function<QWidget*()> create, QObject* owner);

// The catalog of every window type, which the main window installs (null removes it): a window
// reaches a type of another subsystem by name through it, as the client details editor opens
// the row editors of the client services.
void setCatalog(QWidget* (*catalog)(const QString& name));
// The one instance of the type `name` from the catalog; null without a catalog or for a name
// it does not know.
QWidget* fromCatalog(const QString& name);

// A loaded window that has a close question (DataWindow::CanQueryUnload) is asked it by
// whatever closes it; a refusal stops the close.
// Asks the window its close question now; true when it may close (also for a window
// without one).
bool queryUnload(QWidget* window);

// While it lives, closing one of these windows passes its close question by: the caller
// asked it beforehand and the window agreed.
class CloseAgreed {
public:
    explicit CloseAgreed(const QList<QWidget*>& windows);
    ~CloseAgreed();
    CloseAgreed(const CloseAgreed&) = delete;
    CloseAgreed& operator=(const CloseAgreed&) = delete;

private:
    QList<QWidget*> m_windows;
};

// Shows a loaded dialog modally (dressDialog first) and returns its result. OK and Cancel
// unload it, but it is deleted only once control is back in the event loop, so its results can
// be read right after (QDialog::exec would delete it before it returns).
int showModal(QDialog* dialog);

// Readies a dialog to be shown modally: its title bar offers the close button alone, with no
// minimise or maximise, and when it shows it is wide enough for its caption (as its loading
// sets it) beside the title bar's icon and button. A dialog shown modally without showModal
// calls it first.
void dressDialog(QDialog* dialog);

// How wide a window must be for the window manager to show its caption whole beside the title
// bar's icon and buttons.
int captionWidth(const QWidget* window);
int captionWidth(const QString& caption);

// The one instance of T, created on first use and after each close.
template <typename T>
T* get()
{
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    return static_cast<T*>(get(name, [] { return new T; }));
}

} // namespace Forms
