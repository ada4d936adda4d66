/*
 * Describes the food service window as data and leaves the behaviour to ServiceRowEditor. Rows are
 * ordered by the same date column that takes the focus.
 */
#include "frmFoodService.h"

#include "ui_frmFoodService.h"

namespace {

RecordWindow::Setup foodServiceSetup()
{
    return {
        QStringLiteral("frmFoodService"),
        DataWindowRules::Kind::RowEditor,
        QStringLiteral("FoodService"),
        QStringLiteral("FoodServiceID"),
        QStringLiteral("FoodServiceDate"),
        QStringLiteral("DisplayFoodService"),
        QString(),
        {},
    };
}

ServiceRowEditor::Service foodService()
{
    // FoodServiceTypeID is given twice: first as the column of the edited FoodService row, then as
    // the key column of the FoodServiceTypes list.
    return {QStringLiteral("FoodServiceTypeID"), QStringLiteral("FoodServiceTypes"), QStringLiteral("FoodServiceTypeID"),
            QStringLiteral("FoodServiceTypeDescription"), QStringLiteral("food service item"), QStringLiteral("Food Service Item")};
}

} // namespace

frmFoodService::frmFoodService(QWidget* parent)
    : ServiceRowEditor(foodServiceSetup(), foodService(), QStringLiteral("FoodServiceDate"), parent)
    , ui(std::make_unique<Ui::frmFoodService>())
{
    ui->setupUi(this);
}

frmFoodService::~frmFoodService() = default;
