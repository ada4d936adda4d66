/*
 * Builds the main window, ties it to the program-wide services and takes it through loading and
 * closing. The constructor registers the window, its area and the window catalog with global
 * holders, and the destructor withdraws them. MDIForm_Load has to follow construction: it resets
 * the shared database state, restores the settings, shows the window and then opens the remembered
 * database. On closing, the child windows are asked first, and the settings are saved before the
 * connection is closed.
 */
#include "frmMain.h"
#include "ui_frmMain.h"

#include "ChildArrangement.h"
#include "SearchBar.h"
#include "ShellIcons.h"
#include "WindowCatalog.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/ReplacedFile.h"
#include "core/basRegistry.h"
#include "db/Connection.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

frmMain::frmMain()
    : ui(std::make_unique<Ui::frmMain>())
{
    ui->setupUi(this);
    m_searchBar = new SearchBar(this);
    addToolBarBreak();
    addToolBar(m_searchBar);
    connect(m_searchBar, &SearchBar::searchRequested, this, &frmMain::StartSearch);
    // The keys must match those of ShellIcons::toolbarIcon, which supplies the pictures in
    // MDIForm_Load, and those the data windows pass to EnableToolbarButton. "Search" is absent
    // because its button belongs to the search bar.
    m_buttons = {
        {QStringLiteral("Open"), ui->tbrOpen},
        {QStringLiteral("New"), ui->tbrNew},
        {QStringLiteral("Save"), ui->tbrSave},
        {QStringLiteral("Delete"), ui->tbrDelete},
        {QStringLiteral("Filter"), ui->tbrFilter},
        {QStringLiteral("Sort Ascending"), ui->tbrSortAscending},
        {QStringLiteral("Sort Descending"), ui->tbrSortDescending},
        {QStringLiteral("Create Alert"), ui->tbrCreateAlert},
    };
    ui->mnuDataSort->menuAction()->setEnabled(false);
    setUpStatusBar();
    connectCommands();
    // From here on other code can reach this window through global holders. Whatever is registered
    // here needs its counterpart in the destructor.
    ChildWindows::SetArea(ui->mdiArea);
    m_windowsRoom = std::make_unique<WindowsRoom>(ui->mdiArea);
    Forms::setCatalog(&WindowCatalog::Get);
    setMainWindow(this);
    prompter().setParentWindow(this);
    ReplacedFile::setReopen([this] {
        reportErrors(QStringLiteral("frmMain.openInstead"), [this] { openInstead(basDatabase::gstrDatabasePath); });
    });
}

// Runs before the members are destroyed, so no global holder or reopen callback still points at
// this window while its parts go away.
frmMain::~frmMain()
{
    ReplacedFile::setReopen(nullptr);
    prompter().setParentWindow(nullptr);
    setMainWindow(nullptr);
    Forms::setCatalog(nullptr);
    ChildWindows::SetArea(nullptr);
}

void frmMain::setUpStatusBar()
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("Date"));
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("Time"));
    ui->sbrStatusBar->addWidget(m_status, 1);
    ui->sbrStatusBar->addPermanentWidget(m_date);
    ui->sbrStatusBar->addPermanentWidget(m_time);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &frmMain::showClock);
    // The time shows minutes, but a tick each second keeps a new minute from appearing more than
    // about a second late.
    clock->start(1000);
    showClock();
}

void frmMain::showClock()
{
    // Read once for both labels, so that date and time cannot fall on different sides of midnight.
    const QDateTime now = Clock::now();
    m_date->setText(now.toString(QStringLiteral("M/d/yyyy")));
    m_time->setText(now.toString(QStringLiteral("h:mm AP")));
}

