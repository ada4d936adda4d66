// The client details editor's tabs: which the options show, and the mark of those holding data.
#include "frmClientDetails.h"

#include "ui_frmClientDetails.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "ui/records/TabMarks.h"

#include <algorithm>

namespace {

// The tabs in order, each with the controls (by data field) whose data marks it, tested in this
// order (the FEMA check boxes mark it when ticked), and the child tables whose rows of the
// client mark it.
struct TabContents {
    const char* caption;
    std::initializer_list<const char*> holders;
    std::initializer_list<const char*> childTables;
};

const TabContents tabs[] = {
    {"Notes", {"Comments"}, {}},
    {"Employer", {"EmployerName", "EmployerAddress", "EmployerCity", "EmployerDurationYears",
                  "EmployerDurationMonths", "WorkPhone", "EmployerState", "EmployerZip"}, {}},
    {"Family Members", {}, {"Family"}},
    {"Food Service", {}, {"FoodService"}},
    {"Payment History", {}, {"Payments"}},
    {"Income/Expenses", {}, {"Income", "Expenses"}},
    {"Health/Medical", {"MedicalProblems", "DietaryRequirements"}, {}},
    {"FEMA", {"FEMAEligible", "FEMAContacted", "FEMAComments"}, {}},
    {"Former Address", {"FormerAddress", "RelativesSearchingFor"}, {}},
    {"Landlord", {"LandlordName", "LandlordAddress", "LandlordCity", "LandlordState", "LandlordZipCode",
                  "LandlordPhone", "LandlordFax", "LandlordEmail"}, {}},
    {"Vehicle", {"VehicleMake", "VehicleModel", "VehicleYear"}, {}},
};

} // namespace

void frmClientDetails::ShowTabs()
{
    reportErrors(Procedure("ShowTabs"), [this] {
        for (int i = 0; i < ui->SSTab->count(); ++i)
            ui->SSTab->setTabVisible(i, basDatabase::gablnOptions[0][i]);
    });
}

void frmClientDetails::FlagTabs()
{
    reportErrors(Procedure("FlagTabs"), [this] {
        // The grids of hidden tabs are read only when shown, so the rows are asked of the tables.
        const QStringList withRows = ChildTablesWithRows();
        for (int i = 0; i < int(std::size(tabs)); ++i) {
            if (!basDatabase::gablnOptions[0][i])
                continue;
            const bool marked =
                std::any_of(tabs[i].holders.begin(), tabs[i].holders.end(),
                            [this](const char* name) {
                                const QWidget* holder = Control(QLatin1String(name));
                                return holder && TabMarks::HoldsData(holder);
                            })
                || std::any_of(tabs[i].childTables.begin(), tabs[i].childTables.end(),
                               [&withRows](const char* table) { return withRows.contains(QLatin1String(table)); });
            TabMarks::Flag(ui->SSTab, i, QLatin1String(tabs[i].caption), marked);
        }
    });
}
