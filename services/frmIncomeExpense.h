#pragma once

#include "ClientRowEditor.h"

#include <memory>

namespace Ui {
class frmIncomeExpense;
}

// The income and expense editor: one client household's income items (TableName "Income") or
// expense items (any other TableName: the opener gives "Expenses"), one at a time, in the order
// of their source or category, each with its amount in a money box. The table is chosen when the
// window loads and stays while it is open.
class frmIncomeExpense final : public ClientRowEditor, public ChoosesTable {
    Q_OBJECT

public:
    explicit frmIncomeExpense(QWidget* parent = nullptr);
    ~frmIncomeExpense() override;

    QString TableName() const override { return m_tableName; }
    // Taken only before the window loads.
    void setTableName(const QString& vstrNewValue) override;
    // The key of the item shown; empty on a new one.
    QString IncomeExpenseItemID() const { return RowKey(); }

protected:
    void PrepareControls() override;
    DeleteTexts DeleteMessages() const override;

private:
    std::unique_ptr<Ui::frmIncomeExpense> ui;
    QString m_tableName;
};
