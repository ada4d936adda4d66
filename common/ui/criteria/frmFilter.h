#pragma once

#include "ui/dialogs/KeptDialog.h"
#include "ui/windows/DialogContracts.h"

#include <memory>

class clsQueryWizard;

namespace Ui {
class frmFilter;
}

// "Client Filter": criteria on the records of one table ("Client" or "Volunteer") and its
// child tables, built in the criteria grid or typed as SQL. OK tests the statement and hands
// back a SELECT of the table's rows that meet the criteria; an empty statement removes the
// filter. OK and Cancel only hide the dialog, which keeps its rows and SQL text for the next
// showing; closing it (the close box, or the database closing) unloads them. TableName, SQL
// and OKClicked outlive the window.
class frmFilter : public KeptDialog, public DialogContract::Filter {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE setTableName)
    Q_PROPERTY(QString SQL READ SQL WRITE setSQL)
    Q_PROPERTY(bool OKClicked READ OKClicked)
public:
    explicit frmFilter(QWidget* parent = nullptr);
    ~frmFilter() override;

    QString TableName() const;
    // Another table than before clears the criteria and offers the new table's tables.
    void setTableName(const QString& vstrNewValue) override;
    QString SQL() const override;
    // Only stores the text.
    void setSQL(const QString& vstrNewValue);
    // True after OK with a statement that opened, or an empty one; False after Cancel and
    // after the close box.
    bool OKClicked() const override;

public Q_SLOTS:
    // Esc and the close box cancel.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    // False after a criteria row was refused and shown; SQL then keeps its text.
    bool BuildSQL();
    void clearStatement();
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void SSTab_Click(int PreviousTab);
    void txtSQL_Change();
    void dtpEditBox_Change();
    void SSDBGrid_Change();
    void SSDBGrid_RowColChange();

    std::unique_ptr<Ui::frmFilter> ui;
    std::unique_ptr<clsQueryWizard> m_wizard;
    bool mblnSQLEdited = false;
    int m_tab = 0;
};
