#pragma once

#include "ServiceRowEditor.h"

#include <memory>

namespace Ui {
class frmPaymentHistory;
}

// The payment history editor: the payments one client household was given, one at a time, from
// the earliest to the latest, with the amount paid (required) and the amount asked for in money
// boxes.
class frmPaymentHistory final : public ServiceRowEditor {
    Q_OBJECT

public:
    explicit frmPaymentHistory(QWidget* parent = nullptr);
    ~frmPaymentHistory() override;

    // The key of the payment shown; empty on a new one.
    QString PaymentID() const { return RowKey(); }

private:
    std::unique_ptr<Ui::frmPaymentHistory> ui;
};
