#pragma once

#include <QLineEdit>

// A text box for an amount of money, as the payment and income windows have them. Entering it
// strips every "$" so that the amount can be typed over (group separators stay); only the digits,
// one "." (a selected "." still counts), Backspace and Enter can be typed, while a pasted text
// is taken as it is; leaving it for another control shows an amount as money, "$1,234.50", and
// only puts a "$" before a text that is no amount of whole cents ("$abc", "$12.345"), so that the
// box never turns an entry that its check refuses into one that a later save stores. Neither
// change is an edit: textChanged is not emitted for them.
class MoneyBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showQuietly(const QString& text);
};
