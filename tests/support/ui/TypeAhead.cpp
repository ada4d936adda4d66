#include "TypeAhead.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace TypeAhead {

namespace {

struct Key {
    Qt::Key key = Qt::Key_unknown;
    char character = 0;
};

QList<Key> keysOf(const QString& script)
{
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Enter"), Qt::Key_Return},
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("F12"), Qt::Key_F12},
    };
    QList<Key> keys;
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (named.contains(word)) {
            keys.append({named.value(word), 0});
            continue;
        }
        for (const QChar c : word)
            keys.append({Qt::Key_unknown, c.toLatin1()});
    }
    return keys;
}

// To the window that has the keyboard now, which QTest finds when given no widget. With no
// window of the program active, the key goes elsewhere, as on the desktop.
void press(const Key& key)
{
    if (!QGuiApplication::focusWindow())
        return;
    if (key.character != 0)
        QTest::keyClick(static_cast<QWidget*>(nullptr), key.character);
    else
        QTest::keyClick(static_cast<QWidget*>(nullptr), key.key);
}

} // namespace

void type(const QString& script)
{
    type(script, 0, {});
}

void type(const QString& script, int millisecondsPerKey, const std::function<void()>& beforeEachKey)
{
    const QList<Key> keys = keysOf(script);
    qsizetype next = 0;
    bool due = false;
    QEventLoop typing;
    const QMetaObject::Connection waits =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &typing, [&] {
            if (std::exchange(due, true))
                return;
            QTimer::singleShot(next == 0 ? 0 : millisecondsPerKey, &typing, [&] {
                due = false;
                // What the program had still to do before it waited goes first, input aside.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (beforeEachKey && next <= keys.size() && !QApplication::activeModalWidget())
                    beforeEachKey();
                if (next < keys.size())
                    press(keys.at(next++));
                else if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                else
                    typing.quit();
            });
        });
    typing.exec();
    QObject::disconnect(waits);
}

} // namespace TypeAhead
