/*
 * Runs a dialog in an event loop of its own that ends as soon as the dialog hides, whichever way
 * that happens.
 */
#include "ui/dialogs/KeptDialog.h"

#include "ui/windows/Forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

int KeptDialog::exec()
{
    Forms::dressDialog(this);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        owner && owner != this) {
        // Creates the native window; until then windowHandle() may be null.
        winId();
        windowHandle()->setTransientParent(owner->windowHandle());
        move(owner->geometry().center() - rect().center());
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    // The dialog can be deleted while the loop runs; the answer is then Rejected.
    const QPointer<KeptDialog> alive(this);
    show();
    // If showing already hid it again, the quit has passed and the loop would never end.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    return alive ? result() : int(Rejected);
}

void KeptDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible && m_modalLoop)
        m_modalLoop->quit();
}

void KeptDialog::hideWith(int result)
{
    setResult(result);
    hide();
}
