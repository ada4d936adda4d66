/*
 * Steps a number in a line edit from two arrow buttons or the Up and Down keys. Keys caught by the
 * event filter click the buttons, so both ways run through step and then the signal. The box
 * itself holds the value; only its range is kept here.
 */
#include "UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setAutoRepeat(true);
        // Keeps the focus in the box while the arrows are clicked.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
    }
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] {
        // Steps first, so that a receiver of the signal finds the new number in the box.
        step(1);
        Q_EMIT upClicked();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        step(-1);
        Q_EMIT downClicked();
    });
}

void UpDown::setBuddy(QLineEdit* box, int minimum, int maximum)
{
    m_box = box;
    m_minimum = minimum;
    m_maximum = maximum;
    takeArrowKeysOf(box);
}

void UpDown::takeArrowKeysOf(QLineEdit* box)
{
    box->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // A disabled pair ignores the click, as it ignores the mouse.
            (key == Qt::Key_Up ? m_up : m_down)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::setMaximum(int maximum)
{
    // The number in the box stays as it is until the next step clamps it.
    m_maximum = maximum;
}

void UpDown::step(int by)
{
    // Null while unbound, and again once the box is destroyed.
    if (!m_box)
        return;
    bool ok = false;
    const int value = m_box->text().toInt(&ok);
    // An empty or unreadable box becomes the minimum, whichever arrow was pressed.
    const int stepped = ok ? value + by : m_minimum;
    // std::clamp needs an upper bound not below the lower one: with minimum 1 and maximum 0 the
    // range becomes 1 to 1.
    m_box->setText(QString::number(std::clamp(stepped, m_minimum, std::max(m_minimum, m_maximum))));
}
