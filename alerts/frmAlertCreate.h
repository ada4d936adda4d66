#pragma once

#include "AlertDialog.h"
#include "ui/windows/DialogContracts.h"

#include <QList>

#include <memory>

class Recordset;

namespace Ui {
class frmAlertCreate;
}

// "Create Alert" / "Edit Alert": the one manual alert of a client or volunteer record. It opens
// the record's alert, or prepares a new one, when it is first shown; OK stores it (a new one
// with the record and today's date) and closes, Delete removes it after asking, Cancel, Esc and
// the close box close without storing. A store that fails keeps the dialog open with the
// user's entries.
class frmAlertCreate : public AlertDialog, public DialogContract::AlertCreate {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE setTableName)
    Q_PROPERTY(QString RecordID READ RecordID WRITE setRecordID)
public:
    frmAlertCreate();
    ~frmAlertCreate() override;

    QString TableName() const { return mstrTableName; }
    void setTableName(const QString& vstrNewValue) override { mstrTableName = vstrNewValue; }
    QString RecordID() const { return mstrRecordID; }
    void setRecordID(const QString& vstrNewValue) override { mstrRecordID = vstrNewValue; }

    void done(int result) override;

protected:
    // Enter presses the button that has the keyboard, as Space does; the dialog has no default
    // button, so Enter in a box presses none.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load() override;
    bool OpenAlertTable();
    void PopulateRecordID();
    void EnableOK();
    void cmdOK_Click();
    bool Update();
    bool UpdateFields();
    void cmdDelete_Click();

    std::unique_ptr<Ui::frmAlertCreate> ui;
    std::unique_ptr<Recordset> madoAlert;
    QList<QWidget*> mcolControls;
    QString mstrTableName;
    QString mstrRecordID;
};
