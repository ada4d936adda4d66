#pragma once

#include "ui/records/DetailsEditor.h"

#include <array>
#include <memory>

class FlexGrid;
class QPushButton;

namespace Ui {
class frmClientSummary;
}

// The client summary: a read-only walk through the clients of the client query, one at a time.
// A card shows the client's name, Social Security number, address and home telephone; three
// grids list the family members, food service and payments. The client buttons hand over to the
// client details editor; a grid's Add and Edit open the row editor of its kind for the client
// shown, and its Delete deletes the row; a grid whose editor was opened is read again when the
// window is next activated. Home and End go to the first and last client. The window reopens on
// the client it showed last (RememberedKeys). The mechanism is DetailsEditor's, without bound
// controls: the window holds no edits.
class frmClientSummary final : public DetailsEditor, public DataWindow::HasClientID {
    Q_OBJECT

public:
    explicit frmClientSummary(QWidget* parent = nullptr);
    ~frmClientSummary() override;

    // The shown client's key; empty when no client is shown.
    QString ClientID() const override { return RecordKey(); }

protected:
    void PrepareControls() override;
    // "Record: 0 of 0" while no client is shown.
    QString StatusLine(int position, int count) const override;
    void ShowRecordExtras() override;
    void RecordChanged() override;
    DeleteTexts DeleteMessages() const override;
    void Activated() override;
    void AddClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- The card ----
    void PopulateClient();
    void cmdClientAdd_Click();
    void cmdClientEdit_Click();

    // ---- The grids: 0 family, 1 food service, 2 payments ----
    enum GridButtonKind { AddButton, EditButton, DeleteButton };
    // Reads the grid for the client shown (blank without one); the row remembered in it goes.
    void PopulateGrid(int i);
    // Column 2 takes the width the other columns leave.
    void ResizeGridColumns(int i);
    // Add on exactly when a client is shown, Edit and Delete off, in every grid.
    void DisableButtons();
    void EnableEditDelete(int i, bool enabled);
    void OpenRowEditor(int i, const QString& rowKey);
    void grdData_SelChange(int i);
    void grdData_DblClick(int i);
    void cmdGridDataAdd_Click(int i);
    void cmdGridDataEdit_Click(int i);
    void cmdGridDataDelete_Click(int i);

    std::unique_ptr<Ui::frmClientSummary> ui;
    std::array<FlexGrid*, 3> m_grids{};
    std::array<std::array<QPushButton*, 3>, 3> m_gridButtons{};
    int m_currentGrid = -1;
    int m_currentRow = -1;
    bool m_refreshGrid = false;
};
