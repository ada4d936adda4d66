#pragma once

#include <QLineEdit>

// A text box for an amount of money, as the payment and income windows have them. It takes
// every key as any text box does. Entering it strips every "$" so that the amount can be typed
// over (group separators stay); leaving it for another control shows the text it showed before
// when nothing was typed (a stored "-$25.00" or "$12.345" as every window shows it), an amount
// that may be stored as money shows, "$1,234.50", and leaves any other text as it stands
// ("12,50", "-25"), for the window's check to refuse. Neither change is an edit: textChanged is
// not emitted for them.
class MoneyBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showQuietly(const QString& text);

    QString m_shown;   // the text before the box was entered
    QString m_entered; // the same without "$", as entering left it; null when not entered
};
