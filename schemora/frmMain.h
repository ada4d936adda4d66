#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmMain;
}

// The update program's dialog: the user names a database file (the default "tovaro.mdb"
// beside the program, typed, or found with Browse) and OK updates it. The box shows the
// path shortened to fit; its tag holds the full name that the update uses.
class frmMain : public QDialog {
    Q_OBJECT
public:
    // `programFolder` holds the default file and is where Browse starts.
    explicit frmMain(const QString& programFolder, QWidget* parent = nullptr);
    ~frmMain() override;

    // The full name of the file that OK updates; empty when none.
    QString DatabaseFile() const;

private:
    void Form_Load();
    void cmdBrowse_Click();
    void cmdOk_Click();
    void txtDatabaseFile_Change();
    void txtDatabaseFile_Validate(bool& Cancel);
    // The box shows `path` shortened to fit, the tag holds it whole.
    void showFile(const QString& path);

    std::unique_ptr<Ui::frmMain> ui;
    QString m_programFolder;
    bool mblnLoading = false;
};
