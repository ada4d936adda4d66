#pragma once

#include "ClientRowEditor.h"

#include <memory>

namespace Ui {
class frmFamilyMember;
}

// The family member editor: the members of one client household, one at a time, in the order
// they were entered. A known employer zip code fills the employer's city and state. Before a
// save the member's Social Security number, then the driver's licence number, is looked for
// among clients and family members (the duplicate chooser); Go To there drops the edits and
// shows the chosen client in the client details editor.
class frmFamilyMember final : public ClientRowEditor {
    Q_OBJECT

public:
    explicit frmFamilyMember(QWidget* parent = nullptr);
    ~frmFamilyMember() override;

    // The key of the member shown; empty on a new member.
    QString FamilyMemberID() const { return RowKey(); }

protected:
    void PrepareControls() override;
    bool StopSave() override;
    DeleteTexts DeleteMessages() const override;

private:
    bool CheckForDuplicates();

    std::unique_ptr<Ui::frmFamilyMember> ui;
};
