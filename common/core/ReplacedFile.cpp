#include "core/ReplacedFile.h"

#include "core/Prompter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace ReplacedFile {

namespace {

std::function<void()> g_reopen;
bool g_reopening = false; // Yes was answered, and the file is not opened again yet

// The windows close as the file is opened again: not under the procedure that met the file, nor
// under a modal window (a report's preview), which would go on with closed windows.
void reopenWhenFree()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::modalWindow()) {
        QTimer::singleShot(100, QCoreApplication::instance(), &reopenWhenFree);
        return;
    }
    if (g_reopen)
        g_reopen();
    g_reopening = false;
}

} // namespace

void setReopen(std::function<void()> reopen)
{
    g_reopen = std::move(reopen);
}

void offer(const QString& description)
{
    if (g_reopening || !g_reopen) {
        prompter().message(description, QString(), Prompter::Warning, Prompter::OkOnly);
        return;
    }
    if (prompter().message(description + QStringLiteral("\n\nOpen it again now?"), QString(), Prompter::Warning,
                           Prompter::YesNo)
        != Prompter::Yes)
        return;
    g_reopening = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &reopenWhenFree);
}

} // namespace ReplacedFile
