/*
 * Shows an amount bare while it is edited and as money once the focus moves to another control.
 * Both focus handlers change the text through showQuietly, before the base class handles the
 * event.
 */
#include "MoneyBox.h"

#include "BoundControls.h"
#include "core/basTovaroFormat.h"

#include <QFocusEvent>
#include <QKeyEvent>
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
    // An empty box stays empty; otherwise it would be left showing a lone "$".
    if (!text().isEmpty() && BoundControls::leavesForAnotherControl(event->reason())) {
        QString shown = basTovaro::FormatCurrency(text());
        if (!shown.contains(QLatin1Char('$')))
            shown.prepend(QLatin1Char('$'));
        showQuietly(shown);
    }
    QLineEdit::focusOutEvent(event);
}

void MoneyBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Backspace and Enter carry no printable character, so they pass the filter, as do shortcuts
    // with Ctrl, Alt or Meta.
    const bool character = typed.size() == 1 && typed[0].isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character) {
        const QChar c = typed[0];
        // The range is spelt out because QChar::isDigit also accepts the digits of other scripts.
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool firstPoint = c == QLatin1Char('.') && !text().contains(QLatin1Char('.'));
        if (!digit && !firstPoint)
            return;
    }
    QLineEdit::keyPressEvent(event);
}
