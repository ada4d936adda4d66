#include "frmAlertManager.h"

#include "ui_frmAlertManager.h"

#include "AlertRuleFailures.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/ShownText.h"
#include "core/StoredYesNo.h"
#include "core/Twips.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAlertCreate.h"
#include "frmAlertCreateRule.h"
#include "ui/grids/ColumnWidths.h"
#include "ui/grids/ListSorting.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/Forms.h"
#include "ui/windows/StandardIcons.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

const QString alertsQuery =
    QStringLiteral("SELECT AlertID AS [Alert ID], TableName AS [Table Name], RecordID AS [Record ID], "
                   "'' AS Person_Name, Subject, Description, CreatedOn AS [Created On], ExpiresOn AS [Expires On] "
                   "FROM Alert ORDER BY 1 DESC");
const ProgramSql rulesQuery("SELECT Active As [Active], RuleID As [Rule ID], Subject, Description, "
                            "CreatedOn AS [Created On], ExpiresOn AS [Expires On] FROM AlertRule ORDER BY 1 DESC");

// The columns of the lists that hold the keys.
constexpr int alertIDColumn = 0;
constexpr int ruleIDColumn = 1;
// A rule's Active as stored, beside the check box that may change it.
constexpr int StoredActiveRole = Qt::UserRole + 1;

QTreeWidgetItem* selectedRow(const QTreeWidget* list)
{
    return list->selectedItems().value(0);
}

} // namespace

frmAlertManager::frmAlertManager()
    : ui(std::make_unique<Ui::frmAlertManager>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Pencil and cross in place of the symbol font's glyphs.
    for (QPushButton* edit : {ui->cmdAlertsEdit, ui->cmdRulesEdit})
        edit->setText(QStringLiteral("\u270E"));
    for (QPushButton* erase : {ui->cmdAlertsDelete, ui->cmdRulesDelete})
        erase->setText(QStringLiteral("\u2716"));
    for (QPushButton* button : {ui->cmdAlertsEdit, ui->cmdRulesEdit, ui->cmdAlertsDelete, ui->cmdRulesDelete}) {
        QFont glyph = button->font();
        glyph.setPointSize(12);
        button->setFont(glyph);
    }

    for (QTreeWidget* list : {ui->lvwAlerts, ui->lvwRules}) {
        // The person's column has no header: it is as narrow as the padding.
        list->header()->setMinimumSectionSize(1);
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { enableButtons(); });
        ListSorting::sortByHeader(list);
    }
    connect(ui->lvwAlerts, &QTreeWidget::itemDoubleClicked, this, [this] { cmdAlertsEdit_Click(); });
    connect(ui->lvwRules, &QTreeWidget::itemDoubleClicked, this, [this] { cmdRulesEdit(); });
    connect(ui->lvwRules, &QTreeWidget::itemChanged, this, &frmAlertManager::lvwRules_ItemCheck);
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this] { SSTab_Click(); });
    connect(ui->cmdAlertsEdit, &QPushButton::clicked, this, [this] { cmdAlertsEdit_Click(); });
    connect(ui->cmdAlertsDelete, &QPushButton::clicked, this, [this] { cmdAlertsDelete_Click(); });
    connect(ui->cmdRulesAdd, &QPushButton::clicked, this, [this] { cmdRulesAdd(); });
    connect(ui->cmdRulesEdit, &QPushButton::clicked, this, [this] { cmdRulesEdit(); });
    connect(ui->cmdRulesDelete, &QPushButton::clicked, this, [this] { cmdRulesDelete_Click(); });
    connect(ui->cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmAlertManager::~frmAlertManager() = default;

void frmAlertManager::done(int result)
{
    basDatabase::CloseRecordset(madoAlerts);
    basDatabase::CloseRecordset(madoRules);
    AlertDialog::done(result);
}

void frmAlertManager::keyPressEvent(QKeyEvent* event)
{
    // Esc presses Close, which stores the check boxes; the close box does not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose_Click();
        return;
    }
    AlertDialog::keyPressEvent(event);
}

