#include "AlertPopups.h"

#include "db/Recordset.h"
#include "frmAlertRuleShow.h"
#include "frmAlertShow.h"
#include "ui/Forms.h"

#include <QPointer>

#include <deque>

namespace AlertPopups {

namespace {

// The alerts waiting behind the pop-up that is up. They go with it when it is unloaded (the
// database closes), and on to the next pop-up when the user closes it.
class Waiting : public QObject {
public:
    using QObject::QObject;
    std::deque<Alert> alerts;
};

QPointer<AlertPopup> g_shown;
QPointer<Waiting> g_waiting; // behind g_shown

AlertPopup* popupFor(Alert& alert)
{
    if (!alert.rows && alert.failure.isEmpty())
        return Forms::get<frmAlertShow>();
    auto* popup = Forms::get<frmAlertRuleShow>();
    popup->setRecordset(std::move(alert.rows));
    popup->setFailure(alert.failure);
    return popup;
}

void showNow(Alert alert, std::deque<Alert> after)
{
    AlertPopup* popup = popupFor(alert);
    popup->setAlertTableName(alert.tableName);
    popup->setAlertRecordID(alert.recordID);
    popup->setAlertSubject(alert.subject);
    popup->setAlertDescription(alert.description);
    popup->setAlertCreatedOn(alert.createdOn);
    auto* waiting = new Waiting(popup);
    waiting->alerts = std::move(after);
    QObject::connect(popup, &QDialog::finished, waiting, [popup, waiting] {
        // A pop-up that clear() closed brings up nothing.
        if (g_shown != popup)
            return;
        g_shown = nullptr;
        std::deque<Alert> rest = std::move(waiting->alerts);
        if (rest.empty())
            return;
        Alert next = std::move(rest.front());
        rest.pop_front();
        showNow(std::move(next), std::move(rest));
    });
    g_shown = popup;
    g_waiting = waiting;
    popup->show();
}

} // namespace

void show(Alert alert)
{
    if (g_shown && g_shown->isVisible() && g_waiting) {
        g_waiting->alerts.push_back(std::move(alert));
        return;
    }
    showNow(std::move(alert), {});
}

void clear()
{
    if (AlertPopup* popup = std::exchange(g_shown, nullptr))
        popup->close();
}

} // namespace AlertPopups
