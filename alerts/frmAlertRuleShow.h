#pragma once

#include "AlertPopup.h"

#include <memory>

class Recordset;

namespace Ui {
class frmAlertRuleShow;
}

// "Alert!": an alert rule that matched a record, with the rows its query found. It keeps its
// size and place in the user's settings.
class frmAlertRuleShow : public AlertPopup {
    Q_OBJECT
public:
    frmAlertRuleShow();
    ~frmAlertRuleShow() override;

    // The rows the rule's query found for the record; the grid shows them, one column per field.
    ::Recordset* Recordset() const { return m_records.get(); }
    void setRecordset(std::unique_ptr<::Recordset> radoRS);
    // Why the rule could not be checked for the record; the pop-up then says so in place of rows.
    void setFailure(const QString& reason) { m_failure = reason; }

    void done(int result) override;

private:
    void PlaceWindow() override;
    void PopulateControls() override;
    // Fills the grid: at most AlertRuleQuery::MaxRows rows, each text bounded; what was left out
    // is said below the grid.
    void PopulateGrid();

    std::unique_ptr<Ui::frmAlertRuleShow> ui;
    std::unique_ptr<::Recordset> m_records;
    QString m_failure;
};
