#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class Recordset;
namespace Ui {
class frmOptions;
}

// The per-database settings: which tabs the client and volunteer details windows show
// (table Options) and the organisation's name, address, phone and logo (table
// Organization). Only what changed is written; a missing row is added, and the organisation
// row goes when every one of its values is emptied.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // True only when OK closed the dialog after its changes were saved.
    bool OKClicked() const { return mblnOKClicked; }
    // True once OK or Apply saved changes: the caller's caption and tab flags are then stale,
    // also when the dialog was left with Cancel.
    bool Saved() const { return m_saved; }

    // Cancel, Esc and the close box.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void OpenOptionsTable();
    void OpenOrganizationTable();
    void PopulateOptionsControls();
    void PopulateOrganizationControls();
    void connectChanges();

    void chkTabs_Click();
    void organizationChanged();
    void txtLogo_Change();
    bool txtData_Validate(QWidget* box);
    void cmdBrowse_Click();
    void cmdApply_Click();
    void cmdOk_Click();

    bool ValidateData();
    bool Update();
    bool UpdateOrganizationFields();
    bool UpdateClientDetailsTabFields();
    bool UpdateVolunteerDetailsTabFields();
    bool OrganizationDataPresent();

    bool updateTabFields(const QString& procName, const QList<QCheckBox*>& boxes);
    QString valueOf(const QWidget* control) const;
    QString caption(const QWidget* control) const;
    bool showIfInvalid(QWidget* control, const QString& text);
    void showLogo(const QString& path, int widthTwips);
    void enableButtons();

    std::unique_ptr<Ui::frmOptions> ui;
    bool mblnLoading = true;
    bool mblnOptionsChanged = false;
    bool mblnOrganizationChanged = false;
    bool mblnOKClicked = false;
    bool m_saved = false;
    // The seven organisation controls, in field order.
    QList<QWidget*> mcolControls;
    QList<QCheckBox*> m_clientTabs;
    QList<QCheckBox*> m_volunteerTabs;
    std::unique_ptr<Recordset> madoOrganizationRS;
    std::unique_ptr<Recordset> madoOptionsRS;
};
