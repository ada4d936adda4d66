#pragma once

#include <QHash>
#include <QHeaderView>

#include <utility>

// A header whose sections show a caption of text alone (no icon, no font of their own): each
// caption is measured once in the header's font. Qt measures every section again, in a bold
// face, whenever a column is added, a caption set or the view laid out, which made the
// measures of a wide list cost more than everything else its window does to show.
class CaptionHeader : public QHeaderView {
public:
    explicit CaptionHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void forgetOnNewFont(const QEvent* event);

    // By caption, and whether the sort indicator takes room beside it.
    mutable QHash<std::pair<QString, bool>, QSize> m_measured;
};
