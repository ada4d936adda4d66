/*
 * Sorts Qt's focus reasons into two nested sets: moves by the user, and those plus focus set by
 * the program.
 */
#include "ui/controls/FocusReasons.h"

namespace FocusReasons {

bool movedByUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

bool leavesForAnotherControl(Qt::FocusReason reason)
{
    return movedByUser(reason) || reason == Qt::OtherFocusReason;
}

} // namespace FocusReasons
