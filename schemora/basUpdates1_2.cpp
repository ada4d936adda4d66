// Step 1.2: the client's FEMA eligibility.
#include "basADOX.h"
#include "basSchemora.h"
#include "basUpdates.h"

namespace basUpdates1_2 {

bool PerformUpdates1_2()
{
    return basSchemora::RunStep("basUpdates1_2.PerformUpdates1_2", {"1.0", "1.1"},
                                [] { return basADOX::UpdateTable("Client", {{"FEMAEligible", "Yes/No"}}); });
}

} // namespace basUpdates1_2