void frmAlertManager::Form_Load()
{
    mblnRulesChanged = false;
    if (OpenAlertTable())
        LoadListviewAlerts();
    if (OpenAlertRuleTable())
        LoadListviewRules();
    enableButtons();
}

bool frmAlertManager::OpenAlertTable()
{
    return reportErrors(QStringLiteral("frmAlertManager.OpenAlertTable"), false, [&] {
        madoAlerts = basDatabase::GetRecordset(alertsQuery);
        return true;
    });
}

bool frmAlertManager::OpenAlertRuleTable()
{
    try {
        madoRules = Recordset::open(basDatabase::connection(), rulesQuery);
        return true;
    } catch (const std::exception& e) {
        madoRules.reset();
        basErrorHandler::ReportError(QStringLiteral("frmAlertManager.OpenAlertRuleTable"), e);
        return false;
    }
}

void frmAlertManager::LoadListviewAlerts()
{
    reportErrors(QStringLiteral("frmAlertManager.LoadListviewAlerts"), [this] {
        LoadListview(ui->lvwAlerts, Required(madoAlerts), true);
    });
}

void frmAlertManager::LoadListviewRules()
{
    reportErrors(QStringLiteral("frmAlertManager.LoadListviewRules"), [this] {
        ReadUnwatchedTables();
        LoadListview(ui->lvwRules, Required(madoRules), false);
    });
}

void frmAlertManager::LoadListview(QTreeWidget* list, Recordset& rs, bool personNames)
{
    m_loading = true;
    const auto loaded = qScopeGuard([&] {
        list->clearSelection();
        list->setCurrentItem(nullptr);
        m_loading = false;
    });
    const QString personName = QStringLiteral("Person_Name");
    // The rules list shows field 0, Active, as the row's check box.
    const bool checkBoxes = !personNames;

    const int fields = rs.fieldCount();
    QStringList headers;
    for (int i = 0; i < fields; ++i) {
        const QString name = rs.field(i).name();
        // The person's name, looked up for each row, has a heading as every column does.
        headers << (name == personName ? QStringLiteral("Name") : name);
    }
    ColumnWidths widths(list->font(), headers);
    list->clear();
    list->setColumnCount(fields);
    list->setHeaderLabels(headers);
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QTreeWidgetItem* item = ListSorting::addRow(list);
            QString table;
            QString record;
            for (int i = 0; i < fields; ++i) {
                const Field& field = rs.field(i);
                QString text = ShownText::bounded(basTovaro::GetFieldValue(field));
                if (field.name() == QLatin1String("Table Name"))
                    table = text;
                else if (field.name() == QLatin1String("Record ID"))
                    record = text;
                else if (field.name() == personName)
                    text = basDatabase::PersonName(table, record);
                if (checkBoxes && i == 0) {
                    // Stored as the rules are run by: -1, "True", "yes" are active too.
                    const bool active = StoredYesNo::read(field.value()).value_or(false);
                    item->setCheckState(0, active ? Qt::Checked : Qt::Unchecked);
                    item->setData(0, StoredActiveRole, active);
                    continue;
                }
                ListSorting::setValue(item, i, field.name() == personName ? QVariant(text) : field.value());
                widths.fit(i, text, field);
                item->setText(i, text);
            }
            if (checkBoxes)
                MarkFailure(item);
        }
    }
    for (int i = 0; i < fields; ++i)
        list->setColumnWidth(i, Twips::toPixels(widths.twips(i)));
    ListSorting::resort(list);
}

void frmAlertManager::MarkFailure(QTreeWidgetItem* rule) const
{
    const qlonglong ruleID = rule->text(ruleIDColumn).toLongLong();
    QString reason;
    if (m_unwatchedTables.contains(ruleID))
        reason = QStringLiteral("Not checked: alerts are shown for clients and volunteers, and this rule watches the "
                                "table \"%1\".")
                     .arg(m_unwatchedTables.value(ruleID));
    else if (const QString failure = AlertRuleFailures::reason(ruleID); !failure.isEmpty())
        reason = QStringLiteral("Not checked while Tovaro runs: %1").arg(failure);
    if (reason.isEmpty())
        return;
    rule->setIcon(ruleIDColumn, StandardIcons::get(QStyle::SP_MessageBoxWarning));
    for (int column = 0; column < rule->columnCount(); ++column)
        rule->setToolTip(column, reason);
}

