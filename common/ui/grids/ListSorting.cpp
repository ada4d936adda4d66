/*
 * Sorts a tree list when its header is clicked. setValue keeps the value to compare in a role of
 * its own beside the shown text, rows made by addRow compare those values, and the header's sort
 * indicator remembers the column and order that resort applies again. Rows must come from addRow,
 * since a plain QTreeWidgetItem compares its shown text.
 */
#include "ui/grids/ListSorting.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace ListSorting {

namespace {

constexpr int SortRole = Qt::UserRole;

bool lessThan(const QVariant& a, const QVariant& b)
{
    // A missing value sorts before a present one; two missing ones count as equal, as neither is
    // less.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toString().toDouble(&aNumber);
    const double y = b.toString().toDouble(&bNumber);
    // Compared as text, "10" would come before "9".
    if (aNumber && bNumber)
        return x < y;
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

class SortedRow final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (data(column, Qt::CheckStateRole).isValid())
            return checkState(column) < other.checkState(column);
        return lessThan(data(column, SortRole), other.data(column, SortRole));
    }
};

} // namespace

void sortByHeader(QTreeWidget* list)
{
    QHeaderView* header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 means no sorted column, so resort leaves the rows alone until a click.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    QObject::connect(header, &QHeaderView::sortIndicatorChanged, list,
                     [list](int column, Qt::SortOrder order) { list->sortItems(column, order); });
}

QTreeWidgetItem* addRow(QTreeWidget* list)
{
    return new SortedRow(list);
}

void setValue(QTreeWidgetItem* row, int column, const QVariant& value)
{
    row->setData(column, SortRole, value);
}

void resort(QTreeWidget* list)
{
    const QHeaderView* header = list->header();
    if (header->sortIndicatorSection() >= 0)
        list->sortItems(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

} // namespace ListSorting
