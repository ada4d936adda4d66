#pragma once

class QWidget;

// How data windows keep the open-window count, the current data window and the main
// window's record toolbar and search bar, by kind of window. Every data window calls
// Loaded at the end of its load, Activated whenever it becomes the active child window and
// Unloaded when it unloads.
namespace DataWindowRules {

enum class Kind {
    DetailsEditor, // frmClientDetails, frmVolunteerDetails
    ClientSummary, // frmClientSummary
    TableView,     // frmClientGrid, frmVolunteerGrid
    QuickEntry,    // frmQuickEntryFood, frmQuickEntryPayment
    RowEditor,     // frmFamilyMember, frmFoodService, frmPaymentHistory, frmIncomeExpense,
                   // frmVolunteerService
    LookupEditor,  // frmTableGrid
};

void Loaded();
// dataChanged: the window has unsaved edits. deleteAllowed: its recordset holds a record
// and the current one is not a new record being added.
void Activated(QWidget* window, Kind kind, bool dataChanged, bool deleteAllowed);
void Unloaded(Kind kind);

// Where a details editor, client summary, table view or quick-entry window opens: its stored
// position (or its default), at the top left corner of the main window's area when no other
// data window is open.
void PlaceAtOpening(QWidget* window);

} // namespace DataWindowRules
