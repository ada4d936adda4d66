#pragma once

#include <QDialog>
#include <QPointer>

class QEventLoop;

// A dialog that stays loaded between showings: OK and Cancel only hide it, so that what the
// user entered is there again the next time; closing it (the close box, or the main window
// unloading every window) unloads it.
class KeptDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Shows the dialog modally, centred on its owner and kept with it (out of the task bar),
    // until it hides. Unlike QDialog::exec, it leaves the dialog loaded.
    int exec() override;
    void setVisible(bool visible) override;

protected:
    // Hides the dialog with this result. Not done(): it closes the dialog, which would unload it.
    void hideWith(int result);

private:
    QPointer<QEventLoop> m_modalLoop;
};
