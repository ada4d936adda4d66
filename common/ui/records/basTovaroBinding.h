#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

class Field;
class QComboBox;
class QWidget;
class Recordset;

// The routines that move a record between a recordset and a window's bound controls. A
// bound control names its field in the dynamic property "dataField". A lookup combo box holds
// a list's descriptions as items, each with the list's key as its item data. A date picker
// (DateBox) shows an empty date as an empty box. Errors are reported under "basTovaro.<routine>".
namespace basTovaro {

// Shows the recordset's current row in the controls, in their order: an editable combo box
// takes the text, a pick list selects the item GetComboItemIndex finds (none for an empty
// value), a check box is ticked for "True", a date picker takes the date, a text box the text.
// A value that a pick list does not hold (a key or text its table no longer lists) is shown as
// an entry of its own at the end of the list, chosen, until the next row is shown, so that the
// list shows it and a save keeps it as stored unless another entry is chosen. Dates read
// "mm/dd/yyyy"; Null is empty. Stops at the first error.
void PopulateDataControls(const QList<QWidget*>& Controls, Recordset& rs);

// Fills the combo box with every row of the table, in the table's own order: TextField as
// the item, KeyField (a whole number) as its item data.
void PopulateDataCombo(QComboBox* Combo, const QString& TableName, const QString& KeyField,
                       const QString& TextField);

// A combo box and the lookup list it shows.
struct DataComboList {
    QComboBox* combo;
    const char* table;
    const char* keyField;
    const char* textField;
};
// Fills each combo box with its list, as PopulateDataCombo does.
void PopulateDataCombos(std::initializer_list<DataComboList> lists);

// The first item that shows Value: by item data when the field is a 32-bit integer, by its
// exact text otherwise. -1 for an empty Value, when none matches (a Value that is no whole
// number in a field of whole numbers matches none) and after an error.
int GetComboItemIndex(const QComboBox* Combo, const Field& field, const QString& Value);

// The field's value as text: empty for Null, "mm/dd/yyyy" for a date, money as it shows
// everywhere ("$1,234.50", Money::shown). Empty after an error.
QString GetFieldValue(const Field& field);
// The same for a value of a field of ADO type `adoType`, as Field::value() gives it.
QString ShownText(const QVariant& value, int adoType);

// True for the kinds of control that show data: combo box, check box, date picker, line edit
// (text and masked boxes), plain-text edit (multi-line text box) and FlexGrid. The line edit
// inside a combo box or date picker is part of that control, not one of its own.
bool IsDataControl(const QWidget* Control);

} // namespace basTovaro
