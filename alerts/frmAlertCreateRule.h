#pragma once

#include "AlertDialog.h"

#include <QList>

#include <memory>

class Connection;
class Recordset;
class clsQueryWizard;

namespace Ui {
class frmAlertCreateRule;
}

// "Create Alert Rule" / "Edit Alert Rule": a rule over the client or volunteer table, its
// criteria in the query wizard's grid. The rule is opened when the dialog is first shown. OK
// builds the rule's SELECT, test-runs it, and stores the rule and its criteria rows together;
// a rule without a condition, a statement the database refuses or a store that fails keeps
// the dialog open with the user's entries. The rule's Active flag is never written here.
class frmAlertCreateRule : public AlertDialog {
    Q_OBJECT
    Q_PROPERTY(QString RuleID READ RuleID WRITE setRuleID)
    Q_PROPERTY(bool OKClicked READ OKClicked)
    Q_PROPERTY(QString SQL READ SQL WRITE setSQL)
public:
    frmAlertCreateRule();
    ~frmAlertCreateRule() override;

    // Empty for a new rule; after a new rule was stored, its key.
    QString RuleID() const { return mstrRuleID; }
    void setRuleID(const QString& vstrNewValue) { mstrRuleID = vstrNewValue; }
    // True only when OK stored the rule.
    bool OKClicked() const { return mblnOKClicked; }
    // The statement last built.
    QString SQL() const { return mstrSQL; }
    void setSQL(const QString& vstrNewValue) { mstrSQL = vstrNewValue; }

    void done(int result) override;

private:
    void Form_Load() override;
    bool OpenAlertRuleTable();
    void PopulateControls();
    // Why a stored rule is marked as not checked, and the query of a rule that has no criteria
    // rows (written by hand or by another program), which the grid cannot show.
    void ShowWhatIsNotInTheGrid(qlonglong key, bool noCriteria);
    void cboData_Click();
    // False when no statement could be built (a refused row has been shown).
    bool BuildSQL();
    void showStatement(bool built);
    void cmdOK_Click();
    void refuse(const QString& text, const QString& title, QWidget* focus);
    bool TestSQL();
    bool Update();
    void UpdateRuleEntries(Connection& connection, qlonglong ruleKey);
    void cmdClear_Click();
    void SSTab_Click(int PreviousTab);
    void dtpEditBox_Change();

    std::unique_ptr<Ui::frmAlertCreateRule> ui;
    std::unique_ptr<clsQueryWizard> m_wizard;
    std::unique_ptr<Recordset> madoRule;
    QList<QWidget*> mcolControls;
    QString mstrRuleID;
    QString mstrSQL;
    QString m_storedSql; // the query of a rule without criteria rows, as stored
    bool mblnOKClicked = false;
    int m_tab = 0;
};
