/*
 * Translates between a records-to-report code and the radio buttons of a dialog, and words the
 * captions for the kind of record.
 */
#include "RecordOptions.h"

#include <QGroupBox>
#include <QRadioButton>

void RecordOptions::setCaptions(QWidget* dialog, const QString& formType, const QString& captionEnd) const
{
    dialog->setWindowTitle(QStringLiteral("Select ") + formType + captionEnd);
    fraToReport->setTitle(formType + QStringLiteral("s To Report"));
    optAll->setText(QStringLiteral("All ") + formType + QStringLiteral("s"));
    optCurrent->setText(QStringLiteral("Current ") + formType);
}

void RecordOptions::enable(bool enabled) const
{
    for (QWidget* control : std::initializer_list<QWidget*>{optAll, optCurrentRecordset, optCurrent, fraToReport})
        control->setEnabled(enabled);
}

void RecordOptions::select(int reportType) const
{
    QRadioButton* option = reportType == 0 ? optAll : reportType == 2 ? optCurrent : optCurrentRecordset;
    option->setChecked(true);
}

// Agrees with select for 0, 1 and 2; a code such as 5 checks the middle option and comes back as
// 1. With no option checked the answer is 2.
int RecordOptions::chosen() const
{
    if (optAll->isChecked())
        return 0;
    return optCurrentRecordset->isChecked() ? 1 : 2;
}
