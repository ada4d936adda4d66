/*
 * Sets up QuickEntryWindow for food service, with a single entry column, "Bags", stored in
 * NumberOfBags. The values are matched by position and nearly all are strings, so two swapped ones
 * would still compile.
 */
#include "frmQuickEntryFood.h"

frmQuickEntryFood::frmQuickEntryFood(QWidget* parent)
    : QuickEntryWindow(
          {
              QStringLiteral("frmQuickEntryFood"),
              QStringLiteral("Quick Entry - Food Service"),
              QStringLiteral("FoodService"),
              QStringLiteral("FoodServiceID"),
              QStringLiteral("FoodServiceDate"),
              QStringLiteral("FoodServiceTypeID"),
              QStringLiteral("FoodServiceTypes"),
              QStringLiteral("FoodServiceTypeID"),
              QStringLiteral("FoodServiceTypeDescription"),
              {{QStringLiteral("Bags"), QStringLiteral("NumberOfBags"), 795, false}},
              QStringLiteral("OpenFoodServiceRecordset"),
              QStringLiteral("UpdateFoodServiceRecord"),
          },
          parent)
{
}
