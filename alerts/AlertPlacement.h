#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

// Where the alert window stands: on the screen, beside the window the user works in, over none
// of what it must not cover. Plain geometry, in one coordinate system (the screen's).
namespace AlertPlacement {

struct Room {
    QRect screen;         // the screen's free area
    QRect near;           // the window the user works in: the place is chosen as close to it as can be
    QList<QRect> covered; // what the place must not overlap
};

// The places of a room, its free parts worked out once for every size tried in it.
class Places {
public:
    explicit Places(const Room& room);

    // The largest size from `wanted` down to `least` (both kept within the screen) that has a
    // place in the room, and the place of that size nearest to `near`, to its right first;
    // nothing when not even `least` has one.
    std::optional<QRect> place(QSize wanted, QSize least) const;

private:
    QRect m_screen;
    QRect m_near;
    std::vector<QRect> m_free; // the largest rectangles of the screen that overlap nothing covered
};

// Places(room).place(wanted, least), for one size.
std::optional<QRect> place(const Room& room, QSize wanted, QSize least);

// A size the window may take, with the rows of each rule's grid in sight at it.
struct Wanted {
    QSize size;
    int rows = 0;
};
// Where the window stands, and the rows of each rule's grid in sight there.
struct Placed {
    QRect place;
    int rows = 0;
};
// The first of `sizes`, whole, that has a place in the room; nothing when none has.
std::optional<Placed> firstWhole(const Room& room, const std::vector<Wanted>& sizes);

} // namespace AlertPlacement
