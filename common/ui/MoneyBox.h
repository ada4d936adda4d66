#pragma once

#include <QLineEdit>

// A text box for an amount of money, as the payment and income windows have them. Entering it
// strips every "$" so that the amount can be typed over (group separators stay); only the digits,
// one "." (a selected "." still counts), Backspace and Enter can be typed, while a pasted text
// is taken as it is; leaving it for another control shows a text as money, "$1,234.50", and puts
// a "$" before a text that is no amount ("$abc"), so that its check fails as the amount's own.
// Neither change is an edit: textChanged is not emitted for them.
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
