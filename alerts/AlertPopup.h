#pragma once

#include "AlertDialog.h"

#include <QPointer>
#include <QString>

class QLabel;

// What the two alert pop-ups share: the alert's five texts, set before the pop-up is shown, and
// the labels that show them. The pop-up fills itself and beeps as it is shown, and stays until
// OK or its close box. It never takes the keyboard: it is shown without being activated, at the
// top right of its owner's work area unless it has a place of its own, and the user goes on
// typing in the window behind it.
class AlertPopup : public AlertDialog {
    Q_OBJECT
    Q_PROPERTY(QString AlertCreatedOn READ AlertCreatedOn WRITE setAlertCreatedOn)
    Q_PROPERTY(QString AlertDescription READ AlertDescription WRITE setAlertDescription)
    Q_PROPERTY(QString AlertSubject READ AlertSubject WRITE setAlertSubject)
    Q_PROPERTY(QString AlertRecordID READ AlertRecordID WRITE setAlertRecordID)
    Q_PROPERTY(QString AlertTableName READ AlertTableName WRITE setAlertTableName)
public:
    QString AlertCreatedOn() const { return m_createdOn; }
    void setAlertCreatedOn(const QString& vstrNewValue) { m_createdOn = vstrNewValue; }
    QString AlertDescription() const { return m_description; }
    void setAlertDescription(const QString& vstrNewValue) { m_description = vstrNewValue; }
    QString AlertSubject() const { return m_subject; }
    void setAlertSubject(const QString& vstrNewValue) { m_subject = vstrNewValue; }
    QString AlertRecordID() const { return m_recordID; }
    void setAlertRecordID(const QString& vstrNewValue) { m_recordID = vstrNewValue; }
    QString AlertTableName() const { return m_tableName; }
    void setAlertTableName(const QString& vstrNewValue) { m_tableName = vstrNewValue; }

    void setVisible(bool visible) override;

protected:
    explicit AlertPopup(Qt::WindowFlags extraFlags);

    // Places the window, fills it and beeps.
    void Form_Load() override;
    bool event(QEvent* event) override;

    // Places the window, as it is first shown; errors are the caller's to ignore.
    virtual void PlaceWindow() {}
    // Fills the controls; reports its own errors.
    virtual void PopulateControls() = 0;
    struct AlertLabels {
        QLabel* recordID;
        QLabel* name;
        QLabel* subject;
        QLabel* description;
        QLabel* createdOn;
    };
    // The five texts and the person's name; createdOnCaption goes before the date.
    void ShowAlertTexts(const AlertLabels& labels, const QString& createdOnCaption) const;

private:
    // Beside the window the user works in, where it hides the least of it.
    void PlaceBesideOwner();

    QPointer<QWidget> m_typingWindow; // the window that was active when the pop-up was shown
    QString m_createdOn;
    QString m_description;
    QString m_subject;
    QString m_recordID;
    QString m_tableName;
};
