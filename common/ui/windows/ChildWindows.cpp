#include "ui/windows/ChildWindows.h"

#include "ui/windows/ChildMnemonics.h"
#include "ui/windows/Forms.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace ChildWindows {

namespace {

QPointer<QMdiArea> g_area;
// The subwindow activated last, so that regaining the application's focus is no activation.
QPointer<QMdiSubWindow> g_activated;

std::vector<std::function<void(QWidget*)>>& activationSteps()
{
    static std::vector<std::function<void(QWidget*)>> steps;
    return steps;
}

void onActivated(QMdiSubWindow* sub)
{
    if (!sub || sub == g_activated)
        return;
    g_activated = sub;
    const QPointer<QWidget> window = sub->widget();
    if (auto* activation = dynamic_cast<Activation*>(window.data()))
        activation->Form_Activate();
    for (const auto& step : activationSteps())
        if (window)
            step(window);
}

// A subwindow acts on a press over its title bar's buttons by the button the pointer last moved
// over: a window opened under a pointer that stood still (at the close box of the window closed
// before it) would take the first click for nothing. The press is moved over first.
class PressWhereThePointerIs final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            QMouseEvent move(QEvent::MouseMove, press->position(), press->globalPosition(), Qt::NoButton,
                             Qt::NoButton, press->modifiers());
            QCoreApplication::sendEvent(watched, &move);
        }
        return false;
    }
};

QMdiSubWindow* subWindowOf(QWidget* window)
{
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

// The area looks for free room for a new window and may find it beyond its edges (beside a
// window as wide as half the area); the window comes back to where it shows whole, as far as
// it fits.
void keepInside(QMdiSubWindow* sub)
{
    const QRect room = g_area->viewport()->rect();
    const QPoint inside(std::max(0, std::min(sub->x(), room.width() - sub->width())),
                        std::max(0, std::min(sub->y(), room.height() - sub->height())));
    if (inside != sub->pos())
        sub->move(inside);
}

} // namespace

void AddActivationStep(std::function<void(QWidget* window)> step)
{
    activationSteps().push_back(std::move(step));
}

void SetArea(QMdiArea* area)
{
    if (g_area)
        QObject::disconnect(g_area, &QMdiArea::subWindowActivated, nullptr, nullptr);
    g_area = area;
    g_activated = nullptr;
    if (area) {
        QObject::connect(area, &QMdiArea::subWindowActivated, area, &onActivated);
        if (!area->findChild<ChildMnemonics*>(QString(), Qt::FindDirectChildrenOnly))
            new ChildMnemonics(area);
    }
}

QMdiArea* Area()
{
    return g_area;
}

void Show(QWidget* window)
{
    if (!g_area) {
        window->show();
        window->activateWindow();
        return;
    }
    QMdiSubWindow* sub = subWindowOf(window);
    const bool opening = !sub;
    if (opening) {
        sub = g_area->addSubWindow(window);
        sub->installEventFilter(new PressWhereThePointerIs(sub));
    }
    window->show();
    sub->show();
    if (opening)
        keepInside(sub);
    if (sub->isMinimized())
        sub->showNormal();
    g_area->setActiveSubWindow(sub);
    // Typing goes at once to the control the window chose (a record window's first field).
    if (QWidget* chosen = window->focusWidget())
        chosen->setFocus();
    else
        window->setFocus();
}

void ShowAfterClose(QWidget* window)
{
    QTimer::singleShot(0, window, [window] {
        if (Forms::loaded().contains(window))
            Show(window);
    });
}

QWidget* Frame(QWidget* window)
{
    QMdiSubWindow* sub = subWindowOf(window);
    return sub ? static_cast<QWidget*>(sub) : window;
}

QWidget* Active()
{
    if (!g_area)
        return nullptr;
    QMdiSubWindow* sub = g_area->currentSubWindow();
    if (!sub || !Forms::loaded().contains(sub->widget()))
        return nullptr;
    return sub->widget();
}

bool Behind(const QWidget* window)
{
    if (!g_area || !window->isVisible())
        return false;
    const QMdiSubWindow* current = g_area->currentSubWindow();
    return current && current != window->parentWidget();
}

QString ActiveName()
{
    const QWidget* active = Active();
    return active ? active->objectName() : QString();
}

} // namespace ChildWindows
