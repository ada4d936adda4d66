// Step 1.5: manual alerts, the reason-for-need and volunteer-type lists, one client column
// and four volunteer columns.
#include "basADOX.h"
#include "basSchemora.h"
#include "basUpdates.h"

namespace basUpdates1_5 {

// Runs as one && chain, so a call that returns false keeps the later ones from running and becomes
// the step's result. The two lists are created before the ReasonForNeedID and VolunteerTypeID
// columns that go with them, though no relationship is created here, unlike in step 1.3.
bool PerformUpdates1_5()
{
    // The first list uses ReasonForNeed both as its own name and as the name of its values, while
    // the second has the plural VolunteerTypes for the list and the singular for the value. Alert
    // keeps RecordID as text although its own AlertID is a number.
    return basSchemora::RunStep("basUpdates1_5.PerformUpdates1_5", {"1.0", "1.1", "1.2", "1.3"}, [] {
        return basADOX::CreateTable("Alert", {{"AlertID", "Number"},
                                              {"TableName", "Text"},
                                              {"RecordID", "Text"},
                                              {"Subject", "Text"},
                                              {"Description", "Memo"},
                                              {"CreatedOn", "Date/Time"},
                                              {"ExpiresOn", "Date/Time"}})
               && basSchemora::CreateLookupList("ReasonForNeed", "ReasonForNeed",
                                                {"Low Income", "Unemployed", "Disabled", "Single Parent",
                                                 "Illness/Accident", "Retired/Fixed Income", "Other"})
               && basSchemora::CreateLookupList("VolunteerTypes", "VolunteerType",
                                                {"Office Worker", "Thrift Store Worker", "Food Pantry Worker",
                                                 "Special Event", "Christmas Volunteer"})
               && basADOX::UpdateTable("Client", {{"ReasonForNeedID", "Number"}})
               && basADOX::UpdateTable("Volunteer", {{"Active", "Yes/No"},
                                                     {"VolunteerTypeID", "Number"},
                                                     {"Employer", "Text"},
                                                     {"BirthDate", "Date/Time"}});
    });
}

} // namespace basUpdates1_5