// The order matters: the shared state is cleared before anything reads it, and GetSettings fills
// the database path that the test after show() relies on.
void frmMain::MDIForm_Load()
{
    reportErrors(QStringLiteral("frmMain.MDIForm_Load"), [this] {
        basDatabase::gstrConnectionString.clear();
        basTovaro::gintOpenFormCount = 0;
        basDatabase::gadoConnection.reset();
        for (auto button = m_buttons.cbegin(); button != m_buttons.cend(); ++button) {
            // Until a data window enables more, "Open" is the one usable button.
            button.value()->setIcon(ShellIcons::toolbarIcon(button.key()));
            button.value()->setEnabled(button.key() == QLatin1String("Open"));
        }
        EnableSearchBar(false);
        GetSettings();
        show();
        if (!basDatabase::gstrDatabasePath.isEmpty())
            openDatabaseFile();
        else
            refreshMenuItems();
        basDatabase::GetDatabaseOptions(basDatabase::gablnOptions);
    });
}

void frmMain::DisplayStatusBarMessage(const QString& vstrMessage)
{
    m_status->setText(vstrMessage);
}

void frmMain::EnableToolbarButton(const QString& vstrButtonKey, bool vblnEnable)
{
    // An unknown key yields a null action and is ignored.
    if (QAction* button = m_buttons.value(vstrButtonKey))
        button->setEnabled(vblnEnable);
}

void frmMain::EnableSearchBar(bool vblnEnable)
{
    m_searchBar->EnableSearchBar(vblnEnable);
}

void frmMain::SetFocus_SearchFor()
{
    m_searchBar->SetFocus_SearchFor();
}

QRect frmMain::MakeRoomBesideWindows(int wanted, int least)
{
    return m_windowsRoom->make(wanted, least);
}

void frmMain::GiveRoomBack()
{
    m_windowsRoom->giveBack();
}

void frmMain::GetSettings()
{
    reportErrors(QStringLiteral("frmMain.GetSettings"), [this] {
        const QString key = basRegistry::SettingsKey();
        // Empty when nothing was stored yet, but also when the window was last closed maximised,
        // as SaveSettings then stores an empty text. Both cases take the first branch.
        const QString stored = basRegistry::GetRegistryValue(basRegistry::HKEY_CURRENT_USER, key,
                                                             objectName(), QString());
        if (stored.isEmpty()) {
            // The first time it fills the screen's work area; its designed size is its normal one.
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->availableGeometry().center() - rect().center());
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            basFormControl::RestoreFormPosition(this, key, QString());
        }
        // A reference to the global path, so the lines below change what MDIForm_Load opens.
        QString& path = basDatabase::gstrDatabasePath;
        path = basRegistry::GetRegistryValue(basRegistry::HKEY_CURRENT_USER, key,
                                             QStringLiteral("LastOpened"), QString());
        // A file that was moved or deleted since is forgotten here, and the program starts without
        // a database.
        if (!path.isEmpty() && !QFileInfo(path).isFile())
            path.clear();
    });
}

void frmMain::SaveSettings()
{
    reportErrors(QStringLiteral("frmMain.SaveSettings"), [this] {
        // Left maximised, it opens so again, as it does the first time.
        if (isMaximized())
            basRegistry::SetRegistryValue(basRegistry::HKEY_CURRENT_USER, basRegistry::SettingsKey(), objectName(),
                                          QString());
        else
            basFormControl::SaveFormPosition(this, basRegistry::SettingsKey());
        basRegistry::SetRegistryValue(basRegistry::HKEY_CURRENT_USER, basRegistry::SettingsKey(),
                                      QStringLiteral("LastOpened"), basDatabase::gstrDatabasePath);
    });
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // One window that refuses to close keeps the whole program open; at this point no settings are
    // saved and the connection is untouched.
    if (!basFormControl::CloseAllForms()) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // Comes first because closing the database empties the path that is stored as "LastOpened".
    // Each step has its own trap, so a failure in one does not skip the rest.
    ignoreErrors([this] { SaveSettings(); });
    ignoreErrors([] {
        if (basDatabase::gadoConnection)
            basDatabase::CloseConnection();
    });
    ignoreErrors([] { basTovaro::releaseQueryObjects(); });
    ignoreErrors([] { basFormControl::UnloadAllForms(); });
}
