#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class QLineEdit;
class Recordset;

namespace Ui {
class frmLabelSetup;
}

// "Label Setup": creates, edits, renames and deletes the label templates (table LabelDetails)
// through the recordset the print dialog lends it, and marks one as the default. Every change
// is stored at once. OK stores the template shown (a new row after New, else the row picked
// from the list, renamed when its name was typed over); a store that fails keeps the dialog
// open with the user's entries.
class frmLabelSetup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int LabelTemplateID READ LabelTemplateID WRITE setLabelTemplateID)
    Q_PROPERTY(bool OKPressed READ OKPressed)
public:
    frmLabelSetup();
    ~frmLabelSetup() override;

    // The template to preselect; -1 for none.
    int LabelTemplateID() const { return mlngLabelTemplateID; }
    void setLabelTemplateID(int vlngNewValue) { mlngLabelTemplateID = vlngNewValue; }
    // The print dialog's updatable recordset of every LabelDetails row (not owned); the dialog
    // moves through it and adds, changes and deletes rows in it.
    void setRecordset(::Recordset* radoRS) { madoLabelsRS = radoRS; }
    // True after OK, False after Cancel.
    bool OKPressed() const { return mblnOKPressed; }

    void setVisible(bool visible) override;

private:
    void Form_Load();
    void LoadTemplates();
    void cboTemplate_Click();
    void PopulateControls();
    void ClearControls();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool UpdateTemplate();
    // The checks of one measurement box; false, with the focus back on the box, when it holds
    // no number, or one below 0 or beyond a sheet of paper (17 inches; 999 labels across or down).
    bool Validate(QLineEdit* box);
    void IncrementValue(QLineEdit* box);
    void DecrementValue(QLineEdit* box);
    // The list entry shown in the name box; -1 when its text was typed over.
    int selectedEntry() const;

    std::unique_ptr<Ui::frmLabelSetup> ui;
    // The eight measurement boxes in the order they are checked and stored, with their columns.
    QList<std::pair<QLineEdit*, const char*>> m_measures;
    ::Recordset* madoLabelsRS = nullptr;
    int mlngLabelTemplateID = -1;
    bool mblnOKPressed = false;
    bool mblnNewTemplate = false;
    bool m_loaded = false;
    bool m_validating = false;
};
