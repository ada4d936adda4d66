#pragma once

#include <QList>
#include <QString>

class Field;
class QLabel;
class QWidget;

// The bound controls of a record window. A bound control names its column in the dynamic
// property "dataField" and carries its index after the last "_" of its name, one index space
// for the text boxes (txtData_1), masked boxes (mskData_12: a QLineEdit with an input mask),
// lists (cboData_6), check boxes (chkData_33) and date pickers; its label is lblLabels_<index>.
// A control whose "tag" begins with "R" is required.
namespace BoundControls {

// The window's bound controls in ascending index: the order of display, checks and writing.
QList<QWidget*> collect(const QWidget* window);
int indexOf(const QWidget* control);
QString dataField(const QWidget* control);
bool isRequired(const QWidget* control);
// lblLabels_<index> of the control; null when it has none.
QLabel* labelOf(const QWidget* window, const QWidget* control);
// The label's caption, without the "&" of a mnemonic; empty without a label.
QString caption(const QWidget* window, const QWidget* control);

// What the control holds, as text in the form its column stores: a list without typing bound to
// a whole-number column gives the key of the chosen entry (empty when none; the text of an entry
// without a key, shown for a stored text that is no key), any other list its
// text (a list that takes typing the text typed or chosen); a check
// box "1" or "0"; a masked box bound to a date its text with the separators (empty when nothing
// was typed), any other masked box the characters typed, without the mask's literals (a
// telephone box its digits); a date box the date it shows as "mm/dd/yyyy" (empty when it shows
// none, and its text as typed when that is no date); a text box its text.
QString value(const QWidget* control, const Field& field);
// Commits what is typed into the date boxes among the controls (DateBox::commit); false at the
// first one that refuses its text, which has said so.
bool commitDates(const QList<QWidget*>& controls);
// Whether `value`, as value() gives it, is the column's stored value: its text as shown
// (GetFieldValue's, Yes/No as "1" or "0"), or for money the same amount in another form
// ("12.5" for a stored "$12.50", "12.345" for "$12.345"). Such a value is neither checked nor
// written again.
bool isStoredValue(const Field& field, const QString& value);
// Text boxes, masked boxes and lists that take typing: the controls whose entries are checked
// against their column.
bool takesTyping(const QWidget* control);

// How many characters of a text the control holds: a text box its maximum length, a box of
// several lines ShownText::MaxEditableLength; 0 for the controls that hold no free text (lists,
// masked boxes, date boxes, check boxes).
qsizetype textRoom(const QWidget* control);
// Shows a text longer than textRoom: its start with a note (ShownText::cutWithNote), the box
// read-only for it. The box then stands for the value as stored: value() is not read from it
// and a save leaves the column alone.
void showCut(QWidget* control, const QString& text);
// Ends showCut: the box takes its text (setText, setPlainText) and typing again, as designed.
void showWhole(QWidget* control);
bool isCut(const QWidget* control);
// Marks a masked box just filled from its column: when its mask cannot show the stored value as
// it is (2.5 years shows "25", "n/a" nothing, a telephone's extension is cut), the box stands for
// the value as stored until the user types into it (takeTyping).
void markMaskedValue(QWidget* control, const Field& field);
void takeTyping(QWidget* control);
// A box cut by showCut or marked by markMaskedValue: its value is not read from it, not checked
// and a save leaves its column alone.
bool standsForStoredValue(const QWidget* control);

} // namespace BoundControls
