/*
 * Keeps the check mark as a mirror of the date that DateBox holds. Space and a typed digit go
 * through setChecked, which sets or clears the date; dateChanged then runs followDate, which sets
 * the mark, the read-only state and the date to offer next. A date set by the program or committed
 * from typing takes the same path.
 */
#include "ui/controls/CheckedDatePicker.h"

#include "core/Clock.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

CheckedDatePicker::CheckedDatePicker(QWidget* parent)
    : DateBox(parent)
    , m_box(new QCheckBox(this))
{
    setAllowEmpty(true);
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setCursor(Qt::ArrowCursor);
    setTextMargins(m_box->sizeHint().width(), 0, 0, 0);
    connect(m_box, &QCheckBox::clicked, this, [this](bool checked) {
        setChecked(checked);
        if (checked)
            setFocus(Qt::OtherFocusReason);
    });
    connect(this, &DateBox::dateChanged, this, [this](const QDate& date) { followDate(date); });
    // No dateChanged has come yet, so this call makes the new, empty box unticked and read-only.
    followDate(date());
}

bool CheckedDatePicker::isChecked() const
{
    return m_box->isChecked();
}

void CheckedDatePicker::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    setDate(checked ? (m_offered.isValid() ? m_offered : Clock::today()) : QDate());
    if (checked && hasFocus())
        selectAll();
}

void CheckedDatePicker::setCheckedDate(const QDate& date)
{
    // followDate leaves m_offered alone on a null date, so this line is what forgets the date of
    // the record shown before.
    m_offered = date;
    setDate(date);
}

void CheckedDatePicker::followDate(const QDate& date)
{
    const bool checked = date.isValid();
    if (checked)
        m_offered = date;
    const QSignalBlocker quiet(m_box);
    m_box->setChecked(checked);
    setReadOnly(!checked);
}

void CheckedDatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::KeypadModifier)) {
        setChecked(!isChecked());
        return;
    }
    // A date typed into the unticked box: the first digit ticks it and replaces the date offered.
    const QString typed = event->text();
    if (!isChecked() && typed.size() == 1 && typed.at(0).isDigit()) {
        setChecked(true);
        selectAll();
    }
    // By now the tick has lifted the read-only state, so the digit goes in over the selected date.
    DateBox::keyPressEvent(event);
}

QSize CheckedDatePicker::sizeHint() const
{
    return DateBox::sizeHint() + QSize(m_box->sizeHint().width(), 0);
}

QSize CheckedDatePicker::minimumSizeHint() const
{
    return DateBox::minimumSizeHint() + QSize(m_box->sizeHint().width(), 0);
}

void CheckedDatePicker::resizeEvent(QResizeEvent* event)
{
    DateBox::resizeEvent(event);
    const QSize box = m_box->sizeHint();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    m_box->setGeometry(frame + 2, (height() - box.height()) / 2, box.width(), box.height());
}
