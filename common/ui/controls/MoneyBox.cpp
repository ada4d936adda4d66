#include "ui/controls/MoneyBox.h"

#include "core/Money.h"
#include "ui/controls/FocusReasons.h"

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
    if (reason != Qt::OtherFocusReason && FocusReasons::leavesForAnotherControl(reason)) {
        m_shown = text();
        showQuietly(QString(m_shown).remove(QLatin1Char('$')));
        m_entered = text();
    }
    QLineEdit::focusInEvent(event);
}

void MoneyBox::focusOutEvent(QFocusEvent* event)
{
    if (FocusReasons::leavesForAnotherControl(event->reason())) {
        const Money::Reading reading = Money::read(text());
        if (!m_entered.isNull() && text() == m_entered)
            showQuietly(m_shown); // a stored "-$25.00" left alone shows as it did
        else if (reading.status == Money::Reading::Status::Amount)
            showQuietly(Money::shown(reading.units));
        m_entered = QString();
    }
    QLineEdit::focusOutEvent(event);
}
