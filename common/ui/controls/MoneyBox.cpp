#include "ui/controls/MoneyBox.h"

#include "core/Money.h"
#include "ui/records/BoundControls.h"

#include <QFocusEvent>
#include <QSignalBlocker>

MoneyBox::MoneyBox(QWidget* parent)
    : QLineEdit(parent)
{
}

void MoneyBox::showQuietly(const QString& text)
{
    const QSignalBlocker quiet(this);
    setText(text);
}

void MoneyBox::focusInEvent(QFocusEvent* event)
{
    // The focus the program gives back after a refused entry finds the entry as it was left.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::OtherFocusReason && BoundControls::leavesForAnotherControl(reason))
        showQuietly(QString(text()).remove(QLatin1Char('$')));
    QLineEdit::focusInEvent(event);
}

void MoneyBox::focusOutEvent(QFocusEvent* event)
{
    if (BoundControls::leavesForAnotherControl(event->reason())) {
        const Money::Reading reading = Money::read(text());
        if (reading.status == Money::Reading::Status::Amount)
            showQuietly(Money::show(reading.cents));
    }
    QLineEdit::focusOutEvent(event);
}
