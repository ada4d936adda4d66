#include "ui/windows/FirstUse.h"

#include "core/WaitCursor.h"
#include "ui/windows/Forms.h"

#include <QCoreApplication>
#include <QTimer>

namespace FirstUse {

void loadWhenIdle()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        Forms::captionWidth(QCoreApplication::applicationName());
        // Shown and taken back before anything paints, the pointer does not change on the screen.
        const WaitCursor busy;
    });
}

} // namespace FirstUse
