#pragma once

#include "ui/records/RowEditor.h"

#include <memory>

namespace Ui {
class frmVolunteerService;
}

// The volunteer service editor: the periods of service of one volunteer, one at a time, in the
// order of their start dates, below the volunteer's name. A new period starts today with no end
// date; a save refuses a start later than today and an end before the start. The hours take
// only digits and points. The main window's Create Alert puts its alert on the volunteer. The
// mechanism is RowEditor's.
class frmVolunteerService final : public RowEditor, public DataWindow::HasVolunteerID {
    Q_OBJECT

public:
    explicit frmVolunteerService(QWidget* parent = nullptr);
    ~frmVolunteerService() override;

    QString VolunteerID() const override { return OwnerKey(); }
    // The key of the period shown; empty on a new one.
    QString VolunteerServiceID() const { return RowKey(); }

protected:
    void ShowOwner() override;
    void PrepareControls() override;
    void InitNewRecord(Recordset& record) override;
    bool StopSave() override;
    DeleteTexts DeleteMessages() const override;

private:
    std::unique_ptr<Ui::frmVolunteerService> ui;
};
