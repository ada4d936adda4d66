#include "ui/grids/ColumnWidths.h"

#include "core/Twips.h"
#include "db/Field.h"

namespace {

constexpr int memoWidthTwips = 4000;
constexpr int marginTwips = 180;
// A text is measured by its start: any text this long is wider than a screen, and measuring
// the whole of a thousand long ones would hold the window for seconds.
constexpr qsizetype measuredLength = 1000;

} // namespace

ColumnWidths::ColumnWidths(const QFont& font, const QStringList& captions) : m_metrics(font)
{
    for (const QString& caption : captions)
        m_widths.push_back(Twips::fromPixels(m_metrics.horizontalAdvance(caption)));
}

void ColumnWidths::fit(int column, const QString& text, const Field& field)
{
    int& width = m_widths[size_t(column)];
    width = std::max(width, Twips::fromPixels(m_metrics.horizontalAdvance(text.first(std::min(text.size(), measuredLength)))));
    if (field.type() == int(AdoType::LongVarWChar))
        width = std::min(width, memoWidthTwips);
}

int ColumnWidths::twips(int column) const
{
    return m_widths[size_t(column)] + marginTwips;
}
