#pragma once

#include <QString>

class QTabWidget;
class QWidget;

// The marks of a details editor's tabs: a tab whose page holds data shows the mark icon and a
// blank before its caption (" Notes"), any other its caption alone.
namespace TabMarks {

// Whether a bound control holds data: a ticked check box, a chosen or typed list entry, a box
// with text (a masked box only with something typed into its mask).
bool HoldsData(const QWidget* control);

// Shows tab `index` with its designed caption, marked or plain; marking again keeps one blank.
void Flag(QTabWidget* tabs, int index, const QString& caption, bool marked);

} // namespace TabMarks
