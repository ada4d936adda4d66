#pragma once

#include <QString>

class QDialog;
class QWidget;

// The window types the main window opens by name: the one instance of each, created when
// it is not loaded. Types that later subsystems build are stood in for by placeholders.
namespace WindowCatalog {

// Null for a name that is no window type of the program.
QWidget* Get(const QString& name);

// Shows a loaded dialog modally and returns its result. The dialog unloads once control is
// back in the event loop: read its results right after.
int ShowModal(QDialog* dialog);

} // namespace WindowCatalog
