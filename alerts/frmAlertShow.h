#pragma once

#include "AlertPopup.h"

#include <memory>

namespace Ui {
class frmAlertShow;
}

// "Alert!": the manual alert of a record. Its width is fixed; a long description makes it taller.
class frmAlertShow : public AlertPopup {
    Q_OBJECT
public:
    frmAlertShow();
    ~frmAlertShow() override;

private:
    void PopulateControls() override;
    void Form_Resize();

    std::unique_ptr<Ui::frmAlertShow> ui;
};
