/*
 * Tells data controls from other widgets and lays out a navigation bar.
 */
#include "basTovaroBinding.h"

#include "FlexGrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace basTovaro {

bool IsDataControl(const QWidget* Control)
{
    if (qobject_cast<const QLineEdit*>(Control)) {
        // A date picker is a QAbstractSpinBox, so this also rules out its inner line edit.
        const QObject* owner = Control->parent();
        return !qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner);
    }
    return qobject_cast<const QComboBox*>(Control) || qobject_cast<const QCheckBox*>(Control)
        || qobject_cast<const QDateTimeEdit*>(Control) || qobject_cast<const QPlainTextEdit*>(Control)
        || qobject_cast<const FlexGrid*>(Control);
}

void ArrangeNavigationButtons(QWidget* Form)
{
    auto* add = Form->findChild<QWidget*>(QStringLiteral("cmdAdd"));
    auto* last = Form->findChild<QWidget*>(QStringLiteral("cmdLast"));
    auto* next = Form->findChild<QWidget*>(QStringLiteral("cmdNext"));
    auto* status = Form->findChild<QWidget*>(QStringLiteral("lblStatus"));
    if (!add)
        return;
    // Works from right to left, each place resting on the one just set. In a bar 400 wide with
    // buttons of 30, cmdAdd goes to 370, cmdLast to 340 and cmdNext to 310; a label at 60 becomes
    // 250 wide. The controls must share one parent, since their x values are compared directly.
    add->move(add->parentWidget()->width() - add->width(), add->y());
    if (!last)
        return;
    last->move(add->x() - last->width(), last->y());
    if (!next)
        return;
    next->move(last->x() - next->width(), next->y());
    if (status)
        status->resize(next->x() - status->x(), status->height());
}

} // namespace basTovaro
