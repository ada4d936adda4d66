/*
 * Finds a place by cutting the covered rectangles out of the screen and trying the window in each
 * free rectangle that remains. Places does the cutting once in its constructor, so firstWhole can
 * try many sizes at little cost. The largest area wins, and the distance to the spot right of
 * `near` settles a tie.
 */
#include "AlertPlacement.h"

#include <algorithm>
#include <vector>

namespace AlertPlacement {

namespace {

// A little air between the window and what it stands beside.
constexpr int Gap = 8;

// The largest rectangles of the screen that overlap nothing covered: each covered rectangle
// splits every free one it overlaps into the parts beside it, and parts inside others go.
std::vector<QRect> freeRects(const Room& room)
{
    std::vector<QRect> free{room.screen};
    for (const QRect& covered : room.covered) {
        // Half the gap on each side: a window placed here keeps at least 4 pixels from what is
        // covered.
        const QRect taken = covered.adjusted(-Gap / 2, -Gap / 2, Gap / 2, Gap / 2);
        std::vector<QRect> next;
        for (const QRect& f : free) {
            if (!f.intersects(taken)) {
                next.push_back(f);
                continue;
            }
            // The parts run the full height or width of `f` and overlap at the corners, which
            // keeps each as large as possible. With `f` 0 to 99 and `taken` 40 to 59 both ways,
            // they are columns 0 to 39 and 60 to 99, and rows 0 to 39 and 60 to 99.
            if (taken.left() > f.left())
                next.push_back(QRect(QPoint(f.left(), f.top()), QPoint(taken.left() - 1, f.bottom())));
            if (taken.right() < f.right())
                next.push_back(QRect(QPoint(taken.right() + 1, f.top()), QPoint(f.right(), f.bottom())));
            if (taken.top() > f.top())
                next.push_back(QRect(QPoint(f.left(), f.top()), QPoint(f.right(), taken.top() - 1)));
            if (taken.bottom() < f.bottom())
                next.push_back(QRect(QPoint(f.left(), taken.bottom() + 1), QPoint(f.right(), f.bottom())));
        }
        free.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j)
                inside = j != i && next[j].contains(next[i]) && (next[i] != next[j] || j < i);
            if (!inside)
                free.push_back(next[i]);
        }
    }
    return free;
}

qint64 distance(const QPoint& a, const QPoint& b)
{
    const QPoint d = a - b;
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

} // namespace

Places::Places(const Room& room) : m_screen(room.screen), m_near(room.near), m_free(freeRects(room)) {}

std::optional<QRect> Places::place(QSize wanted, QSize least) const
{
    wanted = wanted.boundedTo(m_screen.size());
    // Keeps `least` no larger than `wanted`, so a free part that passes the test below can hold
    // the size chosen in it.
    least = least.boundedTo(wanted);
    // Beside the window, at its top, to its right.
    const QPoint beside(m_near.right() + 1 + Gap, m_near.top());
    std::optional<QRect> best;
    for (const QRect& f : m_free) {
        if (f.width() < least.width() || f.height() < least.height())
            continue;
        const QSize size = wanted.boundedTo(f.size());
        // As `size` fits in `f`, the upper bound is not below the lower one, which std::clamp
        // requires. In a part from 0 to 99, a window 30 wide starts at 70 at most.
        const QRect candidate(QPoint(std::clamp(beside.x(), f.left(), f.right() + 1 - size.width()),
                                     std::clamp(beside.y(), f.top(), f.bottom() + 1 - size.height())),
                              size);
        const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
        if (!best || area(candidate) > area(*best)
            || (area(candidate) == area(*best)
                && distance(candidate.topLeft(), beside) < distance(best->topLeft(), beside)))
            best = candidate;
    }
    return best;
}

std::optional<QRect> place(const Room& room, QSize wanted, QSize least)
{
    return Places(room).place(wanted, least);
}

std::optional<Placed> firstWhole(const Room& room, const std::vector<Wanted>& sizes)
{
    const Places places(room);
    // Passing the size as its own minimum rules out shrinking to fit a free part. The order of
    // `sizes` decides, so the preferred size has to come first.
    for (const Wanted& wanted : sizes)
        if (const std::optional<QRect> placed = places.place(wanted.size, wanted.size))
            return Placed{*placed, wanted.rows};
    return std::nullopt;
}

} // namespace AlertPlacement
