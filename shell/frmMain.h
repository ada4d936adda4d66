#pragma once

#include "ui/windows/MainWindowServices.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class SearchBar;
class WindowsRoom;
namespace Ui {
class frmMain;
}

// The program's multiple-document main window: the menus, the record toolbar, the search
// bar, the view bar and the status bar; opening and closing the database; routing the
// record commands to the active data window.
class frmMain final : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Shows the window, restores the settings and reopens the database opened last.
    void MDIForm_Load();

    // The services of the data windows.
    void DisplayStatusBarMessage(const QString& vstrMessage) override;
    void EnableToolbarButton(const QString& vstrButtonKey, bool vblnEnable) override;
    void EnableSearchBar(bool vblnEnable) override;
    void SetFocus_SearchFor() override;
    QRect MakeRoomBesideWindows(int wanted, int least) override;
    void GiveRoomBack() override;

    void DisplayOrganizationName();
    void GetSettings();
    void SaveSettings();
    // The client (or volunteer) window loaded last, or null.
    QWidget* GetClientFormOpen();
    QWidget* GetVolunteerFormOpen();

    // Enabling when a menu opens.
    void mnuFile_Click();
    // Shortcuts fire only on enabled items, so the items follow the state, not just the menus' opening.
    void refreshMenuItems();
    void mnuData_Click();
    void mnuDataSort_Click();
    void mnuReports_Click();
    void mnuTools_Click();
    void mnuWindow_Click();

    // Commands.
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileAddRecord_Click();
    void mnuFileSaveRecord_Click();
    void mnuFileDeleteRecord_Click();
    void mnuFileCreateAlert_Click();
    void mnuFilePrintLabels_Click();
    void mnuDataExportClients_Click();
    void mnuDataExportVolunteers_Click();
    void mnuDataFilter_Click();
    void mnuDataSort(int vintSortValue);
    // The Reports menu, also run by the view bar: the criteria dialog, then the report.
    void mnuReportsClientList_Click();
    void mnuReportsClientDetail_Click();
    void mnuReportsClientActivity_Click();
    void mnuReportsFoodServiceByClient_Click();
    void mnuReportsPaymentHistoryByClient_Click();
    void mnuReportsGroceryLog_Click();
    void mnuReportsGroceryLog2_Click();
    void mnuReportsDailyActivity_Click();
    void mnuReportsMonthlyActivity_Click();
    void mnuReportsDemographics_Click();
    void mnuReportsGeographicSummary_Click();
    void mnuReportsVolunteerList_Click();
    void mnuReportsVolunteerDetail_Click();
    void mnuReportsVolunteerService_Click();
    // Data > Client Summary View and the other data windows, by window type.
    void ShowDataWindow(const QString& windowName);
    void mnuToolsTables_Click(const QString& itemName);
    void mnuToolsAlertManager_Click();
    void mnuToolsOptions_Click();
    void mnuHelpContents_Click();
    void mnuHelpIndex_Click();
    void mnuHelpAbout_Click();
    void tbrToolBar1_ButtonClick(const QString& key);
    void SSListBar_ListItemClick(const QString& key);

    // None: the toolbar area's own menu would hide the bars behind the View menu's back.
    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCommands();
    void setUpStatusBar();
    void showClock();
    bool closeDatabase();
    void openDatabaseFile();
    // Closes the database and opens the file at `path` (a copy: closing empties the open path);
    // nothing when a window keeps its changes.
    void openInstead(QString path);
    void MDIForm_Unload();
    void exportData(const QString& tableName, QWidget* parentForm);
    void listChildWindows();
    // The search bar's request, run against the active window's table.
    void StartSearch();
    void SearchForClient();
    void SearchForVolunteer();

    std::unique_ptr<Ui::frmMain> ui;
    SearchBar* m_searchBar;
    std::unique_ptr<WindowsRoom> m_windowsRoom;
    QLabel* m_status;
    QLabel* m_date;
    QLabel* m_time;
    QHash<QString, QAction*> m_buttons;
    QList<QAction*> m_windowList;
};
