#pragma once

#include "DatesToReport.h"

// The date members of a criteria dialog with the frame "Dates To Report" (`Base` is a
// CriteriaDialogOf or RecordsCriteriaOf).
template <typename Base>
class DatedCriteria : public Base {
public:
    void setStartDate(const QString& vstrNewValue) override { m_dates->setStartDate(vstrNewValue); }
    void setEndDate(const QString& vstrNewValue) override { m_dates->setEndDate(vstrNewValue); }
    QString StartDate() const override { return m_dates->texts().StartDate; }
    QString EndDate() const override { return m_dates->texts().EndDate; }

protected:
    using Base::Base;

    // Call after the form's setupUi. The dates live in `texts`: the dialog's own, or a store
    // that outlives it.
    void setUpDates(QComboBox* cboDateRange, DateBox* dtpStartDate, DateBox* dtpEndDate, DateTexts& texts)
    {
        m_dates = new DatesToReport(this, cboDateRange, dtpStartDate, dtpEndDate, texts);
    }

    DatesToReport* m_dates = nullptr;
    DateTexts m_ownDates;
};
