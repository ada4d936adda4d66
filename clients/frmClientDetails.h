#pragma once

#include "ui/DetailsEditor.h"

#include <memory>

namespace Ui {
class frmClientDetails;
}

// The client details editor: one client household at a time, its identity and address in the
// upper pane and eleven tabs below, which the database's options show or hide and whose
// captions are marked when they hold data. A known zip code fills the city and state. The
// duplicate check runs first in every save. The mechanism is DetailsEditor's.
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
    bool StopSave() override;
    void AfterSaveCommand() override;
    DeleteTexts DeleteMessages() const override;

private:
    void ShowTabs();
    void FlagTabs();
    void SSTab_Click();
    bool CheckForDuplicates();

    std::unique_ptr<Ui::frmClientDetails> ui;
};
