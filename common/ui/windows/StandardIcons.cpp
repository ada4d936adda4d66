/*
 * Looks each picture up in a hash that lasts as long as the program, asking the application's
 * style only on a miss.
 */
#include "ui/windows/StandardIcons.h"

#include <QApplication>
#include <QHash>

namespace StandardIcons {

QIcon get(QStyle::StandardPixmap picture)
{
    static QHash<QStyle::StandardPixmap, QIcon> made;
    const auto found = made.constFind(picture);
    if (found != made.cend())
        return *found;
    return made.insert(picture, QApplication::style()->standardIcon(picture)).value();
}

} // namespace StandardIcons
