/*
 * Sets the main window's record buttons and search bar from a table holding one row for each kind
 * of data window. Loading, activating and unloading a window each report here, and the last two
 * look up the window's row by its kind. Loading raises a shared open-window count and unloading
 * lowers it, so the calls must pair up. That count also decides when the buttons are shut down and
 * whether a new window opens in the corner.
 */
#include "ui/windows/DataWindowRules.h"

#include "core/basRegistry.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/MainWindowServices.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QStringList>
#include <array>

namespace DataWindowRules {

namespace {

// Unchanged leaves the button as the previously active window set it; the last two values take the
// flags passed to Activated.
enum class Set { Unchanged, On, Off, ToDataChanged, ToDeleteRule };

struct Row {
    Kind kind;
    // On activation: New, Save, Delete, Filter, both sorts, Create Alert.
    Set newButton, save, deleteButton, filter, sorts, createAlert;
    bool searchBar;
    // When false, activating the window leaves the current data window as it was, and unloading it
    // does not clear it.
    bool isCurrentDataWindow;
    // On unload.
    bool sortsOff;
    // When the count has reached zero.
    QStringList offAtZero;
    bool searchBarOffAtZero;
};

const QString New = QStringLiteral("New");
const QString Save = QStringLiteral("Save");
const QString Delete = QStringLiteral("Delete");
const QString Filter = QStringLiteral("Filter");
const QString SortAscending = QStringLiteral("Sort Ascending");
const QString SortDescending = QStringLiteral("Sort Descending");
const QString CreateAlert = QStringLiteral("Create Alert");

const std::array<Row, 6>& table()
{
    using enum Set;
    // Values are positional, in the order of Row's members. The rows' own order is free, since
    // rowOf searches by kind.
    static const std::array<Row, 6> rows = {{
        {Kind::DetailsEditor, On, ToDataChanged, ToDeleteRule, On, Off, On, true, true, false,
         {New, Save, Delete, Filter, SortAscending, SortDescending, CreateAlert}, true},
        {Kind::ClientSummary, On, Off, ToDeleteRule, On, Off, On, true, true, false,
         {New, Delete, Filter, SortAscending, SortDescending, CreateAlert}, true},
        {Kind::TableView, On, Off, Off, On, Off, On, true, true, true,
         {New, Delete, Filter, CreateAlert}, true},
        {Kind::QuickEntry, On, ToDataChanged, Off, On, Off, On, true, true, true,
         {New, Delete, Filter, CreateAlert}, true},
        {Kind::RowEditor, On, Unchanged, ToDeleteRule, Off, Off, Off, false, false, false, {},
         false},
        {Kind::LookupEditor, Off, Unchanged, Off, Off, Off, Off, false, false, false,
         {New, Delete, Filter, SortAscending, SortDescending}, true},
    }};
    return rows;
}

const Row& rowOf(Kind kind)
{
    for (const Row& row : table())
        if (row.kind == kind)
            return row;
    // Reached only by a kind without a row, which then behaves as a details editor.
    return table().front();
}

void apply(const QString& key, Set set, bool dataChanged, bool deleteAllowed)
{
    switch (set) {
    case Set::Unchanged:
        return;
    case Set::On:
    case Set::Off:
        mainWindow().EnableToolbarButton(key, set == Set::On);
        return;
    case Set::ToDataChanged:
        mainWindow().EnableToolbarButton(key, dataChanged);
        return;
    case Set::ToDeleteRule:
        mainWindow().EnableToolbarButton(key, deleteAllowed);
        return;
    }
}

} // namespace

void Loaded()
{
    ++basTovaro::gintOpenFormCount;
}

void Activated(QWidget* window, Kind kind, bool dataChanged, bool deleteAllowed)
{
    // For example, a quick-entry window with both flags true gets Save on but Delete off, because
    // its row fixes Delete at Off.
    const Row& row = rowOf(kind);
    apply(Save, row.save, dataChanged, deleteAllowed);
    apply(New, row.newButton, dataChanged, deleteAllowed);
    apply(Delete, row.deleteButton, dataChanged, deleteAllowed);
    apply(Filter, row.filter, dataChanged, deleteAllowed);
    apply(SortAscending, row.sorts, dataChanged, deleteAllowed);
    apply(SortDescending, row.sorts, dataChanged, deleteAllowed);
    apply(CreateAlert, row.createAlert, dataChanged, deleteAllowed);
    mainWindow().EnableSearchBar(row.searchBar);
    if (row.isCurrentDataWindow)
        basTovaro::gfrmActiveForm = window;
}

void Unloaded(Kind kind)
{
    const Row& row = rowOf(kind);
    if (row.sortsOff) {
        mainWindow().EnableToolbarButton(SortAscending, false);
        mainWindow().EnableToolbarButton(SortDescending, false);
    }
    // Lowered before the test below: going from 2 to 1 returns early and leaves the buttons to the
    // remaining window, while 1 to 0 goes on to the shutdown.
    --basTovaro::gintOpenFormCount;
    // Cleared even when another window had become current since.
    if (row.isCurrentDataWindow)
        basTovaro::gfrmActiveForm = nullptr;
    if (basTovaro::gintOpenFormCount != 0)
        return;
    // The list belongs to the window that closed last; a row editor's is empty, so it switches
    // nothing off here.
    for (const QString& key : row.offAtZero)
        mainWindow().EnableToolbarButton(key, false);
    if (row.searchBarOffAtZero)
        mainWindow().EnableSearchBar(false);
}

void PlaceAtOpening(QWidget* window)
{
    // Must run before Loaded counts this window, or the zero test below fails even for the first
    // one. The move follows the restore so that the corner wins.
    basFormControl::RestoreFormPosition(window, basRegistry::SettingsKey(),
                                        basFormControl::DefaultFormPosition(window->objectName()));
    // A stored left and top only count beside other data windows.
    if (basTovaro::gintOpenFormCount == 0)
        ChildWindows::Frame(window)->move(0, 0);
}

} // namespace DataWindowRules
