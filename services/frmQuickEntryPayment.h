#pragma once

#include "QuickEntryWindow.h"

// Quick entry of payments: the amounts many clients were paid, and had asked for, on one date.
class frmQuickEntryPayment final : public QuickEntryWindow {
    Q_OBJECT

public:
    explicit frmQuickEntryPayment(QWidget* parent = nullptr);
};
