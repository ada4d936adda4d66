#include "frmAlertCreateRule.h"

#include "ui_frmAlertCreateRule.h"

#include "AlertRuleFailures.h"
#include "AlertRuleQuery.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/ShownText.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/TextStart.h"
#include "query/CriteriaRules.h"
#include "query/CriteriaSql.h"
#include "db/JetLiteral.h"
#include "ui/criteria/clsQueryWizard.h"
#include "ui/records/BoundControls.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QLocale>
#include <QSet>
#include <QSignalBlocker>

frmAlertCreateRule::frmAlertCreateRule()
    : ui(std::make_unique<Ui::frmAlertCreateRule>())
{
    ui->setupUi(this);
    setFixedSize(size());
    clsQueryWizard::SetUpGrid(ui->SSDBGrid);

    connect(ui->cboData_2, &QComboBox::currentIndexChanged, this, [this] { cboData_Click(); });
    connect(ui->cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this](int tab) {
        const int left = std::exchange(m_tab, tab);
        SSTab_Click(left);
    });
    connect(ui->dtpEditBox, &DateBox::dateChanged, this, [this] { dtpEditBox_Change(); });
    connect(ui->SSDBGrid, &DataGrid::change, this, [this] { m_wizard->FormatColumns(); });
    connect(ui->SSDBGrid, &DataGrid::rowColChange, this, [this] { m_wizard->PopulateColumn(); });
}

frmAlertCreateRule::~frmAlertCreateRule() = default;

void frmAlertCreateRule::done(int result)
{
    // Unload: a new rule that OK did not store goes with the recordset.
    basDatabase::CloseRecordset(madoRule);
    AlertDialog::done(result);
}

void frmAlertCreateRule::Form_Load()
{
    m_wizard = std::make_unique<clsQueryWizard>();
    m_wizard->setQueryForm(this);
    reportErrors(QStringLiteral("frmAlertCreateRule.Form_Load"), [this] {
        {
            const QSignalBlocker quiet(ui->dtpEditBox); // not a pick of the user
            ui->dtpEditBox->setDate(Clock::today());
        }
        mcolControls = BoundControls::collect(this);
        QStringList tables;
        basTovaro::TableMaster().GetPrimaryTables(QStringLiteral("Display_Name"), tables);
        ui->cboData_2->addItems(tables);
        ui->cboData_2->setCurrentIndex(-1);
        ui->SSTab->setEnabled(false);
        if (!OpenAlertRuleTable())
            return;
        // A new rule: ticking the expiry offers today's date.
        ui->dtpData_3->setCheckedDate(Clock::today());
        setWindowTitle(mstrRuleID.isEmpty() ? QStringLiteral("Create Alert Rule") : QStringLiteral("Edit Alert Rule"));
        PopulateControls();
    });
}

bool frmAlertCreateRule::OpenAlertRuleTable()
{
    try {
        const qlonglong key = mstrRuleID.isEmpty()
            ? 0
            : JetLiteral::canonical(QStringLiteral("Integer"), mstrRuleID, QStringLiteral("RuleID")).toLongLong();
        madoRule = OpenOrAdd("SELECT * FROM AlertRule WHERE RuleID = ?", {key});
        return true;
    } catch (const std::exception& e) {
        madoRule.reset();
        basErrorHandler::ReportError(QStringLiteral("frmAlertCreateRule.OpenAlertRuleTable"), e);
        return false;
    }
}

