#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class FlexGrid;
class Recordset;

namespace Ui {
class frmSelect;
}

// The record chooser: lists the rows of a recordset (field 0 the record key, the others
// shown, captioned from a fixed map of field names) and hands back the key of the row the user
// chooses; the window takes the width of the columns. Set the caption, the label and the
// recordset, show it modally, then read OKClicked and RecordID.
class frmSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmSelect(QWidget* parent = nullptr);
    ~frmSelect() override;

    // Written: kept and applied when the window loads; read: the current caption.
    QString FormCaption() const;
    void setFormCaption(const QString& FormCaption) { m_formCaption = FormCaption; }
    // Written: kept and applied when the window loads, or at once while it is shown (CR LF
    // breaks lines); read: the label.
    QString FormLabel() const;
    void setFormLabel(const QString& FormLabel);
    // Taken over, and shown when the window loads: a recordset still reading its query
    // (Recordset::Fetch::FirstRows) shows its first rows and reads on from the event loop while
    // the window is open; `rowCount` is how many rows it holds in all, none while they are still
    // being counted (setRowCount). A showing without a new one keeps the rows shown before.
    void setRecordset(std::unique_ptr<Recordset> radoRS, std::optional<int> rowCount);
    // How many rows the recordset holds in all, known after the window was shown: the row
    // numbers' column and the window's width follow.
    void setRowCount(int rowCount);

    // True only when OK (or a double-click on a row) closed the window.
    bool OKClicked() const { return m_okClicked; }
    // The chosen row's key; empty unless OK was pressed.
    QString RecordID() const { return m_recordID; }

    // Each showing loads the window afresh from the properties.
    void setVisible(bool visible) override;

private:
    void Form_Load();
    void FormatGrid();
    void PopulateGrid(FlexGrid* grid, std::unique_ptr<Recordset> rs);
    void ResizeGrid();
    void ShowLabel();
    void cmdOK_Click();
    void cmdCancel_Click();
    void grdData_Click();
    void grdData_DblClick(int row);
    void grdData_SelChange();

    std::unique_ptr<Ui::frmSelect> ui;
    QString m_formCaption;
    QString m_formLabel;
    std::unique_ptr<Recordset> m_rs;
    std::optional<int> m_rowCount;
    bool m_okClicked = false;
    QString m_recordID;
};
