#pragma once

#include "QuickEntryWindow.h"

// Quick entry of food service: the bags of groceries many clients were given on one date.
class frmQuickEntryFood final : public QuickEntryWindow {
    Q_OBJECT

public:
    explicit frmQuickEntryFood(QWidget* parent = nullptr);
};
