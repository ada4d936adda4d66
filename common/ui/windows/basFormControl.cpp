/*
 * Turns position texts into window geometry and back, holds back one window's repainting, and
 * closes the loaded windows in bulk. Positions are read and written on the frame that ChildWindows
 * gives for a window, but stored under the window's own objectName. Both bulk closes run through
 * one loop over a snapshot of the loaded windows, with the close questions switched off for as
 * long as the loop lasts.
 */
#include "ui/windows/basFormControl.h"

#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "core/basRegistry.h"
#include "core/Twips.h"
#include "core/basStringFunctions.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <functional>
#include <optional>

namespace basFormControl {

namespace {

// The window whose repainting is off, or null. The pointer clears itself if that window is deleted
// while locked.
QPointer<QWidget> g_locked;

// Part n of a position text in pixels; nothing when it is empty or not a whole number.
std::optional<int> pixelPart(const QString& position, int n)
{
    // For ",,8400,5700" parts 1 and 2 are empty and fail the conversion, so they give nothing;
    // part 3 is 8400 twips, or 560 pixels at 15 to the pixel.
    bool ok = false;
    const int twips =
        basStringFunctions::GetNthField(position, QStringLiteral(","), n).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return Twips::toPixels(twips);
}

bool isVisibleAt(const QWidget* frame, const QPoint& pos)
{
    // A frame inside a parent has a position relative to that parent, so it can't be compared with
    // the screens; only a top-level window is tested.
    return !frame->isWindow() || QGuiApplication::screenAt(pos) != nullptr;
}

} // namespace

QString DefaultFormPosition(const QString& FormName)
{
    // Built once, on the first call. The left and top parts are empty in every entry, so a default
    // sets only a size.
    static const QHash<QString, QString> defaults = [] {
        QHash<QString, QString> table = {
            {QStringLiteral("frmClientDetails"), QStringLiteral(",,11900,7200")},
            {QStringLiteral("frmVolunteerDetails"), QStringLiteral(",,11900,7200")},
            {QStringLiteral("frmFamilyMember"), QStringLiteral(",,8400,6300")},
            {QStringLiteral("frmClientGrid"), QStringLiteral(",,8400,5700")},
            {QStringLiteral("frmVolunteerGrid"), QStringLiteral(",,8400,5700")},
            {QStringLiteral("frmQuickEntryPayment"), QStringLiteral(",,8400,5700")},
            {QStringLiteral("frmQuickEntryFood"), QStringLiteral(",,8400,5700")},
            {QStringLiteral("frmClientSummary"), QStringLiteral(",,8400,5600")},
            {QStringLiteral("frmFoodService"), QStringLiteral(",,5800,4700")},
            {QStringLiteral("frmPaymentHistory"), QStringLiteral(",,5800,5000")},
            {QStringLiteral("frmIncomeExpense"), QStringLiteral(",,5800,3100")},
            {QStringLiteral("frmVolunteerService"), QStringLiteral(",,5800,4500")},
            {QStringLiteral("frmTableGrid"), QStringLiteral(",,8000,4850")},
            {QStringLiteral("frmSelectDuplicate"), QStringLiteral(",,8340,4725")},
        };
        for (const char* report :
             {"rptClientList", "rptClientListGrouped", "rptClientDetail", "rptClientActivity",
              "rptFoodService", "rptPaymentHistory", "rptVolunteerList", "rptVolunteerListGrouped",
              "rptVolunteerDetail", "rptVolunteerService", "rptDailyActivity",
              "rptMonthlyActivity", "rptDemographics", "rptDemographics2", "rptGeographicSummary",
              "rptGeographicSummary2", "rptGroceryLog", "rptGroceryLog2"})
            table.insert(QLatin1String(report), QStringLiteral(",,10000,8000"));
        return table;
    }();
    // A name that is not in the table gives an empty text.
    return defaults.value(FormName);
}

void RestoreFormPosition(QWidget* Form, const QString& RegKey, const QString& Default)
{
    const QString position = basRegistry::GetRegistryValue(
        basRegistry::HKEY_CURRENT_USER, RegKey, Form->objectName(), Default);
    QWidget* frame = ChildWindows::Frame(Form);

    // Starting from the present position lets a missing part keep its coordinate while the other
    // one changes.
    QPoint pos = frame->pos();
    if (const auto left = pixelPart(position, 1))
        pos.setX(*left);
    if (const auto top = pixelPart(position, 2))
        pos.setY(*top);
    // Left and top are judged together as one point: if it lies on no screen, neither is applied,
    // though the size below still is.
    if (pos != frame->pos() && isVisibleAt(frame, pos))
        frame->move(pos);

    QSize size = frame->size();
    // Zero and negative sizes are passed over here, while a negative left or top is accepted, as a
    // screen may lie left of or above the main one.
    if (const auto width = pixelPart(position, 3); width && *width > 0)
        size.setWidth(*width);
    if (const auto height = pixelPart(position, 4); height && *height > 0)
        size.setHeight(*height);
    frame->resize(size);
}

void SaveFormPosition(QWidget* Form, const QString& RegKey)
{
    const QWidget* frame = ChildWindows::Frame(Form);
    // In these states the frame's measures are not its normal ones, so the position stored earlier
    // is left as it is.
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QStringList parts = {
        QString::number(Twips::fromPixels(frame->x())),
        QString::number(Twips::fromPixels(frame->y())),
        QString::number(Twips::fromPixels(frame->width())),
        QString::number(Twips::fromPixels(frame->height())),
    };
    basRegistry::SetRegistryValue(basRegistry::HKEY_CURRENT_USER, RegKey, Form->objectName(),
                                  parts.join(QLatin1Char(',')));
}

bool IsFormLoaded(const QString& FormName)
{
    return Forms::find(FormName) != nullptr;
}

void LockWindow(QWidget* Form)
{
    // Releasing first keeps an earlier window from staying frozen once g_locked points elsewhere.
    // A null Form therefore only unlocks.
    UnlockWindow();
    g_locked = Form;
    if (Form)
        Form->setUpdatesEnabled(false);
}

void UnlockWindow()
{
    if (g_locked)
        g_locked->setUpdatesEnabled(true);
    g_locked = nullptr;
}

namespace {

// Runs `close` on each window loaded now, in load order, while it answers true; a window that
// an earlier one's close has already closed is passed over.
bool forEachLoaded(const std::function<bool(QWidget*)>& close)
{
    // Closing a window changes the list of loaded windows, so the loop runs over its own copy,
    // whose pointers turn null when a window is deleted.
    QList<QPointer<QWidget>> forms;
    for (QWidget* form : Forms::loaded())
        forms.append(form);
    for (const QPointer<QWidget>& form : forms) {
        // The pointer alone is not enough: a window can be closed, and so no longer loaded, while
        // its deletion still waits for the event loop.
        if (!form || !Forms::loaded().contains(form.data()))
            continue;
        if (!close(form))
            return false;
    }
    return true;
}

} // namespace

void UnloadAllForms()
{
    // Must live until the loop has ended, since the questions are passed by only while it exists.
    const Forms::CloseAgreed agreed(Forms::loaded());
    forEachLoaded([](QWidget* form) {
        ChildWindows::Frame(form)->hide();
        ChildWindows::Frame(form)->close();
        // The answer of close() is ignored, so a window that stays open does not keep the later
        // ones from closing.
        return true;
    });
}

// Every window is asked before any closes: when one refuses, all stay open, and a window
// whose edits the user agreed to drop still has them.
bool CloseAllForms()
{
    // The same list is asked and then covered by the agreement, so no window has its question
    // skipped without having been asked.
    const QList<QWidget*> forms = Forms::loaded();
    for (QWidget* form : forms)
        if (!Forms::queryUnload(form))
            return false;
    const Forms::CloseAgreed agreed(forms);
    // A close() that still answers false ends the loop, and the caller gets false; windows closed
    // before it stay closed.
    return forEachLoaded([](QWidget* form) { return ChildWindows::Frame(form)->close(); });
}

} // namespace basFormControl
