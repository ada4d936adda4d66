#pragma once

#include "ui/records/DetailsEditor.h"

#include <memory>

class ChildGridPage;

namespace Ui {
class frmVolunteerDetails;
}

// The volunteer details editor: one volunteer at a time, the identity, address, telephone
// numbers and the rest in the upper pane, and two tabs below, which the database's options show
// or hide and whose captions are marked when they hold data: the notes, and the volunteer's
// service dates in a grid, newest first, whose Add and Edit open the volunteer service editor
// (the grid is read again when the window is next activated) and whose Delete deletes a row. A
// known zip code fills the city and state. The mechanism is DetailsEditor's.
class frmVolunteerDetails final : public DetailsEditor, public DataWindow::HasVolunteerID {
    Q_OBJECT

public:
    explicit frmVolunteerDetails(QWidget* parent = nullptr);
    ~frmVolunteerDetails() override;

    // The shown volunteer's key; empty while a new volunteer is not saved yet.
    QString VolunteerID() const override { return RecordKey(); }

protected:
    void PrepareControls() override;
    void ShowRecordExtras() override;
    void RecordChanged() override;
    void AfterSaveCommand() override;
    DeleteTexts DeleteMessages() const override;
    void Activated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTabs();
    void FlagTabs();
    void SSTab_Click();

    // ---- The service grid ----
    void PopulateGrid();
    void DisableGridButtons();
    void EnableEditDelete(bool enabled);
    void OpenServiceEditor(const QString& serviceKey);
    void grdData_SelChange();
    void grdData_DblClick();
    void cmdGridDataAdd_Click();
    void cmdGridDataEdit_Click();
    void cmdGridDataDelete_Click();

    std::unique_ptr<Ui::frmVolunteerDetails> ui;
    ChildGridPage* m_servicePage;
    int m_currentRow = -1;
    bool m_refreshGrid = false;
};
