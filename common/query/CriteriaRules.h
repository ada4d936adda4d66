#pragma once

#include "CriteriaRow.h"

#include <QString>
#include <QStringList>

#include <functional>

class clsTableMaster;

// How the cells of a criteria row are offered and kept consistent while the user edits them,
// without the grid: the lists a cell offers when it is entered, what a value cell turns into,
// and what a change of one cell does to the others. Names come from the data dictionary;
// display names it does not know resolve to empty names and give empty lists.
namespace CriteriaRules {

// The condition phrases offered for a field of the type code, in order; none for a code
// that has no list.
QStringList conditions(const QString& typeCode);
// "is between" or "is not between": the conditions that take a second value.
bool isBetween(const QString& condition);

// The names behind a row's display names.
struct RowNames {
    QString table;
    QString parent; // empty for a table without a parent
    QString field;
    QString type;   // the field's type code
};
RowNames resolve(const clsTableMaster& dictionary, const CriteriaRow& row);

// The Table cell's list: the display names of every user table when parentTable is empty,
// else that table's and its child tables', in the dictionary's order.
QStringList tableList(const clsTableMaster& dictionary, const QString& parentTable);
// The Field cell's list: the display names of the row's table, in slot order.
QStringList fieldList(const clsTableMaster& dictionary, const CriteriaRow& row);
// The Condition cell's list: the conditions of the row's field.
QStringList conditionList(const clsTableMaster& dictionary, const CriteriaRow& row);

// What a value cell (Value1 or Value2) becomes when the user enters it.
struct ValueCell {
    enum class Style { Unchanged, FreeText, DropDown };
    // False when the row has no field: the cell is left as it is.
    bool prepared = false;
    Style style = Style::Unchanged;
    // The lookup list that fills the drop-down; empty for no list.
    QString listTable;
    // A date goes in through the date picker.
    bool datePicker = false;
};
ValueCell valueCell(const clsTableMaster& dictionary, const CriteriaRow& row);

// What a cell change does to the value columns of the whole grid.
enum class ValueColumns {
    Unchanged,
    Between, // captions "Value 1" and "Value 2", both shown and open for typing
    Single,  // Value1 shown and open for typing; Value2 keeps its visibility
};

// Applies the change of cell `col` to the row. chosenKey is the item data, as text, of the
// entry chosen in a drop-down value cell; empty when the value was typed. value2Shown tells
// whether the Value2 column is shown.
ValueColumns afterChange(CriteriaRow& row, int col, bool value2Shown, const QString& chosenKey);

// Gives the description of a list entry by table, field and key text.
using ListDescription =
    std::function<QString(const QString& table, const QString& field, const QString& key)>;

// A grid row from a stored row (Operator, TableName, FieldName, Condition, Value1, Value2):
// table and field shown by their display names, and for a "List" field each non-empty value
// taken as a key, shown as its description and kept as the value's key.
CriteriaRow fromStored(const clsTableMaster& dictionary, const QStringList& stored,
                       const ListDescription& describe);

// The stored row of a grid row, fromStored's inverse: Operator, TableName, FieldName,
// Condition, Value1, Value2, each trimmed; table and field by their names, and for a field with
// a lookup list the keys of the chosen entries in place of the descriptions.
QStringList toStored(const clsTableMaster& dictionary, const CriteriaRow& row);

} // namespace CriteriaRules
