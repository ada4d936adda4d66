/*
 * Lets one window edit either of two tables. The constructor starts with the income setup, because
 * the table name is set only afterwards. PrepareControls then picks a Mode by that name, and its
 * strings caption the window, fill the list and choose the table.
 */
#include "frmIncomeExpense.h"

#include "ui_frmIncomeExpense.h"

#include "ui/records/basTovaroBinding.h"

namespace {

// What the window edits in each of its modes.
struct Mode {
    const char* caption;
    const char* listCaption;
    const char* table;
    const char* keyField;
    // Used both as the edited table's column and as the key column of listTable, so the two must
    // share one name.
    const char* listField;
    const char* listTable;
    const char* listText;
};

const Mode incomeMode{"Add/Edit Income", "Income Source", "Income", "IncomeItemID",
                      "IncomeSourceID", "IncomeSources", "IncomeSourceDescription"};
const Mode expenseMode{"Add/Edit Expenses", "Expense Category", "Expenses", "ExpenseItemID",
                       "ExpenseCategoryID", "ExpenseCategories", "ExpenseCategoryDescription"};

RecordWindow::Setup incomeExpenseSetup()
{
    // The table, key and focus field are provisional: PrepareControls passes the mode's own to
    // ChooseTable.
    return {
        QStringLiteral("frmIncomeExpense"),
        DataWindowRules::Kind::RowEditor,
        QLatin1String(incomeMode.table),
        QLatin1String(incomeMode.keyField),
        QLatin1String(incomeMode.listField),
        QStringLiteral("DisplayIncomeExpense"),
        QString(),
        {},
    };
}

} // namespace

frmIncomeExpense::frmIncomeExpense(QWidget* parent)
    : ClientRowEditor(incomeExpenseSetup(), QString(), parent)
    , ui(std::make_unique<Ui::frmIncomeExpense>())
{
    ui->setupUi(this);
}

frmIncomeExpense::~frmIncomeExpense() = default;

void frmIncomeExpense::setTableName(const QString& vstrNewValue)
{
    // A later call is dropped silently.
    if (!IsLoaded())
        m_tableName = vstrNewValue;
}

// The mode follows TableName letter for letter: "income" is the expense mode.
void frmIncomeExpense::PrepareControls()
{
    // A name that was never set is empty, and so gives the expense mode too.
    const Mode& mode = m_tableName == QLatin1String("Income") ? incomeMode : expenseMode;
    setWindowTitle(QLatin1String(mode.caption));
    ui->lblLabels_0->setText(QLatin1String(mode.listCaption));
    ui->cboData_0->setProperty("dataField", QLatin1String(mode.listField));
    basTovaro::PopulateDataCombo(ui->cboData_0, QLatin1String(mode.listTable), QLatin1String(mode.listField),
                                 QLatin1String(mode.listText));
    ChooseTable(QLatin1String(mode.table), QLatin1String(mode.keyField), QLatin1String(mode.listField),
                QLatin1String(mode.listField));
}

RecordWindow::DeleteTexts frmIncomeExpense::DeleteMessages() const
{
    // The texts are built together, so the closing message names the same item as the question.
    // For "Wages" in "Income" they include "Delete Income Item?" and "'Wages' deleted."
    const QString item = ui->cboData_0->currentText();
    return {
        QStringLiteral("Are you sure you want to delete '%1'?").arg(item),
        QStringLiteral("Delete %1 Item?").arg(m_tableName),
        Prompter::Question,
        QStringLiteral("'%1' deleted.").arg(item),
        QStringLiteral("Delete %1 Item").arg(m_tableName),
    };
}
