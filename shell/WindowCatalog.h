#pragma once

#include <QString>

class QWidget;

// The window types the main window opens by name: the one instance of each, created when
// it is not loaded. Types that later subsystems build are stood in for by placeholders.
namespace WindowCatalog {

// Null for a name that is no window type of the program.
QWidget* Get(const QString& name);

// Makes, once the program is idle, a spare client details editor that the next open of the
// window takes, so that the user does not wait for its widgets to be made; a spare is made again
// once the window that took it has closed. A spare is no loaded window until it is taken.
void MakeSpareWhenIdle();

} // namespace WindowCatalog
