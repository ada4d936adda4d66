#pragma once

#include "ui/controls/DateBox.h"

class QCheckBox;

// A date box with a check box, for a date that may be empty: unticked means no date, and the box
// is then empty and takes no typing. A click on the check box, Space, or a digit typed into the
// box ticks it; ticking offers the date the box held before it was unticked, or today when the
// record shown gave it none, selected so that a typed date replaces it. Emptying a ticked box
// unticks it.
class CheckedDatePicker : public DateBox {
    Q_OBJECT
public:
    explicit CheckedDatePicker(QWidget* parent = nullptr);

    bool isChecked() const;
    // Ticking offers a date, unticking empties the box.
    void setChecked(bool checked);
    // The date; null while unticked.
    QDate checkedDate() const { return date(); }
    // Shows a record's date: a date ticks the box, a null date unticks it; a later tick offers
    // that date, or today.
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
