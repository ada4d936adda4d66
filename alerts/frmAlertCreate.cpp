/*
 * Lets the user write, change or delete the alert kept for one record of a table. Loading opens
 * the row found by table name and record key, or starts a new one, and whether the recordset is
 * then in Add mode decides the title, the Delete button and the creation date. OK writes the
 * controls back into that same recordset and closes the dialog only once the row is stored.
 * Accepting and rejecting both end in done(), which closes the recordset.
 */
#include "frmAlertCreate.h"

#include "ui_frmAlertCreate.h"

#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "db/Recordset.h"
#include "ui/records/BoundControls.h"
#include "ui/records/basTovaroBinding.h"

#include <QKeyEvent>

frmAlertCreate::frmAlertCreate()
    : ui(std::make_unique<Ui::frmAlertCreate>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // Text set by code raises these signals too, not only typing.
    connect(ui->txtData_0, &QLineEdit::textChanged, this, [this] { EnableOK(); });
    connect(ui->txtData_1, &QPlainTextEdit::textChanged, this, [this] { EnableOK(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmAlertCreate::~frmAlertCreate() = default;

void frmAlertCreate::done(int result)
{
    // Unload: a new row or an edit that OK did not store goes with the recordset.
    basDatabase::CloseRecordset(madoAlert);
    AlertDialog::done(result);
}

// A plain Enter clicks the enabled button that has the focus, whichever button is the dialog's
// default: on Cancel it cancels. Other keys, and Enter elsewhere, go to the base class.
void frmAlertCreate::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && event->modifiers() == Qt::NoModifier && button && button->isEnabled()) {
        button->click();
        return;
    }
    AlertDialog::keyPressEvent(event);
}

void frmAlertCreate::Form_Load()
{
    reportErrors(QStringLiteral("frmAlertCreate.Form_Load"), [this] {
        ui->dtpData_2->setCheckedDate(Clock::today());
        mcolControls = BoundControls::collect(this);
        // The failure is already reported there, and without a row there is nothing to fill the
        // controls from.
        if (!OpenAlertTable())
            return;
        PopulateRecordID();
        if (madoAlert->editMode() == Recordset::EditMode::Add) {
            // Unticked, it offers today's date when the user ticks it.
            ui->dtpData_2->setCheckedDate(QDate());
            ui->cmdDelete->setEnabled(false);
            setWindowTitle(QStringLiteral("Create Alert"));
        } else {
            basTovaro::PopulateDataControls(mcolControls, *madoAlert);
            ui->cmdDelete->setEnabled(true);
            setWindowTitle(QStringLiteral("Edit Alert"));
        }
        // Needed for a new row: its texts stay empty, so no textChanged signal has set the button.
        EnableOK();
    });
}

bool frmAlertCreate::OpenAlertTable()
{
    try {
        madoAlert = OpenOrAdd("SELECT * FROM Alert WHERE TableName = ? AND RecordID = ?",
                              {mstrTableName, mstrRecordID});
        if (madoAlert->editMode() == Recordset::EditMode::Add) {
            // The new row gets the two values the query looks for, so the next opening finds it
            // and edits it.
            madoAlert->field(QStringLiteral("TableName")).setValue(mstrTableName);
            madoAlert->field(QStringLiteral("RecordID")).setValue(mstrRecordID);
        }
        return true;
    } catch (const std::exception& e) {
        madoAlert.reset();
        basErrorHandler::ReportError(QStringLiteral("frmAlertCreate.OpenAlertTable"), e);
        return false;
    }
}

void frmAlertCreate::PopulateRecordID()
{
    reportErrors(QStringLiteral("frmAlertCreate.PopulateRecordID"), [this] {
        ui->lblRecordID->setText(mstrRecordID);
        ui->lblName->setText(basDatabase::PersonName(mstrTableName, mstrRecordID));
    });
}

// Either text is enough, and blanks count: a single space in the subject enables OK.
void frmAlertCreate::EnableOK()
{
    ui->cmdOK->setEnabled(!ui->txtData_0->text().isEmpty() || !ui->txtData_1->toPlainText().isEmpty());
}

void frmAlertCreate::cmdOK_Click()
{
    reportErrors(QStringLiteral("frmAlertCreate.cmdOK_Click"), [this] {
        if (ui->txtData_0->text().isEmpty() && ui->txtData_1->toPlainText().isEmpty()) {
            prompter().message(QStringLiteral("Please enter a Subject and/or Description for this alert."),
                               QStringLiteral("Data Entry Error"), Prompter::Warning, Prompter::OkOnly);
            return;
        }
        // When storing fails the dialog stays open with what the user typed.
        if (Update())
            accept();
    });
}

// False when a step fails or throws.
bool frmAlertCreate::Update()
{
    return reportErrors(QStringLiteral("frmAlertCreate.Update"), false, [&] {
        Recordset& alert = Required(madoAlert);
        if (!UpdateFields())
            return false;
        // Only a new row is dated; an edit keeps its first creation date.
        if (alert.editMode() == Recordset::EditMode::Add
            && !basDatabase::UpdateDataField(alert.field(QStringLiteral("CreatedOn")), Clock::today()))
            return false;
        alert.update();
        // Comes after update(), so a failed store announces no change.
        alertsChanged();
        return true;
    });
}

bool frmAlertCreate::UpdateFields()
{
    return reportErrors(QStringLiteral("frmAlertCreate.UpdateFields"), false, [&] {
        // Only what the user changed is written: a description alone leaves the subject Null.
        return WriteChangedValues(mcolControls, Required(madoAlert));
    });
}

void frmAlertCreate::cmdDelete_Click()
{
    reportErrors(QStringLiteral("frmAlertCreate.cmdDelete_Click"), [this] {
        const QString alertID = basTovaro::GetFieldValue(Required(madoAlert).field(QStringLiteral("AlertID")));
        // Closes whether the delete worked or not; No keeps the dialog and its edits.
        const Deletion deletion = AskAndDelete(alertDeletion, alertID);
        if (deletion == Deletion::Kept)
            return;
        if (deletion == Deletion::Deleted)
            alertsChanged();
        // Ends as rejected even after a successful delete, so the dialog's result does not tell a
        // delete from a cancel.
        reject();
    });
}
