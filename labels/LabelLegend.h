#pragma once

#include <QFrame>

// The legend of the label setup: the corner of a sheet with four labels, and where each
// measurement of a template is taken.
class LabelLegend : public QFrame {
    Q_OBJECT
public:
    explicit LabelLegend(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
