/*
 * Builds the About box and fills it once, while it is constructed, so a box shown again keeps the
 * texts it was built with. The constructor lays out the designed widgets, connects the two buttons
 * and then calls Form_Load, which needs those widgets to exist. OK closes the dialog as accepted;
 * the system information button only raises a message and leaves the box open.
 */
#include "ui/dialogs/frmAbout.h"

#include "ui_frmAbout.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "ui/windows/StandardIcons.h"

#include <QApplication>
#include <QStyle>

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    // Read right after setupUi, which has just applied the designed size; taken earlier, it would
    // fix the size of an empty dialog.
    setFixedSize(size());
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load()
{
    reportErrors(QStringLiteral("frmAbout.Form_Load"), [&] {
        // With no application icon set, the style's computer icon keeps the picture from being
        // blank.
        const QIcon icon = QApplication::windowIcon().isNull()
            ? StandardIcons::get(QStyle::SP_ComputerIcon)
            : QApplication::windowIcon();
        ui->Image1->setPixmap(icon.pixmap(ui->Image1->size()));
        ui->lblApplicationVersion->setText(QStringLiteral("Application Version: ") + QLatin1String(TOVARO_VERSION));
        ui->lblDatabaseVersion->setText(QStringLiteral("Database Version: ") + basDatabase::GetDatabaseVersion());
        ui->lblDisclaimer->setText(QStringLiteral(
            "Warning: this program is protected by copyright law. Unauthorized reproduction or "
            "distribution of this program, or of any part of it, is prohibited."));
    });
}

// No system information program exists on this platform.
void frmAbout::cmdSysInfo_Click()
{
    prompter().message(QStringLiteral("System Information is unavailable at this time."),
                       programTitle(), Prompter::NoIcon, Prompter::OkOnly);
}
