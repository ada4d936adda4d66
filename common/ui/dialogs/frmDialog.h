#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmDialog;
}

// A notice the user can turn off: once "Do not show this dialog again." is ticked and OK
// pressed, ShowDialog answers false for that DialogName from then on (the user's setting
// "Show" + DialogName + "Dialog" holds "False"). Callers set the three texts, read
// ShowDialog and show the notice modally only when it is true.
class frmDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmDialog(QWidget* parent = nullptr);
    ~frmDialog() override;

    QString DialogCaption() const { return m_caption; }
    void setDialogCaption(const QString& DialogCaption) { m_caption = DialogCaption; }
    // Line breaks are CR LF.
    QString DialogText() const { return m_text; }
    void setDialogText(const QString& DialogText) { m_text = DialogText; }
    QString DialogName() const { return m_name; }
    void setDialogName(const QString& DialogName) { m_name = DialogName; }

    // Whether the notice is to be shown; also fixes the setting that OK writes to. Throws
    // when the stored setting is no truth value.
    bool ShowDialog();

    // Showing the notice loads it: its caption and text take the properties.
    void setVisible(bool visible) override;

private:
    void Form_Load();
    void cmdOK_Click();

    std::unique_ptr<Ui::frmDialog> ui;
    QString m_caption;
    QString m_text;
    QString m_name;
    QString m_key;
    QString m_valueName;
};
