// Step 1.5.2: the zip code columns become text of 20 characters.
#include "basADOX.h"
#include "basSchemora.h"
#include "basUpdates.h"

namespace basUpdates1_5_2 {

// LandlordZipCode exists only from step 1.3 on, so that step must come first. As a number, a zip
// code such as 02134 would be held as 2134; text can keep the leading zero.
bool PerformUpdates1_5_2()
{
    return basSchemora::RunStep("basUpdates1_5_2.PerformUpdates1_5_2", {"1.0", "1.1", "1.2", "1.3", "1.5"}, [] {
        return basADOX::UpdateFieldTypes("Client",
                                         {{"ZipCode", "Text"}, {"EmployerZip", "Text"}, {"LandlordZipCode", "Text"}})
               && basADOX::UpdateFieldTypes("Family", {{"EmployerZip", "Text"}})
               && basADOX::UpdateFieldTypes("Volunteer", {{"ZipCode", "Text"}})
               && basADOX::UpdateFieldTypes("ZipCode", {{"ZipCode", "Text"}});
    });
}

} // namespace basUpdates1_5_2