void frmAlertCreateRule::PopulateControls()
{
    reportErrors(QStringLiteral("frmAlertCreateRule.PopulateControls"), [this] {
        Recordset& rule = Required(madoRule);
        // The SQL box shows only what the dialog builds.
        QList<QWidget*> shown = mcolControls;
        shown.removeOne(ui->txtData_4);
        basTovaro::PopulateDataControls(shown, rule);
        const QVariant createdOn = rule.field(QStringLiteral("CreatedOn")).value();
        ui->lblCreatedOn->setText(
            createdOn.isNull() ? QString()
                               : QLocale::c().toString(createdOn.toDateTime(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        const qlonglong key = mstrRuleID.isEmpty() ? 0 : rule.field(QStringLiteral("RuleID")).value().toLongLong();
        const auto entries = Recordset::open(
            basDatabase::connection(),
            "SELECT Operator, TableName, FieldName, Condition, Value1, Value2 "
            "FROM AlertRuleEntry WHERE RuleID = ? ORDER BY EntryID",
            {key});
        m_wizard->PopulateGrid(*entries);
        if (key != 0)
            ShowWhatIsNotInTheGrid(key, entries->recordCount() == 0);
    });
}

void frmAlertCreateRule::ShowWhatIsNotInTheGrid(qlonglong key, bool noCriteria)
{
    QStringList note;
    if (const QString failure = AlertRuleFailures::reason(key); !failure.isEmpty())
        note << QStringLiteral("Not checked while Tovaro runs: %1 Storing the rule tries it again.").arg(failure);
    if (noCriteria) {
        // A query written by hand, or by another program, has no criteria rows to show.
        m_storedSql = ShownText::bounded(basTovaro::NullToString(
            TextStart::read(basDatabase::connection(), QStringLiteral("AlertRule"), QStringLiteral("SQL"), key,
                            ShownText::MaxLength)));
        if (!m_storedSql.isEmpty()) {
            ui->txtData_4->setPlainText(m_storedSql);
            note << QStringLiteral("This rule's query was not made with the wizard; the SQL tab shows it. Criteria "
                                   "entered here replace it.");
        }
    }
    ui->lblNote->setText(note.join(QLatin1Char(' ')));
    ui->lblNote->setVisible(!note.isEmpty());
}

void frmAlertCreateRule::cboData_Click()
{
    ignoreErrors([this] {
        const QString table = ui->cboData_2->currentText();
        if (table.isEmpty())
            return;
        m_wizard->setParentTable(basTovaro::TableMaster().GetTableName(table));
        ui->SSTab->setEnabled(true);
    });
}

bool frmAlertCreateRule::BuildSQL()
{
    bool built = false;
    reportErrors(QStringLiteral("frmAlertCreateRule.BuildSQL"), [this, &built] {
        const QString shownTable = ui->cboData_2->currentText();
        if (shownTable.isEmpty())
            return;
        const clsTableMaster& tm = basTovaro::TableMaster();
        clsSQLConstructor& sc = basTovaro::SQLConstructor();
        const QString table = tm.GetTableName(shownTable);
        sc.Clear();
        // "Within 7 days" of each display, not of the day the rule was stored.
        sc.setWithin(JetCondition::Within::DaysWhenRun);
        // The identifying fields come first, so that the alert window shows whom the rule found.
        QStringList idFields;
        tm.GetIDFields(table, idFields);
        QSet<QString> selected;
        for (const QString& field : std::as_const(idFields)) {
            sc.AddField(table, field);
            selected << table + QLatin1Char('.') + field;
        }
        // A criterion on a field selected already is not selected again (nor reported as a
        // duplicate): see tst_alertruleeditor::criteriaOnOneFieldSelectItOnce.
        QList<CriteriaRow> searched;
        for (const CriteriaRow& row : m_wizard->rows()) {
            if (row[CriteriaRow::Table].isEmpty() && row[CriteriaRow::Field].isEmpty())
                continue;
            const CriteriaRules::RowNames names = CriteriaRules::resolve(tm, row);
            const QString column = names.table + QLatin1Char('.') + names.field;
            if (!names.field.isEmpty()) {
                if (selected.contains(column))
                    continue;
                selected << column;
            }
            searched << row;
        }
        CriteriaSql::addSearchFields(tm, sc, searched);
        sc.setFromTable(table);
        if (!m_wizard->BuildWhere())
            return;
        mstrSQL = sc.SQL();
        built = true;
    });
    return built;
}

void frmAlertCreateRule::showStatement(bool built)
{
    // After a refused row no statement stands for the grid.
    ui->txtData_4->setPlainText(built ? mstrSQL : QString());
}

void frmAlertCreateRule::cmdOK_Click()
{
    if (ui->txtData_0->text().isEmpty()) {
        refuse(QStringLiteral("Name is required."), QStringLiteral("Required Field Empty"), ui->txtData_0);
        return;
    }
    if (ui->cboData_2->currentText().isEmpty()) {
        refuse(QStringLiteral("Table is required."), QStringLiteral("Required Field Empty"), ui->cboData_2);
        return;
    }
    // A rule without a condition would match every record: see tst_alertruleeditor::refusals.
    const QList<CriteriaRow> rows = m_wizard->rows();
    const bool conditioned = std::any_of(rows.cbegin(), rows.cend(), [](const CriteriaRow& row) {
        return !row.isBlank() && !row[CriteriaRow::Condition].isEmpty();
    });
    if (!conditioned) {
        refuse(QStringLiteral("No criteria has been entered."), QStringLiteral("Required Fields Empty"), ui->SSDBGrid);
        return;
    }
    const bool built = BuildSQL();
    showStatement(built);
    if (!built || !TestSQL() || !Update())
        return;
    mblnOKClicked = true;
    accept();
}

void frmAlertCreateRule::refuse(const QString& text, const QString& title, QWidget* focus)
{
    prompter().message(text, title, Prompter::Warning, Prompter::OkOnly);
    if (focus->isEnabled())
        focus->setFocus();
}

bool frmAlertCreateRule::TestSQL()
{
    try {
        // Run as the alert display runs it, for a record that does not exist.
        AlertRuleQuery::run(mstrSQL, basTovaro::TableMaster().GetTableName(ui->cboData_2->currentText()), 0);
        return true;
    } catch (const std::exception& e) {
        clsQueryWizard::showSQLError(describe(e));
        return false;
    }
}

// The rule and its criteria rows are stored together or not at all.
bool frmAlertCreateRule::Update()
{
    bool stored = false;
    try {
        Connection& connection = basDatabase::connection();
        Recordset& rule = Required(madoRule);
        const bool adding = rule.editMode() == Recordset::EditMode::Add;
        Connection::Transaction transaction(connection);
        // A new rule is switched on: the user made it to be shown (see
        // tst_alertruleeditor::okStoresTheRuleWithItsCriteria); the Alert Manager switches it off.
        if (WriteChangedValues(mcolControls, rule)
            && (!adding
                || (basDatabase::UpdateDataField(rule.field(QStringLiteral("CreatedOn")), Clock::now())
                    && basDatabase::UpdateDataField(rule.field(QStringLiteral("Active")), true)))) {
            rule.update();
            const qint64 key = rule.field(QStringLiteral("RuleID")).value().toLongLong();
            UpdateRuleEntries(connection, key);
            transaction.commit();
            mstrRuleID = QString::number(key);
            // Stored anew, the rule is tried again at the next display.
            AlertRuleFailures::forget(key);
            stored = true;
        }
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("frmAlertCreateRule.Update"), e);
    }
    // The file keeps the rule as it was; the recordset is read again to match it, and the
    // user's entries stay on screen for another try.
    if (!stored)
        ignoreErrors([this] { OpenAlertRuleTable(); });
    return stored;
}

void frmAlertCreateRule::UpdateRuleEntries(Connection& connection, qlonglong ruleKey)
{
    connection.execute("DELETE FROM AlertRuleEntry WHERE RuleID = ?", {ruleKey});
    for (const CriteriaRow& row : m_wizard->rows()) {
        const QStringList stored = CriteriaRules::toStored(basTovaro::TableMaster(), row);
        QVariantList values{ruleKey};
        for (const QString& value : stored)
            values << value;
        connection.execute("INSERT INTO AlertRuleEntry (RuleID, Operator, TableName, FieldName, "
                           "Condition, Value1, Value2) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           values);
    }
}

void frmAlertCreateRule::cmdClear_Click()
{
    reportErrors(QStringLiteral("frmAlertCreateRule.cmdClear_Click"), [this] {
        m_wizard->Clear();
        ui->txtData_4->clear();
    });
}

void frmAlertCreateRule::SSTab_Click(int PreviousTab)
{
    reportErrors(QStringLiteral("frmAlertCreateRule.SSTab_Click"), [&] {
        // A query not made with the wizard stays shown until criteria are entered in its place.
        const QList<CriteriaRow> rows = m_wizard->rows();
        const bool noCriteria =
            std::all_of(rows.cbegin(), rows.cend(), [](const CriteriaRow& row) { return row.isBlank(); });
        if (PreviousTab == 0 && !(noCriteria && !m_storedSql.isEmpty()))
            showStatement(BuildSQL());
    });
}

void frmAlertCreateRule::dtpEditBox_Change()
{
    ignoreErrors([this] {
        DataGrid* grid = ui->SSDBGrid;
        if (grid->currentCol() >= 0)
            grid->setText(grid->currentCol(), basTovaro::FormatDate(ui->dtpEditBox->date()));
    });
}
