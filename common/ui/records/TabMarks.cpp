#include "ui/records/TabMarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// A white exclamation mark on a red disc.
QIcon markIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xcc, 0x00, 0x00));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(6.75, 3, 2.5, 7), 1, 1);
    painter.drawEllipse(QRectF(6.75, 11, 2.5, 2.5));
    return QIcon(picture);
}

} // namespace

namespace TabMarks {

bool HoldsData(const QWidget* control)
{
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return !combo->currentText().isEmpty();
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        // A masked box shows its mask's separators even when nothing was typed.
        const QString text = line->text();
        if (line->inputMask().isEmpty())
            return !text.isEmpty();
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->toPlainText().isEmpty();
    return false;
}

void Flag(QTabWidget* tabs, int index, const QString& caption, bool marked)
{
    static const QIcon mark = markIcon();
    // Each change lays the tab rows out again, so a tab that stays as it is is left alone. The
    // change is made on the bar: the tab control then lays out its page once, for every tab
    // flagged, when the bar asks it to, rather than once for each change.
    QTabBar* bar = tabs->tabBar();
    const QIcon icon = marked ? mark : QIcon();
    if (bar->tabIcon(index).cacheKey() != icon.cacheKey())
        bar->setTabIcon(index, icon);
    const QString text = marked ? QLatin1Char(' ') + caption : caption;
    if (bar->tabText(index) != text)
        bar->setTabText(index, text);
}

} // namespace TabMarks
