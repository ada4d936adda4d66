/*
 * Maps the names of window types to functions that create them, and so lets the rest of the
 * program open windows by name without including their headers. Get looks the name up and hands
 * the matching function to Forms, which runs it when it needs a new instance. MakeSpareWhenIdle
 * uses the same table to prepare one editor ahead of time. The table is built at its first use and
 * does not change afterwards.
 */
#include "WindowCatalog.h"

#include "frmAlertCreate.h"
#include "frmAlertManager.h"
#include "frmClientDetails.h"
#include "frmClientGrid.h"
#include "frmClientSummary.h"
#include "frmExport.h"
#include "frmFamilyMember.h"
#include "frmFoodService.h"
#include "frmIncomeExpense.h"
#include "frmLabelPrint.h"
#include "frmPaymentHistory.h"
#include "frmQuickEntryFood.h"
#include "frmQuickEntryPayment.h"
#include "frmOptions.h"
#include "frmTableGrid.h"
#include "frmVolunteerDetails.h"
#include "frmVolunteerGrid.h"
#include "frmVolunteerService.h"
#include "frmReportBy.h"
#include "frmReportByClientAndDate.h"
#include "frmReportByClientsServedAndDate.h"
#include "frmReportByDate.h"
#include "frmReportByDateAndExport.h"
#include "frmReportByGrouped.h"
#include "rptClientActivity.h"
#include "rptClientDetail.h"
#include "rptClientList.h"
#include "rptClientListGrouped.h"
#include "rptDailyActivity.h"
#include "rptDemographics.h"
#include "rptFoodService.h"
#include "rptGeographicSummary.h"
#include "rptGroceryLog.h"
#include "rptMonthlyActivity.h"
#include "rptPaymentHistory.h"
#include "rptVolunteerDetail.h"
#include "rptVolunteerList.h"
#include "rptVolunteerListGrouped.h"
#include "rptVolunteerService.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/criteria/frmFilter.h"

#include <QHash>
#include <QMdiArea>
#include <functional>

namespace WindowCatalog {

namespace {

using Factory = std::function<QWidget*(const QString& name)>;

// Makes a factory for one class. The name argument is ignored because the class is already fixed
// by the template; it is there to fit the Factory signature. The window is created without a
// parent.
template <typename Window>
Factory window()
{
    return [](const QString&) { return new Window; };
}

// Each key is spelled like its class. The main window's commands rely on this: they look up
// frmTableGrid and frmOptions by the class name from the meta object, so a key spelled differently
// would not be found. A new window type needs its header above and a line here.
QHash<QString, Factory> makeFactories()
{
    return {
        {QStringLiteral("frmClientDetails"), window<frmClientDetails>()},
        {QStringLiteral("frmClientSummary"), window<frmClientSummary>()},
        {QStringLiteral("frmClientGrid"), window<frmClientGrid>()},
        {QStringLiteral("frmQuickEntryFood"), window<frmQuickEntryFood>()},
        {QStringLiteral("frmQuickEntryPayment"), window<frmQuickEntryPayment>()},
        {QStringLiteral("frmFamilyMember"), window<frmFamilyMember>()},
        {QStringLiteral("frmFoodService"), window<frmFoodService>()},
        {QStringLiteral("frmPaymentHistory"), window<frmPaymentHistory>()},
        {QStringLiteral("frmIncomeExpense"), window<frmIncomeExpense>()},
        {QStringLiteral("frmVolunteerDetails"), window<frmVolunteerDetails>()},
        {QStringLiteral("frmVolunteerGrid"), window<frmVolunteerGrid>()},
        {QStringLiteral("frmVolunteerService"), window<frmVolunteerService>()},
        {QStringLiteral("frmTableGrid"), window<frmTableGrid>()},
        {QStringLiteral("frmFilter"), window<frmFilter>()},
        {QStringLiteral("frmAlertCreate"), window<frmAlertCreate>()},
        {QStringLiteral("frmAlertManager"), window<frmAlertManager>()},
        {QStringLiteral("frmLabelPrint"), window<frmLabelPrint>()},
        {QStringLiteral("frmExport"), window<frmExport>()},
        {QStringLiteral("frmOptions"), window<frmOptions>()},
        {QStringLiteral("frmAbout"), window<frmAbout>()},

        // The criteria dialogs and the reports of the Reports menu.
        {QStringLiteral("frmReportBy"), window<frmReportBy>()},
        {QStringLiteral("frmReportByGrouped"), window<frmReportByGrouped>()},
        {QStringLiteral("frmReportByClientAndDate"), window<frmReportByClientAndDate>()},
        {QStringLiteral("frmReportByDate"), window<frmReportByDate>()},
        {QStringLiteral("frmReportByDateAndExport"), window<frmReportByDateAndExport>()},
        {QStringLiteral("frmReportByClientsServedAndDate"), window<frmReportByClientsServedAndDate>()},
        {QStringLiteral("rptClientList"), window<rptClientList>()},
        {QStringLiteral("rptClientListGrouped"), window<rptClientListGrouped>()},
        {QStringLiteral("rptClientDetail"), window<rptClientDetail>()},
        {QStringLiteral("rptClientActivity"), window<rptClientActivity>()},
        {QStringLiteral("rptFoodService"), window<rptFoodService>()},
        {QStringLiteral("rptPaymentHistory"), window<rptPaymentHistory>()},
        {QStringLiteral("rptVolunteerList"), window<rptVolunteerList>()},
        {QStringLiteral("rptVolunteerListGrouped"), window<rptVolunteerListGrouped>()},
        {QStringLiteral("rptVolunteerDetail"), window<rptVolunteerDetail>()},
        {QStringLiteral("rptVolunteerService"), window<rptVolunteerService>()},
        {QStringLiteral("rptDailyActivity"), window<rptDailyActivity>()},
        {QStringLiteral("rptMonthlyActivity"), window<rptMonthlyActivity>()},
        {QStringLiteral("rptDemographics"), window<rptDemographics>()},
        {QStringLiteral("rptDemographics2"), window<rptDemographics2>()},
        {QStringLiteral("rptGeographicSummary"), window<rptGeographicSummary>()},
        {QStringLiteral("rptGeographicSummary2"), window<rptGeographicSummary2>()},
        {QStringLiteral("rptGroceryLog"), window<rptGroceryLog>()},
        {QStringLiteral("rptGroceryLog2"), window<rptGroceryLog2>()},
    };
}

// A local static, so the table is filled at the first lookup and not during program start-up, and
// each caller sees the same table.
const QHash<QString, Factory>& factories()
{
    static const QHash<QString, Factory> table = makeFactories();
    return table;
}

} // namespace

// Unknown names are turned away here and do not reach Forms, so a caller can test the result for
// null. With a known name the factory is passed on unexecuted, which lets Forms return a window
// that is already loaded without constructing a second one.
QWidget* Get(const QString& name)
{
    const auto factory = factories().constFind(name);
    if (factory == factories().cend())
        return nullptr;
    // Capturing by reference is enough for a factory used during this call; the iterator stays
    // valid because the table is constant.
    return Forms::get(name, [&] { return (*factory)(name); });
}

// Call it after the main window is constructed, because the frmMain constructor is what sets the
// area passed along here.
void MakeSpareWhenIdle()
{
    const QString name = QStringLiteral("frmClientDetails");
    // The name is captured by value because the factory runs later, when this function has
    // returned. It has to be a key of the table: for another name value() would give an empty
    // function, and calling that throws.
    Forms::makeSpareWhenIdle(name, [name] { return factories().value(name)(name); }, ChildWindows::Area());
}

} // namespace WindowCatalog
