#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The pair of arrows beside a box. Unbound, it only signals its clicks; bound to a box, each
// click changes the whole number in the box by 1 within the range. The Up and Down keys in its
// box press the arrows, as the keyboard's way to them.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* box, int minimum, int maximum);
    // The Up and Down keys in `box` press the arrows (setBuddy does it for its box).
    void takeArrowKeysOf(QLineEdit* box);
    void setMaximum(int maximum);

Q_SIGNALS:
    void upClicked();
    void downClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int by);

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QLineEdit> m_box;
    int m_minimum = 0;
    int m_maximum = 0;
};
