#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The pair of arrows beside a box. Unbound, it only signals its clicks; bound to a box, each
// click changes the whole number in the box by 1 within the range.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* box, int minimum, int maximum);
    void setMaximum(int maximum);
    int maximum() const { return m_maximum; }

Q_SIGNALS:
    void upClicked();
    void downClicked();

private:
    void step(int by);

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QLineEdit> m_box;
    int m_minimum = 0;
    int m_maximum = 0;
};
