#pragma once

#include "engine/ReportPainter.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace report {
class ReportPages;
}

// The progress of a step over the pages of a report (laying out the rest of them, writing them
// to a printer or a PDF file), with a Cancel button: a bar over the window that appears when
// the step takes a while. The events of the window run between pages, so that it keeps
// painting and Cancel can be pressed.
class PageProgress {
public:
    PageProgress(QWidget* window, const QString& title);
    ~PageProgress();

    // Lays out what is left of the pages, calling `laidOut` now and then as they come in; false
    // when cancelled.
    bool layOutRest(report::ReportPages& pages, const std::function<void()>& laidOut);
    // Told before each page is written, as "Writing page 3 of 120...".
    report::Progress writing();
    bool cancelled() const;
    // Takes the bar away for good, as before a message about the step.
    void close();

private:
    bool step(int page, int count, const QString& text);

    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_since;
};
