#pragma once

#include <QDialog>
#include <memory>

class Recordset;

namespace Ui {
class frmSelectDuplicate;
}

// The duplicate chooser: lists the records found by a duplicate search (field 0 a client key,
// the others shown) and lets the user accept the entry, cancel, or go to a listed client. Set
// DataField ("Address", "SocialSecurityNumber" or "DriversLicenseNumber") and the recordset,
// show it modally, then read ReturnValue and RecordID.
class frmSelectDuplicate : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancelled = 0, Accepted = 1, GoTo = 2 };

    explicit frmSelectDuplicate(QWidget* parent = nullptr);
    ~frmSelectDuplicate() override;

    QString DataField() const { return m_dataField; }
    void setDataField(const QString& vstrNewValue) { m_dataField = vstrNewValue; }
    // Not owned; only read.
    Recordset* recordset() const { return m_rs; }
    void setRecordset(Recordset* radoRS) { m_rs = radoRS; }

    // 0 Cancel (or the window closed), 1 Accept, 2 Go To.
    int ReturnValue() const { return m_returnValue; }
    // The key of the client chosen with Go To; empty otherwise.
    QString RecordID() const { return m_recordID; }

    // Each showing loads the window afresh from the properties.
    void setVisible(bool visible) override;
    void done(int result) override;

private:
    void Form_Load();
    void FormatGrid();
    // Widens the window, as far as the screen allows, so that every column shows without a scroll.
    void FitColumns();
    void cmdAccept_Click();
    void cmdCancel_Click();
    void cmdGoTo_Click();
    void grdData_SelChange();

    std::unique_ptr<Ui::frmSelectDuplicate> ui;
    QString m_dataField;
    Recordset* m_rs = nullptr;
    int m_returnValue = Cancelled;
    QString m_recordID;
};
