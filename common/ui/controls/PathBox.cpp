/*
 * Treats the text as a view of m_path: focus, resizing and setPath redraw it through showPath, and
 * typing is written back by textEdited.
 */
#include "ui/controls/PathBox.h"

#include "core/Twips.h"
#include "core/basCommonFunctions.h"

#include <QSignalBlocker>

PathBox::PathBox(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { m_path = text; });
}

void PathBox::setPath(const QString& path)
{
    m_path = path;
    showPath(hasFocus());
}

void PathBox::focusInEvent(QFocusEvent* event)
{
    // The full path goes in before QLineEdit handles the focus, so that a selection made on
    // entering by Tab covers all of it.
    showPath(true);
    QLineEdit::focusInEvent(event);
}

void PathBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showPath(false);
}

void PathBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    showPath(hasFocus());
}

void PathBox::showPath(bool whole)
{
    const QString shown = whole ? m_path
                                : basCommonFunctions::CompactPath(m_path, Twips::fromPixels(width()) - 100,
                                                                  fontMetrics());
    if (shown == text())
        return;
    const QSignalBlocker quiet(this); // showing the path is no edit
    setText(shown);
    // Without the focus the start of the path stays in view.
    setCursorPosition(whole ? int(shown.size()) : 0);
}