void frmAlertManager::ReadUnwatchedTables()
{
    m_unwatchedTables.clear();
    // A rule runs where a window shows its table's records: see basTovaro::DisplayAlertRules.
    const auto tables =
        Recordset::open(basDatabase::connection(), "SELECT RuleID, [Table] FROM AlertRule WHERE "
                                                   "[Table] Is Null OR NOT [Table] IN ('Client', "
                                                   "'Volunteer')");
    for (; !tables->eof(); tables->moveNext())
        m_unwatchedTables.insert(tables->field(0).value().toLongLong(),
                                 ShownText::bounded(basTovaro::GetFieldValue(tables->field(1))));
}

void frmAlertManager::ReloadRules()
{
    // Ticks not yet stored stay as the user left them.
    QHash<QString, Qt::CheckState> ticks;
    for (int i = 0; i < ui->lvwRules->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui->lvwRules->topLevelItem(i);
        if ((row->checkState(0) == Qt::Checked) != row->data(0, StoredActiveRole).toBool())
            ticks.insert(row->text(ruleIDColumn), row->checkState(0));
    }
    if (OpenAlertRuleTable())
        LoadListviewRules();
    const QScopedValueRollback loading(m_loading, true);
    for (int i = 0; i < ui->lvwRules->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ui->lvwRules->topLevelItem(i);
        if (ticks.contains(row->text(ruleIDColumn)))
            row->setCheckState(0, ticks.value(row->text(ruleIDColumn)));
    }
}

bool frmAlertManager::TicksChanged() const
{
    for (int i = 0; i < ui->lvwRules->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui->lvwRules->topLevelItem(i);
        if ((row->checkState(0) == Qt::Checked) != row->data(0, StoredActiveRole).toBool())
            return true;
    }
    return false;
}

bool frmAlertManager::QueryUnload()
{
    // Close (or Esc) stores the check boxes without asking; the close box asks.
    if (!TicksChanged())
        return true;
    switch (prompter().message(QStringLiteral("Alert rules were switched on or off. Do you want to save the changes?"),
                               QStringLiteral("Save Changes?"), Prompter::Question, Prompter::YesNoCancel)) {
    case Prompter::Yes:
        // A failed save keeps the window open with its check boxes.
        return UpdateAlertRules();
    case Prompter::No:
        return true;
    default:
        return false;
    }
}

void frmAlertManager::enableButtons()
{
    const bool alert = selectedRow(ui->lvwAlerts) != nullptr;
    ui->cmdAlertsEdit->setEnabled(alert);
    ui->cmdAlertsDelete->setEnabled(alert);
    const bool rule = selectedRow(ui->lvwRules) != nullptr;
    ui->cmdRulesEdit->setEnabled(rule);
    ui->cmdRulesDelete->setEnabled(rule);
}

void frmAlertManager::SSTab_Click()
{
    ignoreErrors([this] {
        QTreeWidget* list = ui->SSTab->currentIndex() == 0 ? ui->lvwAlerts : ui->lvwRules;
        if (QTreeWidgetItem* row = selectedRow(list)) {
            list->scrollToItem(row);
            list->setFocus();
        }
        enableButtons();
    });
}

void frmAlertManager::reselect(QTreeWidget* list, int column, const QString& text)
{
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly, column);
    if (found.isEmpty())
        return;
    list->setCurrentItem(found.first());
    list->scrollToItem(found.first());
}

