#pragma once

#include "core/LineBreaks.h"
#include "engine/TextMeasurer.h"

#include <QRegularExpression>

// Text 100 twips a character and 200 a line, whatever the font, so that growing controls
// measure the same on every machine.
class FixedMeasurer final : public report::TextMeasurer {
public:
    int textHeight(const QString& text, const report::Font&, int width) const override
    {
        const int perLine = std::max(1, width / 100);
        int lines = 0;
        for (const QString& paragraph : WithLineFeeds(text).split(QLatin1Char('\n')))
            lines += std::max<qsizetype>(1, (paragraph.size() + perLine - 1) / perLine);
        return lines * 200;
    }

    int textWidth(const QString& text, const report::Font&, bool wraps) const override
    {
        const QRegularExpression breaks(wraps ? QStringLiteral("[\\r\\n ]") : QStringLiteral("[\\r\\n]"));
        qsizetype widest = 0;
        for (const QString& part : text.split(breaks))
            widest = std::max(widest, part.size());
        return int(widest) * 100;
    }
};
