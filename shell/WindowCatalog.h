#pragma once

#include <QString>

class QWidget;

// The window types the main window opens by name: the one instance of each, created when
// it is not loaded. Types that later subsystems build are stood in for by placeholders.
namespace WindowCatalog {

// Null for a name that is no window type of the program.
QWidget* Get(const QString& name);

// Makes, once the program is idle, a spare client details editor that the next open of the
// window takes, by whatever path (Forms::makeSpareWhenIdle); it goes with the main window's area.
void MakeSpareWhenIdle();

} // namespace WindowCatalog