void frmAlertManager::cmdAlertsEdit_Click()
{
    QString alertID;
    reportErrors(QStringLiteral("frmAlertManager.cmdAlertsEdit_Click"), [&] {
        const QTreeWidgetItem* row = selectedRow(ui->lvwAlerts);
        if (!row)
            return;
        alertID = row->text(alertIDColumn);
        auto* editor = Forms::get<frmAlertCreate>();
        editor->setTableName(row->text(1));
        editor->setRecordID(row->text(2));
        Forms::showModal(editor);
        // Whatever was done there: the list is read again.
        if (OpenAlertTable())
            LoadListviewAlerts();
    });
    ignoreErrors([&] {
        reselect(ui->lvwAlerts, alertIDColumn, alertID);
        ui->lvwAlerts->setFocus();
    });
}

void frmAlertManager::cmdAlertsDelete_Click()
{
    reportErrors(QStringLiteral("frmAlertManager.cmdAlertsDelete_Click"),
                 [this] { DeleteSelected(ui->lvwAlerts, alertIDColumn, alertDeletion); });
}

void frmAlertManager::DeleteSelected(QTreeWidget* list, int keyColumn, const DeleteTexts& texts)
{
    const QTreeWidgetItem* row = selectedRow(list);
    if (row && AskAndDelete(texts, row->text(keyColumn)) == Deletion::Deleted) {
        alertsChanged();
        if (list == ui->lvwAlerts && OpenAlertTable())
            LoadListviewAlerts();
        else if (list == ui->lvwRules)
            ReloadRules();
    }
    list->setFocus();
}

bool frmAlertManager::EditRule(const QString& RuleID)
{
    auto* editor = Forms::get<frmAlertCreateRule>();
    editor->setRuleID(RuleID);
    Forms::showModal(editor);
    if (editor->OKClicked())
        alertsChanged();
    return editor->OKClicked();
}

void frmAlertManager::cmdRulesAdd()
{
    reportErrors(QStringLiteral("frmAlertManager.cmdRulesAdd"), [this] {
        if (!EditRule(QString()))
            return;
        ReloadRules();
        mblnRulesChanged = true;
    });
}

void frmAlertManager::cmdRulesEdit()
{
    QString ruleID;
    bool stored = false;
    reportErrors(QStringLiteral("frmAlertManager.cmdRulesEdit"), [&] {
        const QTreeWidgetItem* row = selectedRow(ui->lvwRules);
        if (!row)
            return;
        ruleID = row->text(ruleIDColumn);
        stored = EditRule(ruleID);
        if (stored)
            ReloadRules();
    });
    if (!stored)
        return;
    ignoreErrors([&] {
        reselect(ui->lvwRules, ruleIDColumn, ruleID);
        ui->lvwRules->setFocus();
    });
    mblnRulesChanged = true;
}

void frmAlertManager::cmdRulesDelete_Click()
{
    // The rule's criteria rows go with it, by the relationship's cascade.
    static const DeleteTexts ruleDeletion = {"Are you sure you want to delete this rule?", "Delete Alert Rule?",
                                             "AlertRule", "RuleID", "Alert Rule deleted.", "Delete Alert Rule"};
    reportErrors(QStringLiteral("frmAlertManager.cmdRulesDelete_Click"),
                 [this] { DeleteSelected(ui->lvwRules, ruleIDColumn, ruleDeletion); });
}

void frmAlertManager::lvwRules_ItemCheck(QTreeWidgetItem*, int column)
{
    if (!m_loading && column == 0)
        mblnRulesChanged = true;
}

void frmAlertManager::cmdClose_Click()
{
    // A save that failed (another program held the file) keeps the window and its ticks.
    if (mblnRulesChanged && !UpdateAlertRules())
        return;
    accept();
}

bool frmAlertManager::UpdateAlertRules()
{
    bool stored = false;
    reportErrors(QStringLiteral("frmAlertManager.UpdateAlertRules"), [this, &stored] {
        Connection& connection = basDatabase::connection();
        Connection::Transaction transaction(connection);
        for (int i = 0; i < ui->lvwRules->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = ui->lvwRules->topLevelItem(i);
            connection.execute("UPDATE AlertRule SET Active = ? WHERE RuleID = ?",
                               {row->checkState(0) == Qt::Checked, row->text(ruleIDColumn).toLongLong()});
        }
        transaction.commit();
        stored = true;
        alertsChanged();
    });
    return stored;
}
