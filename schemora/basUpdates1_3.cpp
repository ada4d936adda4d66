// Step 1.3: landlord, vehicle and document columns, the volunteer service tables with their
// relationships, and the tab settings under the names the main program reads.
#include "basADOX.h"
#include "basSchemora.h"
#include "basUpdates.h"

namespace basUpdates1_3 {

namespace {

// Used both as an operand of + in PerformUpdates1_3 and as a whole list in Documents(), so the
// Client, VolunteerService and Documents() tables get the same two columns from one place.
const basADOX::ColumnList Document = {{"DocumentName", "Text"}, {"DocumentContents", "OLE Object"}};

// Options() reads this list twice, once as column definitions and once for the names of the values
// to store. An entry added here therefore gets both its column and the value "True", which suits
// only Yes/No columns.
const basADOX::ColumnList NewOptions = {{"ShowVolunteerDetailsNotesTab", "Yes/No"},
                                        {"ShowVolunteerDetailsServiceDatesTab", "Yes/No"},
                                        {"ShowClientDetailsLandlordTab", "Yes/No"},
                                        {"ShowClientDetailsVehicleTab", "Yes/No"}};

// Stops at the first table that fails; the false then ends the chain in PerformUpdates1_3 before
// VolunteerService is created.
bool Documents()
{
    for (const char* table : {"Family", "FoodService", "Expenses", "Income", "Payments", "Volunteer"}) {
        if (!basADOX::UpdateTable(table, Document))
            return false;
    }
    return true;
}

// The order matters: the new columns must exist before PopulateRecord can write to them in the
// record whose OptionsID is 1. The && chain also keeps that write from running when a rename or a
// new column has failed.
bool Options()
{
    FieldValues shown;
    // Pairs each new column's name with a value in place of its type:
    // {"ShowClientDetailsVehicleTab", "Yes/No"} gives {"ShowClientDetailsVehicleTab", "True"}.
    for (const auto& column : NewOptions)
        shown.append(std::pair<QString, QString>(column.first, "True"));
    return basADOX::UpdateFieldNames("Options", OptionsRenames())
           && basADOX::UpdateTable("Options", NewOptions)
           && basSchemora::PopulateRecord("Options", "OptionsID", "1", shown);
}

} // namespace

// Each pair is the old name, then the new one. The function stands outside the unnamed namespace,
// so code in other files can call it too.
const basADOX::ColumnList& OptionsRenames()
{
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const basADOX::ColumnList renames = {
        {"ShowNotesTab", "ShowClientDetailsNotesTab"},
        {"ShowEmployerTab", "ShowClientDetailsEmployerTab"},
        {"ShowFamilyMembersTab", "ShowClientDetailsFamilyMembersTab"},
        {"ShowFoodServiceTab", "ShowClientDetailsFoodServiceTab"},
        {"ShowPaymentHistoryTab", "ShowClientDetailsPaymentHistoryTab"},
        {"ShowIncomeExpensesTab", "ShowClientDetailsIncomeExpensesTab"},
        {"ShowHealthMedicalTab", "ShowClientDetailsHealthMedicalTab"},
        {"ShowFEMATab", "ShowClientDetailsFEMATab"},
        {"ShowFormerAddressTab", "ShowClientDetailsFormerAddressTab"},
    };
    return renames;
}

// The calls form one && chain: the first that returns false skips the rest and makes the step's
// result false. The relationships come after the calls that make VolunteerService, its ID columns
// and the VolunteerServiceTypes list, because they join those tables by these columns.
bool PerformUpdates1_3()
{
    // ColumnList is written out before the braces because a bare braced list cannot be an operand
    // of +. LandlordZipCode starts here as a number; step 1.5.2 turns it into text.
    return basSchemora::RunStep("basUpdates1_3.PerformUpdates1_3", {"1.0", "1.1", "1.2"}, [] {
        return basADOX::UpdateTable("Client", basADOX::ColumnList{{"LandlordName", "Text"},
                                                                  {"LandlordAddress", "Memo"},
                                                                  {"LandlordCity", "Text"},
                                                                  {"LandlordState", "Text"},
                                                                  {"LandlordZipCode", "Number"},
                                                                  {"LandlordPhone", "Text"},
                                                                  {"LandlordFax", "Text"},
                                                                  {"LandlordEmail", "Text"},
                                                                  {"VehicleMake", "Text"},
                                                                  {"VehicleModel", "Text"},
                                                                  {"VehicleYear", "Text"}}
                                                  + Document)
               && Documents()
               && basADOX::CreateTable("VolunteerService", {{"VolunteerServiceID", "Number"}})
               && basADOX::UpdateTable("VolunteerService", basADOX::ColumnList{{"VolunteerID", "Number"},
                                                                               {"StartDate", "Date/Time"},
                                                                               {"EndDate", "Date/Time"},
                                                                               {"VolunteerServiceTypeID", "Number"},
                                                                               {"Comments", "Memo"},
                                                                               {"ServiceHours", "Text"}}
                                                                   + Document)
               && basSchemora::CreateLookupList("VolunteerServiceTypes", "VolunteerServiceType", {})
               && basADOX::CreateRelationship("Volunteer", "VolunteerID", "VolunteerService", "VolunteerID")
               && basADOX::CreateRelationship("VolunteerServiceTypes", "VolunteerServiceTypeID", "VolunteerService",
                                              "VolunteerServiceTypeID")
               && Options();
    });
}

} // namespace basUpdates1_3
