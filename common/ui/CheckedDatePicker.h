#pragma once

#include <QDate>
#include <QDateEdit>

class QCheckBox;

// A date picker with a check box, for a date that may be empty: unticked means no date. While
// unticked it stands at its minimum date, shown blank, so the binding routines read and fill it
// as any date picker (empty at its minimum). Ticking it offers the date it showed last, or
// today when it never showed one.
class CheckedDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit CheckedDatePicker(QWidget* parent = nullptr);

    bool isChecked() const;
    // Ticking offers the date, unticking empties the picker.
    void setChecked(bool checked);
    // The date; null while unticked.
    QDate checkedDate() const;
    // A date ticks the picker and shows it; a null date unticks it.
    void setCheckedDate(const QDate& date);

    // Room for the date beside the check box.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followDate(const QDate& date);

    QCheckBox* m_box;
    QDate m_offered;
};
