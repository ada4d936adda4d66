#pragma once

#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;

// The frame "Clients To Report" of a criteria dialog and its three options: all records, the
// current record set, the current record.
struct RecordOptions {
    QGroupBox* fraToReport;
    QRadioButton* optAll;
    QRadioButton* optCurrentRecordset;
    QRadioButton* optCurrent;

    // The window's caption is "Select " + FormType + `captionEnd`; the frame reads FormType +
    // "s To Report", the first option "All " + FormType + "s" and the third "Current " +
    // FormType. The middle option and the tooltips keep their designed texts.
    void setCaptions(QWidget* dialog, const QString& formType, const QString& captionEnd) const;
    // Enables or disables the three options and the frame.
    void enable(bool enabled) const;
    // 0 all, 2 the current record, any other value the current record set.
    void select(int reportType) const;
    // The records-to-report code of the option selected: 0, 1 or 2.
    int chosen() const;
};

// The frame and options of a form made from a .ui file, found by their names.
template <typename Form>
RecordOptions recordOptionsOf(const Form& ui)
{
    return {ui.fraToReport, ui.optAll, ui.optCurrentRecordset, ui.optCurrent};
}
