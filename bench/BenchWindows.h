#pragma once

#include "BenchTiming.h"

#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSet>
#include <QString>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

// For the benches of windows: closing them between runs, timing a step until the window has
// painted, and telling that what a step timed is on the screen at its end (the window with its
// record, the grid with its rows), where a step that painted nothing would time nothing.

// Closes every loaded window, and lets them go.
inline void closeWindows()
{
    basFormControl::UnloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// timeInPairs, where the measured time is `work` and then the painting it caused; the mean time
// of the painting alone goes into the counter "paint_ms".
inline void timeInPairsUntilPainted(benchmark::State& state, const std::function<void()>& raw,
                                    const std::function<void()>& work, const std::function<void()>& untimed = {})
{
    double painting = 0;
    timeInPairs(
        state, raw,
        [&] {
            work();
            const double start = cpuSeconds();
            QCoreApplication::processEvents();
            painting += cpuSeconds() - start;
        },
        untimed);
    state.counters["paint_ms"] = painting / double(state.iterations()) * 1e3;
}

// Notes every widget painted while it lives.
class PaintedWidgets : public QObject {
public:
    PaintedWidgets() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintedWidgets() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintedWidgets(const PaintedWidgets&) = delete;
    PaintedWidgets& operator=(const PaintedWidgets&) = delete;

    bool painted(const QWidget* widget) const { return widget && m_painted.contains(widget); }
    void clear() { m_painted.clear(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted.insert(watched);
        return false;
    }

private:
    QSet<const QObject*> m_painted;
};

// Fails the benchmark when `missing` names what was not on the screen at the end of its step.
inline void requireOnScreen(benchmark::State& state, const QString& missing)
{
    if (!missing.isEmpty())
        state.SkipWithError(("not on the screen: " + missing.toStdString()).c_str());
}

// What is not on the screen, none when the window of that name shows `text` in its bound line
// edit `dataField`, painted.
inline QString missingField(const PaintedWidgets& painted, const QString& window, const QString& dataField,
                            const QString& text)
{
    const QWidget* shown = Forms::find(window);
    if (!shown || !shown->isVisible())
        return window;
    for (const QLineEdit* field : shown->findChildren<QLineEdit*>())
        if (field->property("dataField").toString() == dataField)
            return field->text() == text && painted.painted(field)
                ? QString()
                : QStringLiteral("%1 showing \"%2\" in %3").arg(window, text, dataField);
    return QStringLiteral("%1 in %2").arg(dataField, window);
}

// What is not on the screen, none when `grid` is shown with at least `rows` rows, painted.
inline QString missingRows(const PaintedWidgets& painted, const QAbstractItemView* grid, int rows)
{
    if (!grid || !grid->isVisible())
        return QStringLiteral("the grid");
    const int held = grid->model() ? grid->model()->rowCount() : 0;
    if (held < rows || !painted.painted(grid->viewport()))
        return QStringLiteral("%1 rows of %2 painted (%3 held)").arg(rows).arg(grid->objectName()).arg(held);
    return {};
}
