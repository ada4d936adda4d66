#pragma once

#include "basADOX.h"

// The six version steps, called in this order by basSchemora::PerformUpdates. Each applies
// only to the versions it names, runs in a transaction of its own inside the update's, and
// returns false when it failed (nothing of it kept).
namespace basUpdates1_1 {
bool PerformUpdates1_1();
}
namespace basUpdates1_2 {
bool PerformUpdates1_2();
}
namespace basUpdates1_3 {
bool PerformUpdates1_3();
// The Options columns that step 1.1 adds and this step renames: (name before, name after).
const basADOX::ColumnList& OptionsRenames();
}
namespace basUpdates1_5 {
bool PerformUpdates1_5();
}
namespace basUpdates1_5_2 {
bool PerformUpdates1_5_2();
}
namespace basUpdates1_6 {
bool PerformUpdates1_6();
}
