#pragma once

#include "ui/windows/DataWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QStringList>
#include <QWidget>

// Windows for the window-registry tests. Each close question is recorded as "name asked",
// each close as "name" or, when the window was still visible at that moment, "name (visible)".
inline QStringList& closeLog()
{
    static QStringList log;
    return log;
}

class TestForm : public QWidget, public DataWindow::CanQueryUnload {
public:
    bool refuseClose = false;

    bool QueryUnload() override
    {
        closeLog() << objectName() + QStringLiteral(" asked");
        return !refuseClose;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closeLog() << objectName() + (isVisible() ? QStringLiteral(" (visible)") : QString());
        event->accept();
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
