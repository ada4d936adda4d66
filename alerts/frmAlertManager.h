#pragma once

#include "AlertDialog.h"
#include "ui/windows/DataWindow.h"

#include <QHash>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

namespace Ui {
class frmAlertManager;
}

// "Alert Manager": every manual alert and every alert rule, expired or not, in two lists, sorted
// by a click on a column's header. Alerts are edited in the manual alert editor and deleted
// here; rules are added, edited and deleted, and switched on and off with the check boxes of
// their list, which Close (or Esc) stores and the close box asks about; the boxes the user
// changed stay as they are when the list is read again after an add, edit or delete, and a store
// that fails keeps the window open with them. A rule that could not be checked while the program
// runs, or whose table no display watches, is marked with the reason.
class frmAlertManager : public AlertDialog, public DataWindow::CanQueryUnload {
    Q_OBJECT
public:
    frmAlertManager();
    ~frmAlertManager() override;

    void done(int result) override;
    // "Save Changes?" when check boxes differ from the stored rules: Yes stores them (and keeps
    // the window when that fails), No drops them, Cancel keeps the window.
    bool QueryUnload() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load() override;
    bool OpenAlertTable();
    bool OpenAlertRuleTable();
    void LoadListviewAlerts();
    void LoadListviewRules();
    // One column for each field of rs, headed by its name, and a row for each record, without a
    // selection. The alerts list looks up the person's name of each row; the rules list shows
    // the first field as the row's check box.
    void LoadListview(QTreeWidget* list, Recordset& rs, bool personNames);
    void SSTab_Click();
    void cmdAlertsEdit_Click();
    void cmdAlertsDelete_Click();
    // Asks, deletes the record of the list's selected row (its key in keyColumn) and reloads the
    // list when it was deleted; the list has the focus afterwards.
    void DeleteSelected(QTreeWidget* list, int keyColumn, const DeleteTexts& texts);
    void cmdRulesAdd();
    void cmdRulesEdit();
    void cmdRulesDelete_Click();
    void cmdClose_Click();
    // Stores every rule's check box; false when that failed (it was reported).
    bool UpdateAlertRules();
    bool TicksChanged() const;
    // The rule's row tells that the rule is not checked, and why: its table is no table a
    // display watches, or it could not be checked while the program runs.
    void MarkFailure(QTreeWidgetItem* rule) const;
    void ReadUnwatchedTables();
    // The rules list read again, with the check boxes the user changed and did not store yet.
    void ReloadRules();
    // Shows the rule editor on RuleID; true when the user stored the rule.
    bool EditRule(const QString& RuleID);
    void lvwRules_ItemCheck(QTreeWidgetItem* item, int column);
    void enableButtons();
    // Selects the row whose column holds the text; none when no row does.
    static void reselect(QTreeWidget* list, int column, const QString& text);

    std::unique_ptr<Ui::frmAlertManager> ui;
    std::unique_ptr<Recordset> madoAlerts;
    std::unique_ptr<Recordset> madoRules;
    bool mblnRulesChanged = false;
    bool m_loading = false;
    QHash<qlonglong, QString> m_unwatchedTables; // rule -> the table it watches, which no display does
};
