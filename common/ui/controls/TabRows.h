#pragma once

#include <QList>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>

// A tab bar whose tabs wrap into rows, at most nine to a row, instead of scrolling out of sight:
// every tab and its mark shows at any width that holds the widest tab. The row of the chosen
// tab stands next to the page, the others beyond it in their order.
class TabRowsBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabRowsBar(QWidget* parent = nullptr);

    // Where tab `index` shows; empty for a hidden tab.
    QRect rowTabRect(int index) const;
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void tabLayoutChange() override;

private:
    // The tabs' places for a bar of this width: rows filled in turn.
    QList<QRect> layOut(int width) const;
    int availableWidth() const;
    int tabAt(const QPoint& position) const;

    QList<QRect> m_rects;
};

// A tab control with a TabRowsBar.
class TabRowsWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TabRowsWidget(QWidget* parent = nullptr);
};
