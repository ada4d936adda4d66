#pragma once

#include "ServiceRowEditor.h"

#include <memory>

namespace Ui {
class frmFoodService;
}

// The food service editor: the bags of groceries one client household was given, one service
// at a time, from the earliest to the latest.
class frmFoodService final : public ServiceRowEditor {
    Q_OBJECT

public:
    explicit frmFoodService(QWidget* parent = nullptr);
    ~frmFoodService() override;

    // The key of the service shown; empty on a new one.
    QString FoodServiceID() const { return RowKey(); }

private:
    std::unique_ptr<Ui::frmFoodService> ui;
};
