#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QStringList>
#include <QWidget>

// Windows for the window-registry tests. Each close is recorded as "name" or, when the
// window was still visible at that moment, "name (visible)".
inline QStringList& closeLog()
{
    static QStringList log;
    return log;
}

class TestForm : public QWidget {
public:
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closeLog() << objectName() + (isVisible() ? QStringLiteral(" (visible)") : QString());
        event->setAccepted(!refuseClose);
    }
};

class frmSample : public TestForm {
    Q_OBJECT
};

class frmOther : public TestForm {
    Q_OBJECT
};

class frmSampleDialog : public QDialog {
    Q_OBJECT
public:
    QString answer; // a result the caller reads after the modal show
};
