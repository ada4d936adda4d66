#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

// The small picture of a label sheet in the print dialog: the template's labels across and
// down as rectangles (only their counts show, not the margins and pitches), one highlighted
// as the label where printing starts. A click on a rectangle, edges included, names it.
class LabelPreview : public QWidget {
    Q_OBJECT
public:
    explicit LabelPreview(QWidget* parent = nullptr);

    // Lays out across x down rectangles and highlights the first; counts below 1 show none.
    void setSheet(int across, int down);
    int count() const { return int(m_labels.size()); }
    // -1 for none.
    void setSelected(int index);
    int selected() const { return m_selected; }
    // In the widget's pixels.
    QRect labelRect(int index) const { return m_labels.at(size_t(index)); }

Q_SIGNALS:
    void labelClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<QRect> m_labels;
    int m_selected = -1;
};
