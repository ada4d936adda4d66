// Step 1.1: the client's list keys, health, FEMA and displacement columns; the volunteers,
// the tab settings, two lookup lists and the version table.
#include "basADOX.h"
#include "basSchemora.h"
#include "basUpdates.h"

namespace basUpdates1_1 {

namespace {

// Builds the column list and the single row side by side from the same names, because the row's
// values must name columns the table really has. The row sets every flag to True, and
// PopulateTable writes it only into an empty table.
bool Options()
{
    basADOX::ColumnList flags;
    FieldValues allShown;
    // For a pair (A, B), a table that has B gets B in the list, which UpdateTable then finds and
    // skips; listing A instead would add a second column beside the renamed one.
    for (const auto& [before, after] : basUpdates1_3::OptionsRenames()) {
        // A file that already holds step 1.3 has the column under its later name.
        const QString column = basSchemora::Catalog().hasColumn("Options", after) ? after : before;
        flags.append({column, "Yes/No"});
        allShown.append({column, "True"});
    }
    return basADOX::CreateTable("Options", {{"OptionsID", "Number"}}) && basADOX::UpdateTable("Options", flags)
           && basSchemora::PopulateTable("Options", {allShown});
}

} // namespace

// The calls run in order and stop at the first false, which makes RunStep leave its transaction
// uncommitted. Table Tovaro gets its columns here but no row: UpdateVersionNumber opens it after
// the steps and adds the row, so the table must exist by then.
bool PerformUpdates1_1()
{
    return basSchemora::RunStep("basUpdates1_1.PerformUpdates1_1", {"1.0"}, [] {
        // Client is only extended here, not created. Volunteer and Tovaro are created with the key
        // alone and filled by UpdateTable, which covers a half-built table too: where Volunteer
        // already has LastName and FirstName, CreateTable adds nothing and UpdateTable starts with
        // MiddleInitial.
        return basADOX::UpdateTable("Client", {{"OtherAssistanceID", "Number"},
                                               {"ReligiousPreferenceID", "Number"},
                                               {"MedicalProblems", "Memo"},
                                               {"DietaryRequirements", "Memo"},
                                               {"FEMAContacted", "Yes/No"},
                                               {"FEMAComments", "Memo"},
                                               {"FormerAddress", "Memo"},
                                               {"RelativesSearchingFor", "Memo"}})
               && basADOX::CreateTable("Volunteer", {{"VolunteerID", "Number"}})
               && basADOX::UpdateTable("Volunteer", {{"LastName", "Text"},
                                                     {"FirstName", "Text"},
                                                     {"MiddleInitial", "Text"},
                                                     {"Address", "Memo"},
                                                     {"City", "Text"},
                                                     {"State", "Text"},
                                                     {"ZipCode", "Number"},
                                                     {"HomePhone", "Text"},
                                                     {"WorkPhone", "Text"},
                                                     {"MobilePhone", "Text"},
                                                     {"Fax", "Text"},
                                                     {"EMailAddress", "Text"},
                                                     {"EmergencyContact", "Text"},
                                                     {"EmergencyContactPhone", "Text"},
                                                     {"Affiliation", "Text"},
                                                     {"NumberInParty", "Number"},
                                                     {"Comments", "Memo"}})
               && Options()
               && basSchemora::CreateLookupList("OtherAssistance", "OtherAssistance", {"Food Stamps"})
               && basSchemora::CreateLookupList("ReligiousPreference", "ReligiousPreference",
                                                {"Christian", "Muslim", "Hindu", "Buddist", "Athiest", "No preference"})
               && basADOX::CreateTable("Tovaro", {{"ID", "Number"}})
               && basADOX::UpdateTable("Tovaro", {{"VersionNumber", "Text"}, {"DateLastUpdated", "Date/Time"}});
    });
}

} // namespace basUpdates1_1
