#include "basTovaro.h"

#include "ShellIcons.h"
#include "WindowCatalog.h"
#include "frmMain.h"
#include "basDatabase.h"
#include "basTovaroDisplayAlerts.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/HeapMemory.h"
#include "core/Prompter.h"
#include "db/PrivateCopy.h"
#include "ui/dialogs/ReadProgress.h"
#include "ui/dialogs/WidgetPrompter.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/windows/FirstUse.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLockFile>
#include <QStandardPaths>
#include <csignal>

namespace basTovaro {

QString InstanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("tovaro.lock"));
}

std::unique_ptr<frmMain> Start(const QString& lockPath, std::unique_ptr<QLockFile>& lock)
{
    std::unique_ptr<frmMain> main;
    reportErrors(QStringLiteral("basTovaro.Main"), [&] {
        auto claimed = std::make_unique<QLockFile>(lockPath);
        // Held for as long as the program runs, however long that is.
        claimed->setStaleLockTime(0);
        if (!claimed->tryLock()) {
            prompter().message(QStringLiteral("An instance of Tovaro is already open."),
                               QStringLiteral("Tovaro"), Prompter::Warning);
            return;
        }
        lock = std::move(claimed);
        basDatabase::removeAbandonedDocumentFolders();
        PrivateCopy::removeAbandoned();
        setAlertDisplay(ShowAlerts);
        main = std::make_unique<frmMain>();
        main->MDIForm_Load();
        FirstUse::loadWhenIdle();
        WindowCatalog::MakeSpareWhenIdle();
    });
    return main;
}

void SetUpApplication()
{
    HeapMemory::install();
    // A file larger than the system allows is then a failed write, which the program reports
    // with its reason and where it keeps the old file, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setApplicationName(QStringLiteral("Tovaro"));
    QApplication::setOrganizationName(QStringLiteral("Tovaro"));
    // The windows are laid out in twips for this face and size (its metric twin is installed).
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    QApplication::setWindowIcon(ShellIcons::programIcon());
}

int Main(int argc, char* argv[])
{
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    SetUpApplication();
    WidgetPrompter widgetPrompter;
    setPrompter(&widgetPrompter);
    ReadProgress readProgress;
    LongRead::setWaiting(&readProgress);

    std::unique_ptr<QLockFile> lock;
    const std::unique_ptr<frmMain> main = Start(InstanceLockPath(), lock);
    if (!main)
        return 0;
    return QApplication::exec();
}

} // namespace basTovaro
