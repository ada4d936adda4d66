#include "ui/dialogs/frmDialog.h"

#include "ui_frmDialog.h"

#include "core/Convert.h"
#include "core/basRegistry.h"

frmDialog::frmDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmDialog>())
{
    ui->setupUi(this);
    setFixedSize(size());
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmDialog::~frmDialog() = default;

bool frmDialog::ShowDialog()
{
    m_key = basRegistry::SettingsKey();
    m_valueName = QStringLiteral("Show") + m_name + QStringLiteral("Dialog");
    return Convert::toBoolean(basRegistry::GetRegistryValue(basRegistry::HKEY_CURRENT_USER, m_key,
                                                            m_valueName, QStringLiteral("True")));
}

void frmDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        Form_Load();
    QDialog::setVisible(visible);
}

void frmDialog::Form_Load()
{
    setWindowTitle(m_caption);
    QString text = m_text;
    ui->lblText->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ui->lblText->adjustSize();
    // A line wider than the designed window (the face measures wider than the one it was
    // designed in) widens the window, the same margin on either side, the button centred.
    const int margin = ui->lblText->x();
    const int needed = ui->lblText->geometry().right() + 1 + margin;
    if (needed > width()) {
        setFixedSize(needed, height());
        ui->chkDoNotShowDialog->resize(needed - 2 * margin, ui->chkDoNotShowDialog->height());
        ui->cmdOk->move((needed - ui->cmdOk->width()) / 2, ui->cmdOk->y());
    }
}

// An unticked box writes nothing: nothing in the program turns a notice back on.
void frmDialog::cmdOK_Click()
{
    if (ui->chkDoNotShowDialog->isChecked())
        basRegistry::SetRegistryValue(basRegistry::HKEY_CURRENT_USER, m_key, m_valueName,
                                      QStringLiteral("False"));
    accept();
}
