#pragma once

#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

// Lists sorted by a click on a column's header, a second click reversing the order: by the rows'
// values in that column, numbers (also those stored as text) as numbers, dates as dates, other
// text without regard to case, a check box by its state. Until the first click the rows keep
// the order they were added in.
namespace ListSorting {

// Makes the list's header clickable.
void sortByHeader(QTreeWidget* list);
// A new row at the end of the list that sorts as above.
QTreeWidgetItem* addRow(QTreeWidget* list);
// The value the row sorts by in the column (its text is shown, this is compared).
void setValue(QTreeWidgetItem* row, int column, const QVariant& value);
// Sorts the rows again as the user last chose, after they were read again.
void resort(QTreeWidget* list);

} // namespace ListSorting
