/*
 * Carries an alert dialog from its first showing to its closing, and gives the dialogs built on it
 * their shared database steps. Showing it loads it once; closing it redisplays the alerts if
 * alertsChanged() was called meanwhile. The recordset from OpenOrAdd is the kind
 * WriteChangedValues fills from the bound controls.
 */
#include "AlertDialog.h"

#include "basDatabase.h"
#include "core/Prompter.h"
#include "db/Recordset.h"
#include "ui/records/BoundControls.h"
#include "ui/records/basTovaroAlerts.h"

#include <utility>

const AlertDialog::DeleteTexts AlertDialog::alertDeletion = {
    "Are you sure you want to delete this alert?", "Delete Alert?", "Alert", "AlertID", "Alert deleted.",
    "Delete Alert"};

AlertDialog::AlertDialog(Qt::WindowFlags extraFlags)
    : QDialog(prompter().parentWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint | extraFlags)
{
}

void AlertDialog::setVisible(bool visible)
{
    // Before the dialog is shown, so that a restored place is not centred over.
    if (visible && !std::exchange(m_loaded, true))
        Form_Load();
    QDialog::setVisible(visible);
}

void AlertDialog::done(int result)
{
    // The dialog closes first and the alerts follow. The exchange clears the flag before the
    // redisplay, so a second call does not repeat it.
    QDialog::done(result);
    if (std::exchange(m_alertsChanged, false))
        basTovaro::DisplayAlertsAgain();
}

// Being static, this cannot note the change itself: the caller has to call alertsChanged() when
// the result is Deleted.
AlertDialog::Deletion AlertDialog::AskAndDelete(const DeleteTexts& texts, const QString& key)
{
    if (prompter().message(QLatin1String(texts.question), QLatin1String(texts.questionTitle), Prompter::Question,
                           Prompter::YesNo)
        != Prompter::Yes)
        return Deletion::Kept;
    const bool deleted = basDatabase::DeleteItemFromTable(QLatin1String(texts.table), QLatin1String(texts.keyField), key);
    prompter().message(deleted ? QLatin1String(texts.done) : QStringLiteral("Delete not successful"),
                       QLatin1String(texts.doneTitle), Prompter::NoIcon, Prompter::OkOnly);
    return deleted ? Deletion::Deleted : Deletion::Failed;
}

std::unique_ptr<Recordset> AlertDialog::OpenOrAdd(const ProgramSql& sql, const QVariantList& params)
{
    auto rs = Recordset::open(basDatabase::connection(), sql, params, Recordset::Lock::Optimistic);
    if (rs->recordCount() > 0)
        rs->moveFirst();
    else
        rs->addNew();
    return rs;
}

bool AlertDialog::WriteChangedValues(const QList<QWidget*>& controls, Recordset& rs)
{
    // Dates are committed before the first field is written, so a refused date leaves `rs`
    // untouched. A value refused in the loop below ends it there, and the fields written before it
    // are not put back here.
    if (!BoundControls::commitDates(controls))
        return false;
    for (const QWidget* control : controls) {
        if (BoundControls::standsForStoredValue(control))
            continue;
        Field& field = rs.field(BoundControls::dataField(control));
        const QString value = BoundControls::value(control, field);
        if (!BoundControls::isStoredValue(field, value) && !basDatabase::UpdateDataField(field, value))
            return false;
    }
    return true;
}
