#include "ui/windows/FirstUse.h"

#include "core/SpeedWork.h"
#include "core/WaitCursor.h"
#include "ui/windows/Forms.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace FirstUse {

namespace {

// The faces a record window and the alert window write in beside the program's own: bold (the
// alert window's heading, a grid's header), bold and larger (an alert's subject), italic (a
// notice). Qt finds each face through fontconfig and renders each letter the first time it is
// drawn; drawing the letters once here does both.
void drawFaces()
{
    const QFont plain = QApplication::font();
    QFont bold = plain;
    bold.setBold(true);
    QFont subject = bold;
    subject.setPointSizeF(subject.pointSizeF() * 1.15);
    QFont italic = plain;
    italic.setItalic(true);
    QString letters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        letters += QChar(c);
    // The window system's backing store holds 32-bit pixels: the letters are rendered for it.
    QImage page(QFontMetrics(subject).horizontalAdvance(letters) + 8, 4 * QFontMetrics(subject).height() + 8,
                QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    int y = 0;
    for (const QFont& font : {plain, bold, subject, italic}) {
        painter.setFont(font);
        y += QFontMetrics(font).height();
        painter.drawText(4, y, letters);
    }
}

} // namespace

void loadWhenIdle()
{
    if (SpeedWork::plain())
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        Forms::captionWidth(QCoreApplication::applicationName());
        drawFaces();
        // Shown and taken back before anything paints, the pointer does not change on the screen.
        const WaitCursor busy;
    });
}

} // namespace FirstUse
