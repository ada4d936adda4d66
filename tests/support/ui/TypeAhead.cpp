/*
 * Splits a script into keys and feeds them to the program one at a time, each from a timer started
 * when the event dispatcher is about to wait. The position in the list and the flag for a pending
 * timer are shared by nested event loops, so typing goes on inside a modal box that one of the
 * keys opened. When the keys run out, open modal windows are closed and the typing loop ends.
 */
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

// Either a character or a key with modifiers; a character other than 0 wins in press.
struct Key {
    Qt::Key key = Qt::Key_unknown;
    char character = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QList<Key> keysOf(const QString& script)
{
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Enter"), Qt::Key_Return},   {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Escape"), Qt::Key_Escape},  {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Down"), Qt::Key_Down},      {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Left"), Qt::Key_Left},      {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Home"), Qt::Key_Home},      {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("PageUp"), Qt::Key_PageUp},  {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("Delete"), Qt::Key_Delete},  {QStringLiteral("F12"), Qt::Key_F12},
    };
    static const QHash<QString, Qt::KeyboardModifier> held = {
        {QStringLiteral("Ctrl"), Qt::ControlModifier},
        {QStringLiteral("Shift"), Qt::ShiftModifier},
        {QStringLiteral("Alt"), Qt::AltModifier},
    };
    QList<Key> keys;
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList parts = word.split(QLatin1Char('+'));
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        // The last part is never taken as a modifier, so the word "Ctrl" alone is typed as four
        // letters.
        while (parts.size() > 1 && held.contains(parts.first()))
            modifiers |= held.value(parts.takeFirst());
        const QString last = parts.join(QLatin1Char('+'));
        if (named.contains(last)) {
            // Shift+Tab is the key Backtab, as the keyboard gives it.
            const bool backtab = last == QLatin1String("Tab") && (modifiers & Qt::ShiftModifier);
            keys.append({backtab ? Qt::Key_Backtab : named.value(last), 0, modifiers});
            continue;
        }
        // Qt's letter keys have the code of the capital, so "Alt+r" and "Alt+R" give the same key.
        if (modifiers != Qt::NoModifier && last.size() == 1) {
            keys.append({Qt::Key(last.at(0).toUpper().unicode()), 0, modifiers});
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
        QTest::keyClick(static_cast<QWidget*>(nullptr), key.key, key.modifiers);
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
            // One timer at a time: a loop may block several times before the timer fires, and each
            // would otherwise add a key.
            if (std::exchange(due, true))
                return;
            QTimer::singleShot(next == 0 ? 0 : millisecondsPerKey, &typing, [&] {
                // Cleared before the key is pressed, since a key that opens a modal box may return
                // only when the box closes, and the box's own loop must be able to start the next
                // timer.
                due = false;
                // What the program had still to do before it waited goes first, input aside.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (beforeEachKey && next <= keys.size() && !QApplication::activeModalWidget())
                    beforeEachKey();
                // The position moves on before press runs, so a nested loop takes the following
                // key and not this one again.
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
