#include "WindowCatalog.h"

#include "PlaceholderDialog.h"
#include "PlaceholderReport.h"
#include "PlaceholderWindow.h"
#include "frmOptions.h"
#include "frmTableGrid.h"
#include "rptClientList.h"
#include "ui/Forms.h"
#include "ui/frmAbout.h"
#include "ui/frmFilter.h"

#include <QDialog>
#include <QHash>
#include <functional>

namespace WindowCatalog {

namespace {

using Kind = DataWindowRules::Kind;
using Factory = std::function<QWidget*(const QString& name)>;

template <typename... Members>
Factory placeholder(Kind kind)
{
    return [kind](const QString& name) { return new Placeholder<Members...>(name, kind); };
}

Factory dialog()
{
    return [](const QString& name) { return new PlaceholderDialog(name); };
}

template <typename Report>
Factory report()
{
    return [](const QString& name) { return new Report(name); };
}

template <typename Window>
Factory window()
{
    return [](const QString&) { return new Window; };
}

// The members of each type, as its window will have them.
const Factory clientDetails =
    placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember, SQLMember,
                ViewRecordMember, AddNewRecordMember, SaveCurrentRecordMember,
                DeleteCurrentRecordMember>(Kind::DetailsEditor);
const Factory clientSummary =
    placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember, SQLMember,
                ViewRecordMember, DeleteCurrentRecordMember>(Kind::ClientSummary);
const Factory clientGrid =
    placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember, SQLMember,
                SortColumnMember, ViewRecordMember>(Kind::TableView);
const Factory quickEntry =
    placeholder<ClientIDMember, RecordIDMember, DataChangedMember, RecordsetMember, SQLMember,
                SortColumnMember, ViewRecordMember, SaveCurrentRecordMember>(Kind::QuickEntry);
const Factory clientRowEditor =
    placeholder<ClientIDMember, DataChangedMember, AddNewRecordMember, SaveCurrentRecordMember,
                DeleteCurrentRecordMember>(Kind::RowEditor);
const Factory volunteerDetails =
    placeholder<VolunteerIDMember, RecordIDMember, DataChangedMember, RecordsetMember, SQLMember,
                ViewRecordMember, AddNewRecordMember, SaveCurrentRecordMember,
                DeleteCurrentRecordMember>(Kind::DetailsEditor);
const Factory volunteerGrid =
    placeholder<VolunteerIDMember, RecordIDMember, DataChangedMember, RecordsetMember, SQLMember,
                SortColumnMember, ViewRecordMember>(Kind::TableView);
const Factory volunteerRowEditor =
    placeholder<VolunteerIDMember, DataChangedMember, AddNewRecordMember,
                SaveCurrentRecordMember, DeleteCurrentRecordMember>(Kind::RowEditor);

QHash<QString, Factory> makeFactories()
{
    QHash<QString, Factory> table = {
        {QStringLiteral("frmClientDetails"), clientDetails},
        {QStringLiteral("frmClientSummary"), clientSummary},
        {QStringLiteral("frmClientGrid"), clientGrid},
        {QStringLiteral("frmQuickEntryFood"), quickEntry},
        {QStringLiteral("frmQuickEntryPayment"), quickEntry},
        {QStringLiteral("frmFamilyMember"), clientRowEditor},
        {QStringLiteral("frmFoodService"), clientRowEditor},
        {QStringLiteral("frmPaymentHistory"), clientRowEditor},
        {QStringLiteral("frmIncomeExpense"), clientRowEditor},
        {QStringLiteral("frmVolunteerDetails"), volunteerDetails},
        {QStringLiteral("frmVolunteerGrid"), volunteerGrid},
        {QStringLiteral("frmVolunteerService"), volunteerRowEditor},
        {QStringLiteral("frmTableGrid"), window<frmTableGrid>()},
        {QStringLiteral("frmFilter"), window<frmFilter>()},
        {QStringLiteral("frmAlertCreate"), dialog()},
        {QStringLiteral("frmAlertManager"), dialog()},
        {QStringLiteral("frmLabelPrint"), dialog()},
        {QStringLiteral("frmExport"), dialog()},
        {QStringLiteral("frmOptions"), window<frmOptions>()},
        {QStringLiteral("frmAbout"), window<frmAbout>()},
        {QStringLiteral("rptClientList"), window<rptClientList>()},
    };
    for (const char* criteria : {"frmReportBy", "frmReportByGrouped", "frmReportByClientAndDate",
                                 "frmReportByDate", "frmReportByDateAndExport",
                                 "frmReportByClientsServedAndDate"})
        table.insert(QLatin1String(criteria), dialog());
    for (const char* name :
         {"rptClientListGrouped", "rptClientDetail", "rptFoodService",
          "rptPaymentHistory", "rptVolunteerList", "rptVolunteerListGrouped", "rptVolunteerDetail",
          "rptVolunteerService", "rptDemographics", "rptDemographics2", "rptGeographicSummary",
          "rptGeographicSummary2", "rptGroceryLog", "rptGroceryLog2"})
        table.insert(QLatin1String(name), report<PlaceholderReport>());
    for (const char* name : {"rptClientActivity", "rptDailyActivity", "rptMonthlyActivity"})
        table.insert(QLatin1String(name), report<PlaceholderCheckedReport>());
    return table;
}

const QHash<QString, Factory>& factories()
{
    static const QHash<QString, Factory> table = makeFactories();
    return table;
}

} // namespace

QWidget* Get(const QString& name)
{
    const auto factory = factories().constFind(name);
    if (factory == factories().cend())
        return nullptr;
    return Forms::get(name, [&] { return (*factory)(name); });
}

} // namespace WindowCatalog
