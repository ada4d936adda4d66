#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovaro"));
    QApplication::setOrganizationName(QStringLiteral("Tovaro"));

    WidgetPrompter widgetPrompter;
    setPrompter(&widgetPrompter);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tovaro"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
