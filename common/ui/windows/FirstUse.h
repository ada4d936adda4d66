#pragma once

// What the first window or alert display would otherwise load while the user waits for it,
// loaded instead once the program is idle after it starts: the face the window manager's
// captions are measured in (Forms::captionWidth), the faces and letters the record and alert
// windows write in, and the busy pointer, which the window system reads from its cursor theme
// the first time it is shown.
namespace FirstUse {

// Nothing in the plain form of the speed work (SpeedWork::plain).
void loadWhenIdle();

} // namespace FirstUse
