#pragma once

#include "ui/records/RowEditor.h"

// A row editor of one client's rows (family members, food service, payments, income and
// expenses): the client is the owner, shown in a ClientHeader named picOwner, and the main
// window's Create Alert puts its alert on that client.
class ClientRowEditor : public RowEditor, public DataWindow::HasClientID {
    Q_OBJECT

public:
    ~ClientRowEditor() override;

    QString ClientID() const override { return OwnerKey(); }

protected:
    ClientRowEditor(Setup setup, QString orderColumn, QWidget* parent);

    void ShowOwner() override;
};
