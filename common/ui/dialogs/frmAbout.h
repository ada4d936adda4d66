#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmAbout;
}

// The About box: the program's title, its version and that of the open database's schema.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

private:
    void Form_Load();
    void cmdSysInfo_Click();

    std::unique_ptr<Ui::frmAbout> ui;
};
