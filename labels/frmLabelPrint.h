#pragma once

#include "LabelPlacement.h"
#include "ui/windows/DialogContracts.h"

#include <QDialog>

#include <memory>
#include <vector>

class Recordset;

namespace Ui {
class frmLabelPrint;
}

// "Print Labels": mailing labels for the records of the current client or volunteer window.
// The user picks a printer (or "PDF file"), a label template, the records, names only, the
// font, the copies of each label and the label on the first sheet where printing starts,
// clicked on the sheet's preview or typed. OK prints and closes. The dialog owns the template
// recordset while it is open and lends it to "Label Setup".
class frmLabelPrint : public QDialog, public DialogContract::LabelPrint {
    Q_OBJECT
    Q_PROPERTY(QString RecordType READ RecordType WRITE setRecordType)
    Q_PROPERTY(int RecordsToPrint READ RecordsToPrint WRITE setRecordsToPrint)
public:
    frmLabelPrint();
    ~frmLabelPrint() override;

    QString RecordType() const { return mstrRecordType; }
    void setRecordType(const QString& vstrNewValue) override { mstrRecordType = vstrNewValue; }
    int RecordsToPrint() const { return mintRecordsToPrint; }
    void setRecordsToPrint(int vintNewValue) override { mintRecordsToPrint = vintNewValue; }
    void setRecordset(const ::Recordset& radoRS) override;

    // The entry of the printer list that writes a PDF file.
    static const QString pdfPrinter;

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool OpenLabelsRecordset();
    void LoadPrinters();
    void LoadLabelTemplates();
    void cboLabelTemplate_Click();
    void cboPrinter_Click();
    void GetLabelDetails();
    void LoadLabelPreview();
    void EnableStartPosition(bool on);
    void picPreview_Click(int label);
    void txtStartPosition_Change();
    void txtNumberOfCopies_Change();
    void SetPrintWhatOptions();
    void cmdFonts_Click();
    void cmdLabelSetup_Click();
    void cmdOK_Click();
    // The labels of the run as pages, printed on the chosen printer or written to a PDF file.
    void PrintLabels();
    // The records of the run, from the clone, as their labels' lines.
    std::vector<LabelPlacement::LabelLines> RecordLabels();
    void highlight(int label);

    std::unique_ptr<Ui::frmLabelPrint> ui;
    std::unique_ptr<::Recordset> madoLabelsRS;
    std::unique_ptr<::Recordset> madoRecords;
    QString mstrRecordType;
    int mintRecordsToPrint = 1;
    // The selected template's margins, pitches and counts.
    LabelPlacement::Sheet m_sheet;
    bool mblnLoading = false;
    bool m_loaded = false;
};
