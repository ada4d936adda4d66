#include "CheckedDatePicker.h"

#include "core/Clock.h"
#include "core/basTovaroFormat.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>

CheckedDatePicker::CheckedDatePicker(QWidget* parent)
    : QDateEdit(parent)
    , m_box(new QCheckBox(this))
{
    setDisplayFormat(basTovaro::DateBoxFormat);
    setCalendarPopup(true);
    // Blank at the minimum: QDateEdit shows the special text only when it is not empty.
    setSpecialValueText(QStringLiteral(" "));
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setCursor(Qt::ArrowCursor);
    lineEdit()->setTextMargins(m_box->sizeHint().width(), 0, 0, 0);
    connect(m_box, &QCheckBox::clicked, this, [this](bool checked) { setChecked(checked); });
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& date) { followDate(date); });
    setDate(minimumDate());
    followDate(date());
}

bool CheckedDatePicker::isChecked() const
{
    return date() != minimumDate();
}

void CheckedDatePicker::setChecked(bool checked)
{
    if (checked == isChecked()) {
        followDate(date());
        return;
    }
    if (checked)
        setDate(m_offered.isValid() ? m_offered : Clock::today());
    else
        setDate(minimumDate());
}

QDate CheckedDatePicker::checkedDate() const
{
    return isChecked() ? date() : QDate();
}

void CheckedDatePicker::setCheckedDate(const QDate& date)
{
    setDate(date.isValid() ? date : minimumDate());
}

void CheckedDatePicker::followDate(const QDate& date)
{
    const bool checked = date != minimumDate();
    if (checked)
        m_offered = date;
    const QSignalBlocker quiet(m_box);
    m_box->setChecked(checked);
    // Unticked, the date cannot be edited: the box is the way in.
    setReadOnly(!checked);
}

void CheckedDatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        setChecked(!isChecked());
        return;
    }
    // Tab leaves the picker, as it leaves any box; a date box would step through its month,
    // day and year first, and hold Tab for good while it shows no date.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDateEdit::keyPressEvent(event);
}

QSize CheckedDatePicker::sizeHint() const
{
    return QDateEdit::sizeHint() + QSize(m_box->sizeHint().width(), 0);
}

QSize CheckedDatePicker::minimumSizeHint() const
{
    return QDateEdit::minimumSizeHint() + QSize(m_box->sizeHint().width(), 0);
}

void CheckedDatePicker::resizeEvent(QResizeEvent* event)
{
    QDateEdit::resizeEvent(event);
    const QSize box = m_box->sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    m_box->setGeometry(frame + 2, (height() - box.height()) / 2, box.width(), box.height());
}
