#pragma once

#include <QtCore/qnamespace.h>

// Why a control of a window gets or loses the keyboard focus, as the boxes and the record
// windows tell the moves that check an entry from those that leave it for later.
namespace FocusReasons {

// Whether the user moved the keyboard to the control that gets it for this reason: a click, Tab
// or a shortcut.
bool movedByUser(Qt::FocusReason reason);

// Whether a control that loses the focus for this reason is left for another control of the
// window (a click, Tab, a shortcut, or the program moving the focus), where its entry is
// checked; not when the window loses the activation or a menu opens.
bool leavesForAnotherControl(Qt::FocusReason reason);

} // namespace FocusReasons
