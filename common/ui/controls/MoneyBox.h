#pragma once

#include <QLineEdit>

// A text box for an amount of money, as the payment and income windows have them. It takes
// every key as any text box does. Entering it strips every "$" so that the amount can be typed
// over (group separators stay); leaving it for another control shows an amount that may be
// stored as money, "$1,234.50", and leaves any other text as it stands ("12,50", "-25", a stored
// "12.345"), for the window's check to refuse when the user typed it. Neither change is an edit:
// textChanged is not emitted for them.
class MoneyBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showQuietly(const QString& text);
};
