#pragma once

#include "frmFamilyMember.h"
#include "frmFoodService.h"
#include "frmIncomeExpense.h"
#include "frmPaymentHistory.h"
#include "ui/windows/Forms.h"

// The window catalog of the client row editors, installed for the test's lifetime, as the main
// window installs its own: the client windows open the row editors by name through it.
struct CatalogInstalled {
    CatalogInstalled() { Forms::setCatalog(&catalog); }
    ~CatalogInstalled() { Forms::setCatalog(nullptr); }

    static QWidget* catalog(const QString& name)
    {
        if (name == QLatin1String("frmFamilyMember"))
            return Forms::get<frmFamilyMember>();
        if (name == QLatin1String("frmFoodService"))
            return Forms::get<frmFoodService>();
        if (name == QLatin1String("frmPaymentHistory"))
            return Forms::get<frmPaymentHistory>();
        if (name == QLatin1String("frmIncomeExpense"))
            return Forms::get<frmIncomeExpense>();
        return nullptr;
    }
};
