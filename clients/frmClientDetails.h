#pragma once

#include "ui/records/DetailsEditor.h"

#include <array>
#include <memory>

class FlexGrid;
class QPushButton;

namespace Ui {
class frmClientDetails;
}

// The client details editor: one client household at a time, its identity and address in the
// upper pane and eleven tabs below, which the database's options show or hide and whose
// captions are marked when they hold data. A known zip code fills the city and state. The
// duplicate check runs first in every save. Four tabs list the client's family members, food
// service, payments, income and expenses in grids whose Add and Edit buttons open the row
// editors; a grid whose editor was opened is read again when the window is next activated. The
// mechanism is DetailsEditor's.
class frmClientDetails final : public DetailsEditor, public DataWindow::HasClientID {
    Q_OBJECT

public:
    explicit frmClientDetails(QWidget* parent = nullptr);
    ~frmClientDetails() override;

    // The shown client's key; empty while a new client is not saved yet.
    QString ClientID() const override { return RecordKey(); }

protected:
    void PrepareControls() override;
    void ShowRecordExtras() override;
    void RecordChanged() override;
    bool StopSave() override;
    void AfterSaveCommand() override;
    DeleteTexts DeleteMessages() const override;
    void Activated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTabs();
    void FlagTabs();
    void SSTab_Click();
    bool CheckForDuplicates();

    // ---- The child grids: 0 family, 1 food service, 2 payments, 3 income, 4 expenses ----
    enum GridButtonKind { AddButton, EditButton, DeleteButton };
    // Grid n, its tab's page built first when it is not yet; null for no grid.
    FlexGrid* Grid(int n);
    // The button set of grid n: n, but 3 for the expenses, which share the income's buttons.
    static int GetButtonIndex(int n);
    // Null while the set's page is not built.
    QPushButton* GridButton(GridButtonKind kind, int set) const;
    // A grid tab's page is built when it is first shown: the window opens quicker without them.
    void BuildGridPage(int set);
    void PopulateGrid(int n);
    // Reads the grids of the shown tab that do not show the client yet; `clientShown`: a client
    // has just been shown, so that every grid is behind. Hidden grids wait for their tab, which
    // keeps the display of a client quick.
    void PopulateShownGrids(bool clientShown);
    // The child tables in which the client shown has rows, by name.
    QStringList ChildTablesWithRows() const;
    void DisableGridButtons();
    void EnableEditDelete(int set, bool enabled);
    void OpenRowEditor(int n, const QString& rowKey);
    void grdData_SelChange(int k);
    void grdData_DblClick(int k);
    void cmdGridDataAdd_Click();
    void cmdGridDataEdit_Click();
    void cmdGridDataDelete_Click(int b);

    std::unique_ptr<Ui::frmClientDetails> ui;
    int m_currentGrid = -1;
    int m_currentRow = -1;
    bool m_refreshGrid = false;
    unsigned m_gridsBehind = 0; // bit n: grid n does not show the client yet
    std::array<FlexGrid*, 5> m_grids{};
    std::array<std::array<QPushButton*, 3>, 4> m_gridButtons{};
};
