#pragma once

#include <QIcon>
#include <QStyle>

// The style's standard pictures, each made once: the style reads every size of a picture from
// its files whenever it is asked for it, and the windows ask for the same few each time one is
// made.
namespace StandardIcons {

QIcon get(QStyle::StandardPixmap picture);

} // namespace StandardIcons
