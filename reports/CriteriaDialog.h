#pragma once

#include "ui/windows/CriteriaContracts.h"

#include <QDialog>

class QPushButton;

// What the six criteria dialogs share: a fixed dialog whose OK (Enter) and Cancel (Esc, the
// close box) only hide it, OKPressed, and the load that sets the controls up from the
// properties the caller has just set, when the dialog is first shown. The caller reads the
// results after the dialog has hidden and before it unloads.
class CriteriaDialog : public QDialog {
    Q_OBJECT
public:
    // Cancel: OKPressed stays false, and the dialog hides.
    void reject() override;

protected:
    explicit CriteriaDialog(QWidget* parent);
    // Call after the form's setupUi: fixes the designed size and wires the two buttons.
    void setUpButtons(QPushButton* cmdOK, QPushButton* cmdCancel);

    // Sets the controls up from the properties; errors are reported under
    // "<dialog>.Form_Load", and the dialog then shows what was set up so far.
    virtual void Form_Load() = 0;
    // Takes the results and calls hideWithOK; errors are reported under "<dialog>.cmdOk_Click"
    // and keep the dialog open.
    virtual void cmdOk_Click() = 0;
    // OKPressed := true, and the dialog hides.
    void hideWithOK();
    // The dialog's class name, as its errors are reported under.
    QString Name() const;
    bool okPressed() const { return m_okPressed; }

    void showEvent(QShowEvent* event) override;

private:
    bool m_okPressed = false;
    bool m_loaded = false;
};

// A criteria dialog of the kind `Kind` (CriteriaContracts.h).
template <typename Kind>
class CriteriaDialogOf : public CriteriaDialog, public Kind {
public:
    bool OKPressed() const override { return okPressed(); }

protected:
    using CriteriaDialog::CriteriaDialog;
};

// The members of a dialog with the records-to-report choice, as plain stored values that
// the load and OK read and write.
template <typename Kind>
class RecordsCriteriaOf : public CriteriaDialogOf<Kind> {
public:
    void setFormType(const QString& vstrNewValue) override { m_formType = vstrNewValue; }
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }
    int ReportType() const override { return m_reportType; }
    void setPromptForHideSSN(bool vblnNewValue) override { m_promptForHideSSN = vblnNewValue; }
    // The hide box was ticked at OK; the box always starts cleared.
    bool HideSSN() const override { return m_hideSSN; }

protected:
    using CriteriaDialogOf<Kind>::CriteriaDialogOf;

    QString m_formType;
    int m_reportType = 0;
    bool m_promptForHideSSN = false;
    bool m_hideSSN = false;
};
