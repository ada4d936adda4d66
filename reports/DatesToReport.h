#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class DateBox;

// The dates as text (m/d/yyyy) that a criteria dialog takes in and hands back.
struct DateTexts {
    QString StartDate;
    QString EndDate;
};

// The frame "Dates To Report" of a criteria dialog: the list of named ranges (cboDateRange)
// and the start and end pickers, which take 1/1/1990 to 12/31/2100. Picking a named range puts
// its first and last day into the pickers; a date the user enters turns the list to "Custom
// Date". Start and end are never compared.
class DatesToReport final : public QObject {
public:
    // `texts` holds the dialog's StartDate and EndDate (and may outlive it); `dialog` names the
    // errors of the two properties ("<dialog>.StartDate").
    DatesToReport(QWidget* dialog, QComboBox* cboDateRange, DateBox* dtpStartDate,
                  DateBox* dtpEndDate, DateTexts& texts);

    // Stores the text; a non-empty one goes into its picker at once. A text that is no date,
    // or one the picker does not take, is reported and the picker keeps its date.
    void setStartDate(const QString& vstrNewValue);
    void setEndDate(const QString& vstrNewValue);
    const DateTexts& texts() const { return m_texts; }

    // At load: the list shows "Custom Date", the start picker StartDate or else the first day
    // of the current month, the end picker EndDate or else today. Throws for a stored text
    // that is no date the picker takes.
    void Preset();
    // At OK: StartDate and EndDate := the dates the pickers show. False, with the dates kept,
    // when a picker refuses what was typed into it (it has said so).
    bool TakePickerDates();

private:
    void setDate(const QString& property, DateBox* picker, const QString& text);
    void cboDateRange_Click(int index);
    void dtpDate_Change();

    QString m_dialogName;
    QComboBox* m_range;
    DateBox* m_start;
    DateBox* m_end;
    DateTexts& m_texts;
};
