/*
 * Keeps the committed date, m_date, apart from the text being typed, which reaches it through
 * commit(). Enter, leaving for another control and a calendar pick end there. commit() reads the
 * text and checks the range, then calls setDate, which rewrites the text and emits dateChanged, or
 * refuse, which gives the reason and takes the focus back. m_refusedText remembers the text
 * refused last, so that it is not reported twice, until an edit or a loss of focus clears it.
 */
#include "ui/controls/DateBox.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Prompter.h"
#include "core/basTovaroFormat.h"
#include "ui/controls/FocusReasons.h"
#include "ui/windows/StandardIcons.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>

DateBox::DateBox(QWidget* parent)
    : QLineEdit(parent)
    , m_minimum(1900, 1, 1)
    , m_maximum(9999, 12, 31)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_refusedText.reset(); });
    m_drop = addAction(StandardIcons::get(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_drop->setToolTip(QStringLiteral("Pick the date from a calendar (Alt+Down)."));
    connect(m_drop, &QAction::triggered, this, &DateBox::showCalendar);
}

DateBox::~DateBox() = default;

QString DateBox::shown(const QDate& date)
{
    return date.isValid() ? date.toString(basTovaro::DateBoxFormat) : QString();
}

void DateBox::setDate(const QDate& date)
{
    const bool changed = date != m_date;
    m_date = date;
    // The text is compared apart from the date: "3/7/1961" typed over the same date is rewritten
    // as 03/07/1961, yet dateChanged stays silent. The signal goes out last, so that its receivers
    // find both the date and the text in place.
    if (text() != shown(date))
        setText(shown(date));
    if (hasFocus())
        selectAll();
    if (changed)
        Q_EMIT dateChanged(date);
}

void DateBox::setDateRange(const QDate& minimum, const QDate& maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

QString DateBox::caption() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    for (const QLabel* label : window()->findChildren<QLabel*>()) {
        if (label->buddy() != this)
            continue;
        // A label "&Start date:" gives "Start date", which a refusal then puts before its message.
        QString text = label->text().remove(QLatin1Char('&')).trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text;
    }
    return QStringLiteral("The date");
}

bool DateBox::offersCalendar() const
{
    return m_drop->isVisible();
}

void DateBox::setOffersCalendar(bool offers)
{
    m_drop->setVisible(offers);
}

bool DateBox::isCommitted() const
{
    // An empty text with a null date counts as committed too, since shown() gives an empty string
    // for it.
    return text() == shown(m_date);
}

bool DateBox::commit()
{
    // A date shown and not typed over stands as it is: one stored before the range began stays.
    if (m_date.isValid() && isCommitted())
        return true;
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        // The shortcut at the top needs a valid date, so a required box that holds none is refused
        // here even when nothing was typed.
        if (!m_allowEmpty) {
            refuse(QStringLiteral(" is required."), QStringLiteral("Required Field Empty"));
            return false;
        }
        setDate(QDate());
        return true;
    }
    const QDate date = DateText::date(typed);
    if (!date.isValid()) {
        refuse(DateText::refusal(), QStringLiteral("Data Entry Error"));
        return false;
    }
    if (date < m_minimum || date > m_maximum) {
        refuse(QStringLiteral(" must be a date from %1 to %2.").arg(shown(m_minimum), shown(m_maximum)),
               QStringLiteral("Data Entry Error"));
        return false;
    }
    setDate(date);
    return true;
}

void DateBox::refuse(const QString& message, const QString& title)
{
    // The message can take the focus from the box. While m_refusing is set, focusOutEvent neither
    // forgets the refused text nor commits it a second time.
    const QScopedValueRollback refusing(m_refusing, true);
    // Leaving the box for OK refuses the text, and OK then asks again: one box says it.
    const bool said = m_refusedText == text();
    m_refusedText = text();
    if (!said)
        prompter().message(caption() + message, title, Prompter::Warning);
    setFocus();
    selectAll();
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        // The press places the cursor after the focus came; the release selects.
        m_selectOnRelease = true;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    // Coming back from a menu or another window leaves the cursor and selection as they were.
    default:
        break;
    }
}

void DateBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A part the user dragged over stays selected.
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText())
        selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_selectOnRelease = false;
    // This must come before the commit below, so that a text refused on an earlier visit is
    // reported again.
    if (!m_refusing)
        m_refusedText.reset();
    // A box left untouched is not checked here, not even an empty one that requires a date; a
    // direct call of commit() still refuses that.
    if (!m_refusing && !isCommitted() && FocusReasons::leavesForAnotherControl(event->reason()))
        commit();
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A refused text keeps the Enter from the dialog's default button.
        if (!isCommitted() && !commit()) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_F4:
        if (modifiers == Qt::NoModifier) {
            showCalendar();
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (modifiers == Qt::AltModifier && event->key() == Qt::Key_Down) {
            showCalendar();
            return;
        }
        // A day later or earlier, as typed: it counts once committed.
        if (modifiers == Qt::NoModifier && !isReadOnly()) {
            // The step starts from the text, not from m_date: "3/7/1961" and Up give 03/08/1961.
            // An empty or unreadable text counts as today, so Up gives tomorrow. A step out of the
            // range changes nothing, but the key is used up.
            const QDate typed = DateText::date(text());
            const QDate from = typed.isValid() ? typed : Clock::today();
            const QDate next = from.addDays(event->key() == Qt::Key_Up ? 1 : -1);
            if (next >= m_minimum && next <= m_maximum) {
                setText(shown(next));
                selectAll();
                // setText does not emit textEdited, so it is sent by hand; it clears m_refusedText
                // as a typed key would.
                Q_EMIT textEdited(text());
            }
            return;
        }
        break;
    default:
        break;
    }
    // A date shown whole is replaced by what is typed or pasted into it, wherever the cursor
    // stands; a part the user selected is replaced alone.
    const QString typed = event->text();
    // Backspace gives a control character, which is not printable, so it corrects the date at the
    // cursor instead of replacing it whole.
    const bool typing = !typed.isEmpty() && typed.at(0).isPrint();
    if ((typing || event->matches(QKeySequence::Paste)) && !hasSelectedText() && !isReadOnly() && isCommitted())
        selectAll();
    QLineEdit::keyPressEvent(event);
}

void DateBox::showCalendar()
{
    if (isReadOnly() || !isEnabled() || !offersCalendar())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::calendarPicked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateBox::calendarPicked);
    }
    // Set at each opening, because setDateRange does not reach a calendar already made, and before
    // the selected date, which has to lie within the range.
    m_calendar->setDateRange(m_minimum, m_maximum);
    const QDate typed = DateText::date(text());
    m_calendar->setSelectedDate(typed.isValid() ? typed : m_date.isValid() ? m_date : Clock::today());
    m_calendar->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* where = screen()) {
        const QRect room = where->availableGeometry();
        at.setX(qBound(room.left(), at.x(), room.right() - m_calendar->width()));
        // With the box from 876 to 900, a calendar 250 high would reach 1150; on a screen that
        // ends at 1039 it opens above the box instead, at 626.
        if (at.y() + m_calendar->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus();
}

void DateBox::calendarPicked(const QDate& date)
{
    // A pick is handled as typed text and committed at once, so it passes the same range check.
    // The popup reason keeps focusInEvent from selecting the text, and picking the date already
    // held emits no dateChanged.
    m_calendar->hide();
    setFocus(Qt::PopupFocusReason);
    setText(shown(date));
    Q_EMIT textEdited(text());
    commit();
}
