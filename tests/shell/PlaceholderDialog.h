/*
 * Declares one dialog type that implements ten contracts at once, so code holding any of those
 * interfaces can drive it. Inputs arrive through the setters, exec() imitates the modal show, and
 * the getters answer from the recorder's map. A scripted answer must be in that map before the
 * caller reads it, put there either beforehand or by whileShown during exec().
 */
#pragma once

#include "PlaceholderRecorder.h"
#include "ui/windows/CriteriaContracts.h"
#include "ui/windows/DialogContracts.h"

#include <QDialog>
#include <memory>

// Stand-in for a dialog the main window opens, so that its tests see what it was given. It has
// the members of every dialog and criteria contract, so it stands for any of those dialogs;
// results come from `values`.
class PlaceholderDialog final : public QDialog,
                                public PlaceholderRecorder,
                                public DialogContract::Filter,
                                public DialogContract::AlertCreate,
                                public DialogContract::LabelPrint,
                                public DialogContract::Export,
                                public CriteriaContract::ReportBy,
                                public CriteriaContract::ReportByGrouped,
                                public CriteriaContract::ReportByClientAndDate,
                                public CriteriaContract::ReportByDate,
                                public CriteriaContract::ReportByDateAndExport,
                                public CriteriaContract::ReportByClientsServedAndDate {
public:
    explicit PlaceholderDialog(const QString& name);
    ~PlaceholderDialog() override;

    int exec() override;

    // One body overrides the same-signature virtual in each contract that declares it, so the
    // input lands under the same key whichever interface the caller uses. `override` stops the
    // build if no base declares the function.
    void setTableName(const QString& vstrNewValue) override;
    void setRecordID(const QString& vstrNewValue) override;
    void setRecordType(const QString& vstrNewValue) override;
    void setRecordsToPrint(int vintNewValue) override;
    void setRecordset(const Recordset& radoRS) override;
    void setParentForm(QWidget* vfrmNewValue) override;
    void setFormType(const QString& vstrNewValue) override;
    void setReportType(int vintNewValue) override;
    void setGroupBy(int vintNewValue) override;
    void setPromptForHideSSN(bool vblnNewValue) override;
    void setPromptForReportType(bool vblnNewValue) override;
    void setStartDate(const QString& vstrNewValue) override;
    void setEndDate(const QString& vstrNewValue) override;

    bool OKClicked() const override;
    QString SQL() const override;
    bool OKPressed() const override;
    // Shares its key with setReportType: after setReportType(3) this answers 3, unless the entry
    // is changed, for instance by whileShown to imitate the user choosing another type.
    int ReportType() const override;
    int GroupBy() const override;
    bool HideSSN() const override;
    QString StartDate() const override;
    QString EndDate() const override;
    bool ExportToFile() const override;
    bool IncludeFamilyMembers() const override;

    // What setRecordset kept.
    std::unique_ptr<Recordset> records;
};
