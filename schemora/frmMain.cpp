/*
 * Lets the user pick a database file and runs the update on it, keeping two forms of the path: a
 * shortened one in the box and the full one in the box's tag property. Browse and the default file
 * go through showFile, which writes both; typing reaches the tag through the change handler. OK
 * checks that the file exists when the focus is still in the box, then passes the tag's path to
 * basSchemora::UpdateDatabase. The outcome decides whether OK can be pressed again.
 */
#include "frmMain.h"
#include "ui_frmMain.h"

#include "basSchemora.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/Twips.h"
#include "core/basCommonFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// One name for the dynamic property, since a differently spelled one would silently read as empty.
const char* const Tag = "tag";

} // namespace

// Form_Load runs last because it fills widgets that setupUi creates.
frmMain::frmMain(const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::frmMain>()), m_programFolder(programFolder)
{
    ui->setupUi(this);
    setFixedSize(size());
    // primaryScreen() is null when there is no screen; the dialog then keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(ui->cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->txtDatabaseFile, &QLineEdit::textChanged, this, [this] { txtDatabaseFile_Change(); });
    Form_Load();
}

// Defined here, where Ui::frmMain is a complete type; the header only declares it, and unique_ptr
// needs the whole type to delete it.
frmMain::~frmMain() = default;

QString frmMain::DatabaseFile() const
{
    return ui->txtDatabaseFile->property(Tag).toString();
}

void frmMain::Form_Load()
{
    reportErrors(QStringLiteral("frmMain.Form_Load"), [this] {
        ui->lblDescription->setText(
            QStringLiteral("This will update your Tovaro database file to version ") + basSchemora::TargetVersion()
            + QStringLiteral(".\n\nEnter the database file name below, or click the 'Browse' button to find the file.\n"
                             "Click the 'OK' button to start the update.\n\n"
                             "Make sure that you have backed up your database before starting the update!"));
        const QString defaultFile = QDir(m_programFolder).filePath(QStringLiteral("tovaro.mdb"));
        const bool present = QFileInfo(defaultFile).isFile();
        // showFile keeps the change handler quiet, so the OK button has to be set separately
        // below.
        if (present)
            showFile(defaultFile);
        ui->cmdOk->setEnabled(present);
        ui->cmdCancel->setEnabled(true);
    });
}

void frmMain::cmdBrowse_Click()
{
    reportErrors(QStringLiteral("frmMain.cmdBrowse_Click"), [this] {
        const QString chosen = prompter().openFileName(QStringLiteral("Select Tovaro Database File"),
                                                       QStringLiteral("Database Files (*.mdb)|*.mdb"), m_programFolder);
        // Nothing was chosen: the file named before and the state of OK stay as they are.
        if (chosen.isEmpty())
            return;
        showFile(chosen);
        ui->cmdOk->setEnabled(true);
    });
}

void frmMain::cmdOk_Click()
{
    reportErrors(QStringLiteral("frmMain.cmdOk_Click"), [this] {
        if (ui->txtDatabaseFile->text().isEmpty()) {
            prompter().message(QStringLiteral("A file name is required."), QStringLiteral("Database File Missing"),
                               Prompter::Warning);
            ui->txtDatabaseFile->setFocus();
            return;
        }
        // The box is validated when the focus leaves it for OK; OK takes no focus of its own.
        if (focusWidget() == ui->txtDatabaseFile) {
            bool cancel = false;
            txtDatabaseFile_Validate(cancel);
            if (cancel)
                return;
        }
        // Read after the validation and from the tag, because the box may hold only a shortened
        // path.
        const QString file = DatabaseFile();
        // Both buttons stay off while the update runs, so neither a second update nor Cancel can
        // be started from them.
        ui->cmdOk->setEnabled(false);
        ui->cmdCancel->setEnabled(false);
        QString message;
        if (basSchemora::UpdateDatabase(file, message)) {
            prompter().message(QStringLiteral("Tovaro database update is complete."), QStringLiteral("Database Update"));
            ui->txtDatabaseFile->clear();
            ui->txtDatabaseFile->setProperty(Tag, QString());
            ui->cmdOk->setEnabled(false);
        } else {
            // An empty message means a failure without a text to show; the buttons are still set
            // below.
            if (!message.isEmpty()) {
                prompter().beep();
                prompter().message(message, QStringLiteral("Database Update"), Prompter::Warning);
            }
            // Once staff have done what the message says (closed the other program, corrected a
            // row), the same file can be updated.
            ui->cmdOk->setEnabled(basSchemora::TryingAgainCanHelp());
            ui->txtDatabaseFile->setFocus();
        }
        ui->cmdCancel->setEnabled(true);
    });
}

// Text typed by the user is taken as the full name. Changes made by showFile are skipped through
// mblnLoading.
void frmMain::txtDatabaseFile_Change()
{
    if (mblnLoading)
        return;
    reportErrors(QStringLiteral("frmMain.txtDatabaseFile_Change"), [this] {
        ui->txtDatabaseFile->setProperty(Tag, ui->txtDatabaseFile->text());
        ui->cmdOk->setEnabled(!ui->txtDatabaseFile->text().isEmpty());
    });
}

// Cancel is only ever set to true here, so the caller must start it at false.
void frmMain::txtDatabaseFile_Validate(bool& Cancel)
{
    reportErrors(QStringLiteral("frmMain.txtDatabaseFile_Validate"), [&] {
        if (!QFileInfo(DatabaseFile()).isFile()) {
            prompter().message(QStringLiteral("The file name entered could not be found."),
                               QStringLiteral("Invalid Database File Name"), Prompter::Warning);
            ui->txtDatabaseFile->setFocus();
            Cancel = true;
            return;
        }
        // A name that was typed in full is now shown shortened as well, with the tag unchanged.
        showFile(DatabaseFile());
    });
}

void frmMain::showFile(const QString& path)
{
    // The shortened text is no file name: the change handler must not copy it into the tag.
    mblnLoading = true;
    // The width is in twips, less 100 as a margin: at 15 twips a pixel, a box of 300 pixels gives
    // 4500 - 100 = 4400.
    const long width = Twips::fromPixels(ui->txtDatabaseFile->width()) - 100;
    ui->txtDatabaseFile->setText(
        basCommonFunctions::CompactPath(path, width, ui->txtDatabaseFile->fontMetrics()));
    ui->txtDatabaseFile->setProperty(Tag, path);
    mblnLoading = false;
}
