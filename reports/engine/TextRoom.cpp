#include "engine/TextRoom.h"

#include "engine/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int gap = 60;               // twips kept between a widened text and its neighbour
constexpr double smallestShare = 0.8; // of its size, that a text may be set in
constexpr double smallestPoints = 6;
constexpr double pointStep = 0.25;
constexpr double ascent = 0.905; // of the em, Arial's: a smaller text keeps its line's baseline

bool holdsText(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::TextBox || kind == ControlKind::Function;
}

// A stretch across the band, from `left` up to `right`; empty when right <= left.
struct Span {
    int left = 0;
    int right = 0;
    bool empty() const { return right <= left; }
};

// Where a text `needed` twips wide stands in its box: at the end of its alignment, at most
// as wide as the box.
Span textSpan(const QRect& box, Alignment alignment, int needed)
{
    const int width = std::min(needed, box.width());
    switch (alignment) {
    case Alignment::Right: return {box.x() + box.width() - width, box.x() + box.width()};
    case Alignment::Center: return {box.x() + (box.width() - width) / 2, box.x() + (box.width() + width) / 2};
    case Alignment::Left: break;
    }
    return {box.x(), box.x() + width};
}

bool sideBySide(const QRect& a, const QRect& b)
{
    return a.y() < b.y() + b.height() && b.y() < a.y() + a.height();
}

// Widens `box` to `needed` twips towards the free side its alignment allows, kept within
// 0 to `width` where it is not wider.
void widen(QRect& box, Alignment alignment, int needed, int width)
{
    const int extra = needed - box.width();
    if (extra <= 0)
        return;
    switch (alignment) {
    case Alignment::Right: box.setLeft(box.left() - extra); break;
    case Alignment::Center: box.setLeft(box.left() - extra / 2); box.setWidth(needed); break;
    case Alignment::Left: box.setWidth(needed); break;
    }
    if (box.x() + box.width() > width)
        box.moveLeft(width - box.width());
    if (box.x() < 0)
        box.moveLeft(0);
}

} // namespace

double smallestSize(const Font& font)
{
    const double share = std::ceil(font.pointSize * smallestShare / pointStep) * pointStep;
    return std::min(font.pointSize, std::max(smallestPoints, share));
}

double smallestUncutSize(const Font& font)
{
    return std::min(font.pointSize, smallestPoints);
}

Font shrunkToFit(const QString& text, const Font& font, int room, bool wraps, const TextMeasurer& measurer,
                 double smallest)
{
    Font smaller = font;
    while (smaller.pointSize > smallest && measurer.textWidth(text, smaller, wraps) > room)
        smaller = smaller.sized(std::max(smallest, smaller.pointSize - pointStep));
    return smaller;
}

int baselineDrop(const Font& font, const Font& smaller)
{
    return int(std::lround((font.pointSize - smaller.pointSize) * 20 * ascent));
}

void makeRoom(std::vector<BandItem>& items, int width, const TextMeasurer& measurer)
{
    std::vector<int> needed(items.size(), 0);
    bool tooNarrow = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const BandItem& item = items[i];
        if (!holdsText(item.control->kind) || item.text.isEmpty())
            continue;
        needed[i] = measurer.textWidth(item.text, item.font, !item.unbroken);
        tooNarrow = tooNarrow || needed[i] > item.rect.width();
    }
    if (!tooNarrow)
        return;

    // What each item takes of the band's width: a text what it needs of its box, a picture its
    // frame; backgrounds and rules take nothing.
    std::vector<Span> taken(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const BandItem& item = items[i];
        if (item.control->kind == ControlKind::Image)
            taken[i] = {item.rect.x(), item.rect.x() + item.rect.width()};
        else if (needed[i] > 0)
            taken[i] = textSpan(item.rect, item.control->alignment, needed[i]);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        BandItem& item = items[i];
        if (needed[i] <= item.rect.width())
            continue;
        int leftEdge = 0;
        int rightEdge = width;
        const int centre = item.rect.x() + item.rect.width() / 2;
        for (size_t j = 0; j < items.size(); ++j) {
            if (j == i || taken[j].empty() || !sideBySide(items[j].rect, item.rect))
                continue;
            if (taken[j].left + taken[j].right < 2 * centre)
                leftEdge = std::max(leftEdge, taken[j].right + gap);
            else
                rightEdge = std::min(rightEdge, taken[j].left - gap);
        }
        const int leftRoom = std::max(0, item.rect.x() - leftEdge);
        const int rightRoom = std::max(0, rightEdge - (item.rect.x() + item.rect.width()));
        const Alignment alignment = item.control->alignment;
        const int room = item.rect.width()
            + (alignment == Alignment::Left    ? rightRoom
               : alignment == Alignment::Right ? leftRoom
                                               : 2 * std::min(leftRoom, rightRoom));
        int need = needed[i];
        if (need > room) {
            const bool wraps = !item.unbroken;
            // A caption's word is broken only where no size there is holds it (see
            // tst_reportlayout::captionWordShrinksBeforeItBreaks).
            const bool caption = wraps && item.control->kind == ControlKind::Label;
            const double smallest = caption ? smallestUncutSize(item.font) : smallestSize(item.font);
            const Font smaller = shrunkToFit(item.text, item.font, room, wraps, measurer, smallest);
            need = measurer.textWidth(item.text, smaller, wraps);
            if (need <= room || !wraps || caption) {
                item.rect.translate(0, baselineDrop(item.font, smaller));
                item.font = smaller;
            }
            // A word wider than any room, such as a long link in a comment, is broken.
            if (need > room && wraps)
                need = room;
        }
        widen(item.rect, alignment, need, width);
        taken[i] = textSpan(item.rect, alignment, need);
    }
}

} // namespace report
