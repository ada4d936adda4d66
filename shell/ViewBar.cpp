/*
 * Builds a tool box with two pages of large icons from constant tables and reports clicks by key.
 * The constructor turns each table row into a list entry that carries its key as hidden data; a
 * click reads that key back and emits it, so the receiver does not depend on captions. A page's
 * list is found again later by its caption, which doubles as its object name.
 */
#include "ViewBar.h"

#include "ShellIcons.h"

#include <QAbstractScrollArea>
#include <QListWidget>

namespace {

struct Item {
    const char* caption;
    const char* key;
    // A key for ShellIcons::viewBarIcon, not a file name; several rows may share one.
    const char* icon;
};

const Item views[] = {
    {"Client Summary", "Client Summary View", "Woman"},
    {"Client Detail", "Client Detail View", "Card"},
    {"Client Table", "Client Table View", "Table"},
    {"Volunteer Detail", "Volunteer Detail View", "Worker"},
    {"Volunteer Table", "Volunteer Table View", "Table"},
    {"Quick Entry - Food Service", "Quick Entry View Food Service", "Table"},
    {"Quick Entry - Payments", "Quick Entry View Payments", "Table"},
};

const Item reports[] = {
    {"Client List", "Client List Report", "Report"},
    {"Client Detail", "Client Detail Report", "Report"},
    {"Client Activity", "Client Activity Report", "Report"},
    {"Food Service", "Food Service Report", "Bag"},
    {"Payment History", "Payment History Report", "Checkbook"},
    {"Grocery Log", "Grocery Log Report", "Log"},
    {"Grocery Log (with Family Breakdown)", "Grocery Log Report 2", "Log"},
    {"Daily Activity", "Daily Activity Report", "Report"},
    {"Monthly Activity", "Monthly Activity Report", "Report"},
    {"Demographics Report", "Demographics Report", "Report"},
    {"Geographics Report", "Geographics Report", "Globe"},
    {"Volunteer List", "Volunteer List Report", "Report"},
    {"Volunteer Detail", "Volunteer Detail Report", "Report"},
    {"Volunteer Service", "Volunteer Service Report", "Report"},
};

// Captions cannot identify an entry, since "Client Detail" stands in both groups; the key stored
// under this role can.
constexpr int KeyRole = Qt::UserRole;

} // namespace

ViewBar::ViewBar(QWidget* parent)
    : QToolBox(parent)
{
    // Generic, so that each array arrives with its length and the range loop can walk it.
    const auto addGroup = [this](const QString& caption, const auto& items) {
        auto* list = new QListWidget(this);
        // group() searches by this name, so it has to stay equal to the caption.
        list->setObjectName(caption);
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setMovement(QListView::Static);
        list->setWrapping(false);
        list->setWordWrap(true);
        list->setIconSize(QSize(32, 32));
        list->setGridSize(QSize(76, 76)); // narrower than the bar with its scroll bar, so captions wrap
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (const Item& item : items) {
            auto* entry = new QListWidgetItem(ShellIcons::viewBarIcon(QLatin1String(item.icon)),
                                              QString::fromLatin1(item.caption), list);
            entry->setData(KeyRole, QString::fromLatin1(item.key));
        }
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* entry) {
            Q_EMIT itemClicked(entry->data(KeyRole).toString());
        });
        addItem(list, caption);
    };
    addGroup(QStringLiteral("Views"), views);
    addGroup(QStringLiteral("Reports"), reports);
    // An entry opens a window: the keys stay with that window, even after a double-click,
    // which neither the lists nor the pages around them may take.
    for (QAbstractScrollArea* area : findChildren<QAbstractScrollArea*>())
        area->setFocusPolicy(Qt::NoFocus);
}

// The search is recursive, so it finds the list although the tool box wraps each page in a scroll
// area. An unknown caption gives null.
QListWidget* ViewBar::group(const QString& caption) const
{
    return findChild<QListWidget*>(caption);
}
