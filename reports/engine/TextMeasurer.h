#pragma once

#include "engine/ReportDefinition.h"

#include <QFont>

class QTextLayout;

namespace report {

// How tall a text is when it wraps, for controls that grow.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The height in twips that `text` takes in `font`, wrapped at word boundaries (and at its
    // line breaks) within `width` twips.
    virtual int textHeight(const QString& text, const Font& font, int width) const = 0;
};

// The fonts' own metrics, as the painter draws them.
class FontMetricsMeasurer : public TextMeasurer {
public:
    int textHeight(const QString& text, const Font& font, int width) const override;
};

// The font drawn for a report font, sized in twips (a point is 20 twips), for a painter whose
// units are twips.
QFont toQFont(const Font& font);

Qt::Alignment toQtAlignment(Alignment alignment);

// Sets `layout` up with the text in the font and breaks it into lines of `width` twips, as
// many as end within `height` twips (the first line always); returns the height they take.
int breakLines(QTextLayout& layout, const QString& text, const Font& font, Alignment alignment, int width,
               int height);

} // namespace report
