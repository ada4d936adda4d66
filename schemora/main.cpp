// The update program: with a file name on the command line it updates that file without a
// window; without one it shows its dialog.
#include "basSchemora.h"
#include "frmMain.h"
#include "core/Prompter.h"
#include "ui/dialogs/WidgetPrompter.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    setProgramTitle(QStringLiteral("Tovaro Database Update"));
    if (argc > 1) {
        // No display is needed: errors go to the log and to standard error.
        QCoreApplication app(argc, argv);
        QStringList words = QCoreApplication::arguments();
        words.removeFirst();
        return basSchemora::UpdateFromCommandLine(words.join(QLatin1Char(' ')), QCoreApplication::applicationDirPath());
    }
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    WidgetPrompter widgetPrompter;
    setPrompter(&widgetPrompter);
    frmMain dialog(QCoreApplication::applicationDirPath());
    widgetPrompter.setParentWindow(&dialog);
    QObject::connect(&dialog, &QDialog::finished, &app, &QCoreApplication::quit);
    dialog.show();
    return QApplication::exec();
}
