#pragma once

#include <QDate>
#include <QLineEdit>
#include <optional>

class QAction;
class QCalendarWidget;

// A date box: a date shown mm/dd/yyyy, typed whole, in any form DateText reads ("3/7/1961",
// "3-7-1961", "03071961", "1961-03-07"), key by key as it comes, or picked from a calendar (the
// arrow at its right, Alt+Down or F4; a box may offer none). A date typed or pasted into it after a click, Tab or the window's own
// move of the keyboard replaces the date shown, wherever the cursor stands: the box takes the
// keyboard with its text selected, and the first key typed into a date shown whole replaces all
// of it. A part of the date the user selects is replaced alone, and once the text is edited the
// keys go where the cursor stands, for a correction.
//
// What is typed counts once it is committed: by Enter, by leaving the box for another control,
// or by commit(). The text is then read with DateText::read and shown again as mm/dd/yyyy, so
// that the box shows exactly the date it holds, and dateChanged() announces a new date. While a
// text is typed the box keeps the date it had. A text that is no date, or a date outside the
// box's range (from 1/1/1900 unless set), is refused with a "Data Entry Error" box that names the
// box by its caption and, for a text that is no date, the form to type; the box keeps the text
// and the keyboard. A date shown by the program, and not typed over, counts as it is, also
// outside the range (a date stored before the range began). An empty text is no date: a box
// that may be empty then holds none, any other refuses it.
class DateBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(bool offersCalendar READ offersCalendar WRITE setOffersCalendar)

public:
    explicit DateBox(QWidget* parent = nullptr);
    ~DateBox() override;

    // The date committed last; null when the box holds none.
    QDate date() const { return m_date; }
    // Shows the date (a null one empties the box) and announces it when it differs.
    void setDate(const QDate& date);
    QDate minimumDate() const { return m_minimum; }
    QDate maximumDate() const { return m_maximum; }
    void setDateRange(const QDate& minimum, const QDate& maximum);
    // Whether the box may hold no date; false unless set.
    bool allowsEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool allow) { m_allowEmpty = allow; }
    // How refusals name the box: the caption set, else the text of the label whose buddy it is,
    // without its "&" and colon.
    QString caption() const;
    void setCaption(const QString& caption) { m_caption = caption; }
    // Whether the date may be picked from a calendar; true unless set.
    bool offersCalendar() const;
    void setOffersCalendar(bool offers);

    // Commits the text: true when the box now holds the date it shows (or none, where it may be
    // empty); false after the text was refused.
    bool commit();
    // The text shows the committed date: nothing typed since.
    bool isCommitted() const;

    void showCalendar();

Q_SIGNALS:
    void dateChanged(const QDate& date);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QString shown(const QDate& date);
    void refuse(const QString& message, const QString& title);
    void calendarPicked(const QDate& date);

    QDate m_date;
    QDate m_minimum;
    QDate m_maximum;
    bool m_allowEmpty = false;
    QString m_caption;
    bool m_refusing = false;
    std::optional<QString> m_refusedText; // refused last, and said so, since the box last had the keyboard
    bool m_selectOnRelease = false; // the mouse press that brought the keyboard
    QAction* m_drop = nullptr; // the arrow that drops the calendar
    QCalendarWidget* m_calendar = nullptr;
};
