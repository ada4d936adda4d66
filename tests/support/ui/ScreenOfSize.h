#pragma once

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

// Runs the tests of `Test` on the offscreen platform with one screen of `size`, as a counter's
// may be; what the screen's size does not change runs as on the tests' default screen.
namespace ScreenOfSize {

// Sets the platform up before the application is made; `folder` keeps its settings.
void use(const QString& folder, QSize size);

template <typename Test>
int run(int argc, char** argv, QSize size)
{
    const QTemporaryDir folder;
    use(folder.path(), size);
    QApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace ScreenOfSize
