#pragma once

class QWidget;

// The routines that move a record between a recordset and a window's bound controls. A
// bound control names its field in the dynamic property "dataField".
namespace basTovaro {

// True for the kinds of control that show data: combo box, check box, date picker, line edit
// (text and masked boxes), plain-text edit (multi-line text box) and FlexGrid. The line edit
// inside a combo box or date picker is part of that control, not one of its own.
bool IsDataControl(const QWidget* Control);

// Lines up a record window's navigation bar, found by name: cmdAdd at the right edge of the
// bar, cmdLast and cmdNext edge to edge to its left, lblStatus stretched to meet cmdNext.
// cmdFirst, cmdPrevious and the label's left edge stay. A missing control skips the steps
// that need it.
void ArrangeNavigationButtons(QWidget* Form);

} // namespace basTovaro
