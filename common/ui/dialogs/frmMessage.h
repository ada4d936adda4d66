#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmMessage;
}

// The wait message: a small window without buttons that asks the user to wait while a long
// step runs.
class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);
    ~frmMessage() override;

    void setMessage(const QString& Message);

private:
    std::unique_ptr<Ui::frmMessage> ui;
};

// While it lives, the wait message "Please wait while the recordset is refreshed..." stands
// over `owner` and the pointer is the hourglass: a reload of records in one scope.
class WaitMessage {
public:
    explicit WaitMessage(QWidget* owner);
    ~WaitMessage();
    WaitMessage(const WaitMessage&) = delete;
    WaitMessage& operator=(const WaitMessage&) = delete;

private:
    std::unique_ptr<frmMessage> m_form;
};
