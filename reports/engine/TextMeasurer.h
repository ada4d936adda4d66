#pragma once

#include "engine/ReportDefinition.h"

#include <QFont>
#include <memory>
#include <vector>

class QFontMetricsF;
class QTextLayout;

namespace report {

// How wide and how tall a text is, for the layout: what grows, and what a figure needs.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The height in twips that `text` takes in `font`, wrapped at its spaces (and at its line
    // breaks) within `width` twips.
    virtual int textHeight(const QString& text, const Font& font, int width) const = 0;
    // The width in twips that `text` needs in `font`: its widest line when it may not wrap,
    // else its widest word.
    virtual int textWidth(const QString& text, const Font& font, bool wraps) const = 0;
};

// The fonts' own metrics, as the painter draws them.
class FontMetricsMeasurer : public TextMeasurer {
public:
    FontMetricsMeasurer();
    ~FontMetricsMeasurer() override;
    int textHeight(const QString& text, const Font& font, int width) const override;
    int textWidth(const QString& text, const Font& font, bool wraps) const override;

private:
    struct Metrics;
    const Metrics& metrics(const Font& font) const;
    mutable std::vector<std::unique_ptr<Metrics>> m_metrics; // a few fonts per report
    mutable size_t m_last = 0;
};

// The font drawn for a report font, sized in twips (a point is 20 twips), for a painter whose
// units are twips.
QFont toQFont(const Font& font);

Qt::Alignment toQtAlignment(Alignment alignment);

// Sets `layout` up with the text in the font and breaks it into lines of `width` twips at its
// spaces and line breaks, as many as end within `height` twips (the first line always); returns
// the height they take.
int breakLines(QTextLayout& layout, const QString& text, const Font& font, Alignment alignment, int width,
               int height);

} // namespace report
