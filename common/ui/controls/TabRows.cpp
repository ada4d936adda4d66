#include "ui/controls/TabRows.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int tabsToARow = 9;

} // namespace

TabRowsBar::TabRowsBar(QWidget* parent)
    : QTabBar(parent)
{
    // The tabs wrap instead: QTabBar's own places are not used.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this] {
        m_rects = layOut(width());
        update();
    });
}

int TabRowsBar::availableWidth() const
{
    // The tab control sizes the bar from its hint, which depends on the width it has.
    if (const QWidget* control = parentWidget(); qobject_cast<const QTabWidget*>(control))
        return control->width();
    return width();
}

QList<QRect> TabRowsBar::layOut(int width) const
{
    QList<QRect> rects(count());
    QList<int> rowOf(count(), 0);
    int row = 0, x = 0, inRow = 0, height = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize hint = tabSizeHint(i);
        const int w = std::min(hint.width(), std::max(width, 1));
        if (inRow > 0 && (x + w > width || inRow == tabsToARow)) {
            ++row;
            x = 0;
            inRow = 0;
        }
        rects[i] = QRect(x, 0, w, hint.height());
        rowOf[i] = row;
        height = std::max(height, hint.height());
        x += w;
        ++inRow;
    }
    // The row of the chosen tab stands next to the page (on top when the tabs are below it), the
    // others in their order beyond it.
    const int chosen = currentIndex() >= 0 ? rowOf.value(currentIndex()) : 0;
    const bool below = shape() == QTabBar::RoundedSouth || shape() == QTabBar::TriangularSouth;
    for (int i = 0; i < count(); ++i) {
        if (rects[i].isNull())
            continue;
        const int fromPage = rowOf[i] == chosen ? 0 : rowOf[i] < chosen ? rowOf[i] + 1 : rowOf[i];
        rects[i].moveTop((below ? fromPage : row - fromPage) * height);
    }
    return rects;
}

QRect TabRowsBar::rowTabRect(int index) const
{
    return m_rects.value(index);
}

int TabRowsBar::rowCount() const
{
    QList<int> tops;
    for (const QRect& rect : m_rects)
        if (!rect.isNull() && !tops.contains(rect.top()))
            tops << rect.top();
    return int(tops.size());
}

QSize TabRowsBar::sizeHint() const
{
    const QList<QRect> rects = layOut(availableWidth());
    int right = 0, bottom = 0;
    for (const QRect& rect : rects) {
        right = std::max(right, rect.right() + 1);
        bottom = std::max(bottom, rect.bottom() + 1);
    }
    return {right, bottom};
}

// A row of the widest tab: more rows take room from the page rather than make the window taller.
QSize TabRowsBar::minimumSizeHint() const
{
    QSize widest;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            widest = widest.expandedTo(tabSizeHint(i));
    return widest;
}

void TabRowsBar::resizeEvent(QResizeEvent* event)
{
    QTabBar::resizeEvent(event);
    m_rects = layOut(width());
}

void TabRowsBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    m_rects = layOut(width());
    // A mark or a hidden tab may change the number of rows.
    updateGeometry();
    update();
}

int TabRowsBar::tabAt(const QPoint& position) const
{
    for (int i = 0; i < int(m_rects.size()); ++i)
        if (m_rects[i].contains(position))
            return i;
    return -1;
}

void TabRowsBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const auto draw = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = m_rects[i];
        const bool first = i == 0 || m_rects[i].left() == 0;
        const bool last = std::none_of(m_rects.begin() + i + 1, m_rects.end(), [&](const QRect& next) {
            return !next.isNull() && next.top() == m_rects[i].top();
        });
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        option.state.setFlag(QStyle::State_MouseOver, underMouse() && m_rects[i].contains(mouse));
        // A style draws a tab as if its row were the bar's only one (Fusion turns a tab below the
        // page about the bar's top edge).
        option.rect.moveTop(0);
        painter.save();
        painter.translate(0, m_rects[i].top());
        painter.drawControl(QStyle::CE_TabBarTab, option);
        painter.restore();
    };
    // The chosen tab last, over its neighbours' edges.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex() && !m_rects.value(i).isNull())
            draw(i);
    if (!m_rects.value(currentIndex()).isNull())
        draw(currentIndex());
}

void TabRowsBar::mousePressEvent(QMouseEvent* event)
{
    const int i = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i >= 0 && isTabEnabled(i))
        setCurrentIndex(i);
    event->accept();
}

void TabRowsBar::mouseMoveEvent(QMouseEvent* event)
{
    update();
    event->accept();
}

void TabRowsBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

bool TabRowsBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        update();
        return true;
    case QEvent::ToolTip: {
        const int i = tabAt(static_cast<QHelpEvent*>(event)->pos());
        if (i >= 0 && !tabToolTip(i).isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tabToolTip(i), this);
        else
            QToolTip::hideText();
        return true;
    }
    default:
        return QTabBar::event(event);
    }
}

TabRowsWidget::TabRowsWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new TabRowsBar(this));
}
