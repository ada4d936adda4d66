#pragma once

#include <QWidget>

// The window's control of that name; the test ends when there is none.
template <typename T = QWidget>
T* child(const QWidget* window, const char* name)
{
    T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("no control %s", name);
    return found;
}
